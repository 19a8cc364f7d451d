#include "tradefixture.h"

#include "trade/tradedelete.h"

using namespace qv;
using test::money;
using test::TradeStore;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

const DocKind AllKinds[] = {DocKind::Sales, DocKind::Purchase, DocKind::PurchaseReturn, DocKind::SalesReturn};

// The partner's balances and the stock of both goods, as one text.
QString balancesAndStock(TradeStore &t)
{
    return t.value(QStringLiteral("SELECT theYS || '|' || theYF FROM SUnits WHERE ID = ?"), {t.partner}).toString() +
           u'\n' + t.stockCounts();
}

// The rows a table gained since `before` rows, as "kind|in|out" lines.
QStringList newRows(TradeStore &t, const QString &sql, qint64 before)
{
    QStringList out;
    QSqlQuery q = t.s.db->exec(sql + QStringLiteral(" LIMIT 9223372036854775807 OFFSET ?"), {before});
    while (q.next())
        out << QStringLiteral("%1|%2|%3")
                   .arg(q.value(0).toString(), Money::fromDb(q.value(1)).toString(), Money::fromDb(q.value(2)).toString());
    return out;
}

} // namespace

// Save, then delete: stock and the partner's balances are exactly as before the save, and
// each line and each money row has its "…删除" row going the other way.
TEST(TradeDelete, ReversesEveryPostingOfEachKind)
{
    struct Case {
        DocKind kind;
        const char *moveWord, *flowWord;
        bool linesComeBackIn; // the reversal moves goods in (the save took them out)
        bool moneyGoesOut;    // the reversal pays money out (the save took it in)
    };
    const Case cases[] = {
        {DocKind::Sales, "销售出库删除", "销售出库删除", true, true},
        {DocKind::Purchase, "采购入库删除", "采购入库删除", false, false},
        {DocKind::PurchaseReturn, "采购退货删除", "采购退货删除", true, true},
        {DocKind::SalesReturn, "销售退货删除", "销售退货删除", false, false},
    };
    for (const Case &c : cases) {
        const DocKindDef &def = docKind(c.kind);
        SCOPED_TRACE(def.title.toStdString());
        TradeStore t;
        const QString before = balancesAndStock(t);
        TradeDocument doc = t.document(c.kind);
        doc.header.received = QStringLiteral("10"); // part now, the rest outstanding
        const QString number = t.saved(c.kind, doc).number;
        ASSERT_NE(balancesAndStock(t), before);
        const qint64 moves = t.count(QStringLiteral("SList"));
        const qint64 flows = t.count(QStringLiteral("UList"));

        const Result<int> deleted = deleteTradeDocument(*t.s.db, t.s.session, c.kind, number, BelowZeroConsent::NotGiven);
        ASSERT_TRUE(deleted.ok()) << deleted.refusal().message.toStdString();
        EXPECT_EQ(balancesAndStock(t), before);
        EXPECT_EQ(t.value(QStringLiteral("SELECT theDel FROM %1 WHERE theNum = ?").arg(def.header), {number}).toString(),
                  u8("是"));
        // One movement row per line in the document's line order (screws 2 on row 2, nuts 1.5
        // on row 4), one money row for the 10.
        const QString in = c.linesComeBackIn ? QStringLiteral("%1|0") : QStringLiteral("0|%1");
        EXPECT_EQ(newRows(t, QStringLiteral("SELECT theType, ICount, OCount FROM SList ORDER BY ID"), moves),
                  QStringList({u8(c.moveWord) + u'|' + in.arg(QStringLiteral("2")),
                               u8(c.moveWord) + u'|' + in.arg(QStringLiteral("1.5"))}));
        EXPECT_EQ(newRows(t, QStringLiteral("SELECT theType, theIn, theOut FROM UList ORDER BY ID"), flows),
                  QStringList({u8(c.flowWord) + (c.moneyGoesOut ? QStringLiteral("|0|10") : QStringLiteral("|10|0"))}));
        // The money rows and lines stay as they were: a deleted document is still there to see.
        EXPECT_EQ(t.count(def.settlement), 1);
        EXPECT_EQ(t.count(def.lineTable), 2);
    }
}

// A pre-saved document posted nothing: the delete only marks it.
TEST(TradeDelete, APreSavedDocumentIsOnlyMarked)
{
    for (DocKind kind : {DocKind::Sales, DocKind::Purchase}) {
        TradeStore t;
        TradeDocument doc = t.document(kind);
        doc.header.preSave = true;
        const QString number = t.saved(kind, doc).number;
        const QString postings = t.book(TradeStore::Postings) + t.stockCounts();
        ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, kind, number, BelowZeroConsent::NotGiven).ok());
        EXPECT_EQ(t.book(TradeStore::Postings) + t.stockCounts(), postings);
        EXPECT_EQ(t.value(QStringLiteral("SELECT theDel FROM %1").arg(docKind(kind).header)).toString(), u8("是"));
    }
}

// Deleted once, a document is never reversed again (another window may still show it live);
// without the delete right nothing happens and nothing is said; an engine error half-way
// leaves the document live with nothing reversed.
TEST(TradeDelete, TwiceWithoutTheRightOrFailingHalfWayChangesNothing)
{
    for (DocKind kind : AllKinds) {
        const DocKindDef &def = docKind(kind);
        SCOPED_TRACE(def.title.toStdString());
        TradeStore t;
        t.s.session.options.AllowNegative = true;
        const QString number = t.saved(kind, t.document(kind)).number;
        const QString posted = t.book();

        Session clerk = t.s.session;
        clerk.CanDelete = u8("否");
        EXPECT_TRUE(deleteTradeDocument(*t.s.db, clerk, kind, number, BelowZeroConsent::NotGiven).notAllowed());
        EXPECT_EQ(t.book(), posted);

        test::failWrites(*t.s.db, "fail", "INSERT ON UList");
        EXPECT_THROW((void)deleteTradeDocument(*t.s.db, t.s.session, kind, number, BelowZeroConsent::NotGiven), DbError);
        test::stopFailing(*t.s.db, "fail");
        EXPECT_EQ(t.book(), posted);

        ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, kind, number, BelowZeroConsent::NotGiven).ok());
        const QString deleted = t.book();
        const Result<int> again = deleteTradeDocument(*t.s.db, t.s.session, kind, number, BelowZeroConsent::NotGiven);
        ASSERT_TRUE(again.refused());
        EXPECT_EQ(again.refusal().message, u8("单据 %1 已经删除，不能再次删除！").arg(number));
        EXPECT_EQ(t.book(), deleted);
    }
}

// Deleting a purchase receipt takes its goods back out even where negative stock is forbidden,
// once the person has agreed; the book check reports the shortfall as a warning only.
TEST(TradeDelete, APurchaseReceiptWhoseGoodsWereSoldLeavesStockBelowZero)
{
    TradeStore t;
    t.clearStock();
    const QString receipt = t.saved(DocKind::Purchase, t.document(DocKind::Purchase)).number;
    TradeDocument sale = t.document(DocKind::Sales);
    sale.lines.resize(1); // 1.5 nuts, all that came in
    sale.header.received = QStringLiteral("4.5");
    t.saved(DocKind::Sales, sale);
    ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, DocKind::Purchase, receipt, BelowZeroConsent::Given).ok());
    EXPECT_EQ(t.stock(t.nuts), money("-1.5"));
    EXPECT_EQ(t.stock(t.screws), money("0"));
}
