#include "trade/detailwindow.h"

#include "trade/details.h"
#include "trade/tfrmcb_xs.h"
#include "widgets/appcontext.h"

namespace qv {

DetailWindow::DetailWindow(AppContext &context, DocKind kind, QWidget *parent)
    : ListWindow(context, detailListDef(kind), parent)
{
    if (kind == DocKind::Sales)
        onMenuItem(DetailItem::EditCost, [this] { M1Click(); });
    // "统计 &T" writes its workbook with the spreadsheet export; until then it does nothing.
}

void DetailWindow::M1Click()
{
    if (currentRow() < 0)
        return;
    QStringList shown;
    for (const char *field : {"code", "goods", "theStand", "theUnit", "thePrice", "theZK", "theCount", "theSum"})
        shown << currentText(QString::fromLatin1(field));
    TfrmCB_XS w(context(), currentValue(QStringLiteral("myID")).toInt(), shown, currentText(QStringLiteral("theJJ")),
                [this] { Ref(); }, this);
    w.exec();
}

} // namespace qv
