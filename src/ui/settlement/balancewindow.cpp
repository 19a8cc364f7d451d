/*
 * Lists partner balances for one side, receivable or payable. Two menu items act on the current
 * row. N1Click opens a modal receipt or payment prefilled with the row's partner and balance, and
 * requeries if it saved. showStatement opens the partner's statement as a separate window.
 */
#include "settlement/balancewindow.h"

#include "settlement/moneyentrywindow.h"
#include "settlement/statementwindow.h"
#include "widgets/appcontext.h"
#include "widgets/placeover.h"

namespace qv {

BalanceWindow::BalanceWindow(AppContext &context, BalanceSide side, QWidget *parent)
    : ListWindow(context, balanceListDef(side), parent), side_(side)
{
    onMenuItem(balanceForm(side).moneyItem, [this] { N1Click(); });
    onMenuItem(StatementItem, [this] { showStatement(); });
}

void BalanceWindow::N1Click()
{
    if (currentRow() < 0)
        return;
    const BalanceForm &f = balanceForm(side_);
    // A settled partner has nothing to take or pay.
    if (Money::fromDb(currentValue(f.column)).isZero())
        return;
    MoneyEntryWindow w(context(), f.moneyKind, this);
    w.prefill(currentValue(QStringLiteral("ID")).toInt(), currentText(QStringLiteral("theName")),
              currentText(f.column));
    // The entry window is a local shown with exec, so this flag, set by its saved signal, is read
    // only after it closes.
    bool saved = false;
    connect(&w, &MoneyEntryWindow::saved, this, [&saved] { saved = true; });
    w.exec();
    // The list shows the new balance, under the same filters.
    if (saved)
        query();
}

StatementWindow *BalanceWindow::showStatement()
{
    if (currentRow() < 0)
        return nullptr;
    // Parented to this window and also returned; nullptr when no row is current.
    auto *w = new StatementWindow(context(), side_, currentValue(QStringLiteral("ID")).toInt(),
                                  currentText(QStringLiteral("theName")), this);
    placeOver(w, this);
    w->show();
    w->query();
    return w;
}

} // namespace qv
