/*
 * Builds the list window: a filter group and a button row above the grid and a status line. Built
 * from a descriptor, each of its filters becomes a text, choice, period or flag filter carrying
 * its key and unticked clause, followed by the optional hide switch and the pop-up items. query()
 * gathers the clauses into Lab_where and reloads through Ref(). Only a load that succeeds enables
 * the menu and Excel and emits queried(). Export and printing both go through listJob(), which
 * reads every pending row first.
 */
#include "widgets/listwindow.h"

#include "widgets/appcontext.h"
#include "db/database.h"
#include "widgets/exportseam.h"
#include "widgets/printseam.h"
#include "widgets/guarded.h"
#include "widgets/rowsetview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qv {

ListWindow::ListWindow(AppContext &context, const QString &className, const QString &caption, QWidget *parent)
    : QWidget(parent), ctx_(context)
{
    setObjectName(className);
    setWindowTitle(caption);

    auto *filters = new QGroupBox(QStringLiteral("查询条件"), this);
    filterGrid_ = new QGridLayout(filters);
    filterGrid_->setHorizontalSpacing(6);

    queryButton = new QPushButton(QStringLiteral("查询"), this);
    excelButton = new QPushButton(QStringLiteral("Excel"), this);
    exitButton = new QPushButton(QStringLiteral("退出"), this);
    // Excel stays off until a query has loaded.
    excelButton->setEnabled(false);
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(queryButton);
    buttons_->addWidget(excelButton);
    buttons_->addWidget(exitButton);

    auto *top = new QHBoxLayout;
    // The filter group takes the spare width, so the buttons keep their size.
    top->addWidget(filters, 1);
    top->addLayout(buttons_);

    // No context menu before the first query.
    grid = new RowSetView(this);
    // Sorting needs every row, so rows still pending are read before the grid sorts.
    grid->setBeforeSort([this] { finishReading(); });
    // This is the grid's own menu, so separators added here sit among the items that ListMenu and
    // addMenuItem put there.
    menu = grid->menu();
    statusLine = new QLabel(this);
    statusLine->setObjectName(QStringLiteral("StatusBar1"));
    statusLine->setFrameShape(QFrame::StyledPanel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 2);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addWidget(statusLine);
    layout_ = layout;

    connect(queryButton, &QPushButton::clicked, this, [this] { query(); });
    // "Excel" comes alive with the first query and hands the list, laid out by the
    // descriptor's export layout, to the spreadsheet export.
    connect(excelButton, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(grid, &QTableView::doubleClicked, this, [this] {
        // A double click with no current row does nothing.
        if (currentRow() >= 0)
            rowActivated();
    });
}

ListWindow::ListWindow(AppContext &context, ListDef listDef, QWidget *parent)
    : ListWindow(context, listDef.windowClass, listDef.caption, parent)
{
    // The delegating constructor has already made the grid and the filter layout, so buildFromDef
    // can add to them. listDef_ is set only after the caption and class have been read.
    listDef_ = std::move(listDef);
    buildFromDef();
}

ListWindow::~ListWindow() = default;

void ListWindow::buildFromDef()
{
    for (const ListFilter &f : listDef_->filters) {
        // Each lambda below captures its own copy of the descriptor's clause.
        const auto clause = f.clause;
        switch (f.kind) {
        case ListFilter::Kind::Text:
            addTextFilter(f.caption, [clause](const QString &t) { return clause(FilterValue(t)); });
            break;
        case ListFilter::Kind::Choice:
            // Choices are read from the database once, when the window is built. A filter with no
            // choices function gets an empty list.
            addChoiceFilter(f.caption, f.choices ? f.choices(*ctx_.db) : QStringList(),
                            [clause](const QString &t) { return clause(FilterValue(t)); });
            break;
        case ListFilter::Kind::Period:
            addPeriodFilter(f.caption,
                            [clause](const QDate &from, const QDate &to) { return clause(FilterValue(from, to)); });
            break;
        case ListFilter::Kind::Flag:
            addFlagFilter(f.caption, [clause] { return clause(FilterValue()); });
            break;
        }
        // Each add call pushes exactly one entry, so back() is the filter just made.
        filters_.back().key = f.key;
        filters_.back().unticked = f.unticked;
    }
    if (listDef_->hideSwitch) {
        hideSwitch_ = new QCheckBox(listDef_->hideSwitch->caption, this);
        addFilterWidget(hideSwitch_);
        // clicked fires only for the user, and it reruns the query so the hidden columns follow
        // the switch.
        connect(hideSwitch_, &QCheckBox::clicked, this, [this] { query(); });
    }
    listMenu_.build(grid, listDef_->menuItems);
}

void ListWindow::onMenuItem(const QString &caption, std::function<void()> action)
{
    listMenu_.bind(caption, std::move(action));
}

QPushButton *ListWindow::addButton(const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    // Inserts before the last widget, the exit button. With query, Excel and exit that is index 2.
    buttons_->insertWidget(buttons_->count() - 1, b);
    return b;
}

QAction *ListWindow::addMenuItem(const QString &caption, std::function<void()> action)
{
    return grid->addMenuItem(caption, std::move(action));
}

void ListWindow::addMenuSeparator() { menu->addSeparator(); }

void ListWindow::query()
{
    Condition where;
    // Clauses join in the order the filters were added. An unticked box adds its unticked clause,
    // when it has one.
    for (const Filter &f : filters_) {
        if (f.box->isChecked())
            where.add(f.clause());
        else if (f.unticked)
            where.add(f.unticked());
    }
    // Ref() reads Lab_where. It keeps the new condition even when the load fails.
    Lab_where = where;
    // When guarded reports failure, queried_, the menu, Excel and the signal stay as they were.
    if (!guarded(this, [this] { Ref(); }))
        return;
    queried_ = true;
    grid->enableMenu(true);
    excelButton->setEnabled(true);
    emit queried();
}

void ListWindow::addBelowList(QWidget *w, int stretch)
{
    layout_->insertWidget(layout_->indexOf(statusLine), w, stretch);
}

// The base gives no rows. A list built by hand overrides this.
RowSet ListWindow::fetch(const Condition &) { return {}; }

std::optional<ExportJob> ListWindow::listJob()
{
    // Reading every row first makes rows() and sums_ complete for the job.
    finishReading();
    if (!queried_ || !listDef_ || !listDef_->exportLayout)
        return std::nullopt;
    const ExportLayout &layout = *listDef_->exportLayout;
    QStringList zeroWidth;
    // Zero widths apply only when the layout asks for them and the switch is ticked.
    if (layout.zeroWidthWhenSwitched && hideSwitch_ && hideSwitch_->isChecked())
        zeroWidth = listDef_->hideSwitch->fields;
    return ExportJob{ctx_.session.options.StoreName + layout.titleSuffix, layout, rows(), exportTotals(*listDef_, sums_),
                     zeroWidth};
}

void ListWindow::BitBtn3Click()
{
    // Without export permission the click does nothing.
    if (!ctx_.session.mayExport())
        return;
    if (const std::optional<ExportJob> job = listJob())
        exporting().exportList(this, *job);
}

void ListWindow::printList()
{
    if (const std::optional<ExportJob> job = listJob())
        printing().printList(this, *job);
}

QString ListWindow::statusText() const
{
    // The footer counts the rows the grid holds, without forcing the rest to be read.
    if (listDef_)
        return footerTexts(*listDef_, grid->rows().size(), sums_).join(QStringLiteral("    "));
    return QStringLiteral("记录数：%1").arg(rows().size());
}

void ListWindow::rowActivated()
{
    // A double click runs the descriptor's item just as the menu would, so it does nothing while
    // that item is unbound.
    if (listDef_ && !listDef_->doubleClickItem.isEmpty())
        guarded(this, [this] { listMenu_.run(listDef_->doubleClickItem); });
}

int ListWindow::currentRow() const { return grid->currentRowIndex(); }

int ListWindow::columnOf(const QString &column) const
{
    // The descriptor's field comes first because headings can repeat. Otherwise the column is
    // found by its heading.
    if (listDef_)
        if (const int i = listDef_->columnIndex(column); i >= 0)
            return i;
    return grid->rows().column(column);
}

QVariant ListWindow::currentValue(const QString &column) const
{
    // The selected row is among the rows shown: no need to wait for the rest.
    const RowSet &shown = grid->rows();
    const int row = currentRow();
    const int col = columnOf(column);
    // A missing selection, an unknown column or an out-of-range index gives an empty QVariant.
    if (row < 0 || row >= shown.size() || col < 0 || col >= int(shown.columns.size()))
        return QVariant();
    return shown.rows[row][col];
}

QString ListWindow::currentText(const QString &column) const { return grid->rows().text(currentRow(), columnOf(column)); }

const RowSet &ListWindow::rows() const
{
    // Reading the pending rows changes only when they appear, hence the const_cast.
    const_cast<ListWindow *>(this)->finishReading();
    return grid->rows();
}

bool ListWindow::confirmDelete() { return askDelete(this); }

void ListWindow::setColumnWidth(const QString &column, int width) { grid->setColumnWidth(column, width); }

void ListWindow::hideColumn(const QString &column, bool hidden) { grid->hideColumn(column, hidden); }

} // namespace qv
