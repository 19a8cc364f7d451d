/*
 * Turns one list's rows into a single worksheet. ExportList writes the sheet top to bottom: title,
 * the optional goods block and subtitle, the headings, then one row per listed row. writeValue
 * chooses each cell's kind. The totals row from writeTotals and the closing row follow, then page
 * setup and SheetWriter::finish. exportTotals, exportFooter and exportFileName prepare the totals
 * map, the footer text and the file name.
 */
#include "export/exportlist.h"

#include "app/makerinfo.h"
#include "export/sheetwriter.h"

namespace qv {

namespace {

using Look = SheetWriter::Look;

// Text the list shows as a date ("2024-03-15"): the sheet gets a date.
std::optional<QDate> dateOf(const QString &s)
{
    // Only the exact shape yyyy-MM-dd is taken, so "2024-3-15" stays text; a well-shaped but
    // impossible date such as "2024-02-30" fails isValid and stays text too.
    if (s.size() != 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-'))
        return std::nullopt;
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

void writeValue(SheetWriter &sheet, int row, int col, const RowSet &rows, int r, int c, bool asText)
{
    // A negative column index from the row set gets a blank bordered cell.
    if (c < 0) {
        sheet.blank(row, col);
        return;
    }
    const QVariant &v = rows.rows[size_t(r)][c];
    const RowSet::Kind kind = rows.columns[size_t(c)].kind;
    // Null values take the text way, so a null amount is written as the row set's text for it, not
    // as a number; a column kept as text never becomes a date.
    if (asText || kind == RowSet::Kind::Text || v.isNull()) {
        const QString s = rows.text(r, c);
        if (!asText)
            if (const auto d = dateOf(s)) {
                sheet.date(row, col, *d);
                return;
            }
        sheet.text(row, col, s);
    } else if (kind == RowSet::Kind::Money) {
        sheet.number(row, col, Money::fromDb(v));
    } else {
        sheet.number(row, col, v.toLongLong());
    }
}

} // namespace

ExportTotals exportTotals(const ListDef &listDef, const std::vector<std::optional<Money>> &sums)
{
    ExportTotals totals;
    // Sums pair with the list's sum definitions by position; any extra on either side is ignored,
    // and a field named twice keeps its last sum.
    for (size_t i = 0; i < listDef.sums.size() && i < sums.size(); ++i)
        totals[listDef.sums[i].field] = sums[i];
    return totals;
}

QString exportFooter(bool softwareFooter)
{
    return (softwareFooter ? QStringLiteral("Qorvan进销存软件") : MakerName) + QLatin1Char(' ') + MakerWebAddress +
           QStringLiteral(" 共&N页，第&P页");
}

QString exportFileName(const QString &title)
{
    QString name;
    for (const QChar ch : title)
        name += (ch < QLatin1Char(' ') || QStringLiteral("/\\:*?\"<>|").contains(ch)) ? QLatin1Char('_') : ch;
    name = name.trimmed();
    // A name of dots alone, or one starting with a dot, would be no name or a hidden file.
    while (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    // Only the first character changes, since the loop stops once it is an underscore: ".."
    // becomes "_."; a title of spaces alone trims to nothing and gives "export".
    return name.isEmpty() ? QStringLiteral("export") : name;
}

namespace {

// The goods block of a movement record, rows 2 to 4 over columns A to J: labels and values side
// by side, the name, the sales price and the remark over merged cells.
void writeGoodsBlock(SheetWriter &sheet, const ExportGoods &g)
{
    const auto label = [&](int row, int first, int last, const char *text) {
        sheet.merge(row, first, row, last, QString::fromUtf8(text), Look::Text);
    };
    const auto price = [&](int row, int first, int last, Money value) {
        // A wider price first merges its range with empty text for the borders, then the number
        // takes the first cell.
        if (last > first)
            sheet.merge(row, first, row, last, QString(), Look::Number);
        sheet.number(row, first, value);
    };
    // Row indices are zero-based, so rows 1 to 3 here are sheet rows 2 to 4, right under the
    // title.
    label(1, 0, 1, "商品编码");
    sheet.text(1, 2, g.code);
    label(1, 3, 3, "商品分类");
    sheet.text(1, 4, g.category);
    label(1, 5, 5, "商品名称");
    sheet.merge(1, 6, 1, 9, g.name, Look::Text);
    label(2, 0, 1, "规格");
    sheet.text(2, 2, g.model);
    label(2, 3, 3, "单位");
    sheet.text(2, 4, g.unit);
    label(2, 5, 5, "采购单价");
    price(2, 6, 6, g.purchasePrice);
    label(2, 7, 7, "销售单价");
    price(2, 8, 9, g.salesPrice);
    label(3, 0, 1, "备注");
    sheet.merge(3, 2, 3, 9, g.remark, Look::Text);
}

// The "合计" row: each total under its heading; with a balance, also "结余" and income minus expense.
void writeTotals(SheetWriter &sheet, int row, const ExportJob &job)
{
    const ExportLayout &layout = job.layout;
    const int last = int(layout.columns.size());
    const auto total = [&](const QString &field) -> std::optional<Money> {
        const auto it = job.totals.find(field);
        return it == job.totals.end() ? std::nullopt : it->second;
    };
    // Both vectors are indexed by sheet column, column 0 holding the label, so layout column j
    // sits at j + 1.
    std::vector<std::optional<Money>> numbers(size_t(last) + 1);
    std::vector<QString> words(size_t(last) + 1);
    for (int j = 0; j < last; ++j)
        for (const auto &[heading, field] : layout.totals)
            if (heading == layout.columns[size_t(j)].heading)
                numbers[size_t(j) + 1] = total(field);
    if (layout.balance) {
        const Money income = total(layout.balance->income).value_or(Money());
        const Money expense = total(layout.balance->expense).value_or(Money());
        for (int j = 0; j < last; ++j) {
            const QString &source = layout.columns[size_t(j)].source;
            if (source == layout.balance->income)
                numbers[size_t(j) + 1] = income;
            // Two columns right of expense get the word and three right the difference: expense in
            // sheet column 5 puts "结余" in 6 and income minus expense in 7, each only when that
            // column exists; a missing total counts as zero.
            if (source == layout.balance->expense) {
                numbers[size_t(j) + 1] = expense;
                if (j + 2 <= last)
                    words[size_t(j) + 2] = QStringLiteral("结余");
                if (j + 3 <= last)
                    numbers[size_t(j) + 3] = income - expense;
            }
        }
    }
    sheet.text(row, 0, QStringLiteral("合计"), layout.centreTotalsLabel ? Look::Centred : Look::Text);
    for (int c = 1; c <= last; ++c) {
        if (numbers[size_t(c)])
            sheet.number(row, c, *numbers[size_t(c)]);
        else
            sheet.text(row, c, words[size_t(c)]);
    }
}

} // namespace

ExportOutcome ExportList(const QString &path, const ExportJob &job, const ExportProgress &progress)
{
    const ExportLayout &layout = job.layout;
    const RowSet &rows = job.rows;
    // Returns before a SheetWriter exists, so no file is started.
    if (rows.rows.empty() && layout.nothingWhenEmpty)
        return ExportOutcome::Nothing;

    SheetWriter sheet(path);
    const int last = int(layout.columns.size()); // the last column; the serial column is 0
    sheet.setTitle(job.title);
    sheet.setWidth(0, 4);
    std::vector<int> source;
    for (int j = 0; j < last; ++j) {
        const ExportColumn &c = layout.columns[size_t(j)];
        if (job.zeroWidth.contains(c.source))
            sheet.setWidth(j + 1, 0);
        else if (c.width > 0)
            sheet.setWidth(j + 1, c.width);
        source.push_back(rows.column(c.source));
    }

    sheet.setRowHeight(0, 24); // room for the title's size 16
    sheet.merge(0, 0, 0, last, job.title, Look::Title);
    int head = 1;
    if (layout.goodsBlock) {
        writeGoodsBlock(sheet, job.goods.value_or(ExportGoods{}));
        head = 4; // and the headings are bold only: the title alone is centred
    }
    if (!job.subtitle.isEmpty()) {
        sheet.merge(head, 0, head, last, job.subtitle, Look::Centred);
        ++head;
    }
    const Look heading = layout.goodsBlock ? Look::Bold : Look::Heading;
    sheet.text(head, 0, QStringLiteral("序号"), heading);
    for (int j = 0; j < last; ++j)
        sheet.text(head, j + 1, layout.columns[size_t(j)].heading, heading);

    const Look serial = layout.centreSerial ? Look::Centred : Look::Number;
    const int n = rows.size();
    for (int r = 0; r < n; ++r) {
        // Asked at every thousandth row, starting with row 0; returning here destroys the writer,
        // which throws its working file away.
        if (progress && r % 1000 == 0 && !progress(r, n))
            return ExportOutcome::Cancelled;
        const int row = head + 1 + r;
        sheet.number(row, 0, qint64(r + 1), serial);
        for (int j = 0; j < last; ++j)
            writeValue(sheet, row, j + 1, rows, r, source[size_t(j)], layout.columns[size_t(j)].asText);
    }
    // Rows go in ascending order for the constant-memory writer, so the totals and closing rows
    // come strictly after the data.
    int after = head + 1 + n;
    if (!layout.totals.empty() || layout.balance)
        writeTotals(sheet, after++, job);
    if (job.closing) {
        // The label over the columns before the amount's, the amount under its heading.
        int at = last;
        // Without a matching column the amount goes under the last one; with a match at sheet
        // column 3 the label spans columns 0 to 2.
        for (int j = 0; j < last; ++j)
            if (layout.columns[size_t(j)].source == job.closing->field)
                at = j + 1;
        sheet.merge(after, 0, after, std::max(at - 1, 0), job.closing->label, Look::Text);
        sheet.number(after, at, job.closing->amount);
        for (int c = at + 1; c <= last; ++c)
            sheet.blank(after, c);
    }

    if (layout.landscape)
        sheet.setLandscape();
    sheet.setCentreFooter(exportFooter(layout.softwareFooter));
    // The final count is reported before finishing, since the loop reports only every thousandth
    // row.
    if (progress && !progress(n, n))
        return ExportOutcome::Cancelled;
    return sheet.finish([&progress] { return progress.finishing(); });
}

} // namespace qv
