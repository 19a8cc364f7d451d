#include "stockfixture.h"

using namespace qv;
using test::money;
using test::StockStore;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

} // namespace

// Goods out leave the out warehouse, goods in enter the in warehouse, each with its movement
// rows; the header names both warehouses and carries no totals; nothing is printed.
TEST(AssemblySave, PostsBothGridsAndTheHeader)
{
    StockStore t;
    StockDocument doc = t.document(DocKind::Assembly);
    doc.linesIn = {t.line(3, t.nuts, "6", "1"), t.line(1, t.screws, "2.5", "4")};
    const StockSaved saved = t.saved(DocKind::Assembly, doc);
    EXPECT_EQ(saved.number, QStringLiteral("CZ240315-0001"));
    EXPECT_EQ(saved.print, PrintRoutine::None);
    EXPECT_EQ(t.movesSince(0), QStringList({u8("拆装出库|商品仓库|screws|0|2|8"), u8("拆装出库|商品仓库|nuts|0|1.5|8.5"),
                                            u8("拆装入库|二号库|screws|4|0|4"), u8("拆装入库|二号库|nuts|1|0|1")}));
    EXPECT_EQ(t.value(QStringLiteral("SELECT DName || '|' || WName || '|' || myDate || '|' || theDel FROM UCZ")).toString(),
              u8("商品仓库|二号库|2024-03-10|否"));
    // Each grid numbers its own lines (amounts in ten-thousandths).
    EXPECT_EQ(t.s.db->texts(QStringLiteral("SELECT theBH FROM UCZ_O_List ORDER BY ID")), QStringList({"1", "2"}));
    EXPECT_EQ(t.s.db->texts(QStringLiteral("SELECT theBH || ':' || theSum FROM UCZ_I_List ORDER BY ID")),
              QStringList({"1:100000", "2:60000"}));
}

// The goods in take their cost by the store's cost method, as a purchase would: into the
// goods and into the receiving warehouse's stock row. Deleting the document leaves it.
TEST(AssemblySave, CostsTheGoodsIn)
{
    struct Case {
        const char *method;
        const char *cost;
    };
    // Nuts: 10 at 1 in 商品仓库; 1.5 go out, then 1 comes in at 6 within the same warehouse:
    // (8.5 × 1 + 1 × 6) / 9.5 = 1.5263 by the moving average; the line price by "采购单价".
    const Case cases[] = {{"移动加权平均", "1.5263"}, {"采购单价", "6"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        StockStore t;
        t.s.session.options.CostMethod = u8(c.method);
        StockDocument doc = t.document(DocKind::Assembly);
        doc.header.warehouse = t.main; // out and in the same warehouse
        const QString number = t.saved(DocKind::Assembly, doc).number;
        EXPECT_EQ(t.stock(t.nuts, t.main), money("9.5"));
        EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT theCB FROM SShop WHERE ID = ?"), {t.nuts}), money(c.cost));
        EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT theCB FROM UKC WHERE WName = ? AND SID = ?"), {t.main, t.nuts}),
                  money(c.cost));
        // The goods out keep theirs.
        EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT theCB FROM UKC WHERE WName = ? AND SID = ?"), {t.main, t.screws}),
                  money("3"));
        ASSERT_TRUE(deleteStockDocument(*t.s.db, t.s.session, DocKind::Assembly, number, BelowZeroConsent::NotGiven).ok());
        EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT theCB FROM SShop WHERE ID = ?"), {t.nuts}), money(c.cost));
        EXPECT_EQ(t.stock(t.nuts, t.main), money("10"));
    }
}

// A cost word outside the six is refused before anything is written.
TEST(AssemblySave, AnUnknownCostMethodIsRefused)
{
    StockStore t;
    const QString before = t.book(StockStore::StockTables);
    t.s.session.options.CostMethod = u8("随便");
    EXPECT_EQ(t.refused(DocKind::Assembly, t.document(DocKind::Assembly)).message,
              u8("成本核算方法“随便”无效，请在系统设置中重新选择！"));
    EXPECT_EQ(t.book(StockStore::StockTables), before);
}

// Goods on two lines of the goods in are costed one line after the other, as two assemblies
// would cost them: the second line averages over what the first left.
TEST(AssemblySave, TheSameGoodsOnTwoLinesInCostAsTwoAssembliesWould)
{
    const auto costAfter = [](bool oneDocument) {
        StockStore t;
        t.s.session.options.CostMethod = u8("移动加权平均");
        StockDocument doc = t.document(DocKind::Assembly);
        doc.header.warehouse = t.main;
        const TradeLine first = t.line(1, t.nuts, "6", "1"), second = t.line(2, t.nuts, "11", "2");
        if (oneDocument) {
            doc.linesIn = {first, second};
            t.saved(DocKind::Assembly, doc);
        } else {
            doc.linesIn = {first};
            t.saved(DocKind::Assembly, doc);
            doc.lines = {t.line(1, t.screws, "3", "0.0001")};
            doc.linesIn = {t.line(1, t.nuts, "11", "2")};
            t.saved(DocKind::Assembly, doc);
        }
        return std::pair{t.moneyAt(QStringLiteral("SELECT theCB FROM UKC WHERE WName = ? AND SID = ?"), {t.main, t.nuts}),
                         t.moneyAt(QStringLiteral("SELECT theCB FROM SShop WHERE ID = ?"), {t.nuts})};
    };
    const auto one = costAfter(true), two = costAfter(false);
    EXPECT_EQ(one, two);
    EXPECT_GT(one.first, money("3")); // not averaged over the stock before the first line
}
