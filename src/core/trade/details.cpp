/*
 * Builds the list definition for the detail query of sales, purchase, purchase return and, for any
 * other kind, sales return. The lines are joined to their header, partner and goods; deleted
 * headers are left out and the newest line comes first. Kind-specific words come from wordsOf, and
 * filters and columns come from the shared trade-list helpers. For sales the definition also gets
 * cost and profit columns, which costAndProfit fills after the query. The export sheet uses its
 * own column order and widths, and its totals reuse the list's sum titles.
 */
#include "trade/details.h"

#include "lists/listfilters.h"
#include "trade/tradelists.h"

namespace qv {

namespace {

// Turns the UTF-8 literals of this file into QString.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The words in which the four detail queries differ beyond the kinds' own.
struct Words {
    const char *caption, *className, *price, *count, *exportSuffix;
    bool quantityFirst; // 数量 before 单价
    bool returnOrder;   // the filters in the returns' order
};

// Any kind other than the three named falls to the sales-return words.
Words wordsOf(DocKind kind)
{
    switch (kind) {
    case DocKind::Sales:
        return {"销售出库明细", "TfrmXS_MX", "销售单价", "销售出库明细数量：", "销售出库明细表", false, false};
    case DocKind::Purchase:
        return {"采购入库明细", "TfrmJH_MX", "单价", "采购入库明细数量：", "采购入库明细表", false, false};
    case DocKind::PurchaseReturn:
        return {"采购退货明细", "TfrmCG_O_MX", "单价", "采购退货明细数量：", "采购退货明细表", true, true};
    default:
        return {"销售退货明细", "TfrmXS_O_MX", "单价", "销售退货明细数量：", "销售退货明细表", false, true};
    }
}

// 成本 = quantity × unit cost and 利润 = amount − 成本, per line and exactly; a cost past the
// range shows nothing rather than a wrong number.
void costAndProfit(RowSet &rows)
{
    // Column indices are looked up once by name, so the row set must contain all five; only the
    // sales list adds cost, profit and theJJ.
    const int quantity = rows.column(QStringLiteral("theCount"));
    const int unitCost = rows.column(QStringLiteral("theJJ"));
    const int amount = rows.column(QStringLiteral("theSum"));
    const int cost = rows.column(QStringLiteral("cost"));
    const int profit = rows.column(QStringLiteral("profit"));
    for (QVariantList &row : rows.rows) {
        try {
            // Quantity 3 at unit cost 2.50 gives cost 7.50; with amount 10.00, profit is 2.50. An
            // overflow in either step clears both cells.
            const Money c = Money::fromDb(row[quantity]) * Money::fromDb(row[unitCost]);
            row[cost] = c.toDb();
            row[profit] = (Money::fromDb(row[amount]) - c).toDb();
        } catch (const MoneyOverflow &) {
            row[cost] = QVariant();
            row[profit] = QVariant();
        }
    }
}

} // namespace

ListDef detailListDef(DocKind kind)
{
    const DocKindDef &d = docKind(kind);
    const Words w = wordsOf(kind);
    const bool sales = kind == DocKind::Sales;

    ListDef l;
    l.windowClass = u8(w.className);
    l.caption = u8(w.caption);
    // Inner joins drop any line whose partner or goods row is missing, and only headers with
    // theDel '否' count.
    l.source = QStringLiteral("FROM %1 L INNER JOIN %2 H ON L.theNum = H.theNum INNER JOIN SUnits U ON H.UID = U.ID "
                              "INNER JOIN SShop S ON L.SID = S.ID WHERE (H.theDel = '否')")
                   .arg(d.lineTable, d.header);
    // Highest line ID first.
    l.orderBy = QStringLiteral("L.ID DESC");

    const TradeListWords k = tradeListWords(kind);
    const DocumentFilters f = documentFilters(kind, QStringLiteral("partner"), QStringLiteral("L.Remark"));
    const ListFilter goods = nameOrPinyinFilterOn(u8("商品名称"), QStringLiteral("goods"), QStringLiteral("S"));
    const ListFilter code = keyed(containsFilter(u8("商品编码"), QStringLiteral("S.theNum")), "code");
    const ListFilter model = keyed(containsFilter(u8(k.modelBox), QStringLiteral("S.theStand")), "theStand");
    const ListFilter unit = keyed(containsFilter(u8("单        位"), QStringLiteral("S.theUnit")), "theUnit");
    // Return kinds put the goods code, model and unit filters right after the user filter; the
    // others put them last.
    if (w.returnOrder)
        l.filters = {f.period, goods,     f.partner, f.number, f.remark,  f.ware,    f.handler,
                     f.user,   code,      model,     unit,     f.contact, f.phone,   f.address};
    else
        l.filters = {f.period, goods,     f.partner, f.number,  f.remark, f.ware,  f.handler,
                     f.user,   f.contact, f.phone,   f.address, code,     model,   unit};

    l.columns = documentColumns(kind, "partner");
    l.columns.push_back(listColumn("code", "商品编码", QStringLiteral("S.theNum"), 100));
    l.columns.push_back(listColumn("goods", "商品名称", QStringLiteral("S.theName"), 180));
    l.columns.push_back(listColumn("theStand", k.model, QStringLiteral("S.theStand"), 80));
    l.columns.push_back(listColumn("theUnit", "单位", QStringLiteral("S.theUnit"), 40));
    addPriceAndQuantity(l.columns, kind, w.price, w.quantityFirst);
    l.columns.push_back(listColumn("theSum", "金额", QStringLiteral("L.theSum"), 80, true));
    if (sales) {
        // Worked out after the query (derive); the statement only makes room for them.
        l.columns.push_back(listColumn("cost", "成本", QStringLiteral("0"), 60, true));
        l.columns.push_back(listColumn("profit", "利润", QStringLiteral("0"), 60, true));
    }
    l.columns.push_back(listColumn("WName", "仓库名称", QStringLiteral("H.WName"), 80));
    l.columns.push_back(listColumn("UName", "经手人", QStringLiteral("H.UName"), 80));
    l.columns.push_back(listColumn("IName", "录入人", QStringLiteral("H.IName"), 80));
    l.columns.push_back(listColumn("Remark", "备注", QStringLiteral("L.Remark"), 100));
    if (sales) {
        // theJJ carries each line's unit cost for costAndProfit.
        l.columns.push_back({QStringLiteral("myID"), QStringLiteral("myID"), QStringLiteral("L.ID"), -1, true, false});
        l.columns.push_back({QStringLiteral("theJJ"), QStringLiteral("theJJ"), QStringLiteral("L.theJJ"), -1, true, true});
        l.derive = &costAndProfit;
    }
    // One switch hides the contact, phone and address columns together.
    l.hideSwitch = HideSwitch{QStringLiteral("不显示联系人、联系电话、地址"),
                              {QStringLiteral("thePro"), QStringLiteral("thePho"), QStringLiteral("theAdd")}};
    l.countLabel = u8(w.count);
    l.sums = {{QStringLiteral("theCount"), QStringLiteral("数量合计：")}, {QStringLiteral("theSum"), QStringLiteral("金额合计：")}};
    if (sales) {
        l.sums.push_back({QStringLiteral("cost"), QStringLiteral("成本合计：")});
        l.sums.push_back({QStringLiteral("profit"), QStringLiteral("利润合计：")});
    }

    // The sheet has its own widths and order (the purchase return too shows 单价 before 数量).
    ExportLayout x;
    x.titleSuffix = u8(w.exportSuffix);
    const auto col = [](const char *heading, int width, const char *source, bool asText = false) {
        return ExportColumn{u8(heading), width, QString::fromLatin1(source), asText};
    };
    if (sales)
        x.columns = {col("销售日期", 10, "myDate", true), col("单号", 12, "theNum"),   col("客户名称", 16, "partner"),
                     col("联系人", 12, "thePro"),         col("联系电话", 12, "thePho"), col("地址", 16, "theAdd"),
                     col("商品编码", 12, "code", true),    col("商品名称", 18, "goods"),  col("规格型号", 8, "theStand"),
                     col("单位", 6, "theUnit"),            col("销售单价", 6, "thePrice"), col("折扣", 4, "theZK"),
                     col("数量", 6, "theCount"),           col("金额", 8, "theSum"),     col("成本", 6, "cost"),
                     col("利润", 6, "profit"),             col("仓库名称", 8, "WName"),   col("经手人", 8, "UName"),
                     col("录入人", 8, "IName"),            col("备注", 8, "Remark")};
    else
        x.columns = {col(k.date, 10, "myDate", true), col("单号", 12, "theNum"),   col(k.partner, 18, "partner"),
                     col("联系人", 12, "thePro"),      col("联系电话", 12, "thePho"), col("地址", 18, "theAdd"),
                     col("商品编码", 12, "code", true), col("商品名称", 18, "goods"),  col(k.model, 12, "theStand"),
                     col("单位", 8, "theUnit"),         col("单价", 8, "thePrice"),   col("数量", 8, "theCount"),
                     col("金额", 8, "theSum"),          col("仓库名称", 8, "WName"),   col("经手人", 8, "UName"),
                     col("录入人", 8, "IName"),         col("备注", 8, "Remark")};
    // Each export total takes the title of the list column it sums; for example, cost gets 成本.
    for (const FooterSum &s : l.sums)
        x.totals.push_back({l.columns[size_t(l.columnIndex(s.field))].title, s.field});
    // Ticking "不显示联系人、联系电话、地址" keeps the three columns in the sheet at width 0.
    x.zeroWidthWhenSwitched = true;
    l.exportLayout = x;
    // Statistics and cost editing are offered only in the sales list.
    if (sales)
        l.menuItems = {DetailItem::Statistics, DetailItem::EditCost};
    return l;
}

} // namespace qv
