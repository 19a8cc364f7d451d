#pragma once

#include "lists/listdef.h"

#include <QString>
#include <functional>
#include <map>

namespace qv {

class RowSetView;

// What the list windows share in reading a list descriptor into their grid.

// Widths and hidden columns as the descriptor lays them out; columns are matched by position,
// so headings that are store texts (even one equal to another title) cannot mislead it.
void applyListColumns(RowSetView *grid, const ListDef &listDef);
// Shows or hides a column found by its field.
void setFieldHidden(RowSetView *grid, const ListDef &listDef, const QString &field, bool hidden);

// The descriptor's pop-up items on a grid, in their order. A window binds its actions to the
// items that are its own; an item nothing is bound to yet does nothing.
class ListMenu {
public:
    void build(RowSetView *grid, const QStringList &captions);
    void bind(const QString &caption, std::function<void()> action);
    // Runs what is bound to an item (a double click runs its item this way).
    void run(const QString &caption) const;

private:
    QStringList captions_;
    std::map<QString, std::function<void()>> actions_;
};

} // namespace qv
