/*
 * Lists the kept count sheets, with a second grid below that is reloaded with the selected sheet's
 * lines whenever the current row changes and after every list load.
 */
#include "stock/stockcountswindow.h"

#include "stock/stockcount.h"
#include "widgets/appcontext.h"
#include "widgets/guarded.h"
#include "widgets/listgrid.h"
#include "widgets/rowsetview.h"

#include <QItemSelectionModel>

namespace qv {

StockCountsWindow::StockCountsWindow(AppContext &context, QWidget *parent)
    : ListWindow(context, stockCountListDef(), parent)
{
    linesGrid = new RowSetView(this, false);
    linesGrid->setObjectName(QStringLiteral("DBGrid2"));
    addBelowList(linesGrid, 1);
    // Row changes run showLines inside guarded.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { guarded(this, [this] { showLines(); }); });
}

void StockCountsWindow::afterLoad() { showLines(); }

void StockCountsWindow::showLines()
{
    const ListDef lines = stockCountLinesDef();
    // With no current row the lines grid is emptied; otherwise the lines query runs with one
    // condition, the selected sheet's ID. The columns are reapplied after each load.
    linesGrid->load(currentRow() < 0
                        ? RowSet()
                        : runList(*context().db, lines, Condition().add(QString(), {currentValue(QStringLiteral("ID"))})).rows);
    applyListColumns(linesGrid, lines);
}

} // namespace qv
