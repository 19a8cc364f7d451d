/*
 * Lets the user pick a .jpg and store it as the main window's background picture, or delete that
 * picture. Both actions go through the functions of backgroundfile, which leave the old picture in
 * place on failure. Either success closes the dialog with accept(). The message says the change
 * shows after the program is restarted.
 */
#include "maintenance/tfrmbimage.h"

#include "maintenance/backgroundfile.h"
#include "widgets/appcontext.h"
#include "widgets/filedialogs.h"
#include "widgets/messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmBImage::TfrmBImage(AppContext &context, QWidget *parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("TfrmBImage"));
    setWindowTitle(QStringLiteral("更换背景"));
    auto *group = new QGroupBox(QStringLiteral("选择背景"), this);
    auto *row = new QHBoxLayout(group);
    Edit1 = new QLineEdit(group);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(300);
    Button1 = new QPushButton(QStringLiteral("打开"), group);
    Button1->setObjectName(QStringLiteral("Button1"));
    row->addWidget(new QLabel(QStringLiteral("选择背景："), group));
    row->addWidget(Edit1, 1);
    row->addWidget(Button1);
    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Button3 = new QPushButton(QStringLiteral("清除"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    BitBtn2 = new QPushButton(QStringLiteral("退出"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(Button3);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // "退出" rejects, so the caller can tell an exit from a saved or cleared picture.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmBImage::Button1Click()
{
    // Only .jpg files are offered, though replaceBackground accepts any picture the program can
    // decode.
    Edit1->setText(fileDialogs().openFile(this, QStringLiteral("打开"), QStringLiteral("*.jpg (*.jpg)")));
}

void TfrmBImage::BitBtn1Click()
{
    // An empty path does nothing: no message, and the dialog stays open.
    if (Edit1->text().isEmpty())
        return;
    // A refusal keeps the dialog open with the path still in the box, so another file can be
    // tried.
    const Done done = replaceBackground(ctx_.app.AppPath, Edit1->text());
    if (!done) {
        messages().warn(this, done.refusal().message, AppTitle);
        return;
    }
    inform(this, QStringLiteral("背景图保存成功！请退出软件后重新登录！"));
    accept();
}

void TfrmBImage::Button3Click()
{
    // Nothing is deleted unless the user confirms; a missing picture still counts as cleared.
    if (!messages().ask(this, QStringLiteral("确认要清除背景图吗？该清除将不可恢复！"), QStringLiteral("清除"), true))
        return;
    const Done done = removeBackground(ctx_.app.AppPath);
    if (!done) {
        messages().warn(this, done.refusal().message, AppTitle);
        return;
    }
    inform(this, QStringLiteral("背景图清除成功！请退出软件后重新登录！"));
    accept();
}

} // namespace qv
