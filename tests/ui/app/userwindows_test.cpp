/*
 * Tests the user management windows on a MasterFixture: the user list TfrmUser with its pop-up
 * menu, the permission window TfrmLevel and the password window TfrmCPass. A last walk takes a
 * restricted clerk through login, the main window, its tool buttons and a list's export. Helpers
 * shared with the master-data tests select grid rows, find menu actions by caption and catch modal
 * dialogs with onModal. Its callback receives the dialog, and the callbacks here close it with
 * reject. Grants are written with saveUserGrants and read back with loadUserGrants or
 * grantedCodes.
 */
#include "../masterdata/masterdatafixture.h"
#include "app/login.h"
#include "app/menucatalog.h"
#include "app/tfrmlogin.h"
#include "app/tfrmmain.h"
#include "app/tfrmuser.h"
#include "app/users.h"
#include "exportrecorder.h"
#include "widgets/listwindow.h"
#include "widgets/rowsetview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QToolButton>

using namespace qv;
using test::gridColumn;
using test::gridTitles;
using test::MasterFixture;
using test::menuItem;
using test::modalsOpenedBy;
using test::selectRow;

namespace {

// Gives an empty name when nothing has focus, so a missing focus fails the comparison instead of
// dereferencing null.
QString focusedName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

} // namespace

TEST(UserWindow, SavesAUserAndGuardsTheLoggedInOne)
{
    MasterFixture f;
    TfrmUser w(f.ctx);
    w.show();
    // The window is made active so the focus check after the first refusal can pass.
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.windowTitle(), "用户管理");
    EXPECT_EQ(gridTitles(w.grid).mid(0, 6), QStringList({"用户名", "备注", "修改", "删除", "导出", "状态"}));
    EXPECT_EQ(test::menuCaptions(w.menu),
              QStringList({"启用 &Q", "停用 &T", "权限设置 &L", "默认选项设置 &M", "删除 &D"}));

    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "用户名 不能为空，请重新录入！");
    EXPECT_EQ(focusedName(), "theName");
    // The existing administrator's name is refused as a duplicate.
    w.nameEdit->setText(QStringLiteral("系统管理员"));
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "用户名 已存在，请重新录入！");
    // A name with an apostrophe checks that the quote is saved as plain text.
    w.nameEdit->setText(QStringLiteral("O'Neil"));
    w.remarkEdit->setText(QStringLiteral("收银"));
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "恭喜！恭喜！ 用户信息 保存成功！");
    // A successful save clears the name edit for the next entry.
    EXPECT_EQ(w.nameEdit->text(), "");
    EXPECT_EQ(gridColumn(w.grid, 0), QStringList({"系统管理员", "O'Neil"}));
    EXPECT_EQ(gridColumn(w.grid, 5).last(), "启用");

    // The administrator is the logged-in user here, so stopping and deleting him are both refused.
    selectRow(w.grid, 0, QStringLiteral("系统管理员"));
    menuItem(w.menu, QStringLiteral("停用 &T"))->trigger();
    EXPECT_EQ(f.messages.last(), "不能停用当前登录用户名！");
    menuItem(w.menu, QStringLiteral("删除 &D"))->trigger();
    EXPECT_EQ(f.messages.last(), "不能删除当前登录用户名！");

    // The pop-up opens the permission and default-option windows of the selected user.
    selectRow(w.grid, 0, QStringLiteral("O'Neil"));
    QStringList captions;
    // Notes the dialog's title and rejects it so the trigger returns. onModal is armed again
    // before each trigger.
    const auto record = [&captions](QDialog *d) {
        captions << d->windowTitle();
        d->reject();
    };
    test::onModal(record);
    menuItem(w.menu, QStringLiteral("权限设置 &L"))->trigger();
    test::onModal(record);
    menuItem(w.menu, QStringLiteral("默认选项设置 &M"))->trigger();
    EXPECT_EQ(captions, QStringList({"O'Neil 的权限设置", "O'Neil 的默认选项设置"}));

    selectRow(w.grid, 0, QStringLiteral("O'Neil"));
    menuItem(w.menu, QStringLiteral("停用 &T"))->trigger();
    EXPECT_EQ(gridColumn(w.grid, 5).last(), "停用");
    // The recorder answers No to the delete question, so both rows stay.
    f.messages.answer = false;
    menuItem(w.menu, QStringLiteral("删除 &D"))->trigger();
    EXPECT_EQ(f.messages.last(), "确认要删除吗？该删除将不可恢复！");
    EXPECT_EQ(gridColumn(w.grid, 0).size(), 2);
    f.messages.answer = true;
    selectRow(w.grid, 0, QStringLiteral("O'Neil"));
    menuItem(w.menu, QStringLiteral("删除 &D"))->trigger();
    EXPECT_EQ(gridColumn(w.grid, 0), QStringList({"系统管理员"}));
}

