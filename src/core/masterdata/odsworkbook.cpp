// The .ods reader: content.xml of the package, read with orcus's zip and XML parsers. Every
// cell says what it holds (office:value-type), so dates and numbers need no style.
#include "masterdata/workbookcells.h"
#include "masterdata/workbookpackage.h"

#include <QTime>

#include <charconv>
#include <cmath>

namespace qv::workbook {

namespace {

// Parses a repeat count such as number-columns-repeated or text:c. Anything that does not start
// with a decimal integer, and any value below 1, gives `otherwise`. A leading run of digits is
// enough: "3" gives 3, "3x" also gives 3, and "0", "-2" and "abc" give 1.
int count(std::string_view text, int otherwise = 1)
{
    int n = otherwise;
    if (std::from_chars(text.data(), text.data() + text.size(), n).ec != std::errc() || n < 1)
        return otherwise;
    return n;
}

// "PT08H05M00S" (a duration; the time of day it comes to) as "hh:mm:ss".
QString durationText(std::string_view value)
{
    // Digits and dots build up the current number. The next letter takes that number and resets
    // it. For "PT08H05M00S": P adds nothing, T switches to the time part, then 8 hours, 5 minutes
    // and 0 seconds make 29100 s, shown as "08:05:00". An M before T (months) is ignored, and
    // digits after the last letter are dropped.
    double hours = 0, minutes = 0, seconds = 0, number = 0;
    bool inTime = false;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if ((c >= '0' && c <= '9') || c == '.') {
            if (start == std::string_view::npos)
                start = i;
            continue;
        }
        if (start != std::string_view::npos)
            std::from_chars(value.data() + start, value.data() + i, number);
        start = std::string_view::npos;
        if (c == 'T')
            inTime = true;
        else if (c == 'D')
            hours += number * 24;
        else if (c == 'H' && inTime)
            hours += number;
        else if (c == 'M' && inTime)
            minutes = number;
        else if (c == 'S' && inTime)
            seconds = number;
        number = 0;
    }
    // Whole days drop out of the result, so it always lies in 0..86399. For example, "P1DT2H" is
    // 26 h, and 93600 % 86400 = 7200 gives "02:00:00".
    qint64 total = std::llround(hours * 3600 + minutes * 60 + seconds) % 86400;
    if (total < 0)
        total += 86400;
    return QTime(0, 0).addSecs(int(total)).toString(QStringLiteral("hh:mm:ss"));
}

// A SAX handler that reads only the first top-level table. Attributes arrive first and collect in
// `pending`, and start_element moves them out. Cell text is gathered from paragraphs, spaces, tabs
// and line breaks. Each finished cell adds its shown text to the row buffers. At the end of a row,
// the buffered row is written once per row repeat.
struct Content : orcus::sax_handler {
    explicit Content(CellGrid &cells) : cells(cells) {}
    CellGrid &cells;

    QString sheetName;
    // `tables` counts outermost tables only, and `tableDepth` counts table:table nesting. Once the
    // first table closes, `done` makes every later event a no-op.
    int tables = 0, tableDepth = 0;
    bool done = false;
    int row = 0, column = 0, rowsRepeated = 1;
    bool rowHasText = false;
    // The row is buffered, not written straight away, because number-rows-repeated is known at the
    // row's start but the cells arrive later, and each repeat needs the same cells.
    std::vector<std::pair<int, QString>> rowCells;      // column, text
    // Columns of formula cells that have no stored result, kept apart from the columns that have
    // text.
    std::vector<int> rowWithoutResult;                  // columns

    // Attributes arrive before their element starts.
    struct Attributes {
        std::string name, valueType, calcType, value, dateValue, timeValue, booleanValue, stringValue, formula;
        bool hasStringValue = false;
        int columnsRepeated = 1, rowsRepeated = 1, spaces = 1;
    } pending, cell;
    bool inCell = false;
    // Nonzero while inside a note or drawing. It counts nested elements so the matching end
    // element can unwind it.
    int skipDepth = 0;     // inside a note or a drawing of the cell
    // Paragraphs seen in the current cell. Zero means the cell had no text element at all, which
    // the formula case relies on.
    int paragraphs = 0;
    std::string text;
    bool lastWasBlank = true; // a paragraph's leading blanks are not text

