/*
 * Tests the synthetic store generator on one small store, made once with seed 7 and shared by the
 * cases. The cases check that its counts match the size asked, that the book check finds nothing
 * and that every kind of row appears. They also check that the same seed gives the same store and
 * another seed a different one, that a second generation into a filled store is refused, and that
 * chosen damage is named by the book check. The damage case rolls back each change, so the shared
 * store stays sound for any case run after it.
 */
#include "synthstore.h"

#include "app/appsetup.h"
#include "db/database.h"
#include "maintenance/bookcheck.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace qv;

namespace {

// A store small enough to generate quickly, yet with room for every kind of row the facts below
// ask for.
const StoreSize Small{.goods = 300, .partners = 40, .warehouses = 3, .documents = 1500, .lines = 9000, .days = 60,
                      .lastDaySales = 80};

// dir is declared before db, so db is destroyed first and the database closes before its temporary
// folder goes away.
struct MadeStore {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    StoreCounts counts;

    MadeStore(const StoreSize &size, quint32 seed)
    {
        // initDataFolder gives a non-empty message when it refuses the folder, and construction
        // then stops with that message.
        const QString refused = initDataFolder(dir.path());
        if (!refused.isEmpty())
            throw std::runtime_error(refused.toStdString());
        db = std::make_unique<Database>(Database::openExisting(dir.path() + QStringLiteral("/Data/db.edb")));
        counts = generateStore(*db, size, seed);
    }
};

// A function-local static: it is generated on the first call only and reused by every case, so a
// case that changes it must undo the change.
MadeStore &shared()
{
    static MadeStore store(Small, 7);
    return store;
}

qint64 count(Database &db, const QString &sql) { return db.scalar(sql).toLongLong(); }

// Every finding of the book check, one line each; empty for a book without findings.
QStringList findings(Database &db)
{
    QStringList out;
    for (const BookFinding &f : checkBook(db).findings)
        out << findingLine(f);
    return out;
}

// Every value of the tables a generation fills, in row order.
QByteArray digest(Database &db)
{
    // Each value is followed by a 0x1f separator so neighbouring values cannot run together:
    // without it, rows "1","23" and "12","3" would hash the same. ORDER BY ID fixes the row order
    // so the hash depends only on the content.
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char *t : {"SShop", "SUnits", "UJH", "UJH_List", "UXS", "UXS_List", "UCG_O", "UXS_O", "UKC", "SList",
                          "UList", "UXS_SK", "UJH_FK", "UDB", "UDB_List", "UCZ_I_List"}) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QString::fromLatin1(t)));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                h.addData(q.value(i).toString().toUtf8() + '\x1f');
    }
    return h.result();
}

} // namespace

TEST(SynthStore, MakesTheSizeAskedAsASoundBookWithEveryKindOfRow)
{
    MadeStore &s = shared();
    EXPECT_EQ(s.counts.goods, Small.goods);
    EXPECT_EQ(s.counts.partners, Small.partners);
    // The last-day sales are counted on top of the documents asked for. The lines are expected
    // near the size plus two per last-day sale, within 15%: for Small, that is 9000 + 160 = 9160,
    // give or take 1350.
    EXPECT_EQ(s.counts.documents, Small.documents + Small.lastDaySales);
    EXPECT_NEAR(double(s.counts.lines), Small.lines + 2.0 * Small.lastDaySales, Small.lines * 0.15);
    // The four trade document tables together must hold exactly the documents counted.
    EXPECT_EQ(count(*s.db, "SELECT (SELECT COUNT(*) FROM UJH) + (SELECT COUNT(*) FROM UCG_O) + (SELECT COUNT(*) FROM "
                           "UXS) + (SELECT COUNT(*) FROM UXS_O)"),
              s.counts.documents);
    EXPECT_EQ(findings(*s.db), QStringList());

    struct Fact {
        const char *what;
        const char *sql; // a count that must be at least `least`
        qint64 least;
    };
    // Each fact is a lower bound only. The 60 business dates run from 2024-01-16 to 2024-03-15
    // inclusive: 16 days of January, 29 of February (2024 is a leap year) and 15 of March.
    const Fact facts[] = {
        {"warehouses", "SELECT COUNT(*) FROM SWare", Small.warehouses},
        {"every partner kind", "SELECT COUNT(DISTINCT theType) FROM SUnits", 3},
        {"deleted receipts", "SELECT COUNT(*) FROM UJH WHERE theDel = '是'", 1},
        {"deleted sales issues", "SELECT COUNT(*) FROM UXS WHERE theDel = '是'", 1},
        {"pre-stored receipts", "SELECT COUNT(*) FROM UJH WHERE theYC = '是'", 1},
        {"pre-stored sales issues", "SELECT COUNT(*) FROM UXS WHERE theYC = '是'", 1},
        {"purchase returns", "SELECT COUNT(*) FROM UCG_O", 1},
        {"sales returns", "SELECT COUNT(*) FROM UXS_O", 1},
        {"reversed movements", "SELECT COUNT(*) FROM SList WHERE theType LIKE '%删除'", 1},
        {"discounted sales lines", "SELECT COUNT(*) FROM UXS_List WHERE theZK < 100", 1},
        {"sales lines with a cost", "SELECT COUNT(*) FROM UXS_List WHERE theJJ > 0", 1},
        {"weighed quantities", "SELECT COUNT(*) FROM UXS_List WHERE theCount % 10000 <> 0", 1},
        {"settlements after the document date",
         "SELECT COUNT(*) FROM UXS_SK s JOIN UXS h ON h.theNum = s.theNum WHERE s.SKDate > h.theDate", 1},
        {"documents left open", "SELECT COUNT(*) FROM UXS WHERE theYS > 0 AND theDel = '否'", 1},
        {"sales on the last business date", "SELECT COUNT(*) FROM UXS WHERE theDate = '2024-03-15'", Small.lastDaySales},
        {"the first business date", "SELECT COUNT(*) FROM UJH WHERE theDate = '2024-01-16'", 1},
        {"goods with a search code of their name's initials",
         "SELECT COUNT(*) FROM SShop WHERE length(thePY) = length(theName) AND thePY GLOB '[A-Z]*'", Small.goods / 2},
        {"amount in words", "SELECT COUNT(*) FROM UXS WHERE theDX LIKE '%元%'", 1},
        {"receipts", "SELECT COUNT(*) FROM USK WHERE theDel = '否'", 10},
        {"payments", "SELECT COUNT(*) FROM UFK WHERE theDel = '否'", 5},
        {"transfers", "SELECT COUNT(*) FROM UDB WHERE DName <> WName", 1},
        {"losses", "SELECT COUNT(*) FROM UBS", 1},
        {"surpluses", "SELECT COUNT(*) FROM UBY", 1},
        {"assemblies with goods out and in",
         "SELECT COUNT(*) FROM UCZ h WHERE EXISTS (SELECT 1 FROM UCZ_O_List o WHERE o.theNum = h.theNum) "
         "AND EXISTS (SELECT 1 FROM UCZ_I_List i WHERE i.theNum = h.theNum)", 1},
    };
    for (const Fact &f : facts)
        EXPECT_GE(count(*s.db, QString::fromUtf8(f.sql)), f.least) << f.what;
    // No receipt may fall outside those 60 dates.
    EXPECT_EQ(count(*s.db, "SELECT COUNT(*) FROM UJH WHERE theDate < '2024-01-16' OR theDate > '2024-03-15'"), 0);
    // The transfers, losses, surpluses and assemblies must add up to the stock documents reported.
    EXPECT_EQ(count(*s.db, "SELECT (SELECT COUNT(*) FROM UDB) + (SELECT COUNT(*) FROM UBS) + (SELECT COUNT(*) FROM UBY) "
                           "+ (SELECT COUNT(*) FROM UCZ)"),
              s.counts.stockDocuments);
}

