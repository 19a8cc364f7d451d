/*
 * Exercises the partner windows against a fresh database. These are the entry window for new and
 * edited partners, the list window with its filters, context menu and rights checks, the read-only
 * view, and the quick-add window an entry window opens when its partner search finds nothing.
 * Tests click and type through QTest and catch modal windows with onModal or modalsOpenedBy. They
 * then compare the recorded messages, the focused widget's object name and the rows in SUnits.
 * Amounts are stored scaled by 10000, so a theYS of 1250000 shows as 125.
 */
#include "masterdata/partnerform.h"
#include "masterdata/partners.h"
#include "masterdata/tfrmnewunits.h"
#include "masterdata/tfrmunits_in.h"
#include "masterdata/tfrmunits_m.h"
#include "masterdata/tfrmunits_v.h"
#include "masterdatafixture.h"
#include "text/texttopy.h"
#include "trade/entrywindow.h"
#include "widgets/rowsetview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qv;
using test::gridColumn;
using test::MasterFixture;
using test::menuItem;
using test::modalsOpenedBy;
using test::onModal;

namespace {

// Empty when nothing has focus, so lost focus fails the comparison instead of dereferencing null.
QString focusedName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The grid column titled 单位名称, second in the list window's column order.
constexpr int NameColumn = 1;

} // namespace

TEST(PartnerEntry, RefusalsShowTheirMessageFocusTheFieldAndWriteNothing)
{
    struct Case {
        const char *name, *contact, *receivable, *message, *focus;
    };
    // Each case gets a fresh fixture holding 甲商行 with contact 张三. The second case repeats that
    // name and contact, and the third types an amount with two points.
    const Case cases[] = {
        {"", "", "", "单位名称 不能为空，请重新录入！", "theName"},
        {"甲商行", "张三", "", "单位名称及联系人 已存在，请重新录入！", "theName"},
        {"乙商行", "", "1.2.3", "应收金额 必须是数字，请重新录入！", "theYS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        MasterFixture f;
        f.addPartner("甲商行", "JSH", "张三", "客户");
        TfrmUnits_In w(f.ctx);
        w.show();
        QApplication::setActiveWindow(&w);
        w.form->nameEdit->setText(QString::fromUtf8(c.name));
        w.form->contactEdit->setText(QString::fromUtf8(c.contact));
        w.form->receivableEdit->setText(QString::fromUtf8(c.receivable));
        // Focus starts elsewhere, so the check below shows that a refusal moves focus to the field
        // at fault.
        w.form->remarkEdit->setFocus();
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        EXPECT_EQ(f.messages.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(focusedName(), c.focus);
        // Only the fixture's own partner remains, so a refused save wrote nothing.
        EXPECT_EQ(f.count("SELECT count(*) FROM SUnits"), 1);
    }
}

// The next partner is likely of the same type, so the type stays; an opening amount belongs to
// the partner it was typed for and never carries over to the next one.
TEST(PartnerEntry, ContinuousEntryKeepsTheTypeClearsTheOpeningAmountsAndAcceptsTheSameNameWithAnotherContact)
{
    MasterFixture f;
    TfrmUnits_In w(f.ctx);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.windowTitle(), "往来单位录入");
    EXPECT_EQ(w.Lab_ID->text(), "0");
    EXPECT_TRUE(w.continuousBox->isChecked());
    EXPECT_EQ(w.form->typeBox->currentText(), "两者皆是");
    EXPECT_EQ(w.form->typeBox->count(), 3);
    w.form->receivableEdit->clear();
    // The letter is dropped as it is typed, so 1x2.5 arrives as 12.5.
    QTest::keyClicks(w.form->receivableEdit, "1x2.5");
    EXPECT_EQ(w.form->receivableEdit->text(), "12.5");
    EXPECT_EQ(w.form->receivableEdit->maxLength(), 10);
    w.form->typeBox->setCurrentIndex(w.form->typeBox->findText("客户"));
    w.form->payableEdit->setText("3");
    // The same name twice with different contacts. The duplicate check is on name and contact
    // together, so both saves go through.
    for (const char *contact : {"张三", "李四"}) {
        w.form->nameEdit->setText("同名商行");
        w.form->contactEdit->setText(QString::fromUtf8(contact));
        w.form->phoneEdit->setText("123");
        w.form->addressEdit->setText("东街");
        w.form->remarkEdit->setText("备");
        QTest::mouseClick(w.saveButton, Qt::LeftButton);
        // After each continuous save every text field is empty, the opening amounts included. Only
        // the type box keeps 客户, and focus returns to the name.
        for (QLineEdit *e : {w.form->nameEdit, w.form->contactEdit, w.form->phoneEdit, w.form->addressEdit,
                             w.form->remarkEdit, w.form->receivableEdit, w.form->payableEdit})
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        EXPECT_EQ(w.form->typeBox->currentText(), "客户");
        EXPECT_EQ(focusedName(), "theName");
    }
    EXPECT_TRUE(f.messages.shown.isEmpty());
    QSqlQuery q = f.db().exec("SELECT theType, theYS, theYF, thePro, theState, theDel, thePY FROM SUnits ORDER BY ID");
    // Only the first partner carries the typed amounts, 12.5 receivable and 3 payable; the second
    // gets zero for both.
    const Money receivable[] = {*Money::parse("12.5"), Money()};
    const Money payable[] = {Money::units(3), Money()};
    int rows = 0;
    while (q.next()) {
        EXPECT_EQ(q.value(0).toString(), "客户");
        EXPECT_EQ(Money::fromDb(q.value(1)), receivable[rows]);
        EXPECT_EQ(Money::fromDb(q.value(2)), payable[rows]) << "the second partner got the first one's payable";
        EXPECT_EQ(q.value(4).toString(), "启用");
        EXPECT_EQ(q.value(5).toString(), "否");
        // The pinyin code is derived from the name with TextToPY, not typed in.
        EXPECT_EQ(q.value(6).toString(), TextToPY("同名商行"));
        ++rows;
    }
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(f.count("SELECT count(*) FROM UList"), 0) << "opening balances write no ledger row";
}

TEST(PartnerEntry, TabGoesThroughTheFieldsTopToBottom)
{
    MasterFixture f;
    TfrmUnits_In w(f.ctx);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.form->nameEdit->setFocus();
    QStringList order{focusedName()};
    // Seven tabs from the name field give eight names, one per field, with the type box second.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focusedName();
    }
    EXPECT_EQ(order, QStringList({"theName", "theType", "thePro", "thePho", "theAdd", "Remark", "theYS", "theYF"}));
}

