/*
 * Builds a warehouse's count sheet from its stock rows, turns the counted quantities into a loss
 * document and a surplus document, and keeps the sheet with both numbers. readCounted is shared by
 * the preview and the post, so both refuse the same input and both compare against the book
 * quantity read at call time, not the one the sheet showed. The window previews, asks with
 * stockCountQuestion, then posts. postStockCount checks rights, re-reads, saves the loss then the
 * surplus through saveStockDocument, and writes QStockCount and its lines, committing once. The
 * two list descriptors show the kept sheets and the lines of one sheet.
 */
#include "stock/stockcount.h"

#include "app/login.h"
#include "app/menucatalog.h"
#include "app/session.h"
#include "common/numberfield.h"
#include "db/database.h"
#include "db/insertedid.h"
#include "db/schema.h"
#include "lists/listfilters.h"
#include "services/numbering.h"
#include "services/postings.h"
#include "stock/stocksave.h"

namespace qv {

namespace {

QString cellName(int row) { return QStringLiteral("第 %1 行 实盘数量").arg(row); }

// The document of one direction, lines in sheet order.
StockDocument differenceDocument(const StockCount &count)
{
    StockDocument doc;
    doc.header.date = count.date;
    doc.header.warehouse = count.warehouse;
    doc.header.handler = count.handler;
    // An empty remark becomes 库存盘点 on both documents; the sheet row itself keeps the remark as
    // typed (count.remark in the insert below).
    doc.header.remark = count.remark.isEmpty() ? QStringLiteral("库存盘点") : count.remark;
    return doc;
}

} // namespace

RowSet stockCountSheet(Database &db, const QString &warehouse, const QString &category)
{
    // Only goods with a UKC row in this warehouse are listed, so goods never stocked there cannot
    // be counted on this sheet; warehouse and category are bound, never spliced in.
    QString sql = QStringLiteral("SELECT S.ID AS SID, S.theNum AS code, S.theName AS theName, S.theStand AS theStand, "
                                 "S.theUnit AS theUnit, K.theCount AS theBook, S.theJH AS thePrice FROM UKC K "
                                 "INNER JOIN SShop S ON K.SID = S.ID WHERE (S.theDel = '否') AND (K.WName = ?)");
    QVariantList values{warehouse};
    if (!category.isEmpty()) {
        sql += QStringLiteral(" AND (S.theType = ?)");
        values << category;
    }
    // S.ID last keeps goods of the same category and name in a fixed order between calls.
    sql += QStringLiteral(" ORDER BY S.theType, S.theName, S.ID");
    RowSet rows = fetchRows(db, sql, values, {QStringLiteral("theBook"), QStringLiteral("thePrice")});
    const char *titles[] = {"SID", "商品编码", "商品名称", "规格型号", "单位", "账面数量", "单价"};
    // Titles follow the SELECT's column order; the bound of 7 keeps the index inside `titles`
    // should more columns come back.
    for (size_t i = 0; i < rows.columns.size() && i < 7; ++i) {
        rows.columns[i].field = rows.columns[i].key();
        rows.columns[i].name = QString::fromUtf8(titles[i]);
    }
    return rows;
}

namespace {

// `line` points into the StockCount passed to readCounted, so a Counted is only usable while that
// count lives; `book` is the stock now, `counted` the parsed entry.
struct Counted {
    const StockCountLine *line;
    Money book, counted;
};

// The counted lines against the book quantity as it stands now (not as the sheet showed it),
// in sheet order; the first line that is no number, or below zero, refuses.
Result<std::vector<Counted>> readCounted(Database &db, const StockCount &count)
{
    std::vector<Counted> counted;
    for (const StockCountLine &l : count.lines) {
        // A blank cell means not counted and is left out, while "0" counts zero. With a book
        // quantity of 8, "0" books a loss of 8; a blank books nothing.
        if (l.goodsId == 0 || l.counted.trimmed().isEmpty())
            continue;
        const Result<Money> value = readNumberField(l.counted, cellName(l.row), StockField::Grid, false);
        if (!value)
            return value.refusal();
        // Zero passes; only below zero is refused, naming the row, e.g. "第 4 行 实盘数量 不能小于零".
        if (value->isNegative())
            return Refusal{cellName(l.row) + QStringLiteral(" 不能小于零，请重新录入！"), StockField::Grid};
        // myRetKC reads the warehouse's stock at this moment, so a sale entered after the sheet
        // was drawn changes the difference.
        counted.push_back({&l, myRetKC(db, count.warehouse, l.goodsId), *value});
    }
    // Reached when every line was blank or had no goods.
    if (counted.empty())
        return Refusal{QStringLiteral("实盘数量 不能为空，请录入盘点数量！"), StockField::Grid};
    return counted;
}

// An empty or unreadable price reads as zero here, for the preview's value and the kept line's
// thePrice.
Money priceOf(const StockCountLine &l) { return Money::parse(l.price).value_or(Money()); }

} // namespace

Done mayPostStockCount(Database &db, const Session &session)
{
    const QStringList held = grantedCodes(db, session.UserId);
    QStringList missing;
    // Both rights are checked; each missing one adds its menu name, so lacking both lists the two
    // joined by "、".
    for (const char *item : {"N45", "N62"}) // "商品报损单 &H", "商品报溢单 &K"
        if (const MenuItemDef *m = findMenuItem(QString::fromLatin1(item)); !held.contains(m->code()))
            missing << m->menuName().trimmed();
    if (missing.isEmpty())
        return {};
    return Refusal{QStringLiteral("没有 %1 的权限，不能盘点过账！").arg(missing.join(QStringLiteral("、"))), QString()};
}

// countedLines counts every counted line, equal ones included, while `lines` holds only the
// differing ones. Example: book 10, counted 7 gives difference -3, loss quantity 3 and value
// lineAmount(price, 3); counted 12 gives +2 to the surplus.
Result<StockCountPreview> previewStockCount(Database &db, const StockCount &count)
{
    const Result<std::vector<Counted>> counted = readCounted(db, count);
    if (!counted)
        return counted.refusal();
    StockCountPreview p;
    p.countedLines = int(counted->size());
    for (const Counted &c : *counted) {
        const Money difference = c.counted - c.book;
        if (difference.isZero())
            continue;
        const Money quantity = difference.isNegative() ? -difference : difference;
        const Money value = Money::lineAmount(priceOf(*c.line), quantity);
        p.lines.push_back({c.line->row, c.line->code, c.line->name, c.book, c.counted, difference, value});
        if (difference.isNegative()) {
            p.lossQuantity += quantity;
            p.lossValue += value;
        } else {
            p.surplusQuantity += quantity;
            p.surplusValue += value;
        }
    }
    return p;
}

QString stockCountQuestion(const StockCountPreview &p, int shownLines)
{
    // The heading counts all differing lines, even those cut off below.
    QStringList text{QStringLiteral("以下 %1 种商品账实不符：").arg(p.lines.size())};
    for (size_t i = 0; i < p.lines.size() && int(i) < shownLines; ++i) {
        const StockCountDifference &d = p.lines[i];
        text << QStringLiteral("%1 %2：账面 %3，实盘 %4，差异 %5")
                    .arg(d.code, d.name, d.book.toString(), d.counted.toString(), d.difference.toString());
    }
    // With 35 differing lines and shownLines 30, thirty are listed and then "……另有 5 种商品".
    if (int(p.lines.size()) > shownLines)
        text << QStringLiteral("……另有 %1 种商品").arg(int(p.lines.size()) - shownLines);
    text << QString();
    // A totals line appears only for a side that books something, so a count with only losses
    // never mentions 报溢单.
    if (!p.lossQuantity.isZero())
        text << QStringLiteral("将生成报损单：数量 %1，金额 %2").arg(p.lossQuantity.toString(), p.lossValue.toString());
    if (!p.surplusQuantity.isZero())
        text << QStringLiteral("将生成报溢单：数量 %1，金额 %2").arg(p.surplusQuantity.toString(), p.surplusValue.toString());
    text << QStringLiteral("确定过账吗？");
    return text.join(u'\n');
}

Result<StockCountSaved> postStockCount(Database &db, const Session &session, const StockCount &count)
{
    ensureOwnTables(db);
    // Everything below runs in this transaction; any early return leaves without commit and rolls
    // back, including a loss document already saved when the surplus save is refused.
    Transaction tx(db);
    if (const Done may = mayPostStockCount(db, session); !may)
        return may.refusal();
    // Read again inside the transaction: the book quantity may have moved since the preview was
    // agreed to.
    const Result<std::vector<Counted>> read = readCounted(db, count);
    if (!read)
        return read.refusal();
    const std::vector<Counted> &counted = *read;
    StockDocument loss = differenceDocument(count), surplus = differenceDocument(count);
    for (const Counted &c : counted) {
        const StockCountLine &l = *c.line;
        const Money difference = c.counted - c.book;
        if (difference.isZero())
            continue;
        TradeLine t;
        t.row = l.row;
        t.goodsId = l.goodsId;
        t.code = l.code;
        t.name = l.name;
        // An empty price goes to the saved line as "0"; any other text goes as typed.
        t.price = l.price.isEmpty() ? QStringLiteral("0") : l.price;
        // The quantity is always positive; the document kind carries the direction.
        t.quantity = (difference.isNegative() ? -difference : difference).toString();
        (difference.isNegative() ? loss : surplus).lines.push_back(t);
    }

    StockCountSaved saved;
    // The loss is saved before the surplus. A side with no lines is skipped, and its number stays
    // empty in both the result and the sheet row.
    for (auto [doc, kind, number] : {std::tuple{&loss, DocKind::Loss, &saved.lossNumber},
                                     std::tuple{&surplus, DocKind::Surplus, &saved.surplusNumber}}) {
        if (doc->lines.empty())
            continue;
        const Result<StockSaved> r = saveStockDocument(db, session, kind, *doc);
        if (!r)
            return r.refusal();
        *number = r->number;
    }
    // theDate is the session's work date, myDate the count's own date.
    db.exec(QStringLiteral("INSERT INTO QStockCount (theDate, myDate, WName, theType, UName, IName, Remark, BSNum, "
                           "BYNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {session.WorkDate, count.date.toString(QStringLiteral("yyyy-MM-dd")), count.warehouse, count.category,
             count.handler, session.CurUser, count.remark, saved.lossNumber, saved.surplusNumber});
    saved.id = insertedId(db, QStringLiteral("QStockCount"));
    int sequence = 0;
    // Every counted line is kept, unchanged ones included. theBH numbers them 1.. in counted
    // order, not by sheet row, so rows 1, 3 and 4 counted become 1, 2 and 3.
    for (const Counted &c : counted)
        db.exec(QStringLiteral("INSERT INTO QStockCountLine (CID, SID, theBook, theCount, thePrice, theBH) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {saved.id, c.line->goodsId, c.book.toDb(), c.counted.toDb(), priceOf(*c.line).toDb(), ++sequence});
    tx.commit();
    return saved;
}

ListDef stockCountListDef()
{
    ListDef l;
    l.windowClass = QStringLiteral("TfrmPD_M");
    l.caption = QStringLiteral("库存盘点记录");
    l.source = QStringLiteral("FROM QStockCount H WHERE (H.ID > 0)");
    l.orderBy = QStringLiteral("H.ID DESC");
    l.filters = {periodFilter(QStringLiteral("盘点日期"), QStringLiteral("H.myDate")),
                 equalsChoiceFilter(QStringLiteral("仓库名称"), QStringLiteral("H.WName"), &DBComWare)};
    // The filter keys are set to the column keys the list and its export use.
    l.filters[0].key = QStringLiteral("myDate");
    l.filters[1].key = QStringLiteral("WName");
    l.columns = {listColumn("myDate", "盘点日期", QStringLiteral("H.myDate")),
                 listColumn("WName", "仓库名称", QStringLiteral("H.WName"), 80),
                 listColumn("theType", "商品分类", QStringLiteral("H.theType"), 80),
                 listColumn("BSNum", "报损单号", QStringLiteral("H.BSNum"), 110),
                 listColumn("BYNum", "报溢单号", QStringLiteral("H.BYNum"), 110),
                 // A loss or surplus deleted after the count: the sheet no longer matches the book.
                 listColumn("docState", "单据状态",
                            QStringLiteral("TRIM(CASE WHEN EXISTS (SELECT 1 FROM UBS B WHERE B.theNum = H.BSNum AND "
                                           "B.theDel = '是') THEN '报损单已删除 ' ELSE '' END || CASE WHEN EXISTS "
                                           "(SELECT 1 FROM UBY Y WHERE Y.theNum = H.BYNum AND Y.theDel = '是') THEN "
                                           "'报溢单已删除' ELSE '' END)"),
                            110),
                 listColumn("UName", "经手人", QStringLiteral("H.UName"), 80),
                 listColumn("IName", "录入人", QStringLiteral("H.IName"), 80),
                 listColumn("Remark", "备注", QStringLiteral("H.Remark"), 160),
                 {QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("H.ID"), -1, true, false}};
    l.countLabel = QStringLiteral("盘点次数：");
    ExportLayout x;
    x.titleSuffix = QStringLiteral("库存盘点表");
    // Export widths are the list widths divided by 8 (110 gives 13), or 10 when the column has
    // none. The fourth value is set only for BSNum and BYNum, the fields ending in "Num".
    for (const ListColumn &c : l.columns)
        if (!c.hidden)
            x.columns.push_back({c.title, c.width > 0 ? c.width / 8 : 10, c.field, c.field.endsWith(QStringLiteral("Num"))});
    l.exportLayout = x;
    return l;
}

ListDef stockCountLinesDef()
{
    ListDef l;
    // The ? is the sheet's QStockCount ID (CID).
    l.source = QStringLiteral("FROM QStockCountLine L INNER JOIN SShop S ON L.SID = S.ID WHERE (L.CID = ?)");
    l.orderBy = QStringLiteral("L.theBH");
    // The difference is computed per row as counted minus book: positive went to the surplus,
    // negative to the loss.
    l.columns = {listColumn("code", "商品编码", QStringLiteral("S.theNum"), 100),
                 listColumn("theName", "商品名称", QStringLiteral("S.theName"), 160),
                 listColumn("theUnit", "单位", QStringLiteral("S.theUnit"), 40),
                 listColumn("theBook", "账面数量", QStringLiteral("L.theBook"), 70, true),
                 listColumn("theCount", "实盘数量", QStringLiteral("L.theCount"), 70, true),
                 listColumn("difference", "差异", QStringLiteral("L.theCount - L.theBook"), 70, true)};
    return l;
}

} // namespace qv
