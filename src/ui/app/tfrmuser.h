#pragma once

#include "masterdata/griddialog.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

// "用户管理": the users, added here with the password "711729"; their menu items and rights
// (TfrmLevel) and default options (TfrmXXSZ) from the pop-up menu.
class TfrmUser : public GridDialog {
    Q_OBJECT
public:
    explicit TfrmUser(AppContext &context, QWidget *parent = nullptr);

    // "新增", "保存"
    void newEntry();
    void BitBtn1Click();

    QLineEdit *nameEdit, *remarkEdit;

protected:
    void clearEntry() override;

private:
    void setState(bool enabled);
    void deleteUserRow();
    void openLevel();
    void openDefaults();
};

// "{userName} 的权限设置": the menu items and the three rights of one user.
class TfrmLevel : public QDialog {
    Q_OBJECT
public:
    TfrmLevel(AppContext &context, int userId, const QString &userName, QWidget *parent = nullptr);

    QGroupBox *group;
    QListWidget *CheckListBox1;
    QCheckBox *allBox, *modifyBox, *deleteBox, *exportBox;
    QPushButton *BitBtn1, *BitBtn2;

    // "保存"
    void BitBtn1Click();

private:
    AppContext &ctx_;
    int userId_;
};

// "修改密码": the logged-in user changes his own password; the program then ends.
class TfrmCPass : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCPass(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *oldEdit, *newEdit, *confirmEdit;
    QPushButton *BitBtn1, *BitBtn2;

    // "确认"
    void BitBtn1Click();

private:
    AppContext &ctx_;
};

} // namespace qv
