// The reference of the sales issue benchmark writes exactly the rows the program's save does:
// the same sale saved by each into two copies of one generated store leaves identical books.
#include "salesreference.h"
#include "synthstore.h"
#include "tradesample.h"

#include "app/appsetup.h"
#include "app/login.h"
#include "app/store.h"
#include "db/database.h"
#include "maintenance/bookcheck.h"
#include "trade/tradesave.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace qv;

namespace {

// Every row of every table, in row order, one line each.
QStringList everyRow(Database &db)
{
    QStringList rows;
    const QStringList tables =
        db.texts(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    for (const QString &t : tables) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << QStringLiteral("%1:%2").arg(QString::fromLatin1(q.value(i).typeName()), q.value(i).toString());
            rows << t + QStringLiteral(" ") + values.join(u'|');
        }
    }
    return rows;
}

Session loggedIn(Database &db)
{
    Session s = login(db, QStringLiteral("系统管理员"), QString(), synthLastDay()).value();
    s.options = FindDept(db);
    return s;
}

} // namespace

TEST(SalesReference, WritesTheRowsOfTheProgramsSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(initDataFolder(dir.path()).isEmpty());
    const QString first = dir.path() + QStringLiteral("/Data/db.edb");
    const QString second = dir.path() + QStringLiteral("/copy.edb");
    Session session;
    {
        Database db = Database::openExisting(first);
        generateStore(db, {.goods = 300, .partners = 40, .warehouses = 3, .documents = 600, .lines = 4000, .days = 20,
                           .lastDaySales = 30},
                      11);
        // Logged in once: a login stores its password hash anew.
        session = loggedIn(db);
    }
    ASSERT_TRUE(QFile::copy(first, second));

    // Both with the options that make the save do the most: the stock check and the price written back;
    // and a sale left partly unpaid, so that the balance moves too.
    const auto sampled = [](Database &db, Session &s) {
        s.options.AllowNegative = false;
        s.options.AutoSalesPrice = true;
        TradeDocument doc = sampleTradeDocument(db, s, busiestWarehouse(db), QStringLiteral("供应商"), true, 40);
        doc.lines[3].remark = QStringLiteral("客户自提 O'Brien");
        doc.header.remark = QStringLiteral("整单");
        doc.header.received = QStringLiteral("10.5");
        return doc;
    };
    Database program = Database::openExisting(first);
    const TradeDocument doc = sampled(program, session);
    ASSERT_GE(doc.lines.size(), 20u);
    const Result<TradeSaved> saved = saveTradeDocument(program, session, DocKind::Sales, doc);
    ASSERT_TRUE(saved.ok());

    Database limit = Database::openExisting(second);
    Session other = session;
    const TradeDocument same = sampled(limit, other);
    ASSERT_EQ(same.lines.size(), doc.lines.size());
    {
        SalesReference reference(static_cast<sqlite3 *>(limit.engineHandle()));
        Transaction tx(limit);
        EXPECT_EQ(reference.save(referenceSale(same, other)), saved->number.toStdString());
        tx.commit();
    }

    const QStringList byProgram = everyRow(program), byReference = everyRow(limit);
    QStringList differing;
    for (const QString &row : byProgram)
        if (!byReference.contains(row))
            differing << QStringLiteral("program only: ") + row;
    for (const QString &row : byReference)
        if (!byProgram.contains(row))
            differing << QStringLiteral("reference only: ") + row;
    EXPECT_EQ(byReference.size(), byProgram.size());
    EXPECT_EQ(differing, QStringList());
    EXPECT_TRUE(checkBook(program).sound());
}