TEST(PartnerEntry, OneSaveWithoutContinuousEntryIsAnnouncedAndCloses)
{
    MasterFixture f;
    TfrmUnits_In w(f.ctx);
    w.show();
    w.continuousBox->setChecked(false);
    w.form->nameEdit->setText("丙店");
    QTest::mouseClick(w.saveButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.texts(), QStringList({"恭喜！恭喜！ 往来单位信息 保存成功！"}));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // With nothing chosen or typed, the defaults hold: type 两者皆是 and a zero receivable.
    EXPECT_EQ(f.db().scalar("SELECT theType FROM SUnits").toString(), "两者皆是");
    EXPECT_EQ(Money::fromDb(f.db().scalar("SELECT theYS FROM SUnits")), Money());
}

namespace {

struct PartnerListFixture : MasterFixture {
    int jia, yi;
    PartnerListFixture()
    {
        jia = addPartner("甲商行", "JSH", "张三", "供应商");
        yi = addPartner("乙公司", "YGS", "李四", "客户");
        // The balances are written scaled, so 1250000 and 30000 show in the forms as 125 and 3.
        db().exec("UPDATE SUnits SET theYS=1250000, theYF=30000, thePho='555', theAdd='东街', Remark='老客' WHERE ID=?",
                  {yi});
    }
};

} // namespace

