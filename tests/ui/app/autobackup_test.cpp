/*
 * Drives the automatic backup option through the store settings window and through the program's
 * end. Recorders stand in for the message boxes and the folder dialog, and each test reads back
 * from the database what was saved.
 */
#include "app/program.h"
#include "app/store.h"
#include "app/tfrmdept.h"
#include "filedialogrecorder.h"
#include "maintenance/autobackup.h"
#include "messagerecorder.h"
#include "testdb.h"
#include "widgets/appcontext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;

// "退出时自动备份" in the store settings: switched on without a folder it is refused and
// nothing is saved, the store row included; with a folder both are saved and the program ends.
TEST(AutoBackupOption, StoreSettingsSaveItTogetherWithTheStoreRow)
{
    test::TestStore store;
    test::MessageRecorder messages;
    test::FileDialogRecorder dialogs;
    AppContext ctx;
    // The window works on the store's own connection, so what it saves can be read back below
    // through ctx.db.
    ctx.db = store.db.get();
    ctx.app = store.app;
    ctx.session = store.session;
    ctx.loggedIn = true;
    QTemporaryDir out;
    TfrmDept w(ctx);
    w.show();
    // The window is made active so focusWidget can report where the refusal put the focus.
    QApplication::setActiveWindow(&w);
    EXPECT_FALSE(w.autoBackupBox->isChecked());
    w.nameEdit->setText(QStringLiteral("新店名"));
    w.autoBackupBox->setChecked(true);
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(messages.last(), "备份文件夹 不能为空，请重新录入！");
    EXPECT_EQ(QApplication::focusWidget(), w.autoFolderEdit);
    EXPECT_EQ(loadStoreSettings(*ctx.db).theName, "Qorvan商贸");
    EXPECT_EQ(messages.quits, 0);

    // The recorder answers the folder button's dialog with the temporary folder.
    dialogs.answers = {out.path()};
    QTest::mouseClick(w.autoFolderButton, Qt::LeftButton);
    EXPECT_EQ(w.autoFolderEdit->text(), out.path());
    w.autoKeepBox->setValue(3);
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(messages.last(), "恭喜！恭喜！ 本店信息 保存成功！");
    EXPECT_EQ(messages.quits, 1);
    const AutoBackupSettings saved = loadAutoBackup(*ctx.db);
    EXPECT_TRUE(saved.on);
    EXPECT_EQ(saved.folder, out.path());
    EXPECT_EQ(saved.keep, 3);
    EXPECT_EQ(loadStoreSettings(*ctx.db).theName, "新店名");
}

// The program writes its automatic backup when it ends after a login, and not when nobody
// logged in.
TEST(AutoBackupOption, TheProgramBacksUpWhenItEndsAfterALogin)
{
    test::TestStore store;
    QTemporaryDir out, lockDir;
    // The option is written straight into the book before the program opens it.
    ASSERT_TRUE(saveAutoBackup(*store.db, {true, out.path(), 2}).ok());
    const QString home = store.dir.path();
    // The store's connection is closed so the Program can open the same file itself.
    store.db.reset();
    test::MessageRecorder messages;
    {
        // --home points the program at the store's folder, and the lock folder is a fresh
        // temporary one.
        Program p({"qorvan", "--home", home}, "/nowhere", lockDir.path());
        ASSERT_TRUE(p.start());
        // The first finish comes with nobody logged in and must write nothing; setting loggedIn
        // afterwards stands in for a login.
        p.finish();
        EXPECT_TRUE(autoBackups(out.path()).isEmpty());
        p.context().loggedIn = true;
        p.finish();
    }
    EXPECT_EQ(autoBackups(out.path()).size(), 1);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    // Reopened so the store's destructor has a database for its book check.
    store.db = std::make_unique<Database>(Database::openExisting(home + QStringLiteral("/Data/db.edb")));
}
