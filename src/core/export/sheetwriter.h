#pragma once

#include "common/money.h"
#include "export/exportlist.h"

#include <QDate>
#include <QString>
#include <functional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace qv {

// One sheet of a new .xlsx workbook, written row by row in the spreadsheet library's
// constant-memory mode: a hundred thousand rows cost a few megabytes, but each row must be
// complete before the next one starts.
//
// The workbook is written under a working name beside `path` and only put in place by
// finish(): a cancelled or failed export never leaves half a file under the real name.
class SheetWriter {
public:
    // The looks a cell can have. All but Title have thin borders and font size 9.
    enum class Look {
        Title,     // "宋体" 16, bold, centred
        Heading,   // bold, centred
        Bold,      // bold headings that are not centred
        Plain,     // as it comes (headings of the statistics)
        Text,      // kept as text
        Number,    // general number
        Date,      // shown yyyy-mm-dd
        Centred,   // serial numbers and "合计"
    };

    explicit SheetWriter(const QString &path);
    // Without finish(), whatever was written is thrown away.
    ~SheetWriter();
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    // Column width in character units; 0 hides the column (it is there but not seen).
    void setWidth(int col, double width);
    void setLandscape();
    // Row height in points; in constant-memory mode only before the row is written.
    void setRowHeight(int row, double height);
    // The centre of the page footer; "&N" and "&P" stand for page count and page number.
    void setCentreFooter(const QString &text);
    void setTitle(const QString &title); // the workbook's document title

    void text(int row, int col, const QString &value, Look look = Look::Text);
    void number(int row, int col, Money value, Look look = Look::Number);
    void number(int row, int col, qint64 value, Look look = Look::Number);
    void date(int row, int col, const QDate &value);
    void blank(int row, int col, Look look = Look::Text);
    // Merges a block of cells holding one text.
    void merge(int firstRow, int firstCol, int lastRow, int lastCol, const QString &value, Look look);

    // Writes the workbook and puts it in place under its real name: Written, or Failed when it
    // could not be written, or Cancelled when `keepGoing` said to stop (nothing is left behind
    // then). Putting the file together takes a while for a long sheet; meanwhile `keepGoing`
    // is asked every so often, so that whoever waits can show it and stop it.
    ExportOutcome finish(const std::function<bool()> &keepGoing = {});

private:
    lxw_format *format(Look look) const;
    void discard();

    QString path_, working_;
    QByteArray numericLocale_; // the process's, given back when the writer goes
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    lxw_format *formats_[int(Look::Centred) + 1] = {};
    QByteArray footer_, title_; // the library keeps pointers to these until it writes
    bool inexact_ = false;      // a number the library prints with a digit of float noise
    bool failed_ = false;
};

} // namespace qv
