// Runs the real program: "qorvan init DIR" and "qorvan check --home DIR".
#include "programrun.h"

#include "app/session.h"
#include "common/money.h"
#include "db/database.h"
#include "services/ledgers.h"
#include "services/postings.h"

#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace qv;
using qv::test::ProgramRun;
using qv::test::qorvan;

namespace {

QString lastLine(const QString &text) { return text.trimmed().split(u'\n').last(); }

} // namespace

// A fresh book is sound; a stock row changed behind the program's back is named and fails
// the check. The check takes no single-instance lock and reads only what is committed, so it
// runs while the program is open and in the middle of a save.
TEST(CheckCommand, SoundBookPassesAndAnAlteredStockRowIsNamed)
{
    QTemporaryDir home, temp;
    const QStringList check{QStringLiteral("check"), QStringLiteral("--home"), home.path()};
    ASSERT_EQ(qorvan({QStringLiteral("init"), home.path()}, temp.path()).exitCode, 0);

    ProgramRun r = qorvan(check, temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QString::fromUtf8("账本检查：0 处错误，0 条警告，0 条说明"));

    auto db = std::make_unique<Database>(Database::openExisting(home.path() + QStringLiteral("/Data/db.edb")));
    db->exec(QStringLiteral("INSERT INTO SShop (theNum, theType, theName, theState, theDel, theDate) "
                            "VALUES ('LS01', '', '螺丝', '启用', '否', '2024-03-15')"));
    Session session;
    session.CurUser = QStringLiteral("系统管理员");
    session.WorkDate = QStringLiteral("2024-03-15");
    {
        // A stock correction as the stock window makes it: the quantity and its movement.
        Transaction tx(*db);
        KC_Up(*db, QStringLiteral("商品仓库"), 1, Money::units(5));
        SaveSList(*db, session, MoveKind::StockEdit, QString(), QStringLiteral("商品仓库"), 1, Money::units(5),
                  Money(), Money());
        tx.commit();
    }
    r = qorvan(check, temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();

    db->exec(QStringLiteral("UPDATE UKC SET theCount = theCount + 10000"));
    // The program is open (its lock is held) and a save is under way, not yet committed.
    QLockFile lock(temp.path() + QStringLiteral("/qvmrz.lock"));
    ASSERT_TRUE(lock.tryLock(0));
    db->begin();
    db->exec(QStringLiteral("UPDATE UKC SET theCount = 990000"));
    r = qorvan(check, temp.path());
    db->rollback();
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("错误 UKC ID 1，商品仓库，商品 1 LS01 螺丝：库存数量不等于期初库存加出入库记录，"
                                                 "应为 5，实为 6")))
        << r.out.toStdString();
    EXPECT_EQ(lastLine(r.out), QString::fromUtf8("账本检查：1 处错误，0 条警告，0 条说明"));
}

TEST(CheckCommand, AMissingBookIsNamedAndNotChecked)
{
    QTemporaryDir home, temp;
    const ProgramRun r = qorvan({QStringLiteral("check"), QStringLiteral("--home"), home.path()}, temp.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(home.path() + QStringLiteral("/Data/db.edb"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}
