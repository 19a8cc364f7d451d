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
    // The period a print or export names is that of the rows listed.
    QDateEdit *fromEdit = from, *toEdit = to;
    connect(this, &ListWindow::queried, this, [this, fromEdit, toEdit] {
        period_.reset();
        if (filterBox(QStringLiteral("日期"))->isChecked())
            period_ = std::pair(fromEdit->date(), toEdit->date());
    });
}

std::optional<ExportJob> StatementWindow::listJob()
{
    std::optional<ExportJob> job = ListWindow::listJob();
    if (job)
        describeStatement(*job, period_);
    return job;
}

} // namespace qv
