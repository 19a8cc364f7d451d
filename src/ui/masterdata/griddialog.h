#pragma once

#include "db/rowset.h"
#include "lists/listdef.h"
#include "widgets/listgrid.h"
#include "widgets/typingdialog.h"

#include <functional>

class QGroupBox;
class QMenu;
class QPushButton;

namespace qv {

struct AppContext;
class RowSetView;

// The shape of the small modal list windows (categories, warehouses, handlers, accounts): the
// list in the upper part, an entry block below it with "新增", "保存" and "退出", and a context
// menu acting on the selected row. The list, its columns and its pop-up items come from a list
// descriptor; a member adds its entry block and binds its actions.
class GridDialog : public TypingDialog {
    Q_OBJECT
public:
    GridDialog(AppContext &context, ListDef listDef, const QString &group, QWidget *parent);
    ~GridDialog() override;

    // Reloads the list, keeping the selected row where it can, and clears the entry block.
    void Ref();

    // Binds an action to one of the descriptor's pop-up items; it does nothing while the list
    // is empty.
    void onMenuItem(const QString &caption, std::function<void()> action);
    // The selected row's ID (0 when none) and a column of it.
    int currentId() const;
    QString currentText(const QString &column) const;
    const RowSet &rows() const;
    // The delete question; true for Yes.
    bool confirmDelete();

    AppContext &context() { return ctx_; }

    RowSetView *grid;
    QMenu *menu;
    QGroupBox *entryBlock;
    QPushButton *newButton, *saveButton, *exitButton;

protected:
    // What a reload clears in the entry block.
    virtual void clearEntry() = 0;

private:
    AppContext &ctx_;
    ListDef listDef_;
    ListMenu listMenu_;
};

} // namespace qv
