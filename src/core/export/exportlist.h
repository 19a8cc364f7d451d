#pragma once

#include "db/rowset.h"
#include "lists/listdef.h"

#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

namespace qv {

// The totals result of a list: each footer sum by the field it sums.
using ExportTotals = std::map<QString, std::optional<Money>>;
ExportTotals exportTotals(const ListDef &listDef, const std::vector<std::optional<Money>> &sums);

// The goods a movement record is about, shown above its headings.
struct ExportGoods {
    QString code, category, name, model, unit;
    Money purchasePrice, salesPrice;
    QString remark;
};

// One list to export: the sheet's title, the list's export layout, the rows as listed (in the
// grid's order, hidden columns included) and its totals.
struct ExportJob {
    QString title; // StoreName + the layout's suffix
    ExportLayout layout;
    RowSet rows;
    ExportTotals totals;
    QStringList zeroWidth; // sources whose columns are there but not seen (width 0)
    std::optional<ExportGoods> goods; // for a layout with a goods block
    // A line under the title over the whole width (a statement's period), when not empty.
    QString subtitle{};
    // A row after the last (and after the "合计" row): its label over the columns before the
    // one showing `field`, and the amount under that one (a statement's closing balance).
    struct Closing {
        QString label;
        QString field;
        Money amount;
    };
    std::optional<Closing> closing{};
};

// Told how far an export has got; answers false to stop it. First the rows, counted; then the
// last phase, in which the file is put together and written out: no count can be given there,
// it is told again and again that it is still at it, and may still stop it.
class ExportProgress {
public:
    enum class Phase { Rows, Finishing };
    using Report = std::function<bool(Phase phase, int written, int total)>;

    ExportProgress() = default;
    template <typename F>
        requires std::is_invocable_r_v<bool, F, Phase, int, int>
    ExportProgress(F report) : report_(std::move(report))
    {
    }
    // Told of the rows only (the last phase goes on without it).
    template <typename F>
        requires(std::is_invocable_r_v<bool, F, int, int> && !std::is_invocable_r_v<bool, F, Phase, int, int>)
    ExportProgress(F rows)
        : report_([rows = std::move(rows)](Phase phase, int written, int total) {
              return phase != Phase::Rows || rows(written, total);
          })
    {
    }

    explicit operator bool() const { return bool(report_); }
    bool operator()(int written, int total) const { return !report_ || report_(Phase::Rows, written, total); }
    bool finishing() const { return !report_ || report_(Phase::Finishing, 0, 0); }

private:
    Report report_;
};

enum class ExportOutcome {
    Written,
    Nothing,   // the layout exports nothing for an empty list
    Cancelled, // stopped through the progress; no file is left
    Failed,    // the file could not be written; no file is left
};

// Writes the list as a workbook at `path`: the title merged over the first row, the headings,
// one row per listed row after its serial number, the "合计" row where the layout has one;
// thin borders and font size 9 over the table, the layout's widths and orientation, and the
// page footer with the maker's name and web address and the page count and number.
// Amounts and quantities are numbers, exactly as listed; dates are dates; every other value
// (and every column the layout keeps as text) is text, leading zeros and all.
ExportOutcome ExportList(const QString &path, const ExportJob &job, const ExportProgress &progress = {});

// The centre footer of the exported sheets.
QString exportFooter(bool softwareFooter);

// A file name for a title: what a file name cannot hold is replaced ("商品表/2024" -> "商品表_2024").
QString exportFileName(const QString &title);

} // namespace qv
