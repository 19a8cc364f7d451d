#pragma once

#include "common/condition.h"
#include "common/money.h"
#include "db/rowset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class Database;

// A list window described once, as data: its statement, the filter boxes in the order their
// clauses join the condition, the columns as the grid shows them, the footer, the export
// layout and the pop-up items. The list window, the export and the tests all read the same
// descriptor, so a new list is a new descriptor, not a new window.

// What a ticked filter box holds: the typed or chosen text, or a period.
struct FilterValue {
    QString text;
    QDate from, to;

    FilterValue() = default;
    FilterValue(const QString &t) : text(t) {}
    FilterValue(const char *t) : text(QString::fromUtf8(t)) {}
    FilterValue(const QDate &f, const QDate &t) : from(f), to(t) {}
};

// One check box of the filter block "查询条件" and the control beside it.
struct ListFilter {
    enum class Kind { Text, Choice, Period, Flag }; // Flag: the check box alone
    QString key;     // how code and tests name the box: the column it filters ("theName")
    QString caption; // the check box's caption, spaces and all ("单        位")
    Kind kind = Kind::Text;
    // Choice: the drop-down's entries, read when the window opens.
    std::function<QStringList(Database &)> choices;
    // The clause a ticked box adds (" AND (…)" with bound values).
    std::function<Condition(const FilterValue &)> clause;
    // The clause an unticked box adds, for the few boxes that always say something ("已删除":
    // deleted documents when ticked, live ones otherwise). Empty for most.
    std::function<Condition()> unticked = {};
};

// A column of the list: `field` is its identity in the statement and in code, `title` the
// heading the grid shows (store texts such as the parameter labels included, which is why
// they are never part of the statement).
struct ListColumn {
    QString field{};
    QString title{}; // shown as it is, even empty (a parameter label the store left blank)
    QString expression{}; // the SQL that yields it when that is not the bare field ("UKC.theCB")
    int width = -1;     // -1: the grid's default
    bool hidden = false;
    bool money = false; // money or quantity: exact, shown in the general number form
};
// A shown column read through an expression of the statement ("H.theNum").
inline ListColumn listColumn(const char *field, const char *title, const QString &expression, int width = -1,
                             bool money = false)
{
    return {QString::fromLatin1(field), QString::fromUtf8(title), expression, width, false, money};
}
// A column the grid never shows (keys, codes and amounts a window reads from the selected
// row), headed by its field.
inline ListColumn hiddenColumn(const QString &field, bool money = false)
{
    return {field, field, {}, -1, true, money};
}

// A sum on the status line ("合计金额：" and the total over the listed rows).
struct FooterSum {
    QString field;            // the money column summed
    QString label;            // "合计金额："
    bool emptyAsZero = false; // with no rows: "0" rather than nothing
};

// A column of the exported sheet, after the serial column "序号" (width 4) every sheet starts with.
struct ExportColumn {
    QString heading{};
    int width = 0;       // character units; 0 keeps the sheet's default
    QString source{};    // the field of the list column it reads
    bool asText = false; // kept as text by the spreadsheet (a goods number 0012 stays 0012)
};

// How "Excel" lays the listed rows out.
struct ExportLayout {
    QString titleSuffix; // after the store name: "商品表"
    std::vector<ExportColumn> columns;
    // The closing "合计" row: under each heading, the footer sum of that field.
    std::vector<std::pair<QString, QString>> totals;
    bool landscape = true;
    bool softwareFooter = false; // page footer "Qorvan进销存软件" rather than "Qorvan进销存"
    bool centreSerial = true;      // serial numbers centred
    bool centreTotalsLabel = true; // "合计" centred
    bool nothingWhenEmpty = false; // an empty list exports nothing at all
    // A closing row that also strikes the balance (the money flow log): "合计", the total income
    // and expense under their columns (nothing summed reads as 0), then "结余" and income minus
    // expense in the two columns after the expense. Named by the fields of the footer sums.
    struct Balance {
        QString income, expense;
    };
    std::optional<Balance> balance;
    // A block with the goods' own fields between the title and the headings (the movement
    // record of one goods): the job carries the goods.
    bool goodsBlock = false;
    // The columns the list's hide switch hides keep their place in the sheet, at width 0,
    // while the switch is ticked.
    bool zeroWidthWhenSwitched = false;
};

