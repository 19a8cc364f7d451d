#include "stockfixture.h"

#include "trade/tradedelete.h"

using namespace qv;
using test::StockStore;

// A store that forbids negative stock: a delete that would take goods back out of a warehouse
// whose stock was sold or moved on meanwhile asks first, naming the goods, the warehouse and
// the stock left, and writes nothing until it has the consent. A store that allows negative
// stock is not asked.
TEST(DeleteBelowZero, AsksFirstWhereTheStoreForbidsNegativeStock)
{
    struct Case {
        DocKind kind;
        bool trade;
        const char *warehouse, *sold, *question;
    };
    const Case cases[] = {
        {DocKind::Purchase, true, "商品仓库", "11", "删除后 螺丝 在 商品仓库 的库存将为 -1，确定删除吗？"},
        {DocKind::SalesReturn, true, "商品仓库", "11", "删除后 螺丝 在 商品仓库 的库存将为 -1，确定删除吗？"},
        {DocKind::Surplus, false, "商品仓库", "11", "删除后 螺丝 在 商品仓库 的库存将为 -1，确定删除吗？"},
        {DocKind::Transfer, false, "二号库", "2", "删除后 螺丝 在 二号库 的库存将为 -2，确定删除吗？"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(docKind(c.kind).title.toStdString());
        for (const bool allowNegative : {false, true}) {
            StockStore t;
            t.s.session.options.AllowNegative = allowNegative;
            // 2 screws and 1.5 nuts come into the warehouse, then screws are sold from it.
            const QString number = c.trade ? t.TradeStore::saved(c.kind, t.TradeStore::document(c.kind)).number
                                           : t.saved(c.kind, t.document(c.kind)).number;
            TradeDocument sale = t.TradeStore::document(DocKind::Sales);
            sale.header.warehouse = QString::fromUtf8(c.warehouse);
            sale.header.received = QStringLiteral("0");
            sale.lines = {t.line(1, t.screws, "12.5", c.sold)};
            t.TradeStore::saved(DocKind::Sales, sale);
            const auto remove = [&](BelowZeroConsent consent) {
                return c.trade ? deleteTradeDocument(*t.s.db, t.s.session, c.kind, number, consent)
                               : deleteStockDocument(*t.s.db, t.s.session, c.kind, number, consent);
            };
            if (!allowNegative) {
                const QString before = t.book(test::TradeStore::AllTables + StockStore::StockTables);
                const Result<int> asked = remove(BelowZeroConsent::NotGiven);
                ASSERT_FALSE(asked.ok());
                EXPECT_EQ(asked.refusal().field, BelowZeroField);
                EXPECT_EQ(asked.refusal().message, QString::fromUtf8(c.question));
                EXPECT_EQ(t.book(test::TradeStore::AllTables + StockStore::StockTables), before);
            }
            const Result<int> deleted =
                remove(allowNegative ? BelowZeroConsent::NotGiven : BelowZeroConsent::Given);
            ASSERT_TRUE(deleted.ok()) << deleted.refusal().message.toStdString();
            EXPECT_TRUE(t.stock(t.screws, QString::fromUtf8(c.warehouse)).isNegative());
        }
    }
}

// Only what the delete itself lowers below zero is asked about: stock that stays at zero or
// above is not named, and stock already below zero that the delete raises asks nothing.
TEST(DeleteBelowZero, NamesOnlyTheStockTheDeleteLowersBelowZero)
{
    StockStore t;
    // Two lines of screws and one of nuts: only the screws go below zero, named once.
    StockDocument surplus = t.document(DocKind::Surplus);
    surplus.lines.push_back(t.line(7, t.screws, "4", "3"));
    const QString number = t.saved(DocKind::Surplus, surplus).number;
    TradeDocument sale = t.TradeStore::document(DocKind::Sales);
    sale.header.received = QStringLiteral("0");
    sale.lines = {t.line(1, t.screws, "12.5", "14"), t.line(2, t.nuts, "3", "10")};
    t.TradeStore::saved(DocKind::Sales, sale);
    const Result<int> asked = deleteStockDocument(*t.s.db, t.s.session, DocKind::Surplus, number, BelowZeroConsent::NotGiven);
    ASSERT_FALSE(asked.ok());
    EXPECT_EQ(asked.refusal().message, QStringLiteral("删除后 螺丝 在 商品仓库 的库存将为 -4，确定删除吗？"));

    // A loss deleted gives goods back: stock below zero before is raised, nothing asked.
    t.s.session.options.AllowNegative = true;
    StockDocument loss = t.document(DocKind::Loss);
    loss.lines = {t.line(1, t.nuts, "1.2", "3")};
    const QString lossNumber = t.saved(DocKind::Loss, loss).number;
    t.s.session.options.AllowNegative = false;
    ASSERT_TRUE(t.stock(t.nuts).isNegative());
    EXPECT_TRUE(deleteStockDocument(*t.s.db, t.s.session, DocKind::Loss, lossNumber, BelowZeroConsent::NotGiven).ok());
}
