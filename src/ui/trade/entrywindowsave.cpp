// The entry window's stored documents: opening one for editing, and the save of a trade or a
// stock document from what the window holds.
#include "trade/entrywindow.h"

#include "widgets/appcontext.h"
#include "trade/entrygrid.h"
#include "trade/entrylines.h"
#include "trade/tradeload.h"
#include "trade/tradesave.h"
#include "stock/stockkinds.h"
#include "stock/stocksave.h"
#include "widgets/fillcombo.h"
#include "widgets/printseam.h"
#include "widgets/showrefusal.h"
#include "widgets/guarded.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace qv {

// The number is kept before the load because loadStored reads it, and BitBtn1Click later sends it
// with the document as h.myNum.
void EntryWindow::setMyNum(const QString &number)
{
    myNum_ = number;
    guarded(this, [this] { loadStored(); });
}

void EntryWindow::loadStored()
{
    // When no document comes back for the number, the window keeps what it held, though myNum_
    // stays set.
    const auto doc = loadTradeDocument(*ctx_.db, d_.kind, myNum_);
    if (!doc)
        return;
    const LineColumns &c = columns_;
    int line = 1;
    for (const TradeLine &l : doc->lines) {
        StringGrid1->setCell(line, c.code, l.code);
        StringGrid1->setCell(line, c.name, l.name);
        StringGrid1->setCell(line, c.model, l.model);
        StringGrid1->setCell(line, c.unit, l.unit);
        StringGrid1->setCell(line, c.price, l.price);
        if (c.hasDiscount())
            StringGrid1->setCell(line, c.discount, l.discount);
        StringGrid1->setCell(line, c.quantity, l.quantity);
        StringGrid1->setCell(line, c.amount, l.amount);
        StringGrid1->setCell(line, c.remark, l.remark);
        StringGrid1->setCell(line, c.id, QString::number(l.goodsId));
        ++line;
    }
    // Totals come from the loaded lines before the header is filled; where the kind has a received
    // or paid box, mySumMoney sets it to the full total, and nothing here sets that box from the
    // stored header.
    mySumMoney();
    // Taken after the lines are in, the snapshot makes the loaded lines count as saved, not typed,
    // so closing without changes drops nothing the user typed.
    cleanLines_ = linesSnapshot();
    const TradeHeader &h = doc->header;
    Edit1->setText(h.partnerName);
    Lab_Units->setText(QString::number(h.partnerId));
    DateTimePicker1->setDate(h.date);
    selectName(DBLookupComboBox2, h.warehouse);
    selectName(DBLookupComboBox3, h.handler);
    selectName(DBLookupComboBox1, h.account);
    Edit5->setText(h.remark);
    // Continuous entry starts off for a stored document; a trade save of an edited document closes
    // the window anyway.
    CheckBox1->setChecked(false);
}

// The lines of a grid as the saves read them: every row that carries goods, numbers as typed.
std::vector<TradeLine> EntryWindow::gridLines(const EntryGrid *grid) const
{
    const LineColumns &c = columns_;
    std::vector<TradeLine> lines;
    for (int line = 1; line <= EntryGrid::Lines; ++line) {
        if (!grid->hasGoods(line))
            continue;
        TradeLine l;
        // row keeps the grid line number, which differs from the position in the vector wherever
        // empty lines lie in between.
        l.row = line;
        // An identity cell that is not a number reads as 0.
        l.goodsId = grid->cell(line, c.id).toInt();
        l.code = grid->cell(line, c.code);
        l.name = grid->cell(line, c.name);
        l.model = grid->cell(line, c.model);
        l.unit = grid->cell(line, c.unit);
        l.price = grid->cell(line, c.price);
        if (c.hasDiscount())
            l.discount = grid->cell(line, c.discount);
        l.quantity = grid->cell(line, c.quantity);
        l.amount = grid->cell(line, c.amount);
        l.remark = grid->cell(line, c.remark);
        // Only kinds whose columns include a cost column fill purchasePrice; for the others it
        // stays default.
        if (c.cost >= 0)
            l.purchasePrice = grid->cell(line, c.cost);
        lines.push_back(l);
    }
    return lines;
}

