#include "db/rowset.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace qv;

// Lists read rows through the engine directly; they must read what the driver reads: texts
// (repeated ones too), whole numbers, money, nulls, and bound values of every kind.
TEST(RowSet, TheEnginesReadingAgreesWithTheDrivers)
{
    test::TestStore s;
    Database &db = *s.db;
    db.exec("CREATE TABLE T (" + test::autoId(db) + ", Name TEXT, Amount INTEGER, Note TEXT, Ratio REAL)");
    const char *names[] = {"甲", "甲", "O'Neil", "", "乙"};
    for (int i = 0; i < 5; ++i)
        db.exec("INSERT INTO T (Name, Amount, Note, Ratio) VALUES (?, ?, ?, ?)",
                {QString::fromUtf8(names[i]), qlonglong(i * 12345), i == 2 ? QVariant() : QVariant(QStringLiteral("n")),
                 i * 0.5});
    const QString sql = "SELECT Name AS 名称, Amount, Note, Ratio, ID FROM T WHERE ID > ? AND Name <> ? ORDER BY ID";
    const QVariantList values{qlonglong(0), QStringLiteral("乙")};
    const RowSet fast = fetchRows(db, sql, values, {"Amount"});
    const RowSet driver = fetchRowsThroughDriver(db, sql, values, {"Amount"});
    ASSERT_EQ(fast.size(), 4);
    ASSERT_EQ(fast.columns.size(), driver.columns.size());
    for (size_t c = 0; c < fast.columns.size(); ++c)
        EXPECT_EQ(fast.columns[c].name, driver.columns[c].name);
    for (int r = 0; r < fast.size(); ++r)
        for (int c = 0; c < int(fast.columns.size()); ++c)
            EXPECT_EQ(fast.text(r, c), driver.text(r, c)) << r << "," << c;
    EXPECT_EQ(fast.text(2, "名称"), "O'Neil");
    EXPECT_TRUE(fast.value(2, "Note").isNull());
    EXPECT_EQ(fast.text(1, "Amount"), "1.2345");
    EXPECT_THROW(fetchRows(db, "SELECT nothing FROM T", {}), DbError);
}

// A long list is read a batch at a time (from a server, the next batch is made while one is
// handed over). Read in pieces of every size with other statements between them — a reading,
// then a write, which has the list read to its end first — it gives every row once and in order,
// and the other statements get their answers.
TEST(RowSet, ALongListReadInPiecesAmongOtherStatementsGivesEveryRowOnce)
{
    test::TestStore s;
    Database &db = *s.db;
    db.exec("CREATE TABLE T (" + test::autoId(db) + ", N INTEGER)");
    db.exec("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 12345) "
            "INSERT INTO T (N) SELECT n FROM c");
    RowCursor list(db, "SELECT N, 'a''b' AS Q FROM T ORDER BY N");
    std::vector<QVariantList> rows;
    for (int piece : {1, 150, 6000, 49})
        EXPECT_TRUE(list.read(rows, piece));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T WHERE N > ?", {qlonglong(12000)}).toInt(), 345);
    EXPECT_TRUE(list.read(rows, 3000));
    db.exec("INSERT INTO T (N) VALUES (?)", {qlonglong(0)});
    EXPECT_FALSE(list.read(rows, 100000));
    EXPECT_TRUE(list.atEnd());
    ASSERT_EQ(rows.size(), 12345u);
    for (size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i][0].toLongLong(), qlonglong(i + 1)) << i;
    EXPECT_EQ(rows.back()[1].toString(), "a'b");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T").toInt(), 12346);
}
