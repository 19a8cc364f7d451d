/*
 * Reads a list descriptor into a RowSetView: column widths and hidden flags by position, one
 * column's visibility by its field, and the pop-up items, whose actions are bound by caption and
 * looked up only when an item is clicked.
 */
#include "widgets/listgrid.h"

#include "widgets/rowsetview.h"

#include <QMenu>

namespace qv {

void applyListColumns(RowSetView *grid, const ListDef &listDef)
{
    const int shown = grid->model() ? grid->model()->columnCount() : 0;
    // Stops at whichever is shorter, the descriptor's columns or the model's, so a missing model
    // sets nothing.
    for (int i = 0; i < int(listDef.columns.size()) && i < shown; ++i) {
        const ListColumn &c = listDef.columns[i];
        // A width of zero or less keeps the grid's own width.
        if (c.width > 0)
            grid->setColumnWidth(i, c.width);
        grid->setColumnHidden(i, c.hidden);
    }
}

void setFieldHidden(RowSetView *grid, const ListDef &listDef, const QString &field, bool hidden)
{
    if (const int i = listDef.columnIndex(field); i >= 0)
        grid->setColumnHidden(i, hidden);
}

void ListMenu::build(RowSetView *grid, const QStringList &captions)
{
    captions_ = captions;
    for (const QString &caption : captions) {
        if (caption == MenuSeparator)
            grid->menu()->addSeparator();
        else
            grid->addMenuItem(caption, [this, caption] { run(caption); });
    }
}

void ListMenu::run(const QString &caption) const
{
    // An item with nothing bound, or bound to an empty function, does nothing.
    if (const auto it = actions_.find(caption); it != actions_.end() && it->second)
        it->second();
}

void ListMenu::bind(const QString &caption, std::function<void()> action)
{
    Q_ASSERT_X(captions_.contains(caption), "ListMenu::bind", "no such item in the list's menu");
    actions_[caption] = std::move(action);
}

} // namespace qv
