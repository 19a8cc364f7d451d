#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qv {

struct AppContext;

// "更换背景": replaces or removes the main window's background picture "bj.jpg".
class TfrmBImage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBImage(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QPushButton *Button1, *BitBtn1, *Button3, *BitBtn2;

    // "打开", "保存", "清除"
    void Button1Click();
    void BitBtn1Click();
    void Button3Click();

private:
    AppContext &ctx_;
};

} // namespace qv
