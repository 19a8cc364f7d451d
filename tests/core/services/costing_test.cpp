/*
 * Tests the costing that runs when goods are received: myShopCB sets theCB both in SShop and in
 * the warehouse's UKC row, following the session's cost method. CostingStore holds one goods item
 * and one supplier. Its receive() mirrors a purchase save line by line: write the line row, raise
 * stock with KC_Up unless the line is pre-stored, then cost. Cases cover the price-history
 * methods, deleted and pre-stored history, missing history, the moving weighted average and its
 * edge cases, refusal of unknown method words, and passing the stock row kept before the save
 * instead of reading it.
 */
#include "app/store.h"
#include "services/costing.h"
#include "services/postings.h"
#include "servicefixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace qv;
using test::m;

namespace {

const QString Main = QStringLiteral("商品仓库");
const QString Second = QStringLiteral("二号库");

// A store with one goods item and the chosen cost method; receive() does what a purchase
// receipt save does per line: line row, stock posting (unless pre-stored), then the costing.
struct CostingStore {
    explicit CostingStore(const char *method)
    {
        s.skipBookCheck("receipts here are lines and costing only, without their postings");
        // The method word is read from the session options on each costing call, so a test can
        // change it between calls.
        s.session.options.CostMethod = QString::fromUtf8(method);
        goods = test::addGoods(*s.db, QStringLiteral("螺丝"), m("4"), m("9"), m("4"));
        supplier = test::addPartner(*s.db, QStringLiteral("供货商"));
    }

    void receive(const QString &warehouse, const char *quantity, const char *price, bool prestored = false)
    {
        test::TradeLine l;
        // Lines are numbered CG240315-0001, -0002 and so on, which lets a test mark one receipt
        // deleted by its number.
        l.number = QStringLiteral("CG240315-%1").arg(++lines, 4, 10, QChar(u'0'));
        l.partnerId = supplier;
        l.warehouse = warehouse;
        l.goodsId = goods;
        l.price = m(price);
        l.count = m(quantity);
        l.prestored = prestored;
        test::addTradeLine(*s.db, l);
        // A pre-stored line leaves stock as it was, and the costing gets !prestored to know
        // whether stock was raised.
        if (!prestored)
            KC_Up(*s.db, warehouse, goods, m(quantity));
        EXPECT_TRUE(myShopCB(*s.db, s.session.options, goods, m(quantity), warehouse, m(price), !prestored));
    }

    // The goods-level cost, apart from any one warehouse.
    Money goodsCost() { return test::moneyAt(*s.db, QStringLiteral("SELECT theCB FROM SShop WHERE ID = ?"), {goods}); }
    Money stockCost(const QString &w)
    {
        return test::moneyAt(*s.db, QStringLiteral("SELECT theCB FROM UKC WHERE WName = ? AND SID = ?"), {w, goods});
    }
    bool hasStockRow(const QString &w)
    {
        return s.db->exists(QStringLiteral("SELECT 1 FROM UKC WHERE WName = ? AND SID = ?"), {w, goods});
    }
    // Sets the stock row as a sale or a transfer would have left it.
    void setStock(const QString &w, const char *count, const char *cost)
    {
        // KC_Up is called first so that the UPDATE below has a UKC row to hit.
        KC_Up(*s.db, w, goods, Money());
        s.db->exec(QStringLiteral("UPDATE UKC SET theCount = ?, theCB = ? WHERE WName = ? AND SID = ?"),
                   {m(count).toDb(), m(cost).toDb(), w, goods});
    }

    test::TestStore s;
    int goods = 0;
    int supplier = 0;
    int lines = 0;
};

} // namespace

TEST(Costing, KnowsTheSixCostWords)
{
    // Every listed word must be accepted and there must be six of them. The near-misses below,
    // with a stray space or a shortened word, are refused.
    for (const QString &w : costMethods())
        EXPECT_TRUE(isCostMethod(w)) << w.toStdString();
    EXPECT_EQ(costMethods().size(), 6);
    for (const char *w : {"", "平均", " 先进先出", "移动加权", "采购单价 "})
        EXPECT_FALSE(isCostMethod(QString::fromUtf8(w))) << w;
}

