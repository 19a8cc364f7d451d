/*
 * Serves a RowSet to Qt views as a read-only table and sorts it in place. setRows replaces
 * everything and clears the sort mark, appendRows adds rows beneath with an insert notice, and
 * setColumns swaps the columns' kinds only when their count matches. sort reorders the loaded rows
 * with a stable sort and records the column and order that headerData paints, and toggleSort picks
 * the next order from that record. attachRowSet configures a view for the model.
 */
#include "widgets/rowsetmodel.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace qv {

RowSetModel::RowSetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RowSetModel::setRows(RowSet rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // A reset drops the old order, so no title stays marked as sorted.
    sortColumn_ = -1;
    endResetModel();
}

void RowSetModel::appendRows(std::vector<QVariantList> rows)
{
    if (rows.empty())
        return;
    // Example: with 3 rows held and 2 appended, rows 3 through 4 are announced (size + count - 1).
    beginInsertRows({}, rows_.size(), rows_.size() + int(rows.size()) - 1);
    rows_.rows.insert(rows_.rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
}

void RowSetModel::setColumns(std::vector<RowSet::Column> columns)
{
    // A column list of another length would not match the rows already held, so it is ignored.
    if (columns.size() != rows_.columns.size())
        return;
    rows_.columns = std::move(columns);
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // Here only alignment depends on a column's kind, so only that role is reported as changed; an
    // empty model has no valid index to name.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::TextAlignmentRole});
}

int RowSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_.size(); }

int RowSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.columns.size());
}

QVariant RowSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return rows_.text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && rows_.columns[index.column()].kind != RowSet::Kind::Text)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(rows_.columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return rows_.columns[section].name;
    if (section == sortColumn_) {
        if (role == Qt::ForegroundRole)
            return QBrush(sortOrder_ == Qt::AscendingOrder ? Qt::red : Qt::blue);
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
    }
    return {};
}

void RowSetModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= int(rows_.columns.size()))
        return;
    const RowSet::Kind kind = rows_.columns[column].kind;
    const auto less = [column, kind](const QVariantList &a, const QVariantList &b) {
        const QVariant &x = a[column];
        const QVariant &y = b[column];
        // Nulls sort before any value; two nulls compare equal, so the stable sort keeps their
        // order.
        if (x.isNull() || y.isNull())
            return x.isNull() && !y.isNull();
        if (kind != RowSet::Kind::Text)
            return x.toLongLong() < y.toLongLong();
        return QString::localeAwareCompare(x.toString(), y.toString()) < 0;
    };
    emit layoutAboutToBeChanged();
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // loaded order in both directions.
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows_.rows.begin(), rows_.rows.end(), less);
    else
        std::stable_sort(rows_.rows.begin(), rows_.rows.end(),
                         [&less](const QVariantList &a, const QVariantList &b) { return less(b, a); });
    sortColumn_ = column;
    sortOrder_ = order;
    emit layoutChanged();
    // Repaints every title, so the previously sorted one loses its colour and the new one gains
    // it.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void RowSetModel::toggleSort(int column)
{
    // Example: a click on column 2 while it is sorted ascending gives descending; a click on any
    // other column, or on column 2 while it is sorted descending, gives ascending.
    const bool ascendingNow = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder;
    sort(column, ascendingNow ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void attachRowSet(QTableView *view, RowSetModel *model)
{
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->verticalHeader()->setVisible(false);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setHighlightSections(false);
}

} // namespace qv
