/*
 * Tests the routines that post stock and partner balances. KC_Up and KC_Do add to or take from
 * theCount of one warehouse and goods row in UKC, creating the row on first use, and YS_Up, YS_Do,
 * YF_Up and YF_Do move theYS or theYF of one SUnits row. myRetKC reads the stock back, giving zero
 * for a pair without a row. The tests check exact decimal sums, that other partners and goods stay
 * as they were, that a sum beyond the money range throws MoneyOverflow and writes nothing, and
 * that a Transaction left uncommitted undoes every posting inside it.
 */
#include "services/ledgers.h"
#include "services/postings.h"
#include "servicefixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace qv;
using test::m;

namespace {

// True posts the quantity in with KC_Up; false posts it out with KC_Do.
struct StockStep {
    bool up;
    const char *quantity;
};

// Reads the stored column directly, so the stored value is checked apart from myRetKC.
Money stockRow(Database &db, const QString &warehouse, int goodsId)
{
    return test::moneyAt(db, QStringLiteral("SELECT theCount FROM UKC WHERE WName = ? AND SID = ?"),
                         {warehouse, goodsId});
}

// Counts the rows of one pair, so a posting that adds a second row instead of updating the first
// one shows.
qint64 rowsOfPair(Database &db, const QString &warehouse, int goodsId)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM UKC WHERE WName = ? AND SID = ?"), {warehouse, goodsId})
        .toLongLong();
}

} // namespace