TEST(Costing, PriceFromThePurchaseHistoryOfThePair)
{
    struct Receipt {
        const QString *warehouse;
        const char *price;
    };
    struct Case {
        const char *method;
        std::vector<Receipt> receipts; // the last one is the line being costed, into Main
        const char *expected;
    };
    // The history is the pair's own warehouse, Main. In the second 最低单价 case, Second's 1 and 2 are
    // ignored, which leaves 8. 先进先出 takes Main's earliest price, 7, and 后进先出 its latest, 8.25.
    // 采购单价 takes the costed line's own 5.5. 移动加权平均 averages 10 at 5 and 10 at 7 to 6.
    const Case cases[] = {
        {"最低单价", {{&Main, "8"}, {&Main, "6"}, {&Main, "9"}}, "6"},
        {"最低单价", {{&Second, "1"}, {&Main, "8"}, {&Second, "2"}, {&Main, "9"}}, "8"},
        {"最高单价", {{&Main, "7"}, {&Main, "9.5"}, {&Main, "6"}, {&Main, "8"}}, "9.5"},
        {"最高单价", {{&Main, "7"}, {&Second, "20"}, {&Main, "8"}}, "8"},
        {"先进先出", {{&Second, "1"}, {&Main, "7"}, {&Main, "9"}, {&Main, "6"}, {&Main, "8"}}, "7"},
        {"后进先出", {{&Main, "7"}, {&Main, "9"}, {&Main, "6"}, {&Main, "8.25"}}, "8.25"},
        {"采购单价", {{&Main, "20"}, {&Main, "3"}, {&Main, "5.5"}}, "5.5"},
        {"移动加权平均", {{&Main, "5"}, {&Main, "7"}}, "6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        CostingStore cs(c.method);
        for (const Receipt &r : c.receipts)
            cs.receive(*r.warehouse, "10", r.price);
        // The stock row and the goods both take the new cost.
        EXPECT_EQ(cs.stockCost(Main), m(c.expected));
        EXPECT_EQ(cs.goodsCost(), m(c.expected));
    }
}

TEST(Costing, DeletedReceiptsDropOutOfTheHistoryAndPreStoredOnesStay)
{
    CostingStore cs("最低单价");
    cs.receive(Main, "1", "8");
    cs.receive(Main, "1", "2");
    cs.receive(Main, "1", "3", /*prestored=*/true);
    // The history is then 8, the deleted 2, the pre-stored 3, and 9. The lowest left is 3, so the
    // deleted receipt dropped out and the pre-stored one still counts.
    cs.s.db->exec(QStringLiteral("UPDATE UJH SET theDel = '是' WHERE theNum = 'CG240315-0002'"));
    cs.receive(Main, "1", "9");
    EXPECT_EQ(cs.goodsCost(), m("3"));
    EXPECT_EQ(cs.stockCost(Main), m("3"));
}

TEST(Costing, WithoutPurchaseHistoryTheLinePriceIsTheCost)
{
    // Assembly lines come in without any purchase receipt line.
    for (const char *method : {"先进先出", "后进先出", "最高单价", "最低单价"}) {
        SCOPED_TRACE(method);
        CostingStore cs(method);
        // Stock is raised without any receipt line, so there is no history, and the line price
        // 12.5 becomes the cost.
        KC_Up(*cs.s.db, Main, cs.goods, m("2"));
        ASSERT_TRUE(myShopCB(*cs.s.db, cs.s.session.options, cs.goods, m("2"), Main, m("12.5"), true));
        EXPECT_EQ(cs.goodsCost(), m("12.5"));
        EXPECT_EQ(cs.stockCost(Main), m("12.5"));
    }
}

TEST(Costing, MovingWeightedAverage)
{
    struct Case {
        const char *name;
        std::optional<std::pair<const char *, const char *>> before; // stock row count and cost
        const char *quantity;
        const char *price;
        bool prestored;
        const char *expected;
    };
    // Uneven: (3×10 + 1×11) / 4 = 10.25. Rounded: (1×1 + 2×2) / 3 = 1.6667. With −4 + 3 the total
    // is negative, and with −3 + 3 it is nothing; both keep 5. An existing cost of 0 is ignored,
    // so the price 7 is taken. Pre-stored: 10 at 5 and 10 at 7 still average to 6, though stock
    // was not raised.
    const Case cases[] = {
        {"10 at 5 and 10 at 7", std::pair{"10", "5"}, "10", "7", false, "6"},
        {"first receipt into the warehouse", std::nullopt, "4", "7.5", false, "7.5"},
        {"uneven quantities", std::pair{"3", "10"}, "1", "11", false, "10.25"},
        {"rounded to four places", std::pair{"1", "1"}, "2", "2", false, "1.6667"},
        {"negative total keeps the old cost", std::pair{"-4", "5"}, "3", "9", false, "5"},
        {"total of nothing keeps the old cost", std::pair{"-3", "5"}, "3", "9", false, "5"},
        // The shortfall averages in with its negative quantity: (−2 × 6.25 + 10 × 9) / 8.
        {"shortfall made good: the average formula holds", std::pair{"-2", "6.25"}, "10", "9", false, "9.6875"},
        {"zero cost counts as none", std::pair{"10", "0"}, "10", "7", false, "7"},
        {"pre-stored: stock as read", std::pair{"10", "5"}, "10", "7", true, "6"},
    };
    // Each case starts from a fresh store, so no history carries over between cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CostingStore cs("移动加权平均");
        if (c.before)
            cs.setStock(Main, c.before->first, c.before->second);
        cs.receive(Main, c.quantity, c.price, c.prestored);
        EXPECT_EQ(cs.stockCost(Main), m(c.expected));
        EXPECT_EQ(cs.goodsCost(), m(c.expected));
    }
}

