#pragma once

#include "db/rowset.h"

#include <QTableView>
#include <functional>

class QMenu;

namespace qv {

class RowSetModel;

// A read-only grid over the rows of a list query, as every list, picker and small list window
// shows them: whole rows selected, columns addressed by their field names (never by the titles
// shown, which may be store text), an optional title-click sort, and a context menu whose
// items act on the selected row and do nothing on an empty list.
class RowSetView : public QTableView {
    Q_OBJECT
public:
    explicit RowSetView(QWidget *parent = nullptr, bool titleSort = true);

    // Shows new rows, keeping the selection on the same row number where it can.
    void load(RowSet rows);
    // Puts rows read later under the ones shown, and settles the columns' kinds at the end.
    void append(std::vector<QVariantList> rows);
    void settleColumns(std::vector<RowSet::Column> columns);
    // Widens each shown column of numbers, document numbers and dates that is too narrow for
    // its values: an amount is never shown cut short ("18072…" reads as another number).
    // Laid-out widths stay the least. Runs by itself after every load.
    void widenNumberColumns();
    // Fits the columns to the width there is, what matters first: numbers, document numbers
    // and dates whole; then names as wide as they need while room is left; the other text
    // columns (contacts, remarks, models…) give up width, down to their titles, before an
    // amount would go behind the scroll. Runs after every load and resize, from the widths the
    // window laid out, until the user sizes a column himself.
    void fitColumns();
    // How much wider the view would need to be to show every name, number and date whole.
    int missingWidth() const;
    // Run before a title click sorts (a list still reading reads its last rows first).
    void setBeforeSort(std::function<void()> beforeSort) { beforeSort_ = std::move(beforeSort); }
    const RowSet &rows() const;

    using QTableView::hideColumn;
    using QTableView::setColumnWidth;
    void setColumnWidth(const QString &column, int width);
    void hideColumn(const QString &column, bool hidden = true);

    // The selected row (-1 when there is none) and a column of it.
    int currentRowIndex() const;
    QVariant currentValue(const QString &column) const;
    QString currentText(const QString &column) const;

    QMenu *menu() const { return menu_; }
    // A context-menu item acting on the selected row; engine errors go to the error box.
    QAction *addMenuItem(const QString &caption, std::function<void()> action);
    // Whether a right click opens the menu.
    void enableMenu(bool on);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class ColumnRole { Whole, Name, Other };
    ColumnRole roleOf(int column) const;
    void scheduleFit();
    void setWidthQuietly(int column, int width);

    RowSetModel *model_;
    std::vector<int> laidOut_;  // the widths the window gave, before any fitting
    bool fitPending_ = false;
    bool fitting_ = false;
    bool sizedByUser_ = false;
    bool draggingTitle_ = false;
    QMenu *menu_;
    std::function<void()> beforeSort_;
};

} // namespace qv
