/*
 * Wraps a RowSetModel in a table view that sorts on title clicks, notices when the user drags a
 * column's edge, and fits column widths to the viewport. Load, append and resize each schedule one
 * deferred fitColumns. The fit starts from the widths the window set (laidOut_) and shares space
 * by roleOf: number, document-number and date columns stay whole, names widen while room remains,
 * and other text shrinks first. setWidthQuietly marks widths set by code, so the sectionResized
 * handler can tell them from the user's.
 */
#include "widgets/rowsetview.h"

#include "widgets/guarded.h"
#include "widgets/rowsetmodel.h"

#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <algorithm>

namespace qv {

RowSetView::RowSetView(QWidget *parent, bool titleSort) : QTableView(parent)
{
    setObjectName(QStringLiteral("DBGrid1"));
    model_ = new RowSetModel(this);
    attachRowSet(this, model_);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // beforeSort_ runs first, so any rows it adds are sorted as well.
        if (beforeSort_)
            beforeSort_();
        model_->toggleSort(section);
    });
    if (!titleSort)
        horizontalHeader()->setSectionsClickable(false);
    // A column the user sizes himself stays as he left it until the next load.
    // (The window's own widths come by code, a user's by dragging a title's edge.)
    horizontalHeader()->viewport()->installEventFilter(this);
    // A resize counts as the user's only while a press on the header viewport is held and outside
    // setWidthQuietly.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!fitting_ && draggingTitle_)
            sizedByUser_ = true;
    });
    menu_ = new QMenu(this);
    // The menu stays off until enableMenu turns it on.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QTableView::customContextMenuRequested, this,
            [this](const QPoint &pos) { menu_->exec(viewport()->mapToGlobal(pos)); });
}

void RowSetView::load(RowSet rows)
{
    // Example: with row 7 selected and 5 rows loaded, row 4 is selected; -1 (no selection) clamps
    // to row 0.
    const int keep = currentRowIndex();
    model_->setRows(std::move(rows));
    if (model_->rowCount() > 0)
        selectRow(std::clamp(keep, 0, model_->rowCount() - 1));
    // The window lays its widths out right after the load; the fit starts from them.
    laidOut_.clear();
    // A new load forgets the user's sizing, so fitting resumes.
    sizedByUser_ = false;
    scheduleFit();
}

void RowSetView::append(std::vector<QVariantList> rows)
{
    model_->appendRows(std::move(rows));
    scheduleFit();
}

void RowSetView::settleColumns(std::vector<RowSet::Column> columns) { model_->setColumns(std::move(columns)); }

void RowSetView::widenNumberColumns()
{
    const RowSet &shown = model_->rows();
    for (int c = 0; c < int(shown.columns.size()); ++c) {
        if (roleOf(c) != ColumnRole::Whole || isColumnHidden(c))
            continue;
        // The rows in view and a sample beyond them, as the header measures them.
        const int wanted = static_cast<const QAbstractItemView *>(this)->sizeHintForColumn(c);
        // This only widens, so a laid-out width that is already wider is kept.
        if (wanted > columnWidth(c))
            setWidthQuietly(c, wanted);
    }
}

RowSetView::ColumnRole RowSetView::roleOf(int column) const
{
    const RowSet::Column &c = model_->rows().columns[size_t(column)];
    // The tests run in order, so a column that also matches a name test is Whole.
    if (c.kind != RowSet::Kind::Text || c.key() == u"theNum" || c.name.contains(QStringLiteral("单号")) ||
        c.name.endsWith(QStringLiteral("日期")))
        return ColumnRole::Whole;
    if (c.key() == u"theName" || c.key() == u"MName" || c.name.endsWith(QStringLiteral("名称")) ||
        c.name == QStringLiteral("供应商"))
        return ColumnRole::Name;
    return ColumnRole::Other;
}

void RowSetView::setWidthQuietly(int column, int width)
{
    // fitting_ is raised while the width is set, so the sectionResized handler does not count this
    // change as the user's.
    fitting_ = true;
    QTableView::setColumnWidth(column, width);
    fitting_ = false;
}

void RowSetView::scheduleFit()
{
    // Loads, appends and resizes in one event-loop turn collapse into a single fit, which runs
    // after the window has set its widths.
    if (fitPending_)
        return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        fitColumns();
    });
}

bool RowSetView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            draggingTitle_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            draggingTitle_ = false;
    }
    return QTableView::eventFilter(watched, event);
}

void RowSetView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    scheduleFit();
}

int RowSetView::missingWidth() const
{
    const int count = int(model_->rows().columns.size());
    int wanted = 0;
    for (int c = 0; c < count; ++c) {
        if (isColumnHidden(c))
            continue;
        // Before the first fit laidOut_ is empty, so the current widths stand in.
        const int laid = c < int(laidOut_.size()) ? laidOut_[size_t(c)] : columnWidth(c);
        const int need = std::max(static_cast<const QAbstractItemView *>(this)->sizeHintForColumn(c),
                                  horizontalHeader()->sectionSizeHint(c));
        // Other columns count at their laid-out width; names and whole columns count at least at
        // their content or title width. Only the excess over the viewport is returned, never a
        // negative value.
        wanted += roleOf(c) == ColumnRole::Other ? laid : std::max(laid, need);
    }
    return std::max(0, wanted - viewport()->width());
}