TEST(Costing, PreStoredLineIntoAWarehouseWithoutStockChangesOnlyTheGoodsCost)
{
    CostingStore cs("移动加权平均");
    // Second's row stays 10 at 5 and no Main row is created. With no stock in Main, the pre-stored
    // line's price 8 becomes the goods cost.
    cs.setStock(Second, "10", "5");
    cs.receive(Main, "3", "8", /*prestored=*/true);
    EXPECT_EQ(cs.goodsCost(), m("8"));
    EXPECT_FALSE(cs.hasStockRow(Main));
    EXPECT_EQ(cs.stockCost(Second), m("5"));
}

TEST(Costing, TheNewestReceivingWarehouseSetsTheGoodsCost)
{
    CostingStore cs("移动加权平均");
    // Each warehouse keeps its own cost, and the goods cost follows the latest receipt, here
    // Second's 9.
    cs.receive(Main, "10", "5");
    cs.receive(Second, "10", "9");
    EXPECT_EQ(cs.stockCost(Main), m("5"));
    EXPECT_EQ(cs.stockCost(Second), m("9"));
    EXPECT_EQ(cs.goodsCost(), m("9"));
}

TEST(Costing, UnknownCostWordIsRefusedBeforeAnythingIsWritten)
{
    for (const char *word : {"", "平均法"}) {
        SCOPED_TRACE(word);
        CostingStore cs("移动加权平均");
        cs.receive(Main, "10", "5");
        cs.s.session.options.CostMethod = QString::fromUtf8(word);
        // The refusal comes back in the result rather than as an exception, and the earlier cost 5
        // stays in both places.
        const Result<Money> costed = myShopCB(*cs.s.db, cs.s.session.options, cs.goods, m("10"), Main, m("7"), true);
        ASSERT_TRUE(costed.refused());
        EXPECT_TRUE(costed.refusal().message.contains(QStringLiteral("成本核算方法")));
        EXPECT_EQ(cs.goodsCost(), m("5"));
        EXPECT_EQ(cs.stockCost(Main), m("5"));
    }
}

// A save keeps each stock row it reads and gives the costing the row as it stood before the
// line went in: the moving average from it must be the one a reading of the row gives, for a
// row that is missing, empty, without a cost, short, or brought to nothing or less by the line.
TEST(Costing, TheMovingAverageFromAKeptStockRowIsTheOneTheRowReadGives)
{
    struct Case {
        bool row;
        const char *count, *cost, *quantity, *price;
        bool prestored;
    };
    // Each case gives whether the row exists, its count and cost, the line's quantity and price,
    // and pre-stored. The lines include ones that bring stock to nothing or below, such as 3 − 3
    // and −10 + 4.
    const Case cases[] = {
        {false, "0", "0", "10", "9", false}, {false, "0", "0", "10", "9", true},  {true, "0", "0", "4", "7.5", false},
        {true, "6", "0", "4", "7.5", false},  {true, "6", "5", "4", "7.5", false}, {true, "6", "5", "4", "7.5", true},
        {true, "-2", "6.25", "10", "9", false}, {true, "-10", "6.25", "4", "9", false}, {false, "0", "0", "-3", "9", false},
        {true, "3", "5", "-3", "9", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.count << " @ " << c.cost << ", " << c.quantity << " @ "
                                        << c.price << (c.prestored ? " pre-stored" : ""));
        CostingStore cs("移动加权平均");
        Database &db = *cs.s.db;
        if (c.row)
            cs.setStock(Main, c.count, c.cost);
        // before describes the row as it stood before the line went in, the way a save keeps it.
        const StockBefore before{c.row, m(c.count), m(c.cost)};
        // For a normal line, stock is raised first, so the read-based call below sees the row as
        // it would during a save.
        if (!c.prestored)
            KC_Up(db, Main, cs.goods, m(c.quantity));
        Money read;
        {
            // The block's writes are undone, so the kept-row call below starts from the same
            // state.
            Transaction tx(db); // rolled back
            const Result<Money> r = myShopCB(db, cs.s.session.options, cs.goods, m(c.quantity), Main, m(c.price),
                                             !c.prestored);
            ASSERT_TRUE(r);
            read = *r;
        }
        // Given &before, the costing works from the kept row and must reach the same value the
        // read gave.
        const Result<Money> kept = myShopCB(db, cs.s.session.options, cs.goods, m(c.quantity), Main, m(c.price),
                                            !c.prestored, &before);
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, read);
        EXPECT_EQ(cs.goodsCost(), read);
        // Some cases leave no Main row, so the stock cost is checked only where a row exists.
        if (cs.hasStockRow(Main))
            EXPECT_EQ(cs.stockCost(Main), read);
    }
}