TEST(SynthStore, SameSeedSameStoreAndAnotherSeedAnother)
{
    // These are fresh stores, each in its own temporary folder, so equality compares two separate
    // generations and not one store with itself.
    MadeStore again(Small, 7);
    MadeStore other(Small, 8);
    const QByteArray first = digest(*shared().db);
    EXPECT_EQ(digest(*again.db), first);
    EXPECT_NE(digest(*other.db), first);
}

TEST(SynthStore, RefusesADatabaseThatAlreadyHoldsData)
{
    // The shared store already holds goods and documents, so a second generation into it must
    // throw.
    EXPECT_THROW(generateStore(*shared().db, Small, 7), DbError);
}

// The book check over a generated store: the rows a few kinds of damage touch are named.
TEST(SynthStore, BookCheckNamesDamageInAGeneratedStore)
{
    Database &db = *shared().db;
    struct Damage {
        const char *sql;
        const char *table;
        const char *finding;
    };
    const Damage damages[] = {
        {"UPDATE UKC SET theCount = theCount + 10000 WHERE ID = 1", "UKC", "库存数量不等于期初库存加出入库记录"},
        {"DELETE FROM SList WHERE ID = (SELECT MIN(ID) FROM SList WHERE theType = '销售退货')", "SList",
         "单据的出入库记录不等于其明细数量"},
        {"UPDATE UJH_List SET theSum = theSum + 1 WHERE ID = 4", "UJH", "合计金额不等于明细金额之和"},
        {"UPDATE UXS_O_List SET theNum = 'XT0' WHERE ID = 1", "UXS_O_List", "明细或收付款记录没有单据"},
        {"DELETE FROM UJH_FK WHERE ID = 1", "UJH", "已结金额不等于收付款记录之和"},
        {"DELETE FROM UList WHERE ID = (SELECT MIN(ID) FROM UList WHERE theType = '销售出库录入')", "UList",
         "单据的资金流水不等于其已收付金额"},
        {"UPDATE SUnits SET theYF = theYF + 1 WHERE ID = 2", "SUnits", "应付余额不等于期初应付加单据与付款"},
    };
    for (const Damage &d : damages) {
        // Rolling back also means each check sees this damage alone, not the sum of the earlier
        // ones.
        Transaction tx(db); // never committed: each damage is undone before the next
        db.exec(QString::fromUtf8(d.sql));
        const BookCheck check = checkBook(db);
        // A damage counts as named only when some finding is a Fault on the named table with
        // exactly this message; other findings may come with it.
        EXPECT_TRUE(std::any_of(check.findings.begin(), check.findings.end(), [&](const BookFinding &f) {
            return f.level == FindingLevel::Fault && f.table == QString::fromUtf8(d.table) &&
                   f.finding == QString::fromUtf8(d.finding);
        })) << d.sql << "\n  got: " << findings(db).join(QStringLiteral("; ")).toStdString();
    }
    // After every rollback the shared store must again be without findings.
    EXPECT_EQ(findings(db), QStringList());
}
