#include "stock/stockcount.h"

#include "app/session.h"
#include "common/numberfield.h"
#include "db/database.h"
#include "db/schema.h"
#include "lists/listfilters.h"
#include "services/numbering.h"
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
    doc.header.remark = count.remark.isEmpty() ? QStringLiteral("库存盘点") : count.remark;
    return doc;
}

} // namespace

RowSet stockCountSheet(Database &db, const QString &warehouse, const QString &category)
{
    QString sql = QStringLiteral("SELECT S.ID AS SID, S.theNum AS code, S.theName AS theName, S.theStand AS theStand, "
                                 "S.theUnit AS theUnit, K.theCount AS theBook, S.theJH AS thePrice FROM UKC K "
                                 "INNER JOIN SShop S ON K.SID = S.ID WHERE (S.theDel = '否') AND (K.WName = ?)");
    QVariantList values{warehouse};
    if (!category.isEmpty()) {
        sql += QStringLiteral(" AND (S.theType = ?)");
        values << category;
    }
    sql += QStringLiteral(" ORDER BY S.theType, S.theName, S.ID");
    RowSet rows = fetchRows(db, sql, values, {QStringLiteral("theBook"), QStringLiteral("thePrice")});
    const char *titles[] = {"SID", "商品编码", "商品名称", "规格型号", "单位", "账面数量", "单价"};
    for (size_t i = 0; i < rows.columns.size() && i < 7; ++i) {
        rows.columns[i].field = rows.columns[i].key();
        rows.columns[i].name = QString::fromUtf8(titles[i]);
    }
    return rows;
}

Result<StockCountSaved> postStockCount(Database &db, const Session &session, const StockCount &count)
{
    ensureOwnTables(db);
    Transaction tx(db);
    StockDocument loss = differenceDocument(count), surplus = differenceDocument(count);
    struct Counted {
        const StockCountLine *line;
        Money book, counted;
    };
    std::vector<Counted> counted;
    for (const StockCountLine &l : count.lines) {
        if (l.goodsId == 0 || l.counted.trimmed().isEmpty())
            continue;
        const Result<Money> value = readNumberField(l.counted, cellName(l.row), StockField::Grid, false);
        if (!value)
            return value.refusal();
        if (value->isNegative())
            return Refusal{cellName(l.row) + QStringLiteral(" 不能小于零，请重新录入！"), StockField::Grid};
        // Against the stock as it stands now, not as the sheet showed it.
        QSqlQuery &q = db.cached(QStringLiteral("SELECT theCount FROM UKC WHERE WName = ? AND SID = ?"));
        db.run(q, {count.warehouse, l.goodsId});
        const Money book = q.next() ? Money::fromDb(q.value(0)) : Money();
        q.finish();
        counted.push_back({&l, book, *value});
        const Money difference = *value - book;
        if (difference.isZero())
            continue;
        TradeLine t;
        t.row = l.row;
        t.goodsId = l.goodsId;
        t.code = l.code;
        t.name = l.name;
        t.price = l.price.isEmpty() ? QStringLiteral("0") : l.price;
        t.quantity = (difference.isNegative() ? -difference : difference).toString();
        (difference.isNegative() ? loss : surplus).lines.push_back(t);
    }
    if (counted.empty())
        return Refusal{QStringLiteral("实盘数量 不能为空，请录入盘点数量！"), StockField::Grid};

    StockCountSaved saved;
    for (auto [doc, kind, number] : {std::tuple{&loss, DocKind::Loss, &saved.lossNumber},
                                     std::tuple{&surplus, DocKind::Surplus, &saved.surplusNumber}}) {
        if (doc->lines.empty())
            continue;
        const Result<StockSaved> r = saveStockDocument(db, session, kind, *doc);
        if (!r)
            return r.refusal();
        *number = r->number;
    }
    db.exec(QStringLiteral("INSERT INTO QStockCount (theDate, myDate, WName, theType, UName, IName, Remark, BSNum, "
                           "BYNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {session.WorkDate, count.date.toString(QStringLiteral("yyyy-MM-dd")), count.warehouse, count.category,
             count.handler, session.CurUser, count.remark, saved.lossNumber, saved.surplusNumber});
    saved.id = db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toInt();
    int sequence = 0;
    for (const Counted &c : counted) {
        const Money price = Money::parse(c.line->price).value_or(Money());
        db.exec(QStringLiteral("INSERT INTO QStockCountLine (CID, SID, theBook, theCount, thePrice, theBH) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {saved.id, c.line->goodsId, c.book.toDb(), c.counted.toDb(), price.toDb(), ++sequence});
    }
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
    l.filters[0].key = QStringLiteral("myDate");
    l.filters[1].key = QStringLiteral("WName");
    l.columns = {listColumn("myDate", "盘点日期", QStringLiteral("H.myDate")),
                 listColumn("WName", "仓库名称", QStringLiteral("H.WName"), 80),
                 listColumn("theType", "商品分类", QStringLiteral("H.theType"), 80),
                 listColumn("BSNum", "报损单号", QStringLiteral("H.BSNum"), 110),
                 listColumn("BYNum", "报溢单号", QStringLiteral("H.BYNum"), 110),
                 listColumn("UName", "经手人", QStringLiteral("H.UName"), 80),
                 listColumn("IName", "录入人", QStringLiteral("H.IName"), 80),
                 listColumn("Remark", "备注", QStringLiteral("H.Remark"), 160),
                 {QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("H.ID"), -1, true, false}};
    l.countLabel = QStringLiteral("盘点次数：");
    ExportLayout x;
    x.titleSuffix = QStringLiteral("库存盘点表");
    for (const ListColumn &c : l.columns)
        if (!c.hidden)
            x.columns.push_back({c.title, c.width > 0 ? c.width / 8 : 10, c.field, c.field.endsWith(QStringLiteral("Num"))});
    l.exportLayout = x;
    return l;
}

ListDef stockCountLinesDef()
{
    ListDef l;
    l.source = QStringLiteral("FROM QStockCountLine L INNER JOIN SShop S ON L.SID = S.ID WHERE (L.CID = ?)");
    l.orderBy = QStringLiteral("L.theBH");
    l.columns = {listColumn("code", "商品编码", QStringLiteral("S.theNum"), 100),
                 listColumn("theName", "商品名称", QStringLiteral("S.theName"), 160),
                 listColumn("theUnit", "单位", QStringLiteral("S.theUnit"), 40),
                 listColumn("theBook", "账面数量", QStringLiteral("L.theBook"), 70, true),
                 listColumn("theCount", "实盘数量", QStringLiteral("L.theCount"), 70, true),
                 listColumn("difference", "差异", QStringLiteral("L.theCount - L.theBook"), 70, true)};
    return l;
}

} // namespace qv