TEST(PartnerList, InertUntilQueriedThenShowsTheColumnsAndFindsByPinyin)
{
    PartnerListFixture f;
    TfrmUnits_M w(f.ctx);
    w.show();
    EXPECT_EQ(w.windowTitle(), "往来单位管理");
    EXPECT_EQ(w.grid->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(test::menuCaptions(w.menu), QStringList({"启用 &Q", "停用 &T", "修改 &M", "删除 &D"}));
    // Typing into a filter edit ticks its filter box, and the loop below checks all six boxes.
    QTest::keyClicks(w.remarkFilter, "r");
    QTest::keyClicks(w.addressFilter, "a");
    QTest::keyClicks(w.phoneFilter, "p");
    QTest::keyClicks(w.contactFilter, "c");
    QTest::keyClicks(w.nameFilter, "n");
    w.typeFilter->setCurrentIndex(w.typeFilter->findText("客户"));
    // In Qt, setCurrentIndex alone does not emit activated, so the signal is raised by hand as a
    // person's choice would raise it.
    emit w.typeFilter->activated(w.typeFilter->currentIndex());
    for (const char *caption : {"单位名称", "联  系  人", "联系电话", "地        址", "备        注", "单位类型"})
        EXPECT_TRUE(w.filterBox(QString::fromUtf8(caption))->isChecked()) << caption;
    w.query();
    // The where clause the query built must equal one built directly from the same six field-value
    // pairs.
    const Condition all = listCondition(partnerListDef(), {{"theName", "n"}, {"thePro", "c"}, {"thePho", "p"},
                                                            {"theAdd", "a"}, {"Remark", "r"}, {"theType", "客户"}});
    EXPECT_EQ(w.Lab_where.sql, all.sql);
    EXPECT_EQ(w.Lab_where.values, all.values);

    for (const char *caption : {"联  系  人", "联系电话", "地        址", "备        注", "单位类型"})
        w.filterBox(QString::fromUtf8(caption))->setChecked(false);
    w.nameFilter->clear();
    // With only the name filter ticked and its text empty, the query returns both partners.
    w.query();
    EXPECT_EQ(w.statusLine->text(), "往来单位数量：2");
    EXPECT_EQ(test::gridTitles(w.grid), QStringList({"单位类型", "单位名称", "联系人", "联系电话", "地址", "备注", "状态",
                                                     "thePY", "ID", "theYS", "theYF"}));
    // widths[0] is a placeholder, because the loop checks columns 1 to 5 only.
    const int widths[] = {-1, 200, 120, 160, 200, 180};
    for (int c = 1; c < 6; ++c)
        EXPECT_EQ(w.grid->columnWidth(c), widths[c]);
    // Columns 7 to 10 are thePY, ID, theYS and theYF.
    for (int c = 7; c < 11; ++c)
        EXPECT_TRUE(w.grid->isColumnHidden(c)) << "balances and keys are not shown";
    EXPECT_EQ(gridColumn(w.grid, NameColumn), QStringList({"甲商行", "乙公司"}));
    // Lower-case ygs finds the partner whose thePY is YGS, so the name filter matches the pinyin
    // code regardless of case.
    w.nameFilter->setText("ygs");
    w.query();
    EXPECT_EQ(gridColumn(w.grid, NameColumn), QStringList({"乙公司"}));
}

TEST(PartnerList, ModifyShowsTheBalancesDisabledAndNeverChangesThem)
{
    PartnerListFixture f;
    TfrmUnits_M w(f.ctx);
    w.show();
    w.query();
    test::selectRow(w.grid, NameColumn, "乙公司");
    // Armed before the trigger because the edit window runs modally and blocks the trigger call.
    onModal([&](QDialog *d) {
        auto *e = qobject_cast<TfrmUnits_In *>(d);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), "往来单位修改");
        EXPECT_EQ(e->Lab_ID->text(), QString::number(f.yi));
        EXPECT_FALSE(e->continuousBox->isChecked() || e->continuousBox->isVisible());
        EXPECT_EQ(e->form->typeBox->currentText(), "客户");
        EXPECT_EQ(e->form->contactEdit->text(), "李四");
        EXPECT_EQ(e->form->phoneEdit->text(), "555");
        EXPECT_EQ(e->form->addressEdit->text(), "东街");
        EXPECT_EQ(e->form->remarkEdit->text(), "老客");
        EXPECT_EQ(e->form->receivableEdit->text(), "125");
        EXPECT_EQ(e->form->payableEdit->text(), "3");
        EXPECT_FALSE(e->form->receivableEdit->isEnabled() || e->form->payableEdit->isEnabled());
        // The disabled receivable edit still accepts setText, yet the save keeps 125, so modifying
        // a partner does not write balances.
        e->form->receivableEdit->setText("0");
        e->form->nameEdit->setText("乙公司二部");
        e->form->typeBox->setCurrentIndex(e->form->typeBox->findText("两者皆是"));
        QTest::mouseClick(e->saveButton, Qt::LeftButton);
    });
    menuItem(w.menu, "修改 &M")->trigger();
    EXPECT_EQ(f.messages.texts(), QStringList({"恭喜！恭喜！ 往来单位信息 保存成功！"}));
    EXPECT_TRUE(gridColumn(w.grid, NameColumn).contains("乙公司二部")) << "the list reloaded";
    EXPECT_EQ(Money::fromDb(f.db().scalar("SELECT theYS FROM SUnits WHERE ID=?", {f.yi})), Money::units(125));
    EXPECT_EQ(f.db().scalar("SELECT theType FROM SUnits WHERE ID=?", {f.yi}).toString(), "两者皆是");
    // The pinyin code is recomputed from the new name.
    EXPECT_EQ(f.db().scalar("SELECT thePY FROM SUnits WHERE ID=?", {f.yi}).toString(), "YGSEB");
}

