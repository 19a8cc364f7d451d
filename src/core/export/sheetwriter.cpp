#include "export/sheetwriter.h"

#include "export/exactnumbers.h"

#include <QFile>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <future>
#include <xlsxwriter.h>

namespace qv {

namespace {

// The library prints numbers with the C library under the process's locale: a locale with a
// decimal comma would write "12,5" into the file. Numbers are printed in the C locale while
// a sheet is being written.
QByteArray useCNumbers()
{
    QByteArray saved = "C";
    if (const char *now = std::setlocale(LC_NUMERIC, nullptr))
        saved = now;
    std::setlocale(LC_NUMERIC, "C");
    return saved;
}

lxw_format *newFormat(lxw_workbook *book, SheetWriter::Look look)
{
    using L = SheetWriter::Look;
    lxw_format *f = workbook_add_format(book);
    if (look == L::Title) {
        format_set_font_name(f, "宋体");
        format_set_font_size(f, 16);
        format_set_bold(f);
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        return f;
    }
    format_set_font_size(f, 9);
    format_set_border(f, LXW_BORDER_THIN);
    switch (look) {
    case L::Heading:
        format_set_bold(f);
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        break;
    case L::Bold:
        format_set_bold(f);
        break;
    case L::Text:
        format_set_num_format(f, "@"); // what the user types there later stays text too
        break;
    case L::Date:
        format_set_num_format(f, "yyyy-mm-dd");
        break;
    case L::Centred:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
    default:
        break;
    }
    return f;
}

} // namespace

SheetWriter::SheetWriter(const QString &path)
    : path_(path), working_(path + QStringLiteral(".part")), numericLocale_(useCNumbers())
{
    QFile::remove(working_);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    book_ = workbook_new_opt(QFile::encodeName(working_).constData(), &options);
    if (!book_) {
        failed_ = true;
        return;
    }
    sheet_ = workbook_add_worksheet(book_, nullptr);
    for (int i = 0; i <= int(Look::Centred); ++i)
        formats_[i] = newFormat(book_, Look(i));
    worksheet_set_paper(sheet_, 9); // A4
    // Printed, every column fits the width of the page, however many pages the rows take.
    worksheet_fit_to_pages(sheet_, 1, 0);
}

SheetWriter::~SheetWriter()
{
    discard();
    std::setlocale(LC_NUMERIC, numericLocale_.constData());
}

void SheetWriter::discard()
{
    if (book_) {
        workbook_close(book_);
        book_ = nullptr;
    }
    QFile::remove(working_);
}

lxw_format *SheetWriter::format(Look look) const { return formats_[int(look)]; }

void SheetWriter::setWidth(int col, double width)
{
    if (!sheet_)
        return;
    if (width <= 0) {
        lxw_row_col_options hidden{};
        hidden.hidden = 1;
        worksheet_set_column_opt(sheet_, lxw_col_t(col), lxw_col_t(col), 0, nullptr, &hidden);
    } else {
        worksheet_set_column(sheet_, lxw_col_t(col), lxw_col_t(col), width, nullptr);
    }
}

void SheetWriter::setLandscape()
{
    if (sheet_)
        worksheet_set_landscape(sheet_);
}

void SheetWriter::setRowHeight(int row, double height)
{
    if (sheet_)
        worksheet_set_row(sheet_, lxw_row_t(row), height, nullptr);
}

void SheetWriter::setCentreFooter(const QString &text)
{
    if (!sheet_)
        return;
    // "&" opens a code in a footer; the caller's "&N" and "&P" are meant as codes.
    footer_ = (QStringLiteral("&C") + text).toUtf8();
    worksheet_set_footer(sheet_, footer_.constData());
}

void SheetWriter::setTitle(const QString &title)
{
    if (!book_)
        return;
    title_ = title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = title_.data();
    workbook_set_properties(book_, &properties);
}

void SheetWriter::text(int row, int col, const QString &value, Look look)
{
    if (!sheet_)
        return;
    if (value.isEmpty()) {
        blank(row, col, look);
        return;
    }
    const QByteArray bytes = value.toUtf8();
    worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(col), bytes.constData(), format(look));
}

void SheetWriter::number(int row, int col, Money value, Look look)
{
    if (!sheet_)
        return;
    const double d = value.toDouble();
    // The library prints 16 significant digits, which for some amounts is not the amount
    // (9.95 comes out as 9.949999999999999). Such a workbook gets its numbers put right when
    // it is finished.
    if (!inexact_ && value.raw() % Money::Scale != 0) {
        char printed[40];
        std::snprintf(printed, sizeof printed, "%.16G", d);
        inexact_ = QString::fromLatin1(printed) != value.toString();
    }
    worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(col), d, format(look));
}

void SheetWriter::number(int row, int col, qint64 value, Look look)
{
    if (sheet_)
        worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(col), double(value), format(look));
}

void SheetWriter::date(int row, int col, const QDate &value)
{
    if (!sheet_)
        return;
    lxw_datetime dt{value.year(), value.month(), value.day(), 0, 0, 0};
    worksheet_write_datetime(sheet_, lxw_row_t(row), lxw_col_t(col), &dt, format(Look::Date));
}

void SheetWriter::blank(int row, int col, Look look)
{
    if (sheet_)
        worksheet_write_blank(sheet_, lxw_row_t(row), lxw_col_t(col), format(look));
}

void SheetWriter::merge(int firstRow, int firstCol, int lastRow, int lastCol, const QString &value, Look look)
{
    if (!sheet_)
        return;
    const QByteArray bytes = value.toUtf8();
    if (firstRow == lastRow && firstCol == lastCol)
        worksheet_write_string(sheet_, lxw_row_t(firstRow), lxw_col_t(firstCol), bytes.constData(), format(look));
    else
        worksheet_merge_range(sheet_, lxw_row_t(firstRow), lxw_col_t(firstCol), lxw_row_t(lastRow), lxw_col_t(lastCol),
                              bytes.constData(), format(look));
}

ExportOutcome SheetWriter::finish(const std::function<bool()> &keepGoing)
{
    if (failed_ || !book_) {
        discard();
        return ExportOutcome::Failed;
    }
    // The library zips the workbook in one call that reports nothing: it runs beside the
    // caller, who is asked between looks at the clock whether to go on. A stop asked for
    // meanwhile takes effect once the call is done (it cannot be broken off).
    bool stopped = false;
    lxw_workbook *book = book_;
    book_ = nullptr;
    sheet_ = nullptr;
    auto closing = std::async(std::launch::async, [book] { return workbook_close(book); });
    while (closing.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (!stopped && keepGoing && !keepGoing())
            stopped = true;
    const lxw_error written = closing.get();
    if (!stopped && written == LXW_NO_ERROR && inexact_) {
        switch (writeExactNumbers(working_, keepGoing)) {
        case Rewrite::Done:
            break;
        case Rewrite::Stopped:
            stopped = true;
            break;
        case Rewrite::Failed:
            QFile::remove(working_);
            return ExportOutcome::Failed;
        }
    }
    if (stopped || written != LXW_NO_ERROR) {
        QFile::remove(working_);
        return stopped ? ExportOutcome::Cancelled : ExportOutcome::Failed;
    }
    QFile::remove(path_);
    if (!QFile::rename(working_, path_)) {
        QFile::remove(working_);
        return ExportOutcome::Failed;
    }
    return ExportOutcome::Written;
}

} // namespace qv
