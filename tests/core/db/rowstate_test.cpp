/*
 * Runs myState against each table in the StateTable set and checks, in both directions, that it
 * rewrites theState only on the row whose ID it is given. Each table gets two enabled rows in a
 * fresh store. The later row is switched to 停用 and back, while the earlier row must stay 启用.
 */
#include "db/rowstate.h"
#include "../services/servicefixture.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(StateSwitch, SetsTheWordOnTheNamedRowOfEachTable)
{
    struct Case {
        StateTable table;
        const char *name;
    };
    const Case cases[] = {
        {StateTable::SUser, "SUser"},     {StateTable::SShop, "SShop"},   {StateTable::SType, "SType"},
        {StateTable::SWare, "SWare"},     {StateTable::SAccount, "SAccount"}, {StateTable::SStaff, "SStaff"},
        {StateTable::SUnits, "SUnits"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each table keeps rows from one case out of the next.
        test::TestStore s;
        const QString table = QString::fromUtf8(c.name);
        // Two enabled rows in every table, so a switch that misses its row shows.
        for (int i = 0; i < 2; ++i)
            s.db->exec(QStringLiteral("INSERT INTO %1 (theName, theState) VALUES (?, '启用')").arg(table),
                       {QStringLiteral("甲'%1").arg(i)});
        // lastId gives the second inserted row, so target - 1 is the first row, which must stay
        // untouched.
        const int target = test::lastId(*s.db, table);
        const auto stateOf = [&](int id) {
            return s.db->scalar(QStringLiteral("SELECT theState FROM %1 WHERE ID = ?").arg(table), {id}).toString();
        };
        myState(*s.db, c.table, QStringLiteral("停用"), target);
        EXPECT_EQ(stateOf(target), QStringLiteral("停用"));
        EXPECT_EQ(stateOf(target - 1), QStringLiteral("启用"));
        myState(*s.db, c.table, QStringLiteral("启用"), target);
        EXPECT_EQ(stateOf(target), QStringLiteral("启用"));
    }
}
