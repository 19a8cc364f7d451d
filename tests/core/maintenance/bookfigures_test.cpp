#include "../trade/tradefixture.h"
#include "maintenance/bookfigures.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

// The figures a move onto a server is judged by, read from a small book: stock 10 screws at 3
// and 10 nuts at 1, one partner owing 100 and owed 200.
TEST(BookFigures, AreTheStockAndBalancesOfTheBook)
{
    TradeStore t;
    t.setStock(t.nuts, "2.5", "1.2", QStringLiteral("二号库"));
    const BookFigures f = bookFigures(*t.s.db);
    EXPECT_EQ(f.stockCount, money("22.5"));
    EXPECT_EQ(f.stockValue, money("43"));
    EXPECT_EQ(f.receivable, money("100"));
    EXPECT_EQ(f.payable, money("200"));
    EXPECT_FALSE(f.overflow);
    const auto rows = [&](const char *table) {
        for (const auto &[name, count] : f.rows)
            if (name == QLatin1String(table))
                return count;
        return qint64(-1);
    };
    EXPECT_EQ(rows("UKC"), 3);
    EXPECT_EQ(rows("SShop"), 2);
    EXPECT_EQ(rows("UXS"), 0);
}

// Side by side: equal only when every figure is; a difference is marked on its line.
TEST(BookFigures, SideBySideMarksEachDifference)
{
    BookFigures file;
    file.rows = {{QStringLiteral("UXS"), 3}, {QStringLiteral("SList"), 7}};
    file.stockValue = money("43");
    file.receivable = money("100");
    struct Case {
        const char *name;
        std::function<void(BookFigures &)> change;
        const char *marked; // the line that differs; empty: equal
    };
    const Case cases[] = {
        {"same", [](BookFigures &) {}, ""},
        {"rows", [](BookFigures &f) { f.rows[1].second = 6; }, "SList 行数\t7\t6"},
        {"value", [](BookFigures &f) { f.stockValue = money("43.0001"); }, "库存金额\t43\t43.0001"},
        {"receivable", [](BookFigures &f) { f.receivable = Money(); }, "应收合计\t100\t0"},
        {"overflow", [](BookFigures &f) { f.overflow = true; }, "超出范围"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BookFigures server = file;
        c.change(server);
        bool equal = true;
        const QStringList lines = figuresSideBySide(file, server, equal);
        EXPECT_EQ(equal, QByteArray(c.marked).isEmpty());
        if (!equal)
            EXPECT_TRUE(lines.join(u'\n').contains(QString::fromUtf8(c.marked))) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.filter(QStringLiteral("不一致")).size(), QByteArray(c.name) == "same" || QByteArray(c.name) == "overflow" ? 0 : 1);
    }
}
