/*
 * Builds the management list window for one trade document kind. The document list from ListWindow
 * sits on top, with a lines grid and a money grid below it. myList refills both grids for the
 * current row's theNum whenever the current row changes or a load finishes. The pop-up items come
 * from the kind's ManagementForm. Settle, modify and delete reload the list through Ref after they
 * change something, and deletion goes through deleteAskingBelowZero, so a stock-below-zero refusal
 * turns into a question and a second attempt.
 */
#include "trade/managementwindow.h"

#include "masterdata/tfrmunits_v.h"
#include "settlement/settlewindow.h"
#include "trade/entrywindow.h"
#include "trade/management.h"
#include "trade/tradedelete.h"
#include "widgets/appcontext.h"
#include "widgets/belowzeroquestion.h"
#include "widgets/guarded.h"
#include "widgets/printseam.h"
#include "widgets/rowsetview.h"
#include "widgets/showrefusal.h"
#include "widgets/listgrid.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>

namespace qv {

ManagementWindow::ManagementWindow(AppContext &context, DocKind kind, QWidget *parent)
    : ListWindow(context, managementListDef(kind), parent), kind_(kind), form_(managementForm(kind))
{
    grid->setToolTip(QStringLiteral("亲，鼠标右键 有惊喜哟！"));
    auto *lower = new QWidget(this);
    auto *row = new QHBoxLayout(lower);
    row->setContentsMargins(0, 0, 0, 0);
    linesGrid = new RowSetView(lower, false);
    linesGrid->setObjectName(QStringLiteral("DBGrid2"));
    moneyGrid = new RowSetView(lower, false);
    moneyGrid->setObjectName(QStringLiteral("DBGrid3"));
    // The lines grid takes three parts of the strip's width and the money grid two.
    row->addWidget(linesGrid, 3);
    row->addWidget(moneyGrid, 2);
    addBelowList(lower, 1);
    // Refilling the detail grids on every current-row change keeps them on the selected document.
    // guarded shows a database error in a box instead of letting it leave the slot.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { guarded(this, [this] { myList(); }); });

    // p is captured by value, so each print item keeps the ManagementPrint it was made for.
    for (const ManagementPrint &p : form_.prints)
        onMenuItem(p.caption, [this, p] { print(p); });
    onMenuItem(form_.partnerItem, [this] { viewPartner(); });
    onMenuItem(form_.settleItem, [this] { settle(); });
    // Modify is offered only for kinds whose form allows it; Delete is added for every kind.
    if (form_.canModify)
        onMenuItem(ManagementItem::Modify, [this] { modify(); });
    onMenuItem(ManagementItem::Delete, [this] { deleteSelected(); });
}

// A load can change the current row, so the detail grids are refilled afterwards.
void ManagementWindow::afterLoad() { myList(); }

void ManagementWindow::myList()
{
    const QString number = currentText(QStringLiteral("theNum"));
    Database &db = *context().db;
    // With no current document (empty theNum), both grids get an empty RowSet instead of a query
    // with an empty number.
    linesGrid->load(number.isEmpty() ? RowSet() : managementLines(db, kind_, number));
    moneyGrid->load(number.isEmpty() ? RowSet() : managementMoneyRows(db, kind_, number));
    applyListColumns(linesGrid, managementLinesDef(kind_));
    applyListColumns(moneyGrid, managementMoneyDef(kind_));
}

bool ManagementWindow::live() const
{
    // A row counts as live when it is current and its theDel column is not "是". Both modify and
    // delete require it.
    return currentRow() >= 0 && currentText(QStringLiteral("theDel")) != QStringLiteral("是");
}

void ManagementWindow::print(const ManagementPrint &item)
{
    if (currentRow() < 0)
        return;
    // The routine is adjusted by the store options before either branch uses it.
    const PrintRoutine routine = withStoreForm(item.routine, context().session.options);
    // An everyListed item prints every row of the list, collecting each row's theNum in list
    // order; the current row only has to exist.
    if (item.everyListed) {
        QStringList numbers;
        for (int r = 0; r < rows().size(); ++r)
            numbers << rows().text(r, QStringLiteral("theNum"));
        printing().printAll(this, routine, numbers);
        return;
    }
    // A pre-saved document has no form to print.
    if (item.postedOnly && currentText(QStringLiteral("theYC")) == QStringLiteral("是"))
        return;
    printing().print(this, {routine, currentText(QStringLiteral("theNum"))});
}

void ManagementWindow::viewPartner()
{
    if (currentRow() < 0)
        return;
    // The partner window opens modally on the current row's UID.
    Tfrmunits_v w(context(), currentValue(QStringLiteral("UID")).toInt(), this);
    w.exec();
}

void ManagementWindow::settle()
{
    if (currentRow() < 0)
        return;
    const DocKindDef &d = docKind(kind_);
    const QString number = currentText(QStringLiteral("theNum"));
    // A zero outstanding amount stops here, with the form's dueZero message, its %1 filled with
    // the document number.
    if (Money::fromDb(currentValue(d.outstandingColumn)).isZero()) {
        inform(this, form_.dueZero.arg(number));
        return;
    }
    SettleWindow w(context(), kind_, number, currentText(d.outstandingColumn), currentValue(QStringLiteral("UID")).toInt(),
                   currentValue(QStringLiteral("ID")).toInt(), this);
    // The list shows the new outstanding and settled amounts, under the same filters.
    if (w.exec() == QDialog::Accepted)
        Ref();
}

void ManagementWindow::modify()
{
    if (currentRow() < 0 || currentText(QStringLiteral("theYC")) == QStringLiteral("否") || !live())
        return;
    EntryWindow w(context(), docKind(kind_), this);
    w.setMyNum(currentText(QStringLiteral("theNum")));
    // The list reloads on each documentSaved while the entry window is still open, so it shows the
    // saved document.
    connect(&w, &EntryWindow::documentSaved, this, [this] { Ref(); });
    w.exec();
}

void ManagementWindow::deleteSelected()
{
    // Without delete permission or a live row, nothing is asked.
    if (!context().session.mayDelete() || !live())
        return;
    if (!confirmDelete())
        return;
    const QString number = currentText(QStringLiteral("theNum"));
    // Ref runs after either outcome, a refusal included. A database error thrown inside skips it
    // and is shown by guarded instead.
    guarded(this, [&] {
        // The first call runs without consent. deleteAskingBelowZero may call this lambda a second
        // time with consent Given.
        const Result<int> deleted = deleteAskingBelowZero(this, [&](BelowZeroConsent consent) {
            return deleteTradeDocument(*context().db, context().session, kind_, number, consent);
        });
        if (!deleted)
            showRefusal(this, deleted.refusal());
        Ref();
    });
}

} // namespace qv
