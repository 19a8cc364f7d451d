#include "synthstore.h"

#include "app/appsetup.h"
#include "db/database.h"
#include "lists/listdef.h"
#include "settlement/statement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace qv;

// On a generated trading history (documents, their settlements, receipts and payments, some
// deleted, some pre-stored) every sampled partner's statement closes at its current balance,
// on both sides, and its rows add up from its opening.
TEST(SynthStatement, ClosesAtThePartnersBalanceOnASyntheticStore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(initDataFolder(dir.path()).isEmpty());
    Database db = Database::openExisting(dir.path() + QStringLiteral("/Data/db.edb"));
    const StoreSize size{.goods = 200, .partners = 30, .warehouses = 2, .documents = 1200, .lines = 6000, .days = 90,
                         .lastDaySales = 20};
    const StoreCounts counts = generateStore(db, size, 11);
    ASSERT_GT(counts.moneyDocuments, 20);
    int checked = 0;
    for (int partner = 1; partner <= size.partners; partner += 3) {
        for (BalanceSide side : {BalanceSide::Receivable, BalanceSide::Payable}) {
            const char *column = side == BalanceSide::Receivable ? "theYS" : "theYF";
            const Money balance = Money::fromDb(
                db.scalar(QStringLiteral("SELECT %1 FROM SUnits WHERE ID = ?").arg(QString::fromLatin1(column)), {partner}));
            const ListDef l = partnerStatementDef(db, side, partner, QStringLiteral("P"));
            const ListResult r = runList(db, l);
            ASSERT_GE(r.rows.size(), 1);
            ASSERT_EQ(r.sums.size(), 4u);
            EXPECT_EQ(*r.sums[3], balance) << "partner " << partner << " " << column;
            EXPECT_EQ(*r.sums[0] + *r.sums[1] - *r.sums[2], balance) << "partner " << partner << " " << column;
            checked += r.rows.size() > 1;
        }
    }
    EXPECT_GT(checked, 5) << "the sample holds partners with rows";
}
