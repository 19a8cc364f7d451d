/*
 * Management list for one stock document kind. The upper grid lists documents, and there is one
 * lower RowSetView for each grid the kind's StockMember declares. myList reloads those views from
 * the current row's theNum on every row change and after every load. The pop-up items print the
 * current document and delete it.
 */
#include "stock/stockmanagementwindow.h"

#include "stock/stockdelete.h"
#include "stock/stockkinds.h"
#include "stock/stocklists.h"
#include "widgets/appcontext.h"
#include "widgets/belowzeroquestion.h"
#include "widgets/guarded.h"
#include "widgets/listgrid.h"
#include "widgets/printseam.h"
#include "widgets/rowsetview.h"
#include "widgets/showrefusal.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>

namespace qv {

namespace {

// The grid each lower view shows: an assembly lists its goods in first, as the window always has.
int gridOfView(const StockMember &m, size_t view)
{
    // With one grid the single view shows grid 0; with two, view 0 shows grid 1 and view 1 shows
    // grid 0.
    return m.grids() == 1 ? 0 : view == 0 ? 1 : 0;
}

} // namespace

StockManagementWindow::StockManagementWindow(AppContext &context, DocKind kind, QWidget *parent)
    : ListWindow(context, stockManagementListDef(kind), parent), kind_(kind)
{
    grid->setToolTip(QStringLiteral("亲，鼠标右键 有惊喜哟！"));
    auto *lower = new QWidget(this);
    auto *row = new QHBoxLayout(lower);
    row->setContentsMargins(0, 0, 0, 0);
    const StockMember &m = stockMember(kind);
    // There is one view per grid, named DBGrid2, DBGrid3 and so on, each with equal stretch in the
    // row.
    for (int i = 0; i < m.grids(); ++i) {
        auto *view = new RowSetView(lower, false);
        view->setObjectName(QStringLiteral("DBGrid%1").arg(i + 2));
        row->addWidget(view, 1);
        linesGrids.push_back(view);
    }
    addBelowList(lower, 1);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { guarded(this, [this] { myList(); }); });
    // The print item is added only when the kind has one; the delete item is added for every kind.
    const QString print = stockPrintItem(kind);
    if (!print.isEmpty())
        onMenuItem(print, [this] { P1Click(); });
    onMenuItem(StockItem::Delete, [this] { D1Click(); });
}

void StockManagementWindow::afterLoad() { myList(); }

void StockManagementWindow::myList()
{
    const StockMember &m = stockMember(kind_);
    const QString number = currentText(QStringLiteral("theNum"));
    for (size_t i = 0; i < linesGrids.size(); ++i) {
        const int g = gridOfView(m, i);
        // An empty number, as when no row is current, empties every view instead of querying.
        linesGrids[i]->load(number.isEmpty() ? RowSet() : stockLines(*context().db, kind_, number, g));
        applyListColumns(linesGrids[i], stockLinesDef(kind_, g));
    }
}

void StockManagementWindow::P1Click()
{
    if (currentRow() < 0)
        return;
    const PrintRoutine routine = stockMember(kind_).def().print;
    // A kind whose definition has no print routine does nothing here.
    if (routine != PrintRoutine::None)
        printing().print(this, {routine, currentText(QStringLiteral("theNum"))});
}

void StockManagementWindow::D1Click()
{
    // Without delete rights or a current row the item does nothing, and says nothing.
    if (!context().session.mayDelete() || currentRow() < 0)
        return;
    if (!confirmDelete())
        return;
    const QString number = currentText(QStringLiteral("theNum"));
    guarded(this, [&] {
        // deleteAskingBelowZero supplies the BelowZeroConsent the delete runs with. The list is
        // refreshed afterwards whether or not the delete was refused.
        const Result<int> deleted = deleteAskingBelowZero(this, [&](BelowZeroConsent consent) {
            return deleteStockDocument(*context().db, context().session, kind_, number, consent);
        });
        if (!deleted)
            showRefusal(this, deleted.refusal());
        Ref();
    });
}

} // namespace qv
