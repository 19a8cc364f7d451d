#include "app/appsetup.h"
#include "app/menucatalog.h"
#include "db/database.h"
#include "db/schema.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Each test compares these lists whole, so the ORDER BY in its SQL decides whether the check
// passes.
QStringList column(Database &db, const QString &sql) { return db.texts(sql); }

// The names of a table's columns (a server keeps them in lower case).
QStringList columnsOf(Database &db, const QString &table)
{
    if (db.onServer())
        return db.texts("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                        "AND table_name = lower(?)",
                        {table});
    return db.texts("SELECT name FROM pragma_table_info(?)", {table});
}

} // namespace

TEST(Schema, EveryTableAndColumnExistsWithItsName)
{
    test::TestStore s;
    const QStringList expectTables{"SDept", "SUser", "SMenu", "SLevel", "SDJ", "SShop", "SType", "SUnits",
                                   "SUType", "SWare", "SAccount", "SStaff", "UJH", "UCG_O", "UXS", "UXS_O",
                                   "UJH_List", "UCG_O_List", "UXS_List", "UXS_O_List", "UJH_FK", "UXS_O_FK",
                                   "UXS_SK", "UCG_O_SK", "USK", "UFK", "UDB", "UBS", "UBY", "UCZ", "UDB_List",
                                   "UBS_List", "UBY_List", "UCZ_O_List", "UCZ_I_List", "UKC", "SList", "UList",
                                   "UBB"};
    for (const QString &t : expectTables) {
        // ASSERT stops at the first table the definitions lack, since findTable would return null
        // in the loop below.
        ASSERT_NE(findTable(t), nullptr) << t.toStdString();
        const QStringList cols = columnsOf(*s.db, t);
        EXPECT_FALSE(cols.isEmpty()) << t.toStdString();
        // Every column the definition names must exist; extra columns in the database are allowed.
        for (const ColumnDef &c : findTable(t)->columns)
            EXPECT_TRUE(cols.contains(c.name, Qt::CaseInsensitive)) << t.toStdString() << "." << c.name.toStdString();
    }
    // A few columns later work depends on by name.
    const auto has = [&](const QString &t, const QString &c) { return columnsOf(*s.db, t).contains(c, Qt::CaseInsensitive); };
    // Some columns belong to one document table but not to its sibling, and the negative checks
    // catch a column put on the wrong table.
    EXPECT_TRUE(has("UXS", "theYS") && has("UXS", "theYC") && !has("UCG_O", "theYC"));
    EXPECT_TRUE(has("UJH", "theYF") && has("UXS_O", "theYF") && has("UCG_O", "theYS"));
    EXPECT_TRUE(has("UXS_List", "theJJ") && has("UXS_List", "theZK") && !has("UJH_List", "theZK"));
    EXPECT_TRUE(has("UBB", "BY3") && has("UBB", "SK2") && has("UBB", "CG5"));
    EXPECT_TRUE(has("USK", "theSK") && has("UFK", "theFK"));
}

