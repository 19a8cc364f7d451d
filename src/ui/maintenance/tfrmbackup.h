#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qv {

struct AppContext;

// "数据备份": a folder is chosen and the book is copied there as "{WorkDate}.edb".
class TfrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBackup(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QPushButton *Button1, *BitBtn1, *BitBtn2;

    // "选择路径", "备份"
    void Button1Click();
    void BitBtn1Click();

private:
    AppContext &ctx_;
};

// "数据恢复": a backup file is chosen and, after a question, put in place of the book.
class TfrmRecover : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRecover(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QPushButton *Button1, *BitBtn1, *BitBtn2;

    void Button1Click();
    void BitBtn1Click();
    // Whether a backup was put in place while the window was open (the windows over the old
    // book must close).
    bool restored() const { return restored_; }

private:
    AppContext &ctx_;
    bool restored_ = false;
};

} // namespace qv
