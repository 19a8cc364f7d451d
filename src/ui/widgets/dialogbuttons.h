#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace qv {

// The button row at the foot of the modal windows: "保存" (or the window's own action: "确认",
// "清空") and "退出" at the right, the action answering Enter unless the window says otherwise,
// "退出" closing the window without saving. Windows that start a fresh entry in place also get
// "新增" before them. The buttons are named BitBtn1 and BitBtn2, as the windows have always
// named them.
struct DialogButtons {
    QHBoxLayout *layout = nullptr;
    QPushButton *newButton = nullptr; // only when asked for
    QPushButton *save = nullptr;
    QPushButton *exit = nullptr;
};

DialogButtons saveExitButtons(QDialog *dialog, bool withNew = false);
DialogButtons actionExitButtons(QDialog *dialog, const QString &action, bool answersEnter = true);

} // namespace qv
