/*
 * Drives the login and main windows against a fresh test database, with a message recorder that
 * keeps shown messages and quit requests. MainFixture builds an AppContext from a TestStore and
 * gives TfrmMain a WindowDispatch whose handlers only add the item's name to `opened`. Child
 * handlers also return an empty widget named after the item, so a test can see which windows a
 * click would open without building them. Each test logs in through a real TfrmLogin with loginAs,
 * then checks the visible menus and items, the open children or the status panels.
 */
#include "app/menucatalog.h"
#include "app/tfrmlogin.h"
#include "app/tfrmmain.h"
#include "messagerecorder.h"
#include "testdb.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// A main window over a fresh database, with a dispatch table that records what it opens.
struct MainFixture {
    // Members are built in declaration order and destroyed in reverse, so main is built after ctx
    // is filled and destroyed before ctx, messages and store.
    test::TestStore store;
    test::MessageRecorder messages;
    AppContext ctx;
    // Names of the items whose dispatch handler ran, in click order, with "alert" for the stock
    // alert window.
    QStringList opened;
    std::unique_ptr<TfrmMain> main;

    MainFixture()
    {
        // ctx only borrows the store's database pointer. Only the session options are copied, so
        // user and work date are filled by logging in.
        ctx.db = store.db.get();
        ctx.app = store.app;
        ctx.session.options = store.session.options;
        WindowDispatch d;
        // Modal items only record their name; no window is built.
        for (const char *item : {"N6", "N26", "B2", "N28"})
            d.setModal(QString::fromLatin1(item), [this, item](TfrmMain &) { opened << QString::fromLatin1(item); });
        // Child items return a parentless widget named after the item, so childNames can tell
        // which list window is open.
        for (const char *item : {"N7", "M1", "Q1"})
            d.setChild(QString::fromLatin1(item), [this, item](TfrmMain &) -> QWidget * {
                opened << QString::fromLatin1(item);
                auto *w = new QWidget;
                w->setObjectName(QString::fromLatin1(item));
                return w;
            });
        d.stockAlert = [this](TfrmMain &) -> QWidget * {
            opened << QStringLiteral("alert");
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("alert"));
            return w;
        };
        // The handlers capture this, so the fixture must stay at one address for as long as main
        // can call them; copying or moving it would leave them pointing at the old object.
        main = std::make_unique<TfrmMain>(ctx, d);
    }

    // Logs in as a user would: the login window exists only during this call, and the click on its
    // button runs the check. The fixed default date keeps session and status-bar dates
    // predictable.
    void loginAs(const QString &user, const QString &password, const QDate &date = QDate(2024, 3, 15))
    {
        TfrmLogin login(ctx, *main);
        login.show();
        login.userBox()->setCurrentText(user);
        login.passwordEdit()->setText(password);
        login.dateEdit()->setDate(date);
        QTest::mouseClick(login.loginButton(), Qt::LeftButton);
    }

    // Walks the menu catalogue in definition order and keeps each item whose action is visible.
    // menuItem must return non-null for every catalogue name, since it is dereferenced unchecked.
    QStringList visibleItems() const
    {
        QStringList out;
        for (const MenuDef &m : mainMenus())
            for (const MenuItemDef &i : m.items)
                if (main->menuItem(i.name)->isVisible())
                    out << i.name;
        return out;
    }
    QList<bool> visibleMenus() const
    {
        QList<bool> out;
        // Exactly seven top menus are checked, so topMenu must exist for indexes 0 to 6.
        for (int i = 0; i < 7; ++i)
            out << main->topMenu(i)->menuAction()->isVisible();
        return out;
    }
    QStringList childNames() const
    {
        QStringList out;
        for (QWidget *w : main->openChildren())
            out << w->objectName();
        return out;
    }
    // Adds an enabled user with a fixed password and '否' in theM, theD and theE, then one SLevel
    // row per code. Codes are stored as given, so a test can pass ones that match no menu item.
    // The new ID is read as the largest ID.
    int addUser(const QString &name, const QStringList &codes)
    {
        store.db->exec("INSERT INTO SUser (theName, thePass, theState, theM, theD, theE) VALUES (?, '711729', '启用', '否', '否', '否')",
                       {name});
        const int id = store.db->scalar("SELECT max(ID) FROM SUser").toInt();
        for (const QString &c : codes)
            store.db->exec("INSERT INTO SLevel (UID, MNum) VALUES (?, ?)", {id, c});
        return id;
    }
};

} // namespace

