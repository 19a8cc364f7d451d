/*
 * Checks the ledger writers by reading back the rows they leave: SaveSList writes one movement
 * record to SList, SaveList one money-flow row to UList, SaveBB one row of period totals to UBB,
 * and mySQL runs a fixed statement. Each test starts from a fresh TestStore, calls one writer and
 * compares the stored columns with what was passed, so a value landing in the wrong column fails.
 * Stock is posted with KC_Up and KC_Do before a movement record is written, because the record's
 * WCount is the stock found at that moment, not a figure the writer works out.
 */
#include "services/ledgers.h"
#include "services/postings.h"
#include "servicefixture.h"

#include <QSqlRecord>
#include <gtest/gtest.h>
#include <optional>

using namespace qv;
using test::m;

TEST(MovementRecord, StoresTheStockOfThePairAfterTheMovement)
{
    struct Case {
        const char *name;
        std::optional<const char *> stockBefore; // nothing: the pair has no row
        bool post;                               // the caller posts 3 out before writing the record
        const char *wcount;
    };
    // Traced: stock 10 with 3 posted out stores 7; a pair with no row and no posting stores 0; 3
    // posted out of no row stores -3. The middle case shows the record's own OCount of 3 is not
    // taken off again, so callers must post before they write the record.
    const Case cases[] = {
        {"posted before writing", "10", true, "7"},
        {"no stock row at all", std::nullopt, false, "0"},
        {"posted out of nothing", std::nullopt, true, "-3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TestStore s;
        s.skipBookCheck("movement rows written without the documents behind them");
        const int goods = test::addGoods(*s.db, QStringLiteral("螺丝"));
        const QString ware = QStringLiteral("商品仓库");
        if (c.stockBefore)
            KC_Up(*s.db, ware, goods, m(*c.stockBefore));
        if (c.post)
            KC_Do(*s.db, ware, goods, m("3"));
        SaveSList(*s.db, s.session, MoveKind::SalesOut, QStringLiteral("XS240315-0001"), ware, goods, Money(), m("3"),
                  m("9.5"));
        QSqlQuery q = s.db->exec(QStringLiteral("SELECT * FROM SList"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Money::fromDb(q.value("WCount")), m(c.wcount));
        // theDate and UName are not arguments of SaveSList: they come from the session it
        // receives, its work date and current user, as the next test shows by changing CurUser.
        EXPECT_EQ(q.value("theDate").toString(), QStringLiteral("2024-03-15"));
        EXPECT_EQ(q.value("UName").toString(), QStringLiteral("系统管理员"));
        // theType is the text of the MoveKind passed, and theNum is the number exactly as given.
        EXPECT_EQ(q.value("theType").toString(), QStringLiteral("销售出库"));
        EXPECT_EQ(q.value("theNum").toString(), QStringLiteral("XS240315-0001"));
        EXPECT_EQ(q.value("WName").toString(), ware);
        EXPECT_EQ(q.value("SID").toInt(), goods);
        EXPECT_EQ(Money::fromDb(q.value("ICount")), Money());
        EXPECT_EQ(Money::fromDb(q.value("OCount")), m("3"));
        EXPECT_EQ(Money::fromDb(q.value("SPrice")), m("9.5"));
        EXPECT_FALSE(q.next());
    }
}

TEST(MovementRecord, EmptyNumberAndApostrophesAreStoredAsGiven)
{
    test::TestStore s;
    // Apostrophes in the user and warehouse names check that the values reach the row unchanged
    // instead of being cut at the quote.
    s.session.CurUser = QStringLiteral("D'Arcy");
    const int goods = test::addGoods(*s.db, QStringLiteral("螺丝"));
    const QString ware = QStringLiteral("Joe's 库");
    KC_Up(*s.db, ware, goods, m("2"));
    // The record for a stock edit of 2 reads WCount 2, the stock already posted, so writing the
    // record does not post its in-quantity a second time.
    SaveSList(*s.db, s.session, MoveKind::StockEdit, QString(), ware, goods, m("2"), Money(), Money());
    QSqlQuery q = s.db->exec(QStringLiteral("SELECT theNum, WName, UName, WCount FROM SList"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString());
    EXPECT_FALSE(q.value(0).isNull()) << "an empty number is stored as empty text";
    EXPECT_EQ(q.value(1).toString(), ware);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("D'Arcy"));
    EXPECT_EQ(Money::fromDb(q.value(3)), m("2"));
}

TEST(MoneyFlowLog, StoresEveryArgumentInItsColumn)
{
    test::TestStore s;
    s.skipBookCheck("ledger rows written without the documents behind them");
    // Arguments go in order: theIn, theOut, then the names stored in MName, UName and IName; an
    // out-amount with four decimals checks that no digit is lost.
    SaveList(*s.db, s.session, FlowKind::PurchasePayment, QStringLiteral("CG240315-0002"), Money(), m("1234.5678"),
             QStringLiteral("O'Neil 银行"), QStringLiteral("王'五"), QStringLiteral("录入员"));
    QSqlQuery q = s.db->exec(QStringLiteral("SELECT * FROM UList"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("theDate").toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(q.value("theType").toString(), QStringLiteral("采购入库付款"));
    EXPECT_EQ(q.value("theNum").toString(), QStringLiteral("CG240315-0002"));
    EXPECT_EQ(Money::fromDb(q.value("theIn")), Money());
    EXPECT_EQ(Money::fromDb(q.value("theOut")), m("1234.5678"));
    EXPECT_EQ(q.value("MName").toString(), QStringLiteral("O'Neil 银行"));
    EXPECT_EQ(q.value("UName").toString(), QStringLiteral("王'五"));
    EXPECT_EQ(q.value("IName").toString(), QStringLiteral("录入员"));
    EXPECT_FALSE(q.next());
}

TEST(PeriodTotals, EachTotalLandsInItsOwnColumn)
{
    test::TestStore s;
    PeriodTotals t;
    // Distinct values everywhere, so a shifted column shows.
    Money *money[] = {&t.CG1, &t.CG2, &t.CG3, &t.CG4, &t.CT1, &t.CT2, &t.CT3, &t.CT4, &t.FK1,
                      &t.XS1, &t.XS2, &t.XS3, &t.XS4, &t.XT1, &t.XT2, &t.XT3, &t.XT4, &t.SK1,
                      &t.BS1, &t.BS2, &t.BY1, &t.BY2};
    // The money and counter arrays are paired by index with these column names, so both lists must
    // keep one order; each money value differs from the next by a whole 1.
    const char *moneyCols[] = {"CG1", "CG2", "CG3", "CG4", "CT1", "CT2", "CT3", "CT4", "FK1", "XS1", "XS2",
                               "XS3", "XS4", "XT1", "XT2", "XT3", "XT4", "SK1", "BS1", "BS2", "BY1", "BY2"};
    for (size_t i = 0; i < std::size(money); ++i)
        *money[i] = Money::fromRaw(qint64(i + 1) * 10000 + 25); // 1.0025, 2.0025, ...
    int *counters[] = {&t.CG5, &t.CT5, &t.FK2, &t.XS5, &t.XT5, &t.SK2, &t.BS3, &t.BY3};
    const char *counterCols[] = {"CG5", "CT5", "FK2", "XS5", "XT5", "SK2", "BS3", "BY3"};
    // Counters run from 101 to 108, apart from each other and from every money value.
    for (size_t i = 0; i < std::size(counters); ++i)
        *counters[i] = int(i) + 101;

    SaveBB(*s.db, QStringLiteral("2024-03"), t);
    QSqlQuery q = s.db->exec(QStringLiteral("SELECT * FROM UBB"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("theDate").toString(), QStringLiteral("2024-03"));
    for (size_t i = 0; i < std::size(money); ++i)
        EXPECT_EQ(Money::fromDb(q.value(QString::fromUtf8(moneyCols[i]))), *money[i]) << moneyCols[i];
    for (size_t i = 0; i < std::size(counters); ++i)
        EXPECT_EQ(q.value(QString::fromUtf8(counterCols[i])).toInt(), *counters[i]) << counterCols[i];
}

TEST(PeriodTotals, EmptyTotalsAreZerosAndEveryCallAddsOneRow)
{
    test::TestStore s;
    // Two calls with the same date check that SaveBB appends a row each time rather than replacing
    // the row of that date.
    for (const char *day : {"2024-03-01", "2024-03-02", "2024-03-02"})
        SaveBB(*s.db, QString::fromUtf8(day), PeriodTotals{});
    EXPECT_EQ(test::countOf(*s.db, QStringLiteral("UBB")), 3);
    EXPECT_EQ(s.db->scalar(QStringLiteral("SELECT COUNT(*) FROM UBB WHERE theDate = '2024-03-02'")).toInt(), 2);
    QSqlQuery q = s.db->exec(QStringLiteral("SELECT * FROM UBB"));
    while (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            const QString col = rec.fieldName(i);
            // ID and theDate are skipped as the columns not taken from the totals; every other
            // column of each row must be a stored zero, not null.
            if (col.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0
                || col.compare(QStringLiteral("theDate"), Qt::CaseInsensitive) == 0)
                continue;
            EXPECT_FALSE(q.value(i).isNull()) << col.toStdString();
            EXPECT_EQ(q.value(i).toLongLong(), 0) << col.toStdString();
        }
    }
}

TEST(FixedStatements, RunAndReportEngineErrors)
{
    test::TestStore s;
    // mySQL runs the text as given: the store starts with two staff rows and one is left, and a
    // statement the engine rejects comes back as DbError.
    mySQL(*s.db, QStringLiteral("DELETE FROM SStaff WHERE theName = '掌柜'"));
    EXPECT_EQ(test::countOf(*s.db, QStringLiteral("SStaff")), 1);
    EXPECT_THROW(mySQL(*s.db, QStringLiteral("DELETE FROM NoSuchTable")), DbError);
}
