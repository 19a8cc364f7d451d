/*
 * Refills a combo box or selects one of its entries, always matching names by exact text.
 */
#include "widgets/fillcombo.h"

#include <QComboBox>

namespace qv {

void fillCombo(QComboBox *box, const QStringList &names)
{
    const QString current = box->currentText();
    box->clear();
    box->addItems(names);
    // findText gives -1 when the old name is no longer offered, and index -1 leaves nothing
    // selected.
    box->setCurrentIndex(box->findText(current, Qt::MatchExactly));
}

void selectName(QComboBox *box, const QString &name)
{
    if (box)
        box->setCurrentIndex(box->findText(name, Qt::MatchExactly));
}

} // namespace qv
