/*
 * Tests the store settings window TfrmDept and the per-user default options window TfrmXXSZ
 * directly, without a login window. The fixture copies the test store's context and marks it
 * logged in, and a message recorder keeps messages and quit requests. Each test fills controls,
 * clicks save and reads the stored values back with loadStoreSettings or loadUserDefaults.
 */
#include "widgets/appcontext.h"
#include "app/store.h"
#include "app/login.h"
#include "app/tfrmdept.h"
#include "app/tfrmxxsz.h"
#include "messagerecorder.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;

namespace {

struct Fixture {
    test::TestStore store;
    test::MessageRecorder messages;
    AppContext ctx;
    Fixture()
    {
        ctx.db = store.db.get();
        ctx.app = store.app;
        // Unlike the main-window fixture, the whole session is copied, not just its options.
        ctx.session = store.session;
        ctx.loggedIn = true;
    }
};

} // namespace

TEST(StoreSettingsWindow, LimitsAreEditableOnlyWithTheAlertTicked)
{
    Fixture f;
    TfrmDept w(f.ctx);
    w.show();
    EXPECT_FALSE(w.alertBox->isChecked());
    EXPECT_FALSE(w.minEdit->isEnabled());
    EXPECT_FALSE(w.maxEdit->isEnabled());
    EXPECT_EQ(w.maxEdit->text(), "1000");
    // The click lands near the left edge at mid-height, where the tick box is drawn.
    QTest::mouseClick(w.alertBox, Qt::LeftButton, {}, QPoint(5, w.alertBox->height() / 2));
    EXPECT_TRUE(w.minEdit->isEnabled() && w.maxEdit->isEnabled());
    // Only digits and the point get in.
    w.minEdit->clear();
    // Typing "1a2.5-" leaves "12.5": the edit refuses the letter and the minus.
    QTest::keyClicks(w.minEdit, "1a2.5-");
    EXPECT_EQ(w.minEdit->text(), "12.5");
    QTest::mouseClick(w.alertBox, Qt::LeftButton, {}, QPoint(5, w.alertBox->height() / 2));
    EXPECT_FALSE(w.minEdit->isEnabled());
    // Greyed out, yet kept and saved.
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "恭喜！恭喜！ 本店信息 保存成功！");
    // A successful save is followed by one quit request, counted by the recorder.
    EXPECT_EQ(f.messages.quits, 1);
    EXPECT_EQ(loadStoreSettings(*f.ctx.db).theKCMin, "12.5");
    EXPECT_FALSE(loadStoreSettings(*f.ctx.db).theTX);
    // These two groups are hidden while the window shows.
    EXPECT_TRUE(w.topLeftGroup->isHidden() && w.noticeGroup->isHidden());
}

TEST(StoreSettingsWindow, SaveWritesEveryControlIncludingHiddenGroups)
{
    Fixture f;
    // theCB gets a word the window does not know; theT1 and theGS get old values, to check how
    // unknown and hidden fields load and save back.
    f.ctx.db->exec("UPDATE SDept SET theCB='不认识的词', theT1='旧一', theGS='旧提醒'");
    TfrmDept w(f.ctx);
    w.show();
    EXPECT_TRUE(w.costButtons.first()->isChecked()) << "an unknown cost word selects the weighted average";
    EXPECT_EQ(w.topLeftEdit[0]->text(), "旧一");
    EXPECT_EQ(w.nameEdit->maxLength(), 50);
    EXPECT_EQ(w.paramEdit[0]->maxLength(), 10);
    w.nameEdit->setText("王's 小店");
    w.lineEdit[4]->setText("第五行");
    w.noticeEdit->setText("新提醒");
    w.negativeBox->setChecked(true);
    // By the check below, the third cost button stores '后进先出'.
    w.costButtons[2]->setChecked(true);
    w.paramEdit[1]->setText("尺码");
    w.printParamsBox->setChecked(true);
    // An emptied maximum is saved as "0".
    w.maxEdit->clear();
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.quits, 1);
    const StoreSettings s = loadStoreSettings(*f.ctx.db);
    EXPECT_EQ(s.theName, "王's 小店");
    EXPECT_EQ(s.theSW, "第五行");
    EXPECT_EQ(s.theGS, "新提醒");
    // theT1 sits in a hidden group, is not edited, and keeps its loaded value through the save.
    EXPECT_EQ(s.theT1, "旧一");
    EXPECT_EQ(s.theCB, "后进先出");
    EXPECT_EQ(s.theCS2, "尺码");
    EXPECT_EQ(s.theKCMax, "0");
    EXPECT_TRUE(s.theFKC && s.theCS);
}

TEST(StoreSettingsWindow, RefusalFocusesTheFieldAndKeepsTheWindowOpen)
{
    Fixture f;
    TfrmDept w(f.ctx);
    w.show();
    // The window is made active so the focus checks after a refusal see its widgets.
    QApplication::setActiveWindow(&w);
    w.nameEdit->clear();
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "本店名称 不能为空！");
    EXPECT_EQ(QApplication::focusWidget(), w.nameEdit);
    w.nameEdit->setText("店");
    w.alertBox->setChecked(true);
    // setText puts "1.2.3" in directly, past typing, so the save's own number check refuses it.
    w.minEdit->setText("1.2.3");
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "最低库存 必须是数字，请重新录入！");
    EXPECT_EQ(QApplication::focusWidget(), w.minEdit);
    EXPECT_EQ(f.messages.quits, 0);
    // No refusal wrote anything: the name is still the store's original.
    EXPECT_EQ(loadStoreSettings(*f.ctx.db).theName, "Qorvan商贸");
}

TEST(DefaultOptionsWindow, ShowsTheStoredNamesAndSavesThem)
{
    Fixture f;
    // Of these two, only the enabled warehouse is offered, next to 商品仓库 already in the store.
    f.ctx.db->exec("INSERT INTO SWare (theName, Remark, theState) VALUES ('二号仓', '', '启用')");
    f.ctx.db->exec("INSERT INTO SWare (theName, Remark, theState) VALUES ('旧仓', '', '停用')");
    // 1 is the user ID whose defaults are loaded and saved. The text argument becomes both the
    // window title and the group title.
    TfrmXXSZ w(f.ctx, 1, "系统管理员 的默认选项设置");
    w.show();
    EXPECT_EQ(w.windowTitle(), "系统管理员 的默认选项设置");
    EXPECT_EQ(w.group->title(), "系统管理员 的默认选项设置");
    EXPECT_EQ(w.wareBox->count(), 2) << "disabled warehouses are not offered";
    EXPECT_EQ(w.wareBox->currentText(), "商品仓库");
    EXPECT_EQ(w.accountBox->currentText(), "现金");
    EXPECT_EQ(w.handlerBox->currentText(), "店小二");
    EXPECT_EQ(w.payeeBox->currentText(), "掌柜");
    w.wareBox->setCurrentText("二号仓");
    // With no payee chosen, the payee is stored as an empty string.
    w.payeeBox->setCurrentIndex(-1);
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "系统管理员 的默认选项设置 保存成功！请重新登录！");
    EXPECT_EQ(f.messages.quits, 1);
    const UserDefaults d = loadUserDefaults(*f.ctx.db, 1);
    EXPECT_EQ(d.warehouse, "二号仓");
    EXPECT_EQ(d.payee, "");
    EXPECT_EQ(d.handler, "店小二");
}
