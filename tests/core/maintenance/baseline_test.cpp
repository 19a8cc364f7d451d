#include "bookfixture.h"

#include "db/schema.h"
#include "maintenance/baseline.h"
#include "masterdata/partners.h"

#include <gtest/gtest.h>

using namespace qv;
using test::Book;
using test::money;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

Money opening(Database &db, const char *kind, int partner)
{
    return Money::fromDb(db.scalar(QStringLiteral("SELECT theOpen FROM QBaseline WHERE theKind = ? AND UID = ?"),
                                   {u8(kind), partner}));
}

PartnerFields partnerWith(const char *name, const char *receivable, const char *payable)
{
    PartnerFields f;
    f.name = u8(name);
    f.receivable = u8(receivable);
    f.payable = u8(payable);
    return f;
}

} // namespace

// The entry writes the opening balances straight into the running ones; the baseline keeps
// them, so that later postings are checked against them.
TEST(Baseline, PartnerEntryKeepsItsOpeningBalances)
{
    test::TestStore s;
    Database &db = *s.db;
    const Result<int> entered = savePartner(db, s.session, 0, partnerWith("乙公司", "100", "0.3"));
    const Result<int> quick = quickAddPartner(db, QStringLiteral("xs"), partnerWith("丙商店", "", "7"));
    ASSERT_TRUE(entered.ok() && quick.ok());
    EXPECT_EQ(opening(db, "应收", entered.value()), money("100"));
    EXPECT_EQ(opening(db, "应付", entered.value()), money("0.3"));
    EXPECT_EQ(opening(db, "应收", quick.value()), Money());
    EXPECT_EQ(opening(db, "应付", quick.value()), money("7"));
    EXPECT_TRUE(checkBook(db).findings.empty());

    // A refused entry records nothing.
    EXPECT_TRUE(savePartner(db, s.session, 0, partnerWith("乙公司", "1", "1")).refused());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM QBaseline")).toInt(), 4);

    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SUnits SET theYF = theYF + 1 WHERE ID = ?"), {quick.value()});
    const BookCheck check = checkBook(db);
    ASSERT_EQ(check.count(FindingLevel::Fault), 1);
    EXPECT_EQ(check.findings[0].expected, QStringLiteral("7"));
    EXPECT_EQ(check.findings[0].found, QStringLiteral("7.0001"));
}

// Data clearing empties groups of tables and leaves stock and balances without the documents
// that made them (or documents without their records). Afterwards the book starts again from
// what it holds, and what is posted later is checked against that.
TEST(Baseline, AfterClearingTheBookStartsAgainFromWhatItHolds)
{
    struct Clearing {
        const char *boxes;
        QStringList tables;
    };
    const Clearing clearings[] = {
        {"销售出库单", {"UXS", "UXS_List", "UXS_SK"}},
        {"付款单, 收款单", {"UFK", "USK"}},
        {"商品库存", {"UKC", "UList", "SWare"}},
        {"商品信息", {"SShop", "SType", "SList"}},
        {"往来单位信息", {"SUnits"}},
        {"采购入库单, 采购退货单, 销售退货单, 商品调拨单",
         {"UJH", "UJH_FK", "UJH_List", "UCG_O", "UCG_O_List", "UCG_O_SK", "UXS_O", "UXS_O_FK", "UXS_O_List", "UDB",
          "UDB_List"}},
    };
    for (const Clearing &c : clearings) {
        SCOPED_TRACE(c.boxes);
        Book b;
        Database &db = b.db();
        for (const QString &table : c.tables)
            db.exec(QStringLiteral("DELETE FROM %1").arg(table));
        EXPECT_FALSE(checkBook(db).sound());
        recordBaselineAfterClearing(db);
        const BookCheck cleared = checkBook(db);
        EXPECT_TRUE(cleared.findings.empty()) << Book::lines(cleared.findings).toStdString();

        // Trading goes on, numbers of the business date may come round again. What the clearing
        // took of the name lists and partners is entered anew first: a save names only what exists.
        if (!db.exists(QStringLiteral("SELECT 1 FROM SWare")))
            db.exec(QStringLiteral("INSERT INTO SWare (theName, theState) VALUES ('商品仓库', '启用')"));
        if (!db.exists(QStringLiteral("SELECT 1 FROM SUnits"))) {
            db.exec(QStringLiteral("INSERT INTO SUnits (ID, theName, theState, theDel, theType, theYS, theYF) "
                                   "VALUES (?, '甲商行', '启用', '否', '两者皆是', 0, 0)"),
                    {b.t.partner});
            recordPartnerBaseline(db, b.t.partner);
        }
        b.t.s.session.options.AllowNegative = true;
        b.t.saved(DocKind::Sales, b.t.document(DocKind::Sales));
        b.t.saved(DocKind::Purchase, b.t.document(DocKind::Purchase));
        b.receiveAgainstSale(b.openSale, "0");
        const BookCheck later = checkBook(db);
        EXPECT_TRUE(later.sound()) << Book::lines(later.findings).toStdString();
    }
}

