/*
 * Two dialogs for copying the book out and putting a copy back, sharing one layout helper. The
 * backup window turns a chosen folder into a file path named by the session's work date and copies
 * the book there. The recover window takes a chosen .edb file and asks first. It restores the
 * book, then reloads the store options and records the success in restored_. The caller reads
 * restored_ after exec() to close windows over the old book.
 */
#include "maintenance/tfrmbackup.h"

#include "app/store.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "widgets/appcontext.h"
#include "widgets/filedialogs.h"
#include "widgets/guarded.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The shared shape of the two windows: notes, a group with the path box and "选择路径", and
// the action and "退出" buttons.
void layOut(QDialog *w, const QStringList &notes, const QString &group, const QString &action, QLineEdit *&edit,
            QPushButton *&choose, QPushButton *&act, QPushButton *&exit)
{
    // Creates the widgets and hands them back through the reference parameters, so each dialog
    // keeps them in its own public members. The object names match those member names. Only "退出"
    // is wired here; the action button is connected by each dialog.
    auto *layout = new QVBoxLayout(w);
    for (const QString &n : notes)
        layout->addWidget(new QLabel(n, w));
    auto *box = new QGroupBox(group, w);
    auto *row = new QHBoxLayout(box);
    edit = new QLineEdit(box);
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->setMinimumWidth(320);
    choose = new QPushButton(QStringLiteral("选择路径"), box);
    choose->setObjectName(QStringLiteral("Button1"));
    row->addWidget(edit, 1);
    row->addWidget(choose);
    layout->addWidget(box);
    act = new QPushButton(action, w);
    act->setObjectName(QStringLiteral("BitBtn1"));
    exit = new QPushButton(QStringLiteral("退出"), w);
    exit->setObjectName(QStringLiteral("BitBtn2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(act);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    QObject::connect(exit, &QPushButton::clicked, w, &QDialog::reject);
}

} // namespace

TfrmBackup::TfrmBackup(AppContext &context, QWidget *parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("TfrmBackup"));
    setWindowTitle(QStringLiteral("数据备份"));
    layOut(this, {QStringLiteral("单击[选择路径]按钮选择正确备份路径，再单击[备份]按钮即可。")},
           QStringLiteral("选择备份路径："), QStringLiteral("备份"), Edit1, Button1, BitBtn1, BitBtn2);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TfrmBackup::Button1Click()
{
    const QString folder = fileDialogs().chooseFolder(this, QStringLiteral("选择备份路径："));
    // Cancelling the folder choice empties the box. "备份" then stops at "路径不能为空" instead of using
    // an earlier path.
    Edit1->setText(folder.isEmpty() ? QString() : backupPathFor(folder, ctx_.session.WorkDate));
}

void TfrmBackup::BitBtn1Click()
{
    if (Edit1->text().isEmpty()) {
        inform(this, QStringLiteral("路径不能为空！"));
        return;
    }
    // accept() follows the guarded call whatever its outcome, so the window closes after any
    // attempt: success, refusal or an error shown by guarded.
    guarded(this, [this] {
        const Done done = backupBook(*ctx_.db, Edit1->text());
        if (done)
            inform(this, QStringLiteral("数据备份成功！\n备份文件：%1").arg(QDir::toNativeSeparators(Edit1->text())));
        else
            messages().warn(this, QStringLiteral("数据备份失败！\n") + done.refusal().message, AppTitle);
    });
    accept();
}

TfrmRecover::TfrmRecover(AppContext &context, QWidget *parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("TfrmRecover"));
    setWindowTitle(QStringLiteral("数据恢复"));
    layOut(this,
           {QStringLiteral("注意：数据恢复容易造成数据丢失。"),
            QStringLiteral("选择备份文件，单价 恢复 按钮，即可完成数据恢复操作。")},
           QStringLiteral("选择备份文件："), QStringLiteral("恢复"), Edit1, Button1, BitBtn1, BitBtn2);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TfrmRecover::Button1Click()
{
    // Whatever the file dialog returns is taken as is; an empty result leads to "请选择备份文件" on the
    // next click.
    Edit1->setText(fileDialogs().openFile(this, QStringLiteral("打开数据备份文件"), QStringLiteral("EDB文件 (*.edb)")));
}

void TfrmRecover::BitBtn1Click()
{
    if (Edit1->text().isEmpty()) {
        inform(this, QStringLiteral("请选择备份文件"));
        return;
    }
    if (!messages().ask(this, QStringLiteral("确认要恢复数据吗?"), QStringLiteral("恢复数据"), true))
        return;
    guarded(this, [this] {
        const Done done = restoreBook(*ctx_.db, Edit1->text(), serverBookBeforeRestore(ctx_.app.AppPath));
        if (!done) {
            messages().warn(this, QStringLiteral("数据恢复失败！\n") + done.refusal().message, AppTitle);
            return;
        }
        // Set only after a successful restore. The dialog stays open, and the caller checks this
        // flag once the user leaves it.
        restored_ = true;
        // The program now works on the restored book: its store options too.
        ctx_.session.options = FindDept(*ctx_.db);
        inform(this, QStringLiteral("数据恢复成功！"));
    });
}

} // namespace qv
