/*
 * Logs in through the login window, then clicks stock items of the main menu by their item names
 * and checks what each opens. For the modal entries a hook records the dialog's object name and
 * rejects it; for the others, the title of the single open child window is compared.
 */
#include "../masterdata/masterdatafixture.h"
#include "app/tfrmlogin.h"
#include "app/tfrmmain.h"

#include <QComboBox>
#include <QPushButton>

using namespace qv;

// The stock items of the main menu open their windows: the entry windows modally, the
// management lists, detail queries and the stock query inside the main window.
TEST(StockMenu, ItemsOpenTheirWindows)
{
    test::MasterFixture f;
    f.ctx.loggedIn = false;
    TfrmMain main(f.ctx);
    TfrmLogin login(f.ctx, main);
    login.show();
    login.userBox()->setCurrentText("系统管理员");
    QTest::mouseClick(login.loginButton(), Qt::LeftButton);
    ASSERT_TRUE(f.ctx.loggedIn);

    const std::pair<const char *, const char *> modal[] = {
        {"N25", "TfrmDB_In"}, {"N45", "TfrmBS_In"}, {"N62", "TfrmBY_In"}, {"N59", "TfrmCZ_In"}};
    for (const auto &[item, window] : modal) {
        SCOPED_TRACE(item);
        QString opened;
        test::onModal([&](QDialog *d) {
            opened = d->objectName();
            // Rejecting ends the modal loop, so menuClick returns and the next item can run.
            d->reject();
        });
        main.menuClick(QString::fromLatin1(item));
        EXPECT_EQ(opened, window);
    }
    const std::pair<const char *, const char *> children[] = {
        {"N33", "商品调拨管理"}, {"N50", "商品调拨明细"}, {"N47", "商品报损管理"}, {"N49", "商品报损明细"},
        {"N63", "商品报溢管理"}, {"N64", "商品报溢明细"}, {"N60", "商品拆装管理"}, {"Q1", "商品库存查询"}};
    for (const auto &[item, caption] : children) {
        SCOPED_TRACE(item);
        main.menuClick(QString::fromLatin1(item));
        // Runs pending deferred deletions first, so a window already scheduled for deletion is not
        // counted among the open children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QWidget *> open = main.openChildren();
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(open.first()->windowTitle(), caption);
    }
    // Neither the login nor any item showed a message.
    EXPECT_TRUE(f.messages.shown.isEmpty());
}