// The stock query removes a stock row without a movement record; the book starts that
// warehouse's stock of the goods again from nothing. A quantity correction needs no baseline:
// it records the difference as a movement.
TEST(Baseline, StockRowRemovedWithoutARecordStartsAgainFromNothing)
{
    Book b;
    Database &db = b.db();
    const QString ware = u8("商品仓库");
    const Money held = b.t.stock(b.t.screws);
    db.exec(QStringLiteral("DELETE FROM UKC WHERE WName = ? AND SID = ?"), {ware, b.t.screws});
    const std::vector<BookFinding> faults = b.faults();
    ASSERT_EQ(faults.size(), 1u) << Book::lines(faults).toStdString();
    EXPECT_TRUE(faults[0].row.startsWith(u8("无库存行，商品仓库"))) << faults[0].row.toStdString();
    EXPECT_EQ(faults[0].expected, held.toString());
    EXPECT_EQ(faults[0].found, QStringLiteral("0"));

    recordStockBaseline(db, ware, b.t.screws);
    EXPECT_TRUE(checkBook(db).findings.empty());
    b.t.saved(DocKind::Purchase, b.t.document(DocKind::Purchase));
    EXPECT_EQ(b.t.stock(b.t.screws), money("2"));

    // "修改库存": the new quantity, and the difference as a movement.
    db.exec(QStringLiteral("UPDATE UKC SET theCount = ? WHERE WName = ? AND SID = ?"),
            {money("5").toDb(), ware, b.t.screws});
    SaveSList(db, b.session(), MoveKind::StockEdit, QString(), ware, b.t.screws, money("3"), Money(), money("3"));
    EXPECT_TRUE(checkBook(db).findings.empty());
}

// A book made before the baseline table gets it when the program next opens it, or when a
// baseline is first written; the other tables stay as they were.
TEST(Baseline, AnOlderBookGetsTheTableWhenOpenedOrFirstNeeded)
{
    test::TestStore s;
    Database &db = *s.db;
    const auto tables = [&db] {
        QStringList others;
        for (const QString &o : test::schemaObjects(db))
            if (!o.contains(QStringLiteral("QBaseline"), Qt::CaseInsensitive))
                others << o;
        return others;
    };
    const QStringList others = tables();
    db.exec(QStringLiteral("DROP TABLE QBaseline"));
    ensureOwnTables(db);
    EXPECT_TRUE(hasTable(db, QStringLiteral("QBaseline")));
    EXPECT_TRUE(test::schemaObjects(db).filter(QStringLiteral("index QBaseline_Key"), Qt::CaseInsensitive).size() == 1);
    EXPECT_EQ(tables(), others);

    db.exec(QStringLiteral("DROP TABLE QBaseline"));
    const Result<int> o = savePartner(db, s.session, 0, partnerWith("丁号", "12", "0"));
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(opening(db, "应收", o.value()), money("12"));
}