TEST(PartnerList, ModifyAndDeleteDoNothingWithoutTheirRightAndDeleteAsksFirst)
{
    struct Case {
        const char *action;
        const char *right; // the word held for the right the action needs
        bool answer;
        QStringList opened;
        QStringList shown;
        bool deleted;
    };
    const QString question = "确认要删除吗？该删除将不可恢复！";
    // Each right is the word 是 or 否, and answer is the reply the recorder gives to the delete
    // question.
    const Case cases[] = {
        {"修改 &M", "否", true, {}, {}, false},
        {"double click", "否", true, {}, {}, false},
        {"修改 &M", "是", true, {"TfrmUnits_In"}, {}, false},
        {"double click", "是", true, {"TfrmUnits_In"}, {}, false},
        {"删除 &D", "否", true, {}, {}, false},
        {"删除 &D", "是", false, {}, {question}, false},
        {"删除 &D", "是", true, {}, {question}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.right + (c.answer ? " yes" : " no"));
        PartnerListFixture f;
        // Only the right the action needs is set; the other right keeps the administrator's value.
        const bool deleting = QString::fromUtf8(c.action) == "删除 &D";
        (deleting ? f.ctx.session.CanDelete : f.ctx.session.CanModify) = QString::fromUtf8(c.right);
        f.messages.answer = c.answer;
        TfrmUnits_M w(f.ctx);
        w.show();
        w.query();
        test::selectRow(w.grid, NameColumn, "甲商行");
        // Any window that opens is rejected at once, so a permitted modify saves nothing and only
        // its object name is recorded.
        const QStringList opened = modalsOpenedBy([&] {
            if (QString::fromUtf8(c.action) == "double click")
                test::doubleClickCurrentRow(w.grid);
            else
                menuItem(w.menu, QString::fromUtf8(c.action))->trigger();
        });
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(f.messages.texts(), c.shown);
        // The question carries the caption 删除 and defaults to no.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(f.messages.shown.last().caption, "删除");
            EXPECT_TRUE(f.messages.askedDefaultNo.last());
        }
        // Deletion sets theDel to 是 rather than removing the row, and the reloaded list no longer
        // shows the partner.
        EXPECT_EQ(f.db().scalar("SELECT theDel FROM SUnits WHERE ID=?", {f.jia}).toString(), c.deleted ? "是" : "否");
        EXPECT_EQ(gridColumn(w.grid, NameColumn).contains("甲商行"), !c.deleted);
    }
}

