#pragma once

#include "common/condition.h"
#include "db/rowset.h"
#include "export/exportlist.h"
#include "lists/listdef.h"
#include "widgets/listgrid.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace qv {

struct AppContext;
class RowSetView;

// The shape every list window shares: a filter block "查询条件" whose check boxes tick
// themselves when their control changes, "查询" that rebuilds the condition (Lab_where) from
// the ticked boxes in the order they were added and reloads, a read-only grid sorted by title
// clicks, a context menu and "Excel" that come alive with the first query, and a status line.
// Built from a list descriptor, the window takes its filters, columns, footer and pop-up
// items from it, and a member adds only its actions; a list built by hand adds its own filters
// and supplies its rows.
class ListWindow : public QWidget {
    Q_OBJECT
public:
    ListWindow(AppContext &context, ListDef listDef, QWidget *parent = nullptr);
    ListWindow(AppContext &context, const QString &className, const QString &caption, QWidget *parent = nullptr);
    ~ListWindow() override;

    // The descriptor the window was built from; null for a list built by hand.
    const ListDef *listDef() const { return listDef_ ? &*listDef_ : nullptr; }
    // The controls of the descriptor's filters, by key.
    QLineEdit *textFilter(const QString &key) const;
    QComboBox *choiceFilter(const QString &key) const;
    std::pair<QDateEdit *, QDateEdit *> periodFilter(const QString &key) const;
    // Binds an action to one of the descriptor's pop-up items.
    void onMenuItem(const QString &caption, std::function<void()> action);
    // The footer sums of the last load, in the descriptor's order.
    const std::vector<std::optional<Money>> &sums() const;
    // Whether rows of the last query are still being read (a long list shows its first rows
    // at once and reads the rest between events); finishReading() reads them now.
    bool isReading() const { return reading_ != nullptr; }
    void finishReading();
    // The descriptor's hide switch, if it has one.
    QCheckBox *hideSwitchBox() const { return hideSwitch_; }

    // Filters, in the order their clauses join the condition.
    QLineEdit *addTextFilter(const QString &caption, std::function<Condition(const QString &)> clause);
    QComboBox *addChoiceFilter(const QString &caption, const QStringList &choices,
                               std::function<Condition(const QString &)> clause);
    // A box without a value control ("应收单", "已删除").
    QCheckBox *addFlagFilter(const QString &caption, std::function<Condition()> clause);
    // A period: both pickers start at one month before today and today.
    std::pair<QDateEdit *, QDateEdit *> addPeriodFilter(const QString &caption,
                                                        std::function<Condition(const QDate &, const QDate &)> clause);
    QCheckBox *filterBox(const QString &caption) const;
    // A button placed before "退出".
    QPushButton *addButton(const QString &caption);
    // A context-menu item acting on the selected row; it does nothing while the list is empty.
    QAction *addMenuItem(const QString &caption, std::function<void()> action);
    void addMenuSeparator();

    // "查询": rebuilds Lab_where from the ticked boxes and reloads.
    void query();
    // Reloads with the current Lab_where.
    void Ref();
    // "Excel": the listed rows to the spreadsheet export, when the user may export.
    void BitBtn3Click();
    // The listed rows as the export lays them out (every row read first); nothing before the
    // first query or for a list without an export layout.
    virtual std::optional<ExportJob> listJob();
    // The same on paper, through the print preview.
    void printList();
    bool hasQueried() const { return queried_; }

    // The selected row (-1 when none) and a column of it: a descriptor's column by its field
    // (headings may be store texts equal to another's), else by its heading.
    int currentRow() const;
    QVariant currentValue(const QString &column) const;
    QString currentText(const QString &column) const;
    // Every row of the last query (read to the end first).
    const RowSet &rows() const;

    // The delete question; true for Yes.
    bool confirmDelete();

    AppContext &context() { return ctx_; }

    Condition Lab_where;
    QPushButton *queryButton;
    QPushButton *excelButton;
    QPushButton *exitButton;
    RowSetView *grid;
    QMenu *menu;
    QLabel *statusLine;

signals:
    // After each query that loaded its rows.
    void queried();

protected:
    // The rows for a condition, for a list built by hand (a descriptor's list runs itself).
    virtual RowSet fetch(const Condition &where);
    // Widths and hidden columns after each load, beyond what the descriptor lays out.
    virtual void arrangeColumns() {}
    // The status line after each load: the descriptor's count and sums, else the row count.
    virtual QString statusText() const;
    // Double click on a row: the descriptor's double-click item.
    virtual void rowActivated();
    // After each load, once the grid shows the rows (lower grids follow the current row here).
    virtual void afterLoad() {}
    // A part of the window under the list (the lines of the selected document).
    void addBelowList(QWidget *w, int stretch = 0);

    void setColumnWidth(const QString &column, int width);
    void hideColumn(const QString &column, bool hidden = true);

    QGridLayout *filterLayout() const { return filterGrid_; }
    void addFilterWidget(QWidget *w);

private:
    QVBoxLayout *layout_ = nullptr;
    struct Filter {
        QCheckBox *box;
        std::function<Condition()> clause;
        QString key{};
        QWidget *control = nullptr;
        std::function<Condition()> unticked{};
    };
    QCheckBox *newFilter(const QString &caption, QWidget *control, std::function<Condition()> clause);
    void buildFromDef();
    void readNextRows();
    void scheduleNextRows();
    void completeLoad();
    QWidget *filterControl(const QString &key) const;
    int columnOf(const QString &column) const;

    AppContext &ctx_;
    std::optional<ListDef> listDef_;
    QCheckBox *hideSwitch_ = nullptr;
    ListMenu listMenu_;
    std::vector<std::optional<Money>> sums_;
    std::unique_ptr<ListReading> reading_;
    QGridLayout *filterGrid_;
    QHBoxLayout *buttons_;
    std::vector<Filter> filters_;
    bool queried_ = false;
};

} // namespace qv
