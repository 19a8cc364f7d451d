#include "reports/tfrmlist.h"

#include "reports/ledgerlists.h"
#include "reports/reportcaptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace qv {

TfrmList::TfrmList(AppContext &context, QWidget *parent) : ListWindow(context, moneyFlowListDef(), parent)
{
    setReportCaptions(this);
    // The type can also be typed: any word the log may hold, and typing ticks its box too.
    QComboBox *type = choiceFilter(QStringLiteral("theType"));
    type->setEditable(true);
    type->setCurrentIndex(-1);
    type->clearEditText();
    QCheckBox *box = filterBox(QStringLiteral("日志类型"));
    connect(type->lineEdit(), &QLineEdit::textEdited, box, [box] { box->setChecked(true); });
}

QString TfrmList::statusText() const
{
    return ListWindow::statusText() + QStringLiteral("    ") + moneyFlowBalanceText(sums());
}

} // namespace qv
