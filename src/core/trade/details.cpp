#include "trade/details.h"

#include "app/login.h"
#include "lists/listfilters.h"
#include "services/numbering.h"

namespace qv {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

struct Words {
    const char *caption, *className, *date, *partnerBox, *partner, *model, *modelBox, *price, *count, *exportSuffix;
    bool quantityFirst;   // 数量 before 单价
    bool returnOrder;     // the filters in the returns' order
};

Words wordsOf(DocKind kind)
{
    switch (kind) {
    case DocKind::Sales:
        return {"销售出库明细", "TfrmXS_MX", "销售日期", "客户名称", "客户名称", "规格型号", "规格型号", "销售单价",
                "销售出库明细数量：", "销售出库明细表", false, false};
    case DocKind::Purchase:
        return {"采购入库明细", "TfrmJH_MX", "采购日期", "供  应  商", "供应商", "规格", "规        格", "单价",
                "采购入库明细数量：", "采购入库明细表", false, false};
    case DocKind::PurchaseReturn:
        return {"采购退货明细", "TfrmCG_O_MX", "退货日期", "供  应  商", "供应商", "规格", "规        格", "单价",
                "采购退货明细数量：", "采购退货明细表", true, true};
    default:
        return {"销售退货明细", "TfrmXS_O_MX", "退货日期", "客户名称", "客户名称", "规格型号", "规格型号", "单价",
                "销售退货明细数量：", "销售退货明细表", false, true};
    }
}

ListFilter keyed(ListFilter f, const char *key)
{
    f.key = QString::fromLatin1(key);
    return f;
}

// 成本 = quantity × unit cost and 利润 = amount − 成本, per line and exactly; a cost past the
// range shows nothing rather than a wrong number.
void costAndProfit(RowSet &rows)
{
    const int quantity = rows.column(QStringLiteral("theCount"));
    const int unitCost = rows.column(QStringLiteral("theJJ"));
    const int amount = rows.column(QStringLiteral("theSum"));
    const int cost = rows.column(QStringLiteral("cost"));
    const int profit = rows.column(QStringLiteral("profit"));
    for (QVariantList &row : rows.rows) {
        try {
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
    l.source = QStringLiteral("FROM %1 L INNER JOIN %2 H ON L.theNum = H.theNum INNER JOIN SUnits U ON H.UID = U.ID "
                              "INNER JOIN SShop S ON L.SID = S.ID WHERE (H.theDel = '否')")
                   .arg(d.lineTable, d.header);
    l.orderBy = QStringLiteral("L.ID DESC");

    ListFilter period = periodFilter(u8(w.date), QStringLiteral("H.myDate"));
    period.key = QStringLiteral("myDate");
    const ListFilter goods = nameOrPinyinFilterOn(u8("商品名称"), QStringLiteral("goods"), QStringLiteral("S"));
    const ListFilter partner = nameOrPinyinFilterOn(u8(w.partnerBox), QStringLiteral("partner"), QStringLiteral("U"));
    const ListFilter number = keyed(containsFilter(u8("单        号"), QStringLiteral("H.theNum")), "theNum");
    const ListFilter remark = keyed(containsFilter(u8("备        注"), QStringLiteral("L.Remark")), "Remark");
    const ListFilter ware = keyed(equalsChoiceFilter(u8("仓库名称"), QStringLiteral("H.WName"), &DBComWare), "WName");
    const ListFilter handler = keyed(equalsChoiceFilter(u8("经  手  人"), QStringLiteral("H.UName"), &DBComStaff), "UName");
    const ListFilter user = keyed(equalsChoiceFilter(u8("录  入  人"), QStringLiteral("H.IName"), &DBComUser), "IName");
    const ListFilter contact = keyed(containsFilter(u8("联  系  人"), QStringLiteral("U.thePro")), "thePro");
    const ListFilter phone = keyed(containsFilter(u8("联系电话"), QStringLiteral("U.thePho")), "thePho");
    const ListFilter address = keyed(containsFilter(u8("地        址"), QStringLiteral("U.theAdd")), "theAdd");
    const ListFilter code = keyed(containsFilter(u8("商品编码"), QStringLiteral("S.theNum")), "code");
    const ListFilter model = keyed(containsFilter(u8(w.modelBox), QStringLiteral("S.theStand")), "theStand");
    const ListFilter unit = keyed(containsFilter(u8("单        位"), QStringLiteral("S.theUnit")), "theUnit");
    if (w.returnOrder)
        l.filters = {period, goods, partner, number, remark, ware, handler, user, code, model, unit, contact, phone, address};
    else
        l.filters = {period, goods, partner, number, remark, ware, handler, user, contact, phone, address, code, model, unit};

    l.columns = {
        listColumn("myDate", w.date, QStringLiteral("H.myDate")),
        listColumn("theNum", "单号", QStringLiteral("H.theNum"), 110),
        listColumn("partner", w.partner, QStringLiteral("U.theName"), 160),
        listColumn("thePro", "联系人", QStringLiteral("U.thePro"), 80),
        listColumn("thePho", "联系电话", QStringLiteral("U.thePho"), 120),
        listColumn("theAdd", "地址", QStringLiteral("U.theAdd"), 160),
        listColumn("code", "商品编码", QStringLiteral("S.theNum"), 100),
        listColumn("goods", "商品名称", QStringLiteral("S.theName"), 180),
        listColumn("theStand", w.model, QStringLiteral("S.theStand"), 80),
        listColumn("theUnit", "单位", QStringLiteral("S.theUnit"), 40),
    };
    const ListColumn price = listColumn("thePrice", w.price, QStringLiteral("L.thePrice"), 60, true);
    const ListColumn quantity = listColumn("theCount", "数量", QStringLiteral("L.theCount"), 60, true);
    if (w.quantityFirst) {
        l.columns.push_back(quantity);
        l.columns.push_back(price);
    } else {
        l.columns.push_back(price);
        if (sales)
            l.columns.push_back(listColumn("theZK", "折扣", QStringLiteral("L.theZK"), 40));
        l.columns.push_back(quantity);
    }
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
        l.columns.push_back({QStringLiteral("myID"), QStringLiteral("myID"), QStringLiteral("L.ID"), -1, true, false});
        l.columns.push_back({QStringLiteral("theJJ"), QStringLiteral("theJJ"), QStringLiteral("L.theJJ"), -1, true, true});
        l.derive = &costAndProfit;
    }
    l.hideSwitch = HideSwitch{QStringLiteral("不显示联系人、联系电话、地址"),
                              {QStringLiteral("thePro"), QStringLiteral("thePho"), QStringLiteral("theAdd")}};
    l.countLabel = u8(w.count);
    l.sums = {{QStringLiteral("theCount"), QStringLiteral("数量合计：")}, {QStringLiteral("theSum"), QStringLiteral("金额合计：")}};
    if (sales) {
        l.sums.push_back({QStringLiteral("cost"), QStringLiteral("成本合计：")});
        l.sums.push_back({QStringLiteral("profit"), QStringLiteral("利润合计：")});
    }

    ExportLayout x;
    x.titleSuffix = u8(w.exportSuffix);
    for (const ListColumn &c : l.columns)
        if (!c.hidden)
            x.columns.push_back({c.title, c.width > 0 ? c.width / 8 : 10, c.field,
                                 c.field == QStringLiteral("theNum") || c.field == QStringLiteral("code") ||
                                     c.field == QStringLiteral("thePho")});
    for (const FooterSum &s : l.sums)
        x.totals.push_back({l.columns[size_t(l.columnIndex(s.field))].title, s.field});
    l.exportLayout = x;
    if (sales)
        l.menuItems = {DetailItem::Statistics, DetailItem::EditCost};
    return l;
}

} // namespace qv