void RowSetView::fitColumns()
{
    const int count = int(model_->rows().columns.size());
    // Once the user sizes a column, fitting stops until the next load.
    if (count == 0 || sizedByUser_)
        return;
    // The first fit after a load, or after the column count changes, records the present widths as
    // the laid-out ones.
    if (int(laidOut_.size()) != count) {
        laidOut_.resize(size_t(count));
        for (int c = 0; c < count; ++c)
            laidOut_[size_t(c)] = columnWidth(c);
    }
    QHeaderView *header = horizontalHeader();
    std::vector<int> width(size_t(count), 0), need(size_t(count), 0), least(size_t(count), 0),
        roomy(size_t(count), 0);
    std::vector<ColumnRole> role(size_t(count), ColumnRole::Other);
    int total = 0;
    for (int c = 0; c < count; ++c) {
        if (isColumnHidden(c))
            continue;
        role[size_t(c)] = roleOf(c);
        const int title = header->sectionSizeHint(c);
        need[size_t(c)] = std::max(static_cast<const QAbstractItemView *>(this)->sizeHintForColumn(c), title);
        width[size_t(c)] = laidOut_[size_t(c)];
        if (role[size_t(c)] == ColumnRole::Whole)
            width[size_t(c)] = std::max(width[size_t(c)], need[size_t(c)]);
        // Text gives up width down to its title, a name no lower than a few characters.
        least[size_t(c)] = std::min(width[size_t(c)], role[size_t(c)] == ColumnRole::Name ? std::max(title, 100) : title);
        // First only the room its values do not use (an empty column shrinks to its title).
        roomy[size_t(c)] = std::min(width[size_t(c)], std::max(least[size_t(c)], need[size_t(c)]));
        total += width[size_t(c)];
    }
    const int room = viewport()->width();
    const auto giveUp = [&](ColumnRole which, const std::vector<int> &floor) {
        int spare = 0;
        for (int c = 0; c < count; ++c)
            if (!isColumnHidden(c) && role[size_t(c)] == which)
                spare += width[size_t(c)] - floor[size_t(c)];
        // If this role has nothing to give, or everything already fits, nothing changes.
        if (spare <= 0 || total <= room)
            return;
        // The cut is what this role can give, capped at the excess over the viewport.
        const int cut = std::min(spare, total - room);
        int taken = 0;
        for (int c = 0; c < count; ++c) {
            if (isColumnHidden(c) || role[size_t(c)] != which)
                continue;
            // Rounded up, so that the shares together take the whole cut.
            const int share = std::min(width[size_t(c)] - floor[size_t(c)],
                                       int((qint64(width[size_t(c)] - floor[size_t(c)]) * cut + spare - 1) / spare));
            // Example: spares of 30 and 10 (spare 40) with cut 20 give shares (600+39)/40=15 and
            // (200+39)/40=5, which take the full 20.
            width[size_t(c)] -= share;
            taken += share;
        }
        // total follows what was actually taken, so the next call sees the true excess.
        total -= taken;
    };
    // Giving up runs in this order: other text down to the room its values leave unused, then
    // other text down to its title, then names down to their floor. Whole columns are never
    // shrunk. With a zero-width viewport, the widths stay as laid out.
    if (room > 0 && total > room) {
        giveUp(ColumnRole::Other, roomy);
        giveUp(ColumnRole::Other, least);
        giveUp(ColumnRole::Name, least);
    } else if (room > 0) {
        // Spare room goes to names from left to right, each up to its need, until the room runs
        // out.
        for (int c = 0; c < count && total < room; ++c) {
            if (isColumnHidden(c) || role[size_t(c)] != ColumnRole::Name || need[size_t(c)] <= width[size_t(c)])
                continue;
            const int more = std::min(need[size_t(c)] - width[size_t(c)], room - total);
            width[size_t(c)] += more;
            total += more;
        }
    }
    // Only changed widths are set, and quietly, so a fit never counts as the user's sizing.
    for (int c = 0; c < count; ++c)
        if (!isColumnHidden(c) && columnWidth(c) != width[size_t(c)])
            setWidthQuietly(c, width[size_t(c)]);
}

const RowSet &RowSetView::rows() const { return model_->rows(); }

void RowSetView::setColumnWidth(const QString &column, int width)
{
    // An unknown field name (column -1) does nothing.
    const int c = rows().column(column);
    if (c >= 0)
        QTableView::setColumnWidth(c, width);
}

void RowSetView::hideColumn(const QString &column, bool hidden)
{
    const int c = rows().column(column);
    if (c >= 0)
        setColumnHidden(c, hidden);
}

int RowSetView::currentRowIndex() const
{
    // An empty model reports -1 even if the view still holds a current index.
    if (model_->rowCount() == 0)
        return -1;
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

QVariant RowSetView::currentValue(const QString &column) const { return rows().value(currentRowIndex(), column); }

QString RowSetView::currentText(const QString &column) const
{
    return rows().text(currentRowIndex(), rows().column(column));
}

QAction *RowSetView::addMenuItem(const QString &caption, std::function<void()> action)
{
    QAction *a = menu_->addAction(caption);
    connect(a, &QAction::triggered, this, [this, action] {
        // The action runs only while a row is selected.
        if (currentRowIndex() >= 0)
            guarded(window(), action);
    });
    return a;
}

// CustomContextMenu makes a right click emit customContextMenuRequested, which the constructor
// connects to showing the menu.
void RowSetView::enableMenu(bool on) { setContextMenuPolicy(on ? Qt::CustomContextMenu : Qt::NoContextMenu); }

} // namespace qv