TEST(LoginWindow, RefusalsShowTheirMessageAndKeepTheMainWindowHidden)
{
    MainFixture f;
    f.addUser("小李", {});
    TfrmLogin login(f.ctx, *f.main);
    login.show();
    EXPECT_EQ(login.windowTitle(), "软件登录");
    EXPECT_EQ(login.userBox()->currentIndex(), -1) << "of two users none is chosen for the user";
    EXPECT_EQ(login.passwordEdit()->maxLength(), 12);
    EXPECT_EQ(login.dateEdit()->date(), QDate::currentDate());
    QTest::mouseClick(login.loginButton(), Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "用户名 不能为空，请选择 用户名！");
    // Index 0 is whichever user the box lists first; a wrong password is refused for either.
    login.userBox()->setCurrentIndex(0);
    login.passwordEdit()->setText("wrong");
    QTest::mouseClick(login.loginButton(), Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "密码错误，请重新录入密码！");
    EXPECT_EQ(login.passwordEdit()->text(), "") << "a wrong password is typed again from the start";
    EXPECT_FALSE(f.main->isVisible());
    EXPECT_FALSE(f.ctx.loggedIn);
    // Leaving the login window ends the program.
    QTest::mouseClick(login.exitButton(), Qt::LeftButton);
    EXPECT_EQ(f.messages.quits, 1);
}

TEST(LoginWindow, TheOnlyUserIsChosenAndTheTypingStartsAtThePassword)
{
    MainFixture f;
    TfrmLogin login(f.ctx, *f.main);
    login.show();
    // Focus is checked only once the window is really active, because the focus widget is reported
    // only for the active window.
    login.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
    EXPECT_EQ(login.userBox()->currentText(), "系统管理员");
    EXPECT_EQ(QApplication::focusWidget(), login.passwordEdit());
    QTest::keyClick(login.passwordEdit(), Qt::Key_Return); // the administrator has no password yet
    EXPECT_TRUE(f.ctx.loggedIn);
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

TEST(LoginWindow, SuccessShowsTheMainWindowWithDateAndUserInTheStatusBar)
{
    MainFixture f;
    f.loginAs("系统管理员", "", QDate(2024, 3, 14));
    EXPECT_TRUE(f.main->isVisible());
    EXPECT_EQ(f.ctx.session.WorkDate, "2024-03-14");
    EXPECT_EQ(f.main->statusPanel(0)->text(), "Qorvan进销存软件");
    EXPECT_EQ(f.main->statusPanel(1)->text(), "营业日期：");
    EXPECT_EQ(f.main->statusPanel(2)->text(), "2024-03-14");
    EXPECT_EQ(f.main->statusPanel(3)->text(), "当前用户：");
    EXPECT_EQ(f.main->statusPanel(4)->text(), "系统管理员");
    EXPECT_EQ(f.messages.quits, 0);
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

TEST(MainWindow, MenusShowExactlyWhatTheUserHolds)
{
    struct Case { QStringList codes; QList<bool> menus; QStringList items; };
    const QStringList always{"N8", "H2", "N1", "W1", "N10", "A2"};
    // Each case gives the grant codes, the visibility of the seven top menus and the visible
    // items. With code 200, N26 and the third menu appear: {"N8","N26"} + always.mid(1) is the
    // always list with N26 after N8. Codes 999, 0x1 and 12 match nothing and look like no codes at
    // all.
    const Case cases[] = {
        {{}, {true, false, false, false, false, false, true}, always},
        {{"200"}, {true, false, true, false, false, false, true}, QStringList{"N8", "N26"} + always.mid(1)},
        {{"999", "0x1", "12"}, {true, false, false, false, false, false, true}, always},
    };
    for (const Case &c : cases) {
        MainFixture f;
        f.addUser("小李", c.codes);
        f.loginAs("小李", "711729");
        EXPECT_EQ(f.visibleMenus(), c.menus) << c.codes.join(',').toStdString();
        QStringList want = c.items;
        QStringList got = f.visibleItems();
        // Visible items come in catalogue order, so both lists are sorted before they are
        // compared.
        want.sort();
        got.sort();
        EXPECT_EQ(got, want) << c.codes.join(',').toStdString();
        // No user added by addUser ends up allowed to modify.
        EXPECT_FALSE(f.ctx.session.mayModify());
    }
    MainFixture all;
    all.loginAs("系统管理员", "");
    EXPECT_EQ(all.visibleMenus(), QList<bool>(7, true));
    EXPECT_EQ(all.visibleItems().size(), 78 + 5);
}

TEST(MainWindow, ToolButtonOfAnUngrantedItemDoesNothing)
{
    MainFixture f;
    f.addUser("小李", {"200"});
    f.loginAs("小李", "711729");
    // The catalogue is expected to hold 14 tool buttons.
    ASSERT_EQ(int(toolButtons().size()), 14);
    QToolButton *purchase = f.main->toolButton("采购入库");
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->size(), QSize(60, 60));
    // The purchase button's item is not among this user's grants, so no handler runs.
    QTest::mouseClick(purchase, Qt::LeftButton);
    EXPECT_TRUE(f.opened.isEmpty());
    // The sale button's item is N26, the one code 200 grants, so its handler runs once.
    QTest::mouseClick(f.main->toolButton("销售出库"), Qt::LeftButton);
    EXPECT_EQ(f.opened, QStringList({"N26"}));
    // The stock report button is gated too.
    QTest::mouseClick(f.main->toolButton("库存报表"), Qt::LeftButton);
    EXPECT_EQ(f.opened, QStringList({"N26"}));
    // The help button opens a link through the recorder, not a window.
    QTest::mouseClick(f.main->toolButton("帮助"), Qt::LeftButton);
    EXPECT_EQ(f.messages.urls.size(), 1);
}

TEST(MainWindow, OneListWindowAtATimeAndTheAlertWindowStays)
{
    MainFixture f;
    // theTX set to 1, a product whose minimum stock is 50000 with zero in 商品仓库, and StockAlertOn
    // together make the alert window open right after login.
    f.store.db->exec("UPDATE SDept SET theTX=1");
    f.store.db->exec("INSERT INTO SShop (theName, theDel, theKCMin, theKCMax) VALUES ('缺货', '否', 50000, 100000)");
    f.store.db->exec("INSERT INTO UKC (WName, SID, theCount) VALUES ('商品仓库', 1, 0)");
    f.ctx.session.options.StockAlertOn = true;
    f.loginAs("系统管理员", "");
    EXPECT_EQ(f.childNames(), QStringList({"alert"}));
    f.main->menuClick("N7");
    // The short wait lets queued events run before the children are listed.
    QTest::qWait(1);
    EXPECT_EQ(f.childNames(), QStringList({"alert", "N7"}));
    f.main->menuClick("M1");
    // A replaced list window is deleted later, so pending deferred deletes are flushed before the
    // children are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.childNames(), QStringList({"alert", "M1"}));
    f.main->menuClick("B2"); // a modal window closes the list window too
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.childNames(), QStringList({"alert"}));
    // Handlers ran once each in click order. The modal B2 is recorded too, even though it leaves
    // no child.
    EXPECT_EQ(f.opened, QStringList({"alert", "N7", "M1", "B2"}));
}

