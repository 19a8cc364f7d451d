#include "settlement/statementwindow.h"

#include "settlement/statement.h"
#include "widgets/appcontext.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

namespace qv {

StatementWindow::StatementWindow(AppContext &context, BalanceSide side, int partnerId_, const QString &partnerName,
                                 QWidget *parent)
    : ListWindow(context, partnerStatementDef(*context.db, side, partnerId_, partnerName), parent),
      partnerId(partnerId_)
{
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 560);
    // The month the shopkeeper sends out, as far as today.
    const auto [from, to] = periodFilter(QStringLiteral("theDate"));
    const QDate today = QDate::currentDate();
    from->setDate(QDate(today.year(), today.month(), 1));
    to->setDate(today);
    filterBox(QStringLiteral("日期"))->setChecked(true);
    // The statement goes out to the partner on paper as often as in a workbook.
    printButton = addButton(QStringLiteral("打印"));
    connect(printButton, &QPushButton::clicked, this, [this] { printList(); });
}

} // namespace qv