TEST(Schema, InitialRowsOfANewDatabase)
{
    test::TestStore s;
    Database &db = *s.db;
    EXPECT_EQ(column(db, "SELECT ID || ':' || theName FROM SDJ ORDER BY ID"),
              QStringList({"1:采购入库单", "2:采购退货单", "3:付款单", "4:销售出库单", "5:销售退货单", "6:收款单",
                           "7:商品报损单", "8:商品报溢单", "9:商品调拨单", "10:商品拆装单"}));
    EXPECT_EQ(column(db, "SELECT theName FROM SUType ORDER BY ID"), QStringList({"两者皆是", "供应商", "客户"}));
    EXPECT_EQ(column(db, "SELECT theName || Remark || theState FROM SAccount"), QStringList({"现金启用"}));
    EXPECT_EQ(column(db, "SELECT theName FROM SStaff ORDER BY ID"), QStringList({"掌柜", "店小二"}));
    EXPECT_EQ(column(db, "SELECT theName FROM SWare"), QStringList({"商品仓库"}));
    // Joining every settings column into one string checks the single SDept row at once; under SQL
    // rules a null column would make the whole result null.
    EXPECT_EQ(column(db, "SELECT ''||theTX||theKC||theJH||theXS||theJH1||theXS1||theCB||theFKC||theKCMin||'/'||theKCMax"
                         "||theCS1||theCS2||theCS3||theCS FROM SDept"),
              QStringList({"000011采购单价00/10000000产品批号生产日期有效期至0"}));
    EXPECT_EQ(column(db, "SELECT ID||theName||'['||thePass||']'||theState||Remark||theCK||theZH||theJSR||theSFKR"
                         "||theM||theD||theE FROM SUser"),
              QStringList({"1系统管理员[]启用商品仓库现金店小二掌柜是是是"}));
    // One SMenu row per item of menus 0..5, separators included; all granted to user 1.
    const QStringList codes = column(db, "SELECT MNum FROM SMenu ORDER BY MNum");
    // 16 + 9 + 9 + 20 + 12 + 12 = 78 rows, the item counts of menus 0 to 5 in order.
    EXPECT_EQ(codes.size(), 16 + 9 + 9 + 20 + 12 + 12);
    EXPECT_EQ(codes.first(), "000");
    EXPECT_EQ(codes.last(), "511");
    // Menu names keep a trailing space, and a separator is stored as '-'.
    EXPECT_EQ(column(db, "SELECT MName FROM SMenu WHERE MNum IN ('000','003','200','208') ORDER BY MNum"),
              QStringList({"本店信息 ", "-", "销售出库单 ", "销售退货付款查询 "}));
    // User 1 is granted exactly the same menu codes, in the same order.
    EXPECT_EQ(column(db, "SELECT MNum FROM SLevel WHERE UID=1 ORDER BY MNum"), codes);
}

TEST(Schema, StockPairIsUniqueAndMoneyDefaultsAreExact)
{
    test::TestStore s;
    s.skipBookCheck("stock rows put in directly");
    s.db->exec("INSERT INTO UKC (WName, SID) VALUES ('商品仓库', 1)");
    // A second row with the same WName and SID pair must break a uniqueness rule.
    EXPECT_THROW(s.db->exec("INSERT INTO UKC (WName, SID) VALUES ('商品仓库', 1)"), DbError);
    s.db->exec("INSERT INTO SShop (theName) VALUES ('x')");
    // The defaults read back as whole text such as 100 and 10000000, with no decimal tail.
    EXPECT_EQ(column(*s.db, "SELECT theZK||'/'||theKCMin||'/'||theKCMax||'/'||theJH FROM SShop"),
              QStringList({"100/0/10000000/0"}));
    s.db->exec("INSERT INTO UXS (theNum) VALUES ('XS')");
    EXPECT_EQ(column(*s.db, "SELECT theYC FROM UXS"), QStringList({"否"}));
}

TEST(Schema, InitRefusesAnExistingDatabaseAndOpeningRefusesForeignFiles)
{
    QTemporaryDir dir;
    // An empty string from initDataFolder means success; the call also creates the Image and Print
    // folders.
    EXPECT_EQ(initDataFolder(dir.path()), QString());
    EXPECT_TRUE(QDir(dir.path() + "/Image").exists());
    EXPECT_TRUE(QDir(dir.path() + "/Print").exists());
    const QString dbPath = dir.path() + "/Data/db.edb";
    // The file's bytes are kept so the second call can be shown to leave the book untouched, not
    // merely to report an error.
    const QByteArray before = [&] { QFile f(dbPath); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const QString again = initDataFolder(dir.path());
    EXPECT_TRUE(again.contains("已经存在")) << again.toStdString();
    QFile f(dbPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();

    // Missing file: refused, nothing created.
    const QString missing = dir.path() + "/none/db.edb";
    try {
        Database::openExisting(missing);
        ADD_FAILURE() << "opened a missing file";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(missing)));
    }
    // openExisting must not create a missing file as a side effect.
    EXPECT_FALSE(QFile::exists(missing));

    // A file that is not a database, and an SQLite file of another program.
    const QString text = dir.path() + "/text.edb";
    {
        QFile t(text);
        t.open(QIODevice::WriteOnly);
        t.write("hello, this is not a database at all, just some text bytes to fill it.");
    }
    EXPECT_THROW(Database::openExisting(text), DbError);
    const QString other = dir.path() + "/other.edb";
    {
        // createNew makes a valid database file holding only an unrelated table, so openExisting
        // must tell it apart by its contents, not by its file format.
        Database o = Database::createNew(other);
        o.exec("CREATE TABLE t (x)");
    }
    try {
        Database::openExisting(other);
        ADD_FAILURE() << "opened a foreign database";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("不是本软件的数据库文件"));
    }
}

