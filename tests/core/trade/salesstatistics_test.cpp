#include "tradefixture.h"

#include "trade/details.h"
#include "maintenance/baseline.h"
#include "trade/salesstatistics.h"

using namespace qv;
using test::money;
using test::TradeStore;

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }
}

// Two customers; screws sold to one of them at two prices. One row per customer, one column
// per goods and price, each cell the quantity sold at that price (the screws are not counted
// twice), and each row's received and outstanding money.
TEST(SalesStatistics, CustomersAgainstGoodsAtEachPrice)
{
    TradeStore t;
    t.s.session.options.AllowNegative = true;
    t.s.db->exec("INSERT INTO SUnits (theName, theState, theDel, theType, theYS, theYF) VALUES ('乙商行', '启用', '否', '客户', 0, 0)");
    const int other = t.s.db->scalar("SELECT max(ID) FROM SUnits").toInt();
    recordPartnerBaseline(*t.s.db, other);

    t.saved(DocKind::Sales, t.document(DocKind::Sales)); // 甲: 2 screws at 12.5 (20), 1.5 nuts (4.5), all paid
    TradeDocument again = t.document(DocKind::Sales);
    again.lines = {t.line(1, t.screws, "13", "1")};
    again.header.received = QStringLiteral("3"); // 10 owed
    t.saved(DocKind::Sales, again);
    TradeDocument b = t.document(DocKind::Sales);
    b.header.partnerId = other;
    b.header.partnerName = u8("乙商行");
    b.lines = {t.line(1, t.nuts, "3", "2")};
    b.header.received = QStringLiteral("6");
    t.saved(DocKind::Sales, b);

    const SalesStatistics s = salesStatistics(*t.s.db, {}, std::nullopt);
    QStringList columns;
    for (const auto &g : s.goods)
        columns << g.code + u'@' + g.price.toString();
    EXPECT_EQ(columns, QStringList({"LM02@3", "LS01@12.5", "LS01@13"}));
    QStringList rows;
    for (const auto &r : s.rows) {
        QStringList cells;
        for (Money m : r.perGoods)
            cells << m.toString();
        rows << QStringLiteral("%1 %2 | %3 %4 %5 %6").arg(r.name, cells.join(u' '), r.quantity.toString(),
                                                          r.amount.toString(), r.received.toString(), r.receivable.toString());
    }
    EXPECT_EQ(rows, QStringList({u8("乙商行 2 0 0 | 2 6 6 0"), u8("甲商行 1.5 2 1 | 4.5 37.5 27.5 10")}));

    // The detail's condition narrows the lines; the money sums follow the period only.
    const ListDef list = detailListDef(DocKind::Sales);
    const SalesStatistics screwsOnly = salesStatistics(*t.s.db, listCondition(list, {{"code", "LS01"}}), std::nullopt);
    ASSERT_EQ(screwsOnly.rows.size(), 1u);
    EXPECT_EQ(screwsOnly.goods.size(), 2u);
    EXPECT_EQ(screwsOnly.rows[0].received, money("27.5"));
}
