/*
 * Builds the button row at a dialog's foot: a stretch, then the action button BitBtn1 and "退出"
 * BitBtn2, which rejects the dialog. saveExitButtons names the action "保存" and can insert "新增"
 * before it.
 */
#include "widgets/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace qv {

DialogButtons actionExitButtons(QDialog *dialog, const QString &action, bool answersEnter)
{
    DialogButtons b;
    // The layout is created without a parent, so the caller must add it to its own layout.
    b.layout = new QHBoxLayout;
    b.layout->addStretch();
    b.save = new QPushButton(action, dialog);
    b.save->setObjectName(QStringLiteral("BitBtn1"));
    b.save->setDefault(answersEnter);
    b.exit = new QPushButton(QStringLiteral("退出"), dialog);
    b.exit->setObjectName(QStringLiteral("BitBtn2"));
    // With autoDefault off, "退出" never takes Enter from the action button.
    b.exit->setAutoDefault(false);
    b.layout->addWidget(b.save);
    b.layout->addWidget(b.exit);
    QObject::connect(b.exit, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

DialogButtons saveExitButtons(QDialog *dialog, bool withNew)
{
    DialogButtons b = actionExitButtons(dialog, QStringLiteral("保存"));
    if (withNew) {
        b.newButton = new QPushButton(QStringLiteral("新增"), dialog);
        b.newButton->setAutoDefault(false);
        b.layout->insertWidget(1, b.newButton); // after the stretch, before "保存"
    }
    return b;
}

} // namespace qv