// A check box below the filters that hides columns while ticked ("隐藏采购单价"); clicking it
// runs the query.
struct HideSwitch {
    QString caption;
    QStringList fields;
};

// The line between groups of pop-up items.
inline const QString MenuSeparator = QStringLiteral("-");

struct ListDef {
    QString windowClass; // "TfrmShop_M"
    QString caption;     // "商品管理"
    // The statement after its column list: "FROM SShop WHERE (theDel = '否')". The condition's
    // " AND (…)" clauses follow it, then ORDER BY.
    QString source;
    QString orderBy; // "theType, theName, theUnit"; empty leaves the order to the engine
    std::vector<ListFilter> filters;
    std::vector<ListColumn> columns;
    std::optional<HideSwitch> hideSwitch;
    QString countLabel; // "商品数量：" before the row count on the status line
    std::vector<FooterSum> sums;
    std::optional<ExportLayout> exportLayout;
    // Columns worked out from others after the query, exactly (a line's cost and profit from
    // its quantity, unit cost and amount), before the sums are taken.
    // It is given the rows a batch at a time (a long list is read in batches), so it works row
    // by row, unless deriveOverAllRows says it needs the whole list at once (it folds rows
    // together): such a list is read whole.
    std::function<void(RowSet &)> derive;
    bool deriveOverAllRows = false;
    QStringList menuItems;   // the pop-up items in their order; MenuSeparator between groups
    QString doubleClickItem; // the item a double click on a row runs, if any

    // Position of a column among the list's columns, -1 when it has none of that field.
    int columnIndex(const QString &field) const;
    const ListFilter *filter(const QString &key) const;
    // The whole statement for a condition.
    QString statement(const Condition &where) const;
};

// Lab_where from the ticked boxes, named by key: each clause in the order of the filters,
// whatever the order they were ticked in (and the unticked clause of a box that has one).
// A key the list has no filter for is ignored.
Condition listCondition(const ListDef &listDef, const std::map<QString, FilterValue> &ticked);

// The rows of a list and its footer sums.
struct ListResult {
    RowSet rows; // columns in the list's order, headed by their titles
    // Per listDef.sums; nothing when no row was listed and the sum does not read empty as 0.
    std::vector<std::optional<Money>> sums;
};

// A list read in batches, so that a window shows its first rows at once: each batch comes with
// the columns headed by their titles and the derived columns worked out. The sums are taken
// over every row read, exactly, and are known once the last row is.
class ListReading {
public:
    ListReading(Database &db, const ListDef &listDef, const Condition &where = {});
    ~ListReading();
    ListReading(const ListReading &) = delete;
    ListReading &operator=(const ListReading &) = delete;

    // Up to maxRows further rows (none once every row is read).
    RowSet readMore(int maxRows);
    bool done() const;
    int rowsRead() const { return rowsRead_; }
    // The columns as the rows read so far show them (a column of whole numbers sorts as numbers).
    std::vector<RowSet::Column> columns() const;
    // Per listDef.sums, once done(): nothing when no row was listed and the sum does not read
    // empty as 0.
    std::vector<std::optional<Money>> sums() const;

private:
    ListDef def_;
    std::unique_ptr<RowCursor> cursor_;
    std::vector<Money> totals_;
    int rowsRead_ = 0;
};

// Runs the list for a condition, every row at once.
ListResult runList(Database &db, const ListDef &listDef, const Condition &where = {});

// The status line's parts: the count label with the row count, then each sum after its label.
QStringList footerTexts(const ListDef &listDef, int rowCount, const std::vector<std::optional<Money>> &sums);

} // namespace qv