TEST(UserWindow, PermissionWindowShowsTheCatalogueAndSavesTicks)
{
    MasterFixture f;
    // The saved user's ID; the clerk starts with the grant saved on the next line.
    const int clerk = *saveUser(f.db(), QStringLiteral("店员"), QString());
    // By the checks below, the only true flag comes back as the ticked delete box and modify stays
    // clear.
    ASSERT_TRUE(saveUserGrants(f.db(), clerk, {{QStringLiteral("200")}, false, true, false}).ok());
    TfrmLevel w(f.ctx, clerk, QStringLiteral("店员"));
    EXPECT_EQ(w.windowTitle(), "店员 的权限设置");
    EXPECT_EQ(w.group->title(), "店员 的权限设置");
    // The list has one row per catalogue entry. Each row reads as code, '&', caption and a
    // trailing space, as row 0 shows.
    ASSERT_EQ(w.CheckListBox1->count(), int(menuCatalogue(f.db()).size()));
    EXPECT_EQ(w.CheckListBox1->item(0)->text(), "000&本店信息 ");
    QStringList ticked;
    for (int i = 0; i < w.CheckListBox1->count(); ++i)
        if (w.CheckListBox1->item(i)->checkState() == Qt::Checked)
            ticked << w.CheckListBox1->item(i)->text();
    EXPECT_EQ(ticked, QStringList({"200&销售出库单 "}));
    EXPECT_TRUE(w.deleteBox->isChecked());
    EXPECT_FALSE(w.modifyBox->isChecked());

    // The first click of the all box ticks every right; the second clears them again.
    w.allBox->click();
    EXPECT_TRUE(w.modifyBox->isChecked() && w.exportBox->isChecked());
    w.allBox->click();
    EXPECT_FALSE(w.deleteBox->isChecked());
    w.CheckListBox1->item(3)->setCheckState(Qt::Checked); // a separator: grants a separator line
    w.modifyBox->setChecked(true);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "店员 的权限设置 保存成功！");
    const UserGrants g = loadUserGrants(f.db(), clerk);
    // Code 200, ticked at load, is gone after the two all-box clicks, so the separator's code 003
    // is the only one saved.
    EXPECT_EQ(g.codes, QStringList({"003"}));
    EXPECT_TRUE(g.modify);
    EXPECT_FALSE(g.remove || g.exportRows);
}

TEST(PasswordWindow, RefusalsFocusTheirFieldAndAChangeEndsTheProgram)
{
    MasterFixture f;
    // The session's password and the stored one are both "old", so the window's check and a later
    // real login agree.
    f.ctx.session.CurPass = QStringLiteral("old");
    f.db().exec(QStringLiteral("UPDATE SUser SET thePass = 'old' WHERE ID = 1"));
    TfrmCPass w(f.ctx);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.windowTitle(), "修改密码");
    w.oldEdit->setText(QStringLiteral("wrong"));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "原密码 错误，请重新录入！");
    EXPECT_EQ(focusedName(), "old");
    w.oldEdit->setText(QStringLiteral("old"));
    // Apostrophes in the new password check that it is stored as typed.
    w.newEdit->setText(QStringLiteral("new'1"));
    w.confirmEdit->setText(QStringLiteral("new'2"));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "新密码 与 确认密码 不一致，请重新录入！");
    EXPECT_EQ(focusedName(), "confirm");
    w.confirmEdit->setText(QStringLiteral("new'1"));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "密码修改成功！请重新登录！");
    EXPECT_EQ(f.messages.shown.last().caption, "提示");
    EXPECT_EQ(f.messages.quits, 1);
    EXPECT_EQ(f.ctx.session.CurPass, "new'1");
    // A login straight against the database proves the new password reached SUser.
    EXPECT_TRUE(login(f.db(), QStringLiteral("系统管理员"), QStringLiteral("new'1"), QDate(2024, 3, 15)).ok());
}