    // Attributes are matched by local name only, whatever their namespace. The one exception is
    // value-type: under calcext it goes to calcType, which is how error cells are recognised, and
    // otherwise it goes to valueType.
    void attribute(const orcus::sax::parser_attribute &a)
    {
        const std::string_view n = a.name;
        if (n == "name")
            pending.name = a.value;
        else if (n == "value-type")
            (a.ns == "calcext" ? pending.calcType : pending.valueType) = a.value;
        else if (n == "value")
            pending.value = a.value;
        else if (n == "date-value")
            pending.dateValue = a.value;
        else if (n == "time-value")
            pending.timeValue = a.value;
        else if (n == "boolean-value")
            pending.booleanValue = a.value;
        else if (n == "string-value")
            pending.stringValue = a.value, pending.hasStringValue = true;
        else if (n == "formula")
            pending.formula = a.value;
        else if (n == "number-columns-repeated")
            pending.columnsRepeated = count(a.value);
        else if (n == "number-rows-repeated")
            pending.rowsRepeated = count(a.value);
        else if (n == "c")
            pending.spaces = count(a.value);
    }

    void start_element(const orcus::sax::parser_element &e)
    {
        // `pending` is moved out and reset before the `done` check, so attributes never carry over
        // into a later element, even one that is ignored.
        const Attributes attributes = std::move(pending);
        pending = Attributes{};
        if (done)
            return;
        const std::string_view n = e.name;
        if (n == "table" && e.ns == "table") {
            // Thanks to the short-circuit, `tables` only grows for outermost tables, and only the
            // first one names the sheet.
            if (++tableDepth == 1 && tables++ == 0)
                sheetName = utf8(attributes.name);
            return;
        }
        // Anything outside the first table, or inside a table nested in it, is ignored.
        if (tables != 1 || tableDepth != 1)
            return;
        if (inCell) {
            // Once skipping starts, every nested element adds a level. Text inside annotations and
            // draw: elements is not cell text.
            if (skipDepth > 0 || n == "annotation" || e.ns == "draw") {
                ++skipDepth;
            } else if (n == "p" || n == "h") {
                // Paragraphs after the first are joined with a newline: two paragraphs "a" and "b"
                // give "a\nb". Setting lastWasBlank drops the leading blanks of each new
                // paragraph.
                if (paragraphs++ > 0)
                    text += '\n';
                lastWasBlank = true;
            } else if (n == "s") {
                // text:s stands for `c` spaces (1 by default). It is kept as is and not collapsed.
                text.append(std::size_t(attributes.spaces), ' ');
                lastWasBlank = false;
            } else if (n == "tab") {
                text += '\t', lastWasBlank = false;
            } else if (n == "line-break") {
                text += '\n', lastWasBlank = false;
            }
            return;
        }
        if (n == "table-row") {
            rowsRepeated = attributes.rowsRepeated;
            column = 0;
            rowCells.clear(), rowWithoutResult.clear();
        } else if (n == "table-cell" || n == "covered-table-cell") {
            // Covered cells, those hidden by a merge, take the same path, so they still move the
            // column on and can carry values.
            cell = attributes;
            inCell = true;
            skipDepth = paragraphs = 0;
            text.clear();
        }
    }

