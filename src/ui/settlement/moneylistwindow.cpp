/*
 * Lists receipt or payment documents of one kind, with menu items for reprinting and deleting the
 * current row's document.
 */
#include "settlement/moneylistwindow.h"

#include "settlement/moneydocs.h"
#include "widgets/appcontext.h"
#include "widgets/guarded.h"
#include "widgets/printseam.h"
#include "widgets/showrefusal.h"

namespace qv {

MoneyListWindow::MoneyListWindow(AppContext &context, DocKind kind, QWidget *parent)
    : ListWindow(context, moneyListDef(kind), parent), kind_(kind)
{
    onMenuItem(moneyDocForm(kind).printItem, [this] { P1Click(); });
    onMenuItem(QStringLiteral("删除 &D"), [this] { D1Click(); });
}

void MoneyListWindow::P1Click()
{
    if (currentRow() < 0)
        return;
    // Printed by the document number in the row's theNum column.
    printing().print(this, {docKind(kind_).print, currentText(QStringLiteral("theNum"))});
}

void MoneyListWindow::D1Click()
{
    // Permission and a current row are checked before asking for confirmation.
    if (!context().session.mayDelete() || currentRow() < 0)
        return;
    if (!confirmDelete())
        return;
    const int id = currentValue(QStringLiteral("ID")).toInt();
    guarded(this, [&] {
        const Result<QString> deleted = deleteMoneyDocument(*context().db, context().session, kind_, id);
        if (!deleted)
            showRefusal(this, deleted.refusal());
        // Runs after either outcome, refused or deleted, so the list reloads in both cases.
        Ref();
    });
}

} // namespace qv