// A clerk who may sell and manage users but not delete: after his login the menu shows only
// what he holds, the tool bar opens nothing else, and the delete in the user window does
// nothing at all.
TEST(ClerkWalk, TheMenuAndTheWindowsHonourHisGrants)
{
    MasterFixture f;
    // The apostrophe in the clerk's name goes through saving, the user box and the session.
    const int clerk = *saveUser(f.db(), QStringLiteral("店员'小王"), QString());
    // Grants codes 004, 200 and 201, with every flag off.
    ASSERT_TRUE(saveUserGrants(f.db(), clerk, {{QStringLiteral("004"), QStringLiteral("200"), QStringLiteral("201")}, false, false, false}).ok());
    // The fixture starts logged in. Login state and session are reset, keeping only the store's
    // options, so the login below fills them.
    f.ctx.loggedIn = false;
    f.ctx.session = Session();
    f.ctx.session.options = f.store.session.options;
    // The standard dispatch builds the real windows, unlike the recording dispatch in the
    // main-window tests.
    TfrmMain main(f.ctx, WindowDispatch::standard());
    {
        TfrmLogin login(f.ctx, main);
        login.show();
        login.userBox()->setCurrentText(QStringLiteral("店员'小王"));
        // A user saved with an empty password logs in with NewUserPassword.
        login.passwordEdit()->setText(NewUserPassword);
        QTest::mouseClick(login.loginButton(), Qt::LeftButton);
    }
    ASSERT_TRUE(f.ctx.loggedIn);
    EXPECT_EQ(f.ctx.session.CurUser, "店员'小王");
    EXPECT_FALSE(f.ctx.session.mayDelete());

    QStringList visible;
    // Only the menus before the help menu are walked.
    for (int m = 0; m < HelpMenuIndex; ++m)
        for (const MenuItemDef &i : mainMenus()[size_t(m)].items)
            if (main.menuItem(i.name)->isVisible())
                visible << i.name;
    // His three codes show N48, N26 and M1; N8 is shown for any user.
    EXPECT_EQ(visible, QStringList({"N48", "N8", "N26", "M1"}));
    EXPECT_TRUE(main.topMenu(2)->menuAction()->isVisible());
    EXPECT_FALSE(main.topMenu(1)->menuAction()->isVisible());

    // Buttons of items he does not hold open nothing; his own do.
    EXPECT_TRUE(modalsOpenedBy([&] { main.toolButton(QStringLiteral("采购入库"))->click(); }).isEmpty());
    EXPECT_TRUE(modalsOpenedBy([&] { main.toolButton(QStringLiteral("商品录入"))->click(); }).isEmpty());
    // Only the sale button, whose item he holds, opens a modal window, TfrmXS_In.
    EXPECT_EQ(modalsOpenedBy([&] { main.toolButton(QStringLiteral("销售出库"))->click(); }), QStringList({"TfrmXS_In"}));
    main.menuClick(QStringLiteral("M1"));
    // M1 opens as the single child list window.
    ASSERT_EQ(main.openChildren().size(), 1);
    // His list exports nothing: "Excel" is silent without the right, and works with it.
    auto *list = qobject_cast<ListWindow *>(main.openChildren().front());
    ASSERT_NE(list, nullptr);
    test::ExportRecorder exports;
    list->query();
    QTest::mouseClick(list->excelButton, Qt::LeftButton);
    EXPECT_TRUE(exports.jobs.isEmpty());
    // "是" grants the export, and the right is set back to "否" afterwards for the rest of the walk.
    f.ctx.session.CanExport = QStringLiteral("是");
    QTest::mouseClick(list->excelButton, Qt::LeftButton);
    EXPECT_EQ(exports.jobs.size(), 1);
    f.ctx.session.CanExport = QStringLiteral("否");

    // In the user window the delete is silent: no question, nobody removed.
    test::onModal([&](QDialog *d) {
        auto *users = qobject_cast<TfrmUser *>(d);
        ASSERT_NE(users, nullptr);
        selectRow(users->grid, 0, QStringLiteral("系统管理员"));
        menuItem(users->menu, QStringLiteral("删除 &D"))->trigger();
        d->reject();
    });
    // No new message and still two users show the delete did nothing, not even ask.
    const int shownBefore = f.messages.shown.size();
    main.menuClick(QStringLiteral("N48"));
    EXPECT_EQ(f.messages.shown.size(), shownBefore);
    EXPECT_EQ(f.count(QStringLiteral("SELECT COUNT(*) FROM SUser")), 2);
}

// The only holder of 用户管理 unticks it for himself: the permission window says why it will not
// save and stays open, with his grants as they were.
TEST(PermissionWindow, KeepsTheLastHolderOfUserManagement)
{
    MasterFixture f;
    TfrmLevel w(f.ctx, 1, QStringLiteral("系统管理员"));
    w.show();
    // Row texts start with the code and '&', so this prefix finds only the 用户管理 entry.
    const QList<QListWidgetItem *> item = w.CheckListBox1->findItems(QStringLiteral("004&"), Qt::MatchStartsWith);
    ASSERT_EQ(item.size(), 1);
    ASSERT_EQ(item[0]->checkState(), Qt::Checked);
    item[0]->setCheckState(Qt::Unchecked);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "保存后将没有任何用户拥有 用户管理 的权限，请至少保留一个拥有该权限的用户！");
    EXPECT_TRUE(w.isVisible());
    // The refused save left the stored grants untouched, 004 included.
    EXPECT_TRUE(grantedCodes(f.db(), 1).contains(QStringLiteral("004")));
}