    void end_element(const orcus::sax::parser_element &e)
    {
        if (done)
            return;
        const std::string_view n = e.name;
        if (n == "table" && e.ns == "table") {
            // Closing the first outermost table ends the read, and any later sheets are never
            // looked at.
            if (--tableDepth == 0 && tables == 1)
                done = true;
            return;
        }
        if (tables != 1 || tableDepth != 1)
            return;
        if (inCell) {
            if (skipDepth > 0)
                --skipDepth;
            else if (n == "table-cell" || n == "covered-table-cell")
                finishCell();
            return;
        }
        if (n == "table-row") {
            // Each repeat gets the same cells, stopping at MaxRows. A repeated empty row writes
            // nothing but still moves `row` on.
            for (int k = 0; k < rowsRepeated && row + k < MaxRows; ++k) {
                for (const auto &[c, t] : rowCells)
                    cells.set(row + k, c, t);
                for (int c : rowWithoutResult)
                    cells.setWithoutResult(row + k, c);
            }
            // The sum is done in 64 bits before clamping, so a huge repeat count cannot overflow
            // `row`.
            row = int(std::min<qint64>(qint64(row) + rowsRepeated, MaxRows));
        }
    }

    void characters(std::string_view value, bool)
    {
        // Whitespace between elements, and text outside any paragraph, is not cell content.
        if (!inCell || skipDepth > 0 || paragraphs == 0)
            return;
        // Blanks, tabs and line breaks written as such are one blank (the file keeps the
        // others as <text:s>, <text:tab> and <text:line-break>).
        for (const char c : value) {
            // A run of literal blanks, tabs or line breaks becomes one space. Together with
            // lastWasBlank at a paragraph's start, "  a \n b" becomes "a b".
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (!lastWasBlank)
                    text += ' ';
                lastWasBlank = true;
            } else {
                text += c;
                lastWasBlank = false;
            }
        }
    }

    void finishCell()
    {
        inCell = false;
        const int repeated = cell.columnsRepeated;
        const int first = column;
        // The column moves past every repeated column, clamped to MaxColumns. `first`..`column` is
        // then the span each value is copied to.
        column = int(std::min<qint64>(qint64(column) + repeated, MaxColumns));
        QString shown;
        const std::string &type = cell.valueType;
        // The calcext error type takes precedence over the office type, so the paragraph text is
        // shown.
        if (cell.calcType == "error") {
            shown = utf8(text); // "#DIV/0!", never the 0 stored as its value
        } else if (type == "float" || type == "percentage" || type == "currency") {
            double number = 0;
            const char *end = cell.value.data() + cell.value.size();
            // The whole value must parse: "1.5e3" is read, but "12abc" stops early and throws.
            if (std::from_chars(cell.value.data(), end, number).ptr != end)
                throw WorkbookError("文件已损坏（单元格的数字无法读取）");
            shown = generalNumberText(number);
        } else if (type == "date") {
            shown = isoDateText(utf8(cell.dateValue));
        } else if (type == "time") {
            shown = durationText(cell.timeValue);
        } else if (type == "boolean") {
            shown = cell.booleanValue == "true" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == "string") {
            // A string-value attribute takes precedence over the paragraph text, even when it is
            // empty. hasStringValue tells an empty attribute from a missing one.
            shown = utf8(cell.hasStringValue ? cell.stringValue : text);
        } else if (!cell.formula.empty() && paragraphs == 0) {
            // A formula that was never calculated. (LibreOffice writes a "" result as a
            // formula without a value type and with an empty paragraph.)
            for (int c = first; c < column; ++c)
                rowWithoutResult.push_back(c);
            return;
        } else {
            shown = utf8(text); // a writer that leaves out the type of text
        }
        // A cell that shows nothing records nothing, but it still takes up its columns.
        if (shown.isEmpty())
            return;
        for (int c = first; c < column; ++c)
            rowCells.push_back({c, shown});
    }
};

} // namespace

// Fails when the package has no content.xml, or when the content has no outermost table. Otherwise
// it returns the first table's name and leaves its cells in `cells`.
void readOds(const QString &path, QString &sheetName, CellGrid &cells)
{
    const Package package(path);
    if (!package.has("content.xml"))
        throw WorkbookError("文件已损坏，或者不是 .ods 表格文件");
    Content content(cells);
    parseXml(package.read("content.xml"), content);
    if (content.tables == 0)
        throw WorkbookError("文件里没有工作表");
    sheetName = content.sheetName;
}

} // namespace qv::workbook
