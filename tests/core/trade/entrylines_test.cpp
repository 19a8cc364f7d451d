#include "tradefixture.h"

#include "trade/entrylines.h"

using namespace qv;
using test::money;

namespace {
const QString Max = QStringLiteral("922337203685477.5807");
}

// The grid's arithmetic shows nothing rather than a wrapped number, and never throws into a
// key handler.
TEST(EntryLines, AmountsCountUpAndTotalsStayInRange)
{
    EXPECT_EQ(lineAmount("12.5", "2", 80), money("20"));
    EXPECT_EQ(lineAmount("9.99", "3"), money("29.97"));
    EXPECT_FALSE(lineAmount("", "2"));
    EXPECT_FALSE(lineAmount("1.2.3", "2"));
    EXPECT_FALSE(lineAmount("9999999999", "9999999999"));
    EXPECT_FALSE(lineAmount(Max, "2"));

    EXPECT_EQ(countedUp("2.5"), money("3.5"));
    EXPECT_FALSE(countedUp("x"));
    EXPECT_FALSE(countedUp(Max));

    const GridTotals t = sumLines({{"3", "1.5", "4.5"}, {"12.5", "2", "20"}, {"", "1", "7"}, {"1", "x", "1"}}, true);
    EXPECT_TRUE(t.fits);
    EXPECT_EQ(t.quantity, money("3.5"));
    EXPECT_EQ(t.amount, money("24.5"));
    // Without a discount column the amount is typed or computed; the price does not decide.
    EXPECT_EQ(sumLines({{"", "1", "7"}, {"3", "1.5", "4.5"}}, false).amount, money("11.5"));
    EXPECT_FALSE(sumLines({{"1", "1", Max}, {"1", "1", "1"}}, false).fits);

    EXPECT_EQ(outstanding("24.5", "20"), money("4.5"));
    EXPECT_EQ(outstanding("24.5", ""), money("24.5"));
    EXPECT_FALSE(outstanding("24.5", "abc"));
    EXPECT_FALSE(outstanding(Max, "-1"));
}

// A new line's price by the kind's rule; the sales proposal may be unknown (no such goods and
// no earlier sale) and then leaves the cell empty.
TEST(EntryLines, ProposedPriceFollowsTheKindsRule)
{
    test::TradeStore t;
    GoodsPick screws = loadGoodsPick(*t.s.db, t.screws);
    const StoreOptions &o = t.s.session.options;
    EXPECT_EQ(proposedLinePrice(*t.s.db, o, LinePrice::SalesPrice, screws, t.partner), money("12.5"));
    EXPECT_EQ(proposedLinePrice(*t.s.db, o, LinePrice::PurchasePrice, screws, t.partner), money("4"));
    EXPECT_EQ(proposedLinePrice(*t.s.db, o, LinePrice::SalesProposal, screws, t.partner), money("12.5"));
    EXPECT_EQ(proposedLinePrice(*t.s.db, o, LinePrice::PurchaseProposal, screws, t.partner), money("4"));
    GoodsPick gone;
    gone.id = 999;
    EXPECT_FALSE(proposedLinePrice(*t.s.db, o, LinePrice::SalesProposal, gone, t.partner));
}
