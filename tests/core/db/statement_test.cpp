#include "db/rowset.h"
#include "db/statement.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace qv;

// Kept statements bind texts as UTF-8 themselves: what they write must read back through the
// driver as it was given, whatever the characters (a name beyond the basic plane takes two
// UTF-16 units), and a null text is stored as empty text like every other write of the program.
TEST(Statement, WritesAndReadsWhatTheDriverReadsAndWrites)
{
    test::TestStore s;
    Database &db = *s.db;
    db.exec("CREATE TABLE T (" + test::autoId(db) + ", Name TEXT, Amount BIGINT)");
    const QString names[] = {QStringLiteral("甲"), QStringLiteral("O'Neil"), QString::fromUtf8("𠀀𪚥 ok"),
                             QStringLiteral("é–\u00A0"), QString(), QStringLiteral("")};
    Statement &insert = db.prepared("INSERT INTO T (Name, Amount) VALUES (?, ?)");
    for (int i = 0; i < int(std::size(names)); ++i) {
        insert.run(names[i], Money::fromRaw(-123456789012LL * i));
        EXPECT_EQ(insert.changes(), 1);
    }
    QSqlQuery q = db.exec(db.onServer() ? "SELECT Name, pg_typeof(Name)::text, Amount FROM T ORDER BY ID"
                                         : "SELECT Name, typeof(Name), Amount FROM T ORDER BY ID");
    for (const QString &name : names) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), name.isNull() ? QStringLiteral("") : name);
        EXPECT_EQ(q.value(1).toString(), "text");
    }

    Statement &read = db.prepared("SELECT Name, Amount FROM T WHERE Name = ? OR ID > ? ORDER BY ID");
    read.run(names[2], 4);
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.text(0), names[2]);
    EXPECT_EQ(read.money(1), Money::fromRaw(-123456789012LL * 2));
    EXPECT_TRUE(read.isInteger(1));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.text(0), "");
    ASSERT_TRUE(read.next());
    EXPECT_FALSE(read.next());
    EXPECT_FALSE(read.next());
    // Run again with other values: the earlier reading does not linger.
    EXPECT_TRUE(read.run(names[0], 100).next());
    EXPECT_EQ(read.text(0), names[0]);
    read.done();
    EXPECT_THROW(db.prepared("SELECT nothing FROM T"), DbError);
}

// A list still reading when a kept statement writes reads its rows first: it shows the rows of
// the moment it was asked for, and the write goes through.
TEST(Statement, AWriteLetsAnOpenListReadToItsEndFirst)
{
    test::TestStore s;
    Database &db = *s.db;
    db.exec("CREATE TABLE T (" + test::autoId(db) + ", Name TEXT)");
    Statement &insert = db.prepared("INSERT INTO T (Name) VALUES (?)");
    for (int i = 0; i < 5; ++i)
        insert.run(QString::number(i));
    RowCursor list(db, "SELECT Name FROM T ORDER BY ID");
    std::vector<QVariantList> rows;
    list.read(rows, 2);
    insert.run(QStringLiteral("later"));
    list.read(rows, 100);
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM T").toInt(), 6);
}
