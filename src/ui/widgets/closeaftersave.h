#pragma once

#include "widgets/guarded.h"
#include "widgets/showrefusal.h"

#include <QDialog>
#include <functional>

namespace qv {

// "保存" of the small editing dialogs: runs the save; a refusal is shown and the dialog stays
// open; a save is announced with `message` (unless it is empty: the list behind shows the
// change), `saved` runs (the list behind reloads) and the dialog closes.
template <typename Save>
void closeAfterSave(QDialog *dialog, Save &&save, const QString &message, const std::function<void()> &saved)
{
    guarded(dialog, [&] {
        const auto result = save();
        if (!result) {
            showRefusal(dialog, result.refusal());
            return;
        }
        if (!message.isEmpty())
            inform(dialog, message);
        if (saved)
            saved();
        dialog->accept();
    });
}

} // namespace qv
