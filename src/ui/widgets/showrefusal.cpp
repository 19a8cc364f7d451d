/*
 * Shows a refusal's message, then focuses the control for its field: a listed pair first, else a
 * child with that object name. Hidden or disabled controls are left alone.
 */
#include "widgets/showrefusal.h"

#include "common/result.h"

#include <QWidget>

namespace qv {

void showRefusal(QWidget *window, const Refusal &refusal, RefusalFields fields, const QString &caption)
{
    if (refusal.silent)
        return;
    messages().inform(window, refusal.message, caption);
    QWidget *field = nullptr;
    // A later matching pair overrides an earlier one.
    for (const auto &[name, control] : fields)
        if (name == refusal.field)
            field = control;
    if (!field && !refusal.field.isEmpty())
        field = window->findChild<QWidget *>(refusal.field);
    if (field && field->isVisible() && field->isEnabled())
        field->setFocus();
}

} // namespace qv
