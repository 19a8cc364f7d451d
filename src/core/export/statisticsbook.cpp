/*
 * Writes the sales statistics sheet through a SheetWriter. It first lays out one heading row: five
 * fixed columns, then a column per goods named after it, then six trailing columns. It then writes
 * one row per customer row below the headings and hands the result of `finish` back as the
 * outcome. Progress is reported every thousand rows, and a `false` from the callback stops the
 * export as Cancelled before `finish` runs.
 */
#include "export/statisticsbook.h"

#include "export/sheetwriter.h"

namespace qv {

ExportOutcome writeSalesStatistics(const QString &path, const QString &title, const SalesStatistics &statistics,
                                   const ExportProgress &progress)
{
    using Look = SheetWriter::Look;
    SheetWriter sheet(path);
    sheet.setTitle(title);
    const int goods = int(statistics.goods.size());
    // Only the five fixed columns get a width here; the goods and trailing columns are not set.
    const double widths[] = {4, 16, 12, 12, 16};
    for (int c = 0; c < 5; ++c)
        sheet.setWidth(c, widths[c]);

    int col = 0;
    for (const char *heading : {"序号", "客户名称", "联系人", "联系电话", "地址"})
        sheet.text(0, col++, QString::fromUtf8(heading), Look::Plain);
    for (const SalesStatistics::GoodsColumn &g : statistics.goods)
        sheet.text(0, col++, g.name, Look::Plain);
    for (const char *heading : {"合计数量", "合计金额", "收款金额", "应收金额", "仓库名称", "经手人"})
        sheet.text(0, col++, QString::fromUtf8(heading), Look::Plain);

    const int n = int(statistics.rows.size());
    for (int r = 0; r < n; ++r) {
        // The callback runs at rows 0, 1000, 2000 and so on; a refusal leaves the row it was asked
        // about unwritten.
        if (progress && r % 1000 == 0 && !progress(r, n))
            return ExportOutcome::Cancelled;
        const SalesStatistics::CustomerRow &c = statistics.rows[size_t(r)];
        const int row = r + 1;
        sheet.number(row, 0, qint64(r + 1));
        sheet.text(row, 1, c.name);
        sheet.text(row, 2, c.contact);
        sheet.text(row, 3, c.phone);
        sheet.text(row, 4, c.address);
        // A row with fewer per-goods values than goods columns gets an empty Money in the rest (3
        // goods, 2 values: column 7 gets Money()); extra values are never written.
        for (int g = 0; g < goods; ++g)
            sheet.number(row, 5 + g, g < int(c.perGoods.size()) ? c.perGoods[size_t(g)] : Money());
        // The trailing columns shift by the goods count: with 3 goods the quantity lands in column
        // 8 and the handler in column 13.
        sheet.number(row, 5 + goods, c.quantity);
        sheet.number(row, 6 + goods, c.amount);
        sheet.number(row, 7 + goods, c.received);
        sheet.number(row, 8 + goods, c.receivable);
        sheet.text(row, 9 + goods, c.warehouse);
        sheet.text(row, 10 + goods, c.handler);
    }
    // One last report of n of n, so a caller sees completion even when n is not a multiple of
    // 1000.
    if (progress && !progress(n, n))
        return ExportOutcome::Cancelled;
    return sheet.finish([&progress] { return progress.finishing(); });
}

} // namespace qv
