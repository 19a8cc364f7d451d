#include "widgets/typingdialog.h"

#include <QKeyEvent>

namespace qv {

void TypingDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Esc; an Esc no control inside wanted ends here instead.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace qv
