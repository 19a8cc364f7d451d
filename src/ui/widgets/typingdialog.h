#pragma once

#include <QDialog>

namespace qv {

// A modal window things are typed into (documents, goods, partners, the short name lists).
// A stray Esc must not throw away what has been typed, so here it does nothing; "退出" and the
// title-bar close still close the window, and the pickers it opens still close with Esc.
class TypingDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace qv