void EntryWindow::saveStock()
{
    StockDocument doc;
    StockHeader &h = doc.header;
    h.date = DateTimePicker1->date();
    // The source box exists only for kinds with two warehouses.
    if (DBLookupComboBox5)
        h.source = DBLookupComboBox5->currentText();
    h.warehouse = DBLookupComboBox2->currentText();
    h.handler = DBLookupComboBox3->currentText();
    h.remark = Edit5->text();
    // The first grid holds the document's lines; a second grid, the goods-in grid of an assembly,
    // goes into linesIn.
    doc.lines = gridLines(grids_.front());
    if (grids_.size() > 1)
        doc.linesIn = gridLines(grids_[1]);
    guarded(this, [&] {
        const Result<StockSaved> result = saveStockDocument(*ctx_.db, ctx_.session, d_.kind, doc);
        if (!result) {
            // Each refused field leads to its control; GridIn maps to the last grid, which is the
            // first one when the kind has a single grid, and a refusal naming no field falls back
            // to the first grid.
            showRefusal(this, result.refusal(),
                        {{StockField::Source, DBLookupComboBox5},
                         {StockField::Warehouse, DBLookupComboBox2},
                         {StockField::Handler, DBLookupComboBox3},
                         {StockField::Date, DateTimePicker1},
                         {StockField::Grid, grids_.front()},
                         {StockField::GridIn, grids_.back()},
                         {QString(), grids_.front()}});
            return;
        }
        // After a refusal nothing below runs, so lastSaved_ and the clean snapshot keep their
        // earlier values.
        lastSaved_ = result->number;
        cleanLines_ = linesSnapshot();
        emit documentSaved(result->number, false);
        // Printed once the save has committed; an assembly has no form.
        if (result->print != PrintRoutine::None)
            printing().printSaved(this, {result->print, result->number});
        // Without continuous entry the window stays, showing what was saved.
        if (CheckBox1->isChecked())
            myNew();
    });
}

void EntryWindow::BitBtn1Click()
{
    // Stock kinds leave before any partner or money control is read, since those controls are null
    // for them.
    if (isStockKind(d_.kind)) {
        saveStock();
        return;
    }
    // The question about a replaced amount comes before anything is gathered; answering no returns
    // with the box focused and selected.
    if (!confirmReplacedAmount())
        return;
    TradeDocument doc;
    TradeHeader &h = doc.header;
    h.partnerId = partnerId();
    h.partnerName = Edit1->text();
    h.date = DateTimePicker1->date();
    h.warehouse = DBLookupComboBox2->currentText();
    h.handler = DBLookupComboBox3->currentText();
    h.account = DBLookupComboBox1->currentText();
    h.person = DBLookupComboBox4->currentText();
    h.remark = Edit5->text();
    h.received = Edit3->text();
    // A ticked box counts only where the kind offers pre-save or till receipts.
    h.preSave = d_.canPreSave && CheckBox2->isChecked();
    h.myNum = myNum_;
    h.tillReceipt = d_.offersTillReceipt && CheckBox3->isChecked();
    doc.lines = gridLines(StringGrid1);

    guarded(this, [&] {
        const Result<TradeSaved> result = saveTradeDocument(*ctx_.db, ctx_.session, d_.kind, doc);
        if (!result) {
            showRefusal(this, result.refusal(),
                        {{TradeField::Partner, Edit1},
                         {TradeField::Date, DateTimePicker1},
                         {TradeField::Warehouse, DBLookupComboBox2},
                         {TradeField::Handler, DBLookupComboBox3},
                         {TradeField::Amount, Edit3},
                         {TradeField::Account, DBLookupComboBox1},
                         {TradeField::Person, DBLookupComboBox4},
                         {TradeField::Grid, StringGrid1},
                         {QString(), StringGrid1}});
            return;
        }
        const TradeSaved &saved = *result;
        lastSaved_ = saved.number;
        cleanLines_ = linesSnapshot();
        emit documentSaved(saved.number, saved.edited);
        // Printed once the save has committed; a pre-saved document prints nothing.
        if (saved.printNow)
            printing().printSaved(this, printAfterSave(d_.kind, ctx_.session.options, saved.number,
                                                  saved.tillReceipt));
        // An edited stored document closes the window at once, whatever continuous entry says.
        if (saved.edited) {
            accept();
            return;
        }
        // Otherwise continuous entry starts a new document, or the kind decides whether the window
        // closes or stays showing what was saved.
        if (CheckBox1->isChecked())
            myNew();
        else if (f_.closesAfterSave)
            accept();
    });
}

} // namespace qv
