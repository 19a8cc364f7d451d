#include "maintenance/tfrmclean.h"

#include "maintenance/clearing.h"
#include "widgets/appcontext.h"
#include "widgets/dialogbuttons.h"
#include "widgets/guarded.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmClean::TfrmClean(AppContext &context, QWidget *parent) : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("TfrmClean"));
    setWindowTitle(QStringLiteral("数据清空"));
    auto *layout = new QVBoxLayout(this);
    QGroupBox *group = nullptr;
    QGridLayout *grid = nullptr;
    int n = 0;
    for (const ClearingBox &b : clearingBoxes()) {
        if (!group || group->title() != b.group) {
            group = new QGroupBox(b.group, this);
            grid = new QGridLayout(group);
            layout->addWidget(group);
            n = 0;
        }
        auto *box = new QCheckBox(b.caption, group);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(boxes.size() + 1));
        grid->addWidget(box, n / 5, n % 5);
        ++n;
        boxes << box;
    }
    // Enter never empties tables: "清空" is pressed on purpose.
    const DialogButtons buttons = actionExitButtons(this, QStringLiteral("清空"), false);
    BitBtn1 = buttons.save;
    BitBtn2 = buttons.exit;
    layout->addLayout(buttons.layout);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TfrmClean::BitBtn1Click()
{
    // Every ticked box is warned about and asked first; then all confirmed ones are emptied
    // together, or none of them.
    std::vector<int> confirmed;
    const auto &all = clearingBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        if (!boxes[i]->isChecked())
            continue;
        messages().warn(this, clearingWarning(all[size_t(i)]), AppTitle);
        if (messages().ask(this, ClearingQuestion, ClearingQuestionCaption, true))
            confirmed.push_back(i);
    }
    const bool cleared = guarded(this, [&] {
        if (!confirmed.empty())
            clearData(*ctx_.db, confirmed);
    });
    if (!cleared)
        return; // the error is shown; nothing was emptied and the program goes on
    inform(this, ClearingDone);
    messages().quitApplication();
}

} // namespace qv