TEST(StockPostings, MovementsLeaveOneRowHoldingTheirExactSum)
{
    struct Case {
        const char *name;
        const char *warehouse;
        std::vector<StockStep> steps;
        const char *expected;
    };
    // The fractions case must come out at exactly 2.5 after 0.1 + 0.2 - 0.3, and the second
    // warehouse has no row until its first posting.
    const Case cases[] = {
        {"taking out of nothing goes negative", "商品仓库", {{false, "5"}}, "-5"},
        {"up then down restores", "商品仓库", {{true, "5"}, {false, "5"}}, "0"},
        {"fractions add exactly", "商品仓库", {{true, "0.1"}, {true, "0.2"}, {false, "0.3"}, {true, "2.5"}}, "2.5"},
        {"first posting creates the row", "二号库", {{true, "7"}}, "7"},
        {"apostrophe in the warehouse name", "O'Brien's 仓库", {{true, "3"}, {false, "1"}}, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TestStore s;
        s.skipBookCheck("stock posted without its movement record");
        const int goods = test::addGoods(*s.db, QStringLiteral("螺丝"));
        const int other = test::addGoods(*s.db, QStringLiteral("螺母"));
        // A row of another goods in the same warehouse, which every case must leave at 4.
        KC_Up(*s.db, QStringLiteral("商品仓库"), other, m("4"));
        const QString ware = QString::fromUtf8(c.warehouse);
        for (const StockStep &st : c.steps)
            (st.up ? KC_Up : KC_Do)(*s.db, ware, goods, m(st.quantity));
        EXPECT_EQ(stockRow(*s.db, ware, goods), m(c.expected));
        EXPECT_EQ(myRetKC(*s.db, ware, goods), m(c.expected));
        EXPECT_EQ(rowsOfPair(*s.db, ware, goods), 1);
        // New rows carry no cost yet; other pairs stay as they were.
        EXPECT_EQ(test::moneyAt(*s.db, QStringLiteral("SELECT theCB FROM UKC WHERE WName = ? AND SID = ?"), {ware, goods}),
                  Money());
        EXPECT_EQ(myRetKC(*s.db, QStringLiteral("商品仓库"), other), m("4"));
    }
}

TEST(StockPostings, StockOfAPairWithoutARowIsZero)
{
    test::TestStore s;
    s.skipBookCheck("stock posted without its movement record");
    const int goods = test::addGoods(*s.db, QStringLiteral("螺丝"));
    KC_Up(*s.db, QStringLiteral("二号库"), goods, m("3"));
    EXPECT_EQ(myRetKC(*s.db, QStringLiteral("商品仓库"), goods), Money());
    // goods + 1 has no row in any warehouse, just as the main goods has none in the first
    // warehouse.
    EXPECT_EQ(myRetKC(*s.db, QStringLiteral("二号库"), goods + 1), Money());
    EXPECT_EQ(test::countOf(*s.db, QStringLiteral("UKC")), 1) << "a lookup must not create rows";
}

TEST(BalancePostings, EachRoutineMovesItsOwnColumnOfItsOwnPartner)
{
    using Poster = void (*)(Database &, int, Money);
    struct Case {
        const char *name;
        Poster post;
        const char *ys;
        const char *yf;
    };
    // Starting from theYS 100, theYF 50, post 12.34.
    const Case cases[] = {
        {"YS_Up", YS_Up, "112.34", "50"},
        {"YS_Do", YS_Do, "87.66", "50"},
        {"YF_Up", YF_Up, "100", "62.34"},
        {"YF_Do", YF_Do, "100", "37.66"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TestStore s;
        const int partner = test::addPartner(*s.db, QStringLiteral("张三"), m("100"), m("50"));
        // A second partner whose balances must stay at 1 and 2 whichever routine runs.
        const int bystander = test::addPartner(*s.db, QStringLiteral("李四"), m("1"), m("2"));
        c.post(*s.db, partner, m("12.34"));
        const auto balance = [&](const char *col, int id) {
            return test::moneyAt(*s.db, QStringLiteral("SELECT %1 FROM SUnits WHERE ID = ?").arg(QString::fromUtf8(col)), {id});
        };
        EXPECT_EQ(balance("theYS", partner), m(c.ys));
        EXPECT_EQ(balance("theYF", partner), m(c.yf));
        EXPECT_EQ(balance("theYS", bystander), m("1"));
        EXPECT_EQ(balance("theYF", bystander), m("2"));
    }
}

TEST(BalancePostings, UpThenDownRestoresAndTenthsSettleToExactlyZero)
{
    test::TestStore s;
    // Start at 3.3 and post 45.67 up and then down: exactly 3.3 must come back. Then ten steps of
    // 0.1 down from 1 must end at zero with no remainder.
    const int partner = test::addPartner(*s.db, QStringLiteral("张三"), m("3.3"), Money());
    YS_Up(*s.db, partner, m("45.67"));
    YS_Do(*s.db, partner, m("45.67"));
    EXPECT_EQ(test::moneyAt(*s.db, QStringLiteral("SELECT theYS FROM SUnits WHERE ID = ?"), {partner}), m("3.3"));

    YF_Up(*s.db, partner, m("1"));
    for (int i = 0; i < 10; ++i)
        YF_Do(*s.db, partner, m("0.1"));
    EXPECT_TRUE(test::moneyAt(*s.db, QStringLiteral("SELECT theYF FROM SUnits WHERE ID = ?"), {partner}).isZero());
}

TEST(BalancePostings, UnknownPartnerIdChangesNothing)
{
    test::TestStore s;
    const int partner = test::addPartner(*s.db, QStringLiteral("张三"), m("10"), m("20"));
    // For an id with no SUnits row every routine returns without throwing; the sums and the row
    // count stay the same, so no row is created.
    for (auto post : {YS_Up, YS_Do, YF_Up, YF_Do})
        EXPECT_NO_THROW(post(*s.db, partner + 100, m("5")));
    EXPECT_EQ(test::moneyAt(*s.db, QStringLiteral("SELECT SUM(theYS) FROM SUnits"), {}), m("10"));
    EXPECT_EQ(test::moneyAt(*s.db, QStringLiteral("SELECT SUM(theYF) FROM SUnits"), {}), m("20"));
    EXPECT_EQ(test::countOf(*s.db, QStringLiteral("SUnits")), 1);
}

// A balance or stock posted beyond what a money column holds is refused, not stored as an
// inexact floating-point number the engine would make of the sum; nothing is written.
TEST(Postings, ASumBeyondTheMoneyRangeIsRefusedAndNothingWritten)
{
    // top is 5 raw units below MaxRaw; with four decimals, 0.001 is 10 raw units, so one posting
    // up from top, or down from -top, passes the limit.
    const Money top = Money::fromRaw(Money::MaxRaw - 5);
    struct Case {
        const char *name;
        std::function<void(Database &, int, int)> post; // partner, goods
        const char *column;                              // the value that must stay as it was
        Money start;
    };
    const QString ware = QStringLiteral("商品仓库");
    const Case cases[] = {
        {"YS_Up", [](Database &db, int p, int) { YS_Up(db, p, m("0.001")); }, "theYS", top},
        {"YS_Do", [](Database &db, int p, int) { YS_Do(db, p, m("0.001")); }, "theYS", -top},
        {"YF_Up", [](Database &db, int p, int) { YF_Up(db, p, m("1")); }, "theYF", top},
        {"YF_Do", [](Database &db, int p, int) { YF_Do(db, p, m("1")); }, "theYF", -top},
        {"KC_Up", [&](Database &db, int, int g) { KC_Up(db, ware, g, m("0.001")); }, "theCount", top},
        {"KC_Do", [&](Database &db, int, int g) { KC_Do(db, ware, g, m("0.001")); }, "theCount", -top},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TestStore s;
        s.skipBookCheck("balances and stock put in place without their documents");
        const QString column = QString::fromUtf8(c.column);
        const bool stock = column == QStringLiteral("theCount");
        // Only the column under test starts near the limit: the balances for the partner routines,
        // the stock row for KC_Up and KC_Do; the rest start at zero.
        const int partner = test::addPartner(*s.db, QStringLiteral("张三"), stock ? Money() : c.start,
                                             stock ? Money() : c.start);
        const int goods = test::addGoods(*s.db, QStringLiteral("螺丝"));
        s.db->exec(QStringLiteral("INSERT INTO UKC (WName, SID, theCount) VALUES (?, ?, ?)"),
                   {ware, goods, (stock ? c.start : Money()).toDb()});
        try {
            c.post(*s.db, partner, goods);
            // Reaching this line means the posting was accepted.
            ADD_FAILURE() << "posted";
        } catch (const MoneyOverflow &) {
            // The refusal carries a message; the test only requires it to contain the range text.
            EXPECT_TRUE(MoneyOverflow::message().contains(QStringLiteral("超出范围")));
        }
        const QString table = stock ? QStringLiteral("UKC") : QStringLiteral("SUnits");
        const QVariant kept = s.db->scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
        if (!s.db->onServer()) // a server's column holds whole numbers only
            EXPECT_EQ(kept.typeId(), QMetaType::LongLong) << kept.toString().toStdString();
        EXPECT_EQ(Money::fromDb(kept), c.start);
    }
}

TEST(PostingRound, AFailureInsideTheTransactionLeavesNothingWritten)
{
    test::TestStore s;
    s.skipBookCheck("stock and balances posted without their records");
    const int goods = test::addGoods(*s.db, QStringLiteral("螺丝"));
    const int partner = test::addPartner(*s.db, QStringLiteral("张三"));
    KC_Up(*s.db, QStringLiteral("商品仓库"), goods, m("10"));

    // Every posting and both ledger writes run inside a Transaction that is destroyed uncommitted
    // when the exception leaves the block, and the checks below find all of them undone.
    EXPECT_THROW(
        {
            Transaction tx(*s.db);
            KC_Do(*s.db, QStringLiteral("商品仓库"), goods, m("4"));
            SaveSList(*s.db, s.session, MoveKind::SalesOut, QStringLiteral("XS240315-0001"),
                      QStringLiteral("商品仓库"), goods, Money(), m("4"), m("9"));
            KC_Up(*s.db, QStringLiteral("二号库"), goods, m("1"));
            YS_Up(*s.db, partner, m("36"));
            SaveList(*s.db, s.session, FlowKind::SalesEntry, QStringLiteral("XS240315-0001"), m("36"), Money(),
                     QStringLiteral("现金"), QStringLiteral("掌柜"), s.session.CurUser);
            throw std::runtime_error("the save stops here");
        },
        std::runtime_error);

    EXPECT_EQ(myRetKC(*s.db, QStringLiteral("商品仓库"), goods), m("10"));
    // A single UKC row means the row created for the second warehouse inside the transaction is
    // gone too.
    EXPECT_EQ(test::countOf(*s.db, QStringLiteral("UKC")), 1);
    EXPECT_EQ(test::countOf(*s.db, QStringLiteral("SList")), 0);
    EXPECT_EQ(test::countOf(*s.db, QStringLiteral("UList")), 0);
    EXPECT_TRUE(test::moneyAt(*s.db, QStringLiteral("SELECT theYS FROM SUnits WHERE ID = ?"), {partner}).isZero());

    // The connection is usable afterwards and a committed round stays.
    {
        // From stock 10, 4 posted out and committed leaves 6.
        Transaction tx(*s.db);
        KC_Do(*s.db, QStringLiteral("商品仓库"), goods, m("4"));
        tx.commit();
    }
    EXPECT_EQ(myRetKC(*s.db, QStringLiteral("商品仓库"), goods), m("6"));
}
