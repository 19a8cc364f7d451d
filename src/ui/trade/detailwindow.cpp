/*
 * Detail list for one document kind; for sales only, it adds a statistics workbook item and a cost
 * edit item for the current row.
 */
#include "trade/detailwindow.h"

#include "export/statisticsbook.h"
#include "trade/details.h"
#include "trade/tfrmcb_xs.h"
#include "widgets/appcontext.h"
#include "widgets/exportseam.h"

#include <QCheckBox>
#include <QDateEdit>

namespace qv {

DetailWindow::DetailWindow(AppContext &context, DocKind kind, QWidget *parent)
    : ListWindow(context, detailListDef(kind), parent)
{
    if (kind == DocKind::Sales) {
        onMenuItem(DetailItem::Statistics, [this] { T1Click(); });
        onMenuItem(DetailItem::EditCost, [this] { M1Click(); });
    }
}

void DetailWindow::T1Click()
{
    // The received and receivable sums follow the period only, and only while its box is ticked.
    std::optional<std::pair<QDate, QDate>> period;
    const QString date = QStringLiteral("myDate");
    // filter() may find no myDate filter in the definition, and then no period is passed.
    if (const ListFilter *f = listDef()->filter(date); f && filterBox(f->caption)->isChecked()) {
        const auto [from, to] = periodFilter(date);
        period = std::pair(from->date(), to->date());
    }
    // Lab_where goes to salesStatistics unchanged, together with the period.
    const SalesStatistics statistics = salesStatistics(*context().db, Lab_where, period);
    const QString title = context().session.options.StoreName + QStringLiteral("销售出库统计表");
    // The row count given to showWorkbook is the number of statistics rows; the writer gets the
    // chosen path and the progress.
    showWorkbook(this, title, int(statistics.rows.size()), [&](const QString &path, const ExportProgress &progress) {
        return writeSalesStatistics(path, title, statistics, progress);
    });
}

void DetailWindow::M1Click()
{
    if (currentRow() < 0)
        return;
    QStringList shown;
    // These eight fields, in this order, are the row shown to TfrmCB_XS. myID picks the line,
    // theJJ's text goes separately, and a save refreshes the list.
    for (const char *field : {"code", "goods", "theStand", "theUnit", "thePrice", "theZK", "theCount", "theSum"})
        shown << currentText(QString::fromLatin1(field));
    TfrmCB_XS w(context(), currentValue(QStringLiteral("myID")).toInt(), shown, currentText(QStringLiteral("theJJ")),
                [this] { Ref(); }, this);
    w.exec();
}

} // namespace qv
