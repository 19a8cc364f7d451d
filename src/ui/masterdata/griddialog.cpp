/*
 * A dialog with a grid of rows on top, an entry group box below it and the new, save and exit
 * buttons at the bottom. The rows and the grid's menu come from a ListDef. Ref() reloads the rows
 * and column settings and clears the entry. onMenuItem() attaches actions to the menu items built
 * from that ListDef. currentId(), currentText() and rows() read from the grid.
 */
#include "masterdata/griddialog.h"

#include "widgets/appcontext.h"
#include "db/database.h"
#include "widgets/dialogbuttons.h"
#include "widgets/guarded.h"
#include "widgets/rowsetview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qv {

GridDialog::GridDialog(AppContext &context, ListDef listDef, const QString &group, QWidget *parent)
    : TypingDialog(parent), ctx_(context), listDef_(std::move(listDef))
{
    setObjectName(listDef_.windowClass);
    setWindowTitle(listDef_.caption);
    grid = new RowSetView(this);
    grid->enableMenu(true);
    menu = grid->menu();
    // Builds the menu items named in the ListDef now; their actions are bound later, by caption,
    // through onMenuItem().
    listMenu_.build(grid, listDef_.menuItems);

    entryBlock = new QGroupBox(group, this);
    const DialogButtons buttons = saveExitButtons(this, true);
    newButton = buttons.newButton;
    saveButton = buttons.save;
    exitButton = buttons.exit;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(entryBlock);
    layout->addLayout(buttons.layout);
}

GridDialog::~GridDialog() = default;

void GridDialog::Ref()
{
    // Runs the list query anew each time. Column settings are applied after load, and the entry is
    // cleared last, so it never shows a row that was reloaded away.
    grid->load(runList(*ctx_.db, listDef_).rows);
    applyListColumns(grid, listDef_);
    clearEntry();
}

void GridDialog::onMenuItem(const QString &caption, std::function<void()> action)
{
    listMenu_.bind(caption, std::move(action));
}

// Reads the ID column of the current row; toInt() gives 0 when the value is missing or not a
// number.
int GridDialog::currentId() const { return grid->currentValue(QStringLiteral("ID")).toInt(); }

QString GridDialog::currentText(const QString &column) const { return grid->currentText(column); }

const RowSet &GridDialog::rows() const { return grid->rows(); }

bool GridDialog::confirmDelete() { return askDelete(this); }

} // namespace qv
