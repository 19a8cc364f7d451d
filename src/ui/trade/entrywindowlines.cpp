// The goods lines of the entry window: filling a line from a search or a pick, counting up a
// goods item typed again, the totals, and the line menu.
#include "trade/entrywindow.h"

#include "widgets/appcontext.h"
#include "trade/entrygrid.h"
#include "trade/entrylines.h"
#include "widgets/guarded.h"
#include "widgets/messages.h"
#include "widgets/pickerdialog.h"
#include "widgets/rowsetview.h"

#include <QLabel>
#include <QLineEdit>

namespace qv {

void EntryWindow::fillLine(int line, const GoodsPick &g, bool withRemark)
{
    const LineColumns &c = columns_;
    EntryGrid *grid = activeGrid_;
    const std::optional<Money> price = proposedLinePrice(*ctx_.db, ctx_.session.options, f_.linePrice, g, partnerId());
    const QString priceText = price ? price->toString() : QString();
    grid->setCell(line, c.code, g.code);
    grid->setCell(line, c.name, g.name);
    grid->setCell(line, c.model, g.model);
    grid->setCell(line, c.unit, g.unit);
    grid->setCell(line, c.price, priceText);
    const int discount = c.hasDiscount() ? g.discount : 100;
    if (c.hasDiscount())
        grid->setCell(line, c.discount, QString::number(discount));
    grid->setCell(line, c.quantity, QStringLiteral("1"));
    const std::optional<Money> amount = lineAmount(priceText, QStringLiteral("1"), discount);
    grid->setCell(line, c.amount, amount ? amount->toString() : QString());
    grid->setCell(line, c.remark, withRemark ? g.remark : QString());
    grid->setCell(line, c.id, QString::number(g.id));
    if (c.cost >= 0)
        grid->setCell(line, c.cost, g.purchasePrice.toString());
}

void EntryWindow::takeGoods(const GoodsPick &goods)
{
    const int line = activeGrid_->currentLine();
    fillLine(line, goods, true);
    mySumMoney();
    activeGrid_->placeCursor(line, columns_.quantity);
}

void EntryWindow::onGridEnter()
{
    guarded(this, [this] { myFindSP(); });
}

void EntryWindow::myFindSP()
{
    EntryGrid *grid = activeGrid_;
    const LineColumns &c = columns_;
    const int line = grid->currentLine();
    if (grid->hasGoods(line))
        return;
    const QString text = grid->cell(line, c.code);
    RowSet rows = searchGoods(*ctx_.db, ctx_.session.options, f_.pickerPrice, text, grid->goodsIds(),
                              f_.matchesModel);
    if (rows.size() == 1) {
        fillLine(line, goodsPickFromRow(rows, 0, f_.pickerPrice), f_.oneMatchFillsRemark);
        mySumMoney();
        // However the line was filled, the quantity is what is typed next.
        grid->placeCursor(line, c.quantity);
        return;
    }
    if (rows.size() > 1) {
        PickerDialog picker(QStringLiteral("TfrmFindShop"), QStringLiteral("商品查找 上下键选择 回车键确认"),
                            f_.callerCode, std::move(rows), QSize(960, 270), true, this);
        picker.offerTakeAll();
        const QString priceColumn = f_.pickerPrice == PickerPrice::Sales ? QStringLiteral("销售单价") : QStringLiteral("采购单价");
        picker.setColumnWidth(QStringLiteral("商品分类"), 80);
        picker.setColumnWidth(QStringLiteral("商品名称"), 160);
        picker.setColumnWidth(QStringLiteral("规格型号"), 80);
        for (const char *param : {"theCS1", "theCS2", "theCS3"})
            picker.setColumnWidth(QString::fromLatin1(param), 80);
        picker.setColumnWidth(QStringLiteral("单位"), 60);
        picker.setColumnWidth(priceColumn, 80);
        picker.setColumnWidth(QStringLiteral("备注"), 100);
        for (const char *hidden : {"ID", "theZK", "theJH", "theXS"})
            picker.hideColumn(QString::fromLatin1(hidden));
        if (picker.exec() != QDialog::Accepted)
            return;
        if (picker.tookAll()) {
            // Every listed goods, on the current line and those below it, while lines remain.
            for (int i = 0; i < picker.rows().size(); ++i) {
                const int at = grid->currentLine();
                fillLine(at, goodsPickFromRow(picker.rows(), i, f_.pickerPrice), true);
                if (at == EntryGrid::Lines)
                    break;
                grid->setCurrent(at + 1, c.code);
            }
            mySumMoney();
            grid->placeCursor(line, c.quantity);
        } else if (picker.chosenRow() >= 0) {
            fillLine(line, goodsPickFromRow(picker.rows(), picker.chosenRow(), f_.pickerPrice), true);
            mySumMoney();
            grid->placeCursor(line, c.quantity);
        }
        return;
    }
    if (!text.isEmpty()) {
        // Nothing new matches: the one goods that does is already on a line, so count it up.
        const QList<int> all = matchingGoodsIds(*ctx_.db, text, f_.matchesModel);
        if (all.size() == 1) {
            for (int other = 1; other <= EntryGrid::Lines; ++other) {
                if (grid->cell(other, c.id) != QString::number(all.first()))
                    continue;
                // A quantity that is no number starts again at one; one at the top of the range stays.
                const QString held = grid->cell(other, c.quantity);
                const std::optional<Money> up = Money::parse(held) ? countedUp(held) : Money::units(1);
                const QString quantity = up ? up->toString() : held;
                grid->setCell(other, c.quantity, quantity);
                const int discount = c.hasDiscount() ? grid->cell(other, c.discount).toInt() : 100;
                if (Money::parse(grid->cell(other, c.price))) {
                    const std::optional<Money> amount = lineAmount(grid->cell(other, c.price), quantity, discount);
                    grid->setCell(other, c.amount, amount ? amount->toString() : QString());
                }
                mySumMoney();
                grid->setCell(line, c.code, QString());
                return;
            }
        }
    }
    if (quickAdd_.goods)
        quickAdd_.goods(ctx_, this, *this, text);
}

void EntryWindow::mySumMoney()
{
    const LineColumns &c = columns_;
    std::vector<GridLine> lines;
    for (int line = 1; line <= EntryGrid::Lines; ++line) {
        if (StringGrid1->hasGoods(line))
            lines.push_back({StringGrid1->cell(line, c.price), StringGrid1->cell(line, c.quantity),
                             StringGrid1->cell(line, c.amount)});
    }
    const GridTotals totals = sumLines(lines, c.hasDiscount());
    // Totals past the range show nothing; the save names what is too large.
    const QString quantity = totals.fits ? totals.quantity.toString() : QString();
    const QString amount = totals.fits ? totals.amount.toString() : QString();
    Edit6->setText(quantity);
    Edit2->setText(amount);
    // By default everything is settled now; the box can be lowered afterwards. An amount the
    // user typed is replaced all the same, but never silently: the box and the status line
    // show it until he looks at the box.
    if (Edit3) {
        const QString typed = Edit3->text();
        if (typed != amount) // the same text stays as it is, selection and all
            Edit3->setText(amount);
        Edit4->setText(QStringLiteral("0"));
        if (amountTyped_ && typed != amount)
            replacedAmount_ = typed;
        amountTyped_ = false;
        if (replacedAmount_ && *replacedAmount_ != amount)
            showAmountReplaced(*replacedAmount_, amount);
        else if (replacedAmount_)
            amountSeen(); // back where the user had put it
    }
}

void EntryWindow::amountTyped()
{
    amountTyped_ = true;
    amountSeen();
}

void EntryWindow::amountSeen()
{
    if (!replacedAmount_)
        return;
    replacedAmount_.reset();
    if (Edit3)
        Edit3->setStyleSheet(QString());
    statusLine->clear();
}

void EntryWindow::showAmountReplaced(const QString &typed, const QString &total)
{
    Edit3->setStyleSheet(QStringLiteral("QLineEdit { color: #b00000; background: #fff2b0; font-weight: bold; }"));
    const QString name = QString(f_.amountLabel).remove(QStringLiteral("："));
    statusLine->setText(QStringLiteral("%1 已按合计由 %2 改为 %3").arg(name, typed.isEmpty() ? QStringLiteral("0") : typed, total));
}

// A save while the replaced amount has not been looked at asks once.
bool EntryWindow::confirmReplacedAmount()
{
    if (!replacedAmount_ || !Edit3)
        return true;
    const QString name = QString(f_.amountLabel).remove(QStringLiteral("："));
    const bool save =
        messages().ask(this, QStringLiteral("%1 已按合计改为 %2，确定保存吗？").arg(name, Edit3->text()), AppTitle, true);
    // Asked once: either way the user has now seen it.
    amountSeen();
    if (!save) {
        Edit3->setFocus(Qt::TabFocusReason);
        Edit3->selectAll();
    }
    return save;
}

void EntryWindow::updateOutstanding()
{
    if (const std::optional<Money> rest = outstanding(Edit2->text(), Edit3->text()))
        Edit4->setText(rest->toString());
}

void EntryWindow::D1Click()
{
    activeGrid_->clearLine(activeGrid_->currentLine());
    mySumMoney();
}

void EntryWindow::A1Click()
{
    activeGrid_->clearAll();
    mySumMoney();
}

void EntryWindow::L1Click()
{
    if (f_.historyKind.isEmpty() || !partnerBlock_)
        return;
    if (Lab_Units->text().isEmpty()) {
        inform(this, f_.historyNoPartner);
        Edit1->setFocus();
        return;
    }
    const int line = StringGrid1->currentLine();
    if (!StringGrid1->hasGoods(line)) {
        inform(this, f_.historyNoGoods);
        StringGrid1->setFocus();
        return;
    }
    guarded(this, [&] {
        const LineColumns &c = columns_;
        RowSet rows = historyPrices(*ctx_.db, f_.historyKind, partnerId(), StringGrid1->cell(line, c.id).toInt());
        PickerDialog history(QStringLiteral("TfrmLSDJ"),
                             StringGrid1->cell(line, c.code) + u' ' + StringGrid1->cell(line, c.name) +
                                 QStringLiteral(" 历史单价"),
                             f_.historyKind, std::move(rows), QSize(810, 300), true, this);
        const int widths[] = {80, 160, 80, 60, 60, 60, 80};
        for (int i = 0; i < 7; ++i)
            history.grid()->setColumnWidth(i + 2, widths[i]);
        history.exec(); // for reading only: nothing comes back into the line
    });
}

} // namespace qv
