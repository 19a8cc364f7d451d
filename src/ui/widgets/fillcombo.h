#pragma once

#include <QStringList>

class QComboBox;

namespace qv {

// Refills a drop-down with names, keeping the current one selected when it is still offered
// (nothing is selected otherwise).
void fillCombo(QComboBox *box, const QStringList &names);
// Selects the entry of exactly that name; nothing when the box is null or lacks it.
void selectName(QComboBox *box, const QString &name);

} // namespace qv
