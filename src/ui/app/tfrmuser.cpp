/*
 * Manages users and their rights in three dialogs. TfrmUser lists users in the grid, saves a name
 * with a remark, and from its pop-up menu enables, disables or deletes the selected user or opens
 * TfrmLevel and TfrmXXSZ for that user; each change reloads the list with Ref. TfrmLevel shows the
 * menu catalogue as check items ticked from the user's grants, plus the modify, delete and export
 * rights, and saves the ticked three-character codes. TfrmCPass changes the logged-in user's
 * password and then quits the program.
 */
#include "app/tfrmuser.h"

#include "app/tfrmxxsz.h"
#include "app/users.h"
#include "widgets/appcontext.h"
#include "widgets/dialogbuttons.h"
#include "widgets/guarded.h"
#include "widgets/passwordstyle.h"
#include "widgets/rowsetview.h"
#include "widgets/showrefusal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmUser::TfrmUser(AppContext &context, QWidget *parent)
    : GridDialog(context, userListDef(), QStringLiteral("用户信息"), parent)
{
    // The tool tip points to the right-click menu, where most actions on users live.
    grid->setToolTip(QStringLiteral("亲，鼠标右键有惊喜哟！"));
    nameEdit = new QLineEdit(entryBlock);
    nameEdit->setObjectName(QStringLiteral("theName"));
    // Names up to 20 characters, remarks up to 50.
    nameEdit->setMaxLength(20);
    remarkEdit = new QLineEdit(entryBlock);
    remarkEdit->setObjectName(QStringLiteral("Remark"));
    remarkEdit->setMaxLength(50);
    auto *g = new QGridLayout(entryBlock);
    g->addWidget(new QLabel(QStringLiteral("用  户  名："), entryBlock), 0, 0);
    g->addWidget(nameEdit, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("新增的用户密码为 711729"), entryBlock), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("备        注："), entryBlock), 1, 0);
    g->addWidget(remarkEdit, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("保存后，请在用户列表处鼠标右键权限设置"), entryBlock), 1, 2);
    resize(780, 440);

    // Each caption becomes a pop-up menu entry; the letter after & is its keyboard accelerator.
    onMenuItem(QStringLiteral("启用 &Q"), [this] { setState(true); });
    onMenuItem(QStringLiteral("停用 &T"), [this] { setState(false); });
    onMenuItem(QStringLiteral("权限设置 &L"), [this] { openLevel(); });
    onMenuItem(QStringLiteral("默认选项设置 &M"), [this] { openDefaults(); });
    onMenuItem(QStringLiteral("删除 &D"), [this] { deleteUserRow(); });
    connect(newButton, &QPushButton::clicked, this, [this] { newEntry(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Ref fills the grid with the users; it is called again after every change.
    guarded(this, [this] { Ref(); });
    nameEdit->setFocus();
}

void TfrmUser::clearEntry()
{
    nameEdit->clear();
    remarkEdit->clear();
}

void TfrmUser::newEntry()
{
    clearEntry();
    nameEdit->setFocus();
}

void TfrmUser::BitBtn1Click()
{
    guarded(this, [this] {
        // The int of the result is not used here; Ref reloads the list instead.
        const Result<int> r = saveUser(*context().db, nameEdit->text(), remarkEdit->text());
        if (!r) {
            showRefusal(this, r.refusal());
            return;
        }
        inform(this, savedMessage(QStringLiteral("用户信息")));
        Ref();
    });
}

void TfrmUser::setState(bool enabled)
{
    guarded(this, [&] {
        // Acts on the user of the selected grid row, with the current session passed along.
        const Done r = setUserState(*context().db, context().session, currentId(), enabled);
        if (!r) {
            showRefusal(this, r.refusal());
            return;
        }
        Ref();
    });
}

void TfrmUser::deleteUserRow()
{
    guarded(this, [this] {
        AppContext &ctx = context();
        const int id = currentId();
        // The guard is checked before the confirmation, so a user who may not be deleted is never
        // asked about.
        if (const Done guard = deleteUserGuard(*ctx.db, ctx.session, id); !guard) {
            showRefusal(this, guard.refusal());
            return;
        }
        if (!confirmDelete())
            return;
        const Done r = deleteUser(*ctx.db, ctx.session, id);
        // Ref runs whether the delete went through or was refused, so the grid shows the database
        // either way.
        if (r.refused())
            showRefusal(this, r.refusal());
        Ref();
    });
}

void TfrmUser::openLevel()
{
    // The list is reloaded only when TfrmLevel is accepted, which happens only after its save
    // succeeds.
    TfrmLevel w(context(), currentId(), currentText(QStringLiteral("theName")), this);
    if (w.exec() == QDialog::Accepted)
        guarded(this, [this] { Ref(); });
}

void TfrmUser::openDefaults()
{
    // The result of exec is not checked: a successful save in TfrmXXSZ ends the program.
    TfrmXXSZ w(context(), currentId(), currentText(QStringLiteral("theName")) + QStringLiteral(" 的默认选项设置"), this);
    w.exec();
}

TfrmLevel::TfrmLevel(AppContext &context, int userId, const QString &userName, QWidget *parent)
    : QDialog(parent), ctx_(context), userId_(userId)
{
    setObjectName(QStringLiteral("TfrmLevel"));
    const QString caption = userName + QStringLiteral(" 的权限设置");
    setWindowTitle(caption);
    group = new QGroupBox(caption, this);
    auto *inner = new QVBoxLayout(group);
    inner->addWidget(new QLabel(QStringLiteral("勾选表示该用户拥有权限"), group));
    CheckListBox1 = new QListWidget(group);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // Five columns of items, filled down each column.
    CheckListBox1->setFlow(QListView::TopToBottom);
    CheckListBox1->setWrapping(true);
    CheckListBox1->setResizeMode(QListView::Adjust);
    // The minimum size leaves room for the wrapped columns of items.
    CheckListBox1->setMinimumSize(860, 420);
    inner->addWidget(CheckListBox1, 1);
    auto *boxes = new QHBoxLayout;
    allBox = new QCheckBox(QStringLiteral("全选"), group);
    modifyBox = new QCheckBox(QStringLiteral("修改"), group);
    deleteBox = new QCheckBox(QStringLiteral("删除"), group);
    exportBox = new QCheckBox(QStringLiteral("导出"), group);
    for (QCheckBox *b : {allBox, modifyBox, deleteBox, exportBox})
        boxes->addWidget(b);
    boxes->addStretch();
    inner->addLayout(boxes);
    const DialogButtons buttons = actionExitButtons(this, QStringLiteral("保存"), false);
    BitBtn1 = buttons.save;
    BitBtn2 = buttons.exit;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons.layout);

    // Each catalogue row becomes a check item, ticked when the user's grants hold its code.
    guarded(this, [this] {
        const UserGrants g = loadUserGrants(*ctx_.db, userId_);
        for (const MenuGrantRow &row : menuCatalogue(*ctx_.db)) {
            // The save below takes the code back as the first three characters of this text, so
            // the text must begin with the code.
            auto *item = new QListWidgetItem(row.text(), CheckListBox1);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(g.codes.contains(row.code) ? Qt::Checked : Qt::Unchecked);
        }
        modifyBox->setChecked(g.modify);
        deleteBox->setChecked(g.remove);
        exportBox->setChecked(g.exportRows);
    });
    // clicked fires only on the user's click; ticking checks every item and the three rights,
    // unticking clears them all.
    connect(allBox, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < CheckListBox1->count(); ++i)
            CheckListBox1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        for (QCheckBox *b : {modifyBox, deleteBox, exportBox})
            b->setChecked(on);
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TfrmLevel::BitBtn1Click()
{
    UserGrants g;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            g.codes << CheckListBox1->item(i)->text().left(3);
    g.modify = modifyBox->isChecked();
    g.remove = deleteBox->isChecked();
    g.exportRows = exportBox->isChecked();
    guarded(this, [&] {
        if (const Done r = saveUserGrants(*ctx_.db, userId_, g); !r) {
            showRefusal(this, r.refusal());
            return;
        }
        inform(this, group->title() + QStringLiteral(" 保存成功！"));
        // accept only follows a successful save, which is what makes TfrmUser reload.
        accept();
    });
}

TfrmCPass::TfrmCPass(AppContext &context, QWidget *parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("TfrmCPass"));
    setWindowTitle(QStringLiteral("修改密码"));
    auto *group = new QGroupBox(QStringLiteral("密码信息"), this);
    auto *form = new QFormLayout(group);
    // Builds each of the three password fields the same way, with the 12-character limit used at
    // login.
    const auto field = [group](const char *name) {
        auto *e = new QLineEdit(group);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(12);
        useAtSignForPassword(e);
        return e;
    };
    oldEdit = field("old");
    newEdit = field("new");
    confirmEdit = field("confirm");
    form->addRow(QStringLiteral("原  密  码："), oldEdit);
    form->addRow(QStringLiteral("新  密  码："), newEdit);
    form->addRow(QStringLiteral("确认密码："), confirmEdit);
    const DialogButtons buttons = actionExitButtons(this, QStringLiteral("确认"));
    BitBtn1 = buttons.save;
    BitBtn2 = buttons.exit;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.layout);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    oldEdit->setFocus();
}

void TfrmCPass::BitBtn1Click()
{
    guarded(this, [this] {
        // All three texts go to changePassword together with the session of the logged-in user.
        const Done r = changePassword(*ctx_.db, ctx_.session, oldEdit->text(), newEdit->text(), confirmEdit->text());
        if (!r) {
            showRefusal(this, r.refusal());
            return;
        }
        messages().inform(this, PasswordChanged, QStringLiteral("提示"));
        // The program ends after the change, so the new password is first used at the next login.
        messages().quitApplication();
    });
}

} // namespace qv