TEST(Transaction, AnErrorInsideLeavesNothingWritten)
{
    test::TestStore s;
    Database &db = *s.db;
    try {
        // The failing statement throws before either commit. Unwinding both scopes must undo the
        // outer insert as well and bring the depth back to zero.
        Transaction outer(db);
        db.exec("INSERT INTO SWare (theName, theState) VALUES ('二号仓', '启用')");
        {
            Transaction inner(db);
            db.exec("INSERT INTO SWare (theName, theState) VALUES ('三号仓', '启用')");
            db.exec("INSERT INTO NoSuchTable VALUES (1)");
            inner.commit();
        }
        outer.commit();
    } catch (const DbError &) {
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(column(db, "SELECT theName FROM SWare"), QStringList({"商品仓库"}));

    {
        Transaction tx(db);
        // A bound name with a quote shows that the next transaction works and that the text is
        // stored unaltered.
        db.exec("INSERT INTO SWare (theName, theState) VALUES (?, '启用')", {QStringLiteral("O'Brien仓")});
        tx.commit();
    }
    EXPECT_EQ(column(db, "SELECT theName FROM SWare ORDER BY ID"), QStringList({"商品仓库", "O'Brien仓"}));
}

// A book made by an earlier build gets today's own table and indexes when the program opens
// it; an index whose definition changed is made again; no data row changes.
TEST(Schema, AnOlderBookIsBroughtUpToTodaysIndexes)
{
    test::TestStore s;
    Database &db = *s.db;
    const auto schemaText = [&db] { return test::schemaObjects(db); };
    // Snapshot of today's schema objects, which must match again after each upgrade.
    const QStringList today = schemaText();
    db.exec("INSERT INTO SWare (theName, theState) VALUES ('二号仓', '启用')");
    const QStringList rows = column(db, "SELECT theName FROM SWare ORDER BY ID");
    db.exec("DROP TABLE QBaseline");
    db.exec("DROP TABLE QStockCountLine");
    db.exec("DROP INDEX SShop_Type");
    db.exec("DROP INDEX SList_SID");
    // SList_SID is remade here with a plain definition, so upgradeBook has to notice a changed
    // index, not only a missing one.
    db.exec("CREATE INDEX SList_SID ON SList(SID)");
    // Nor did it keep the documents of each day: the count is made from the rows it holds.
    test::dropTriggers(db);
    db.exec("DROP TABLE QDayCount");
    // Two documents on one date and one on another give the counts 1 and 2 that the upgrade must
    // rebuild from the rows.
    for (const char *date : {"2024-03-14", "2024-03-15", "2024-03-15"})
        db.exec("INSERT INTO UXS (theNum, theDate) VALUES ('', ?)", {QString::fromUtf8(date)});
    upgradeBook(db);
    EXPECT_EQ(schemaText(), today);
    EXPECT_EQ(column(db, "SELECT theTable || ' ' || theDate || ' ' || theCount FROM QDayCount ORDER BY theDate"),
              QStringList({"UXS 2024-03-14 1", "UXS 2024-03-15 2"}));
    db.exec("DELETE FROM UXS"); // headers without lines: the book check would name them
    EXPECT_EQ(column(db, "SELECT theName FROM SWare ORDER BY ID"), rows);
    upgradeBook(db); // a second time changes nothing
    EXPECT_EQ(schemaText(), today);
}