TEST(MainWindow, NoAlertWindowWhenTheAlertIsOff)
{
    MainFixture f;
    // The same shortage as the previous test, but neither switch that test turns on is set, so no
    // alert child appears.
    f.store.db->exec("INSERT INTO SShop (theName, theDel, theKCMin, theKCMax) VALUES ('缺货', '否', 50000, 100000)");
    f.store.db->exec("INSERT INTO UKC (WName, SID, theCount) VALUES ('商品仓库', 1, 0)");
    f.loginAs("系统管理员", "");
    EXPECT_TRUE(f.childNames().isEmpty());
}

TEST(MainWindow, ClosingAsksAndNoKeepsTheProgramOpen)
{
    MainFixture f;
    f.loginAs("系统管理员", "");
    // The recorder answers the next question with false, which means No.
    f.messages.answers = {false};
    f.main->menuClick("N8");
    EXPECT_TRUE(f.main->isVisible());
    EXPECT_EQ(f.messages.last(), "确认要退出 Qorvan进销存软件 吗？  ^_^  ");
    EXPECT_EQ(f.messages.shown.last().caption, "Qorvan进销存软件");
    EXPECT_EQ(f.messages.quits, 0);
    f.messages.answers = {true};
    // The 退出 tool button asks the same question; answered true, the program quits once.
    QTest::mouseClick(f.main->toolButton("退出"), Qt::LeftButton);
    EXPECT_EQ(f.messages.quits, 1);
}