TEST(PartnerView, ShowsAPartnerByIdDeletedOrNotAndNothingForAnUnknownId)
{
    PartnerListFixture f;
    // The viewed partner is marked deleted, yet the view still loads it.
    f.db().exec("UPDATE SUnits SET theDel='是' WHERE ID=?", {f.yi});
    Tfrmunits_v w(f.ctx, f.yi);
    w.show();
    EXPECT_EQ(w.windowTitle(), "往来单位查看");
    const PartnerFields shown = w.form->fields();
    EXPECT_EQ(shown.name, "乙公司");
    EXPECT_EQ(shown.contact, "李四");
    EXPECT_EQ(shown.phone, "555");
    EXPECT_EQ(shown.address, "东街");
    EXPECT_EQ(shown.remark, "老客");
    EXPECT_EQ(shown.receivable, "125");
    EXPECT_EQ(shown.payable, "3");
    for (QLineEdit *e : w.form->findChildren<QLineEdit *>())
        EXPECT_TRUE(e->isReadOnly());
    EXPECT_EQ(w.form->typeBox, nullptr);
    QTest::mouseClick(w.exitButton, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());

    // An unknown id leaves every field empty; this window is never shown.
    Tfrmunits_v none(f.ctx, 9999);
    for (QLineEdit *e : none.form->findChildren<QLineEdit *>())
        EXPECT_TRUE(e->text().isEmpty());
}

TEST(PartnerQuickAdd, ASearchThatFindsNothingAddsThePartnerOfTheCallersKindIntoTheHeader)
{
    struct Case {
        // Names the document kind the entry window is built for, and that kind decides the new
        // partner's type.
        const DocKindDef &(*descriptor)();
        const char *type;
    };
    for (const Case &c : {Case{&TfrmXS_In, "客户"}, Case{&TfrmJH_In, "供应商"}}) {
        SCOPED_TRACE(c.type);
        MasterFixture f;
        // A disabled partner is not offered by the search, yet its name is taken.
        f.addPartner("老店", "LD", "赵六", "两者皆是", "停用");
        EntryWindow w(f.ctx, c.descriptor());
        w.show();
        QApplication::setActiveWindow(&w);
        // Header fields typed in the entry window arrive already filled in the quick-add form.
        w.Edit1->setText("老店");
        w.Edit7->setText("王五");
        w.Edit8->setText("777");
        w.Edit9->setText("西街");
        onModal([&](QDialog *d) {
            auto *n = qobject_cast<TfrmNewUnits *>(d);
            ASSERT_NE(n, nullptr);
            QApplication::setActiveWindow(n);
            EXPECT_EQ(n->windowTitle(), "往来单位录入");
            const PartnerFields typed = n->form->fields();
            EXPECT_EQ(typed.name, "老店");
            EXPECT_EQ(typed.contact, "王五");
            EXPECT_EQ(typed.phone, "777");
            EXPECT_EQ(typed.address, "西街");
            EXPECT_EQ(n->form->typeBox, nullptr);
            n->form->remarkEdit->setFocus();
            QTest::mouseClick(n->saveButton, Qt::LeftButton);
            // Here the name alone is refused, even though the contact differs, unlike the entry
            // window's check on name and contact together.
            EXPECT_EQ(f.messages.last(), "单位名称 已存在，请重新录入！");
            EXPECT_EQ(focusedName(), "theName");
            EXPECT_TRUE(n->isVisible());
            n->form->nameEdit->setText("新店");
            QTest::mouseClick(n->saveButton, Qt::LeftButton);
        });
        w.Edit1->setFocus();
        // Return in the partner field runs the search. Finding nothing, it opens the quick-add
        // window caught above.
        QTest::keyClick(w.Edit1, Qt::Key_Return);
        const int id = f.db().scalar("SELECT ID FROM SUnits WHERE theName='新店'").toInt();
        ASSERT_NE(id, 0);
        EXPECT_EQ(w.Edit1->text(), "新店");
        // After saving, the header shows the new name and holds its ID in both Lab_Units and
        // partnerId().
        EXPECT_EQ(w.Lab_Units->text(), QString::number(id));
        EXPECT_EQ(w.partnerId(), id);
        EXPECT_EQ(f.db().scalar("SELECT theType FROM SUnits WHERE ID=?", {id}).toString(), c.type);
        EXPECT_EQ(f.db().scalar("SELECT thePro FROM SUnits WHERE ID=?", {id}).toString(), "王五");
        EXPECT_EQ(f.messages.texts(), QStringList({"单位名称 已存在，请重新录入！"})) << "no message on success";
    }
}
