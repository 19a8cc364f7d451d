#include "bookfixture.h"
#include "maintenance/clearing.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

QStringList allTables()
{
    QStringList t = TradeStore::AllTables;
    t << "UDB" << "UDB_List" << "USK" << "UFK" << "SWare" << "SType" << "SUser" << "SLevel" << "SDept" << "UBB";
    return t;
}

} // namespace

TEST(Clearing, BoxesTheirCaptionsAndTablesInOrder)
{
    const auto &boxes = clearingBoxes();
    ASSERT_EQ(boxes.size(), 13u);
    EXPECT_EQ(boxes[0].caption, "采购入库单");
    EXPECT_EQ(boxes[0].tables, QStringList({"UJH", "UJH_FK", "UJH_List"}));
    EXPECT_EQ(boxes[10].tables, QStringList({"UKC", "UList", "SWare"}));
    EXPECT_EQ(boxes[10].group, "基础数据");
    EXPECT_EQ(boxes[9].group, "业务数据");
    EXPECT_EQ(clearingWarning(boxes[0]), "您正在清空 全部 采购入库单 数据，请谨慎操作！");
}

// The confirmed boxes' tables are empty, everything else is as it was, and the book check
// holds from the new starting point.
TEST(Clearing, EmptiesOnlyTheConfirmedBoxesAndTheBookStaysSound)
{
    struct Case {
        std::vector<int> boxes;
        QStringList emptied;
    };
    const Case cases[] = {
        {{2}, {"UXS", "UXS_List", "UXS_SK"}},
        {{10}, {"UKC", "UList", "SWare"}},
        {{8, 9, 4}, {"UFK", "USK", "UDB", "UDB_List"}},
        {{11, 12}, {"SShop", "SType", "SList", "SUnits"}},
    };
    for (const Case &c : cases) {
        Book b;
        Database &db = b.db();
        QStringList kept = allTables();
        for (const QString &t : c.emptied)
            kept.removeAll(t);
        const QString before = b.t.book(kept);
        clearData(db, c.boxes);
        for (const QString &t : c.emptied)
            EXPECT_EQ(b.t.count(t), 0) << t.toStdString();
        EXPECT_EQ(b.t.book(kept), before);
        const BookCheck check = checkBook(db);
        EXPECT_TRUE(check.sound()) << Book::lines(check.findings).toStdString();
    }
}

// The engine refuses a delete half-way (here a trigger on the sales lines): nothing at all is
// emptied, not even the tables before it.
TEST(Clearing, AFailureHalfWayChangesNothing)
{
    Book b;
    Database &db = b.db();
    test::failWrites(db, "KeepLines", "DELETE ON UXS_List", {}, QStringLiteral("不许删"));
    const QString before = b.t.book(allTables());
    EXPECT_THROW(clearData(db, {0, 1, 2, 10}), DbError);
    EXPECT_EQ(b.t.book(allTables()), before);
    EXPECT_EQ(db.transactionDepth(), 0);
    test::stopFailing(db, "KeepLines");
}
