#include "trade/entrywindow.h"

#include "widgets/appcontext.h"
#include "services/numbering.h"
#include "trade/entryblocks.h"
#include "trade/entrygrid.h"
#include "trade/entrylines.h"
#include "trade/tradeload.h"
#include "trade/tradesave.h"
#include "stock/stockkinds.h"
#include "stock/stocksave.h"
#include "widgets/printseam.h"
#include "widgets/showrefusal.h"
#include "widgets/fillcombo.h"
#include "widgets/guarded.h"
#include "widgets/pickerdialog.h"
#include "widgets/rowsetview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qv {

namespace {

void selectName(QComboBox *box, const QString &name)
{
    if (box)
        box->setCurrentIndex(box->findText(name, Qt::MatchExactly));
}

LineColumns columnsOf(const DocKindDef &kind)
{
    return kind.hasDiscount ? LineColumns::salesGrid() : LineColumns::nineColumnGrid();
}

} // namespace

EntryWindow::EntryWindow(AppContext &context, const DocKindDef &kind, QWidget *parent, QuickAdd quickAdd)
    : TypingDialog(parent), ctx_(context), d_(kind), f_(kind.entry), columns_(columnsOf(kind)),
      quickAdd_(std::move(quickAdd))
{
    setObjectName(f_.className);
    setWindowTitle(f_.caption);
    auto *layout = new QVBoxLayout(this);

    // The header the kind chooses.
    if (f_.header == HeaderBlock::PartnerAndMoney) {
        partnerBlock_ = new PartnerBlock(f_, this);
        Edit1 = partnerBlock_->Edit1;
        Lab_Units = partnerBlock_->Lab_Units;
        Edit7 = partnerBlock_->Edit7;
        Edit8 = partnerBlock_->Edit8;
        Edit9 = partnerBlock_->Edit9;
        DateTimePicker1 = partnerBlock_->DateTimePicker1;
        DBLookupComboBox2 = partnerBlock_->DBLookupComboBox2;
        DBLookupComboBox3 = partnerBlock_->DBLookupComboBox3;
        wirePartnerBlock();
        layout->addWidget(partnerBlock_);
    } else {
        warehouseBlock_ = new WarehouseBlock(f_, f_.header == HeaderBlock::TwoWarehouses, this);
        DateTimePicker1 = warehouseBlock_->DateTimePicker1;
        DBLookupComboBox5 = warehouseBlock_->source;
        DBLookupComboBox2 = warehouseBlock_->DBLookupComboBox2;
        DBLookupComboBox3 = warehouseBlock_->DBLookupComboBox3;
        layout->addWidget(warehouseBlock_);
    }

    // One grid, or two (goods out, goods in).
    for (int i = 0; i < std::max(1, f_.grids); ++i) {
        // An assembly's grids: goods out above, goods in below.
        const QString group = f_.grids > 1 ? (i == 0 ? QStringLiteral("出库") : QStringLiteral("入库")) + f_.gridGroup
                                           : f_.gridGroup;
        auto *lines = new LinesBlock(group, columns_, this);
        EntryGrid *grid = lines->grid;
        if (i > 0)
            grid->setObjectName(QStringLiteral("StringGrid%1").arg(i + 1));
        if (!f_.historyKind.isEmpty()) {
            lines->menu->addAction(QStringLiteral("历史单价 &L"), this, [this] { L1Click(); });
            lines->menu->addSeparator();
        }
        lines->menu->addAction(QStringLiteral("删除本行 &D"), this, [this] { D1Click(); });
        lines->menu->addAction(QStringLiteral("全部删除 &A"), this, [this] { A1Click(); });
        connect(grid, &EntryGrid::enterPressed, this, [this, grid] {
            activeGrid_ = grid;
            onGridEnter();
        });
        connect(grid, &EntryGrid::searchRequested, this, [this, grid] {
            activeGrid_ = grid;
            guarded(this, [this] { myFindSP(); });
        });
        connect(grid, &EntryGrid::keyReleased, this, [this] { mySumMoney(); });
        connect(lines->menu, &QMenu::aboutToShow, this, [this, grid] { activeGrid_ = grid; });
        grids_.push_back(grid);
        layout->addWidget(lines, 1);
        if (i == 0)
            gridMenu = lines->menu;
    }
    StringGrid1 = grids_.front();
    activeGrid_ = StringGrid1;

    // Totals, and the money moved now where the kind moves any.
    totalsBlock_ = new TotalsBlock(f_, partnerBlock_ != nullptr, this);
    Edit6 = totalsBlock_->Edit6;
    Edit2 = totalsBlock_->Edit2;
    Edit5 = totalsBlock_->Edit5;
    Edit3 = totalsBlock_->Edit3;
    Edit4 = totalsBlock_->Edit4;
    DBLookupComboBox1 = totalsBlock_->DBLookupComboBox1;
    DBLookupComboBox4 = totalsBlock_->DBLookupComboBox4;
    if (Edit3)
        connect(Edit3, &QLineEdit::textChanged, this, [this] { updateOutstanding(); });
    layout->addWidget(totalsBlock_);

    CheckBox1 = new QCheckBox(QStringLiteral("连续新增"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("预存"), this);
    CheckBox2->setToolTip(f_.preSaveHint);
    CheckBox2->setVisible(d_.canPreSave);
    CheckBox3 = new QCheckBox(QStringLiteral("打印小票"), this);
    CheckBox3->setVisible(d_.offersTillReceipt);
    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn2 = new QPushButton(QStringLiteral("退出"), this);
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addWidget(CheckBox2);
    bottom->addWidget(CheckBox3);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    layout->addLayout(bottom);
    resize(900, 640);

    guarded(this, [this] {
        Database &db = *ctx_.db;
        const QStringList wares = DBComWare(db);
        const QStringList staff = DBComStaff(db);
        fillCombo(DBLookupComboBox2, wares);
        fillCombo(DBLookupComboBox3, staff);
        if (DBLookupComboBox5)
            fillCombo(DBLookupComboBox5, wares);
        if (DBLookupComboBox1)
            fillCombo(DBLookupComboBox1, DBComAccount(db));
        if (DBLookupComboBox4)
            fillCombo(DBLookupComboBox4, staff);
    });
    myNew();
}

void EntryWindow::wirePartnerBlock()
{
    for (QLineEdit *e : {Edit1, Edit7, Edit8, Edit9})
        e->installEventFilter(this);
    connect(Edit1, &QLineEdit::textEdited, this, [this] {
        // A typed change of the name leaves no partner chosen until the search runs again:
        // the document can never be saved under one partner with another's name.
        Lab_Units->clear();
    });
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty() && f_.emptyNameClearsContacts) {
            Edit7->clear();
            Edit8->clear();
            Edit9->clear();
        }
    });
}

void EntryWindow::myNew()
{
    for (EntryGrid *grid : grids_) {
        grid->clearAll();
        grid->setCurrent(1, columns_.code);
    }
    if (partnerBlock_) {
        Edit1->clear();
        Lab_Units->clear();
        // The returns keep their contact boxes: there they only narrow the search.
        if (f_.searchFillsContacts) {
            Edit7->clear();
            Edit8->clear();
            Edit9->clear();
        }
    }
    Edit5->clear();
    Edit6->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    if (Edit3) {
        Edit3->setText(QStringLiteral("0"));
        Edit4->setText(QStringLiteral("0"));
    }
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(false);
    const Session &s = ctx_.session;
    selectName(DBLookupComboBox1, s.DefAccount);
    selectName(DBLookupComboBox2, s.DefWare);
    selectName(DBLookupComboBox5, s.DefWare);
    selectName(DBLookupComboBox3, s.DefHandler);
    selectName(DBLookupComboBox4, s.DefPayee);
    DateTimePicker1->setDate(QDate::fromString(s.WorkDate, QStringLiteral("yyyy-MM-dd")));
}

int EntryWindow::partnerId() const { return Lab_Units ? Lab_Units->text().toInt() : 0; }

bool EntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool box = partnerBlock_ && (watched == Edit1 || watched == Edit7 || watched == Edit8 || watched == Edit9);
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded(this, [this] { myFindUnits(); });
            return true;
        }
    }
    if (box && event->type() == QEvent::MouseButtonDblClick) {
        guarded(this, [this] { myFindUnits(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void EntryWindow::myFindUnits()
{
    if (!partnerBlock_)
        return;
    findPartner(ctx_, this, *this, quickAdd_, f_.excludedPartnerType,
                PartnerChoice{0, Edit1->text(), Edit7->text(), Edit8->text(), Edit9->text()});
}

void EntryWindow::takePartner(const PartnerChoice &p)
{
    Edit1->setText(p.name);
    Lab_Units->setText(QString::number(p.id));
    if (f_.searchFillsContacts) {
        Edit7->setText(p.contact);
        Edit8->setText(p.phone);
        Edit9->setText(p.address);
    }
    StringGrid1->setFocus();
}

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
    fillLine(activeGrid_->currentLine(), goods, true);
    mySumMoney();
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
        grid->setCurrent(line + 1, c.code);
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
        } else if (picker.chosenRow() >= 0) {
            fillLine(line, goodsPickFromRow(picker.rows(), picker.chosenRow(), f_.pickerPrice), true);
            mySumMoney();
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
    // By default everything is settled now; the box can be lowered afterwards.
    if (Edit3) {
        Edit3->setText(amount);
        Edit4->setText(QStringLiteral("0"));
    }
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

void EntryWindow::setMyNum(const QString &number)
{
    myNum_ = number;
    guarded(this, [this] { loadStored(); });
}

void EntryWindow::loadStored()
{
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
    mySumMoney();
    const TradeHeader &h = doc->header;
    Edit1->setText(h.partnerName);
    Lab_Units->setText(QString::number(h.partnerId));
    DateTimePicker1->setDate(h.date);
    selectName(DBLookupComboBox2, h.warehouse);
    selectName(DBLookupComboBox3, h.handler);
    selectName(DBLookupComboBox1, h.account);
    Edit5->setText(h.remark);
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
        l.row = line;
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
    if (DBLookupComboBox5)
        h.source = DBLookupComboBox5->currentText();
    h.warehouse = DBLookupComboBox2->currentText();
    h.handler = DBLookupComboBox3->currentText();
    h.remark = Edit5->text();
    doc.lines = gridLines(grids_.front());
    if (grids_.size() > 1)
        doc.linesIn = gridLines(grids_[1]);
    guarded(this, [&] {
        const Result<StockSaved> result = saveStockDocument(*ctx_.db, ctx_.session, d_.kind, doc);
        if (!result) {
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
        lastSaved_ = result->number;
        emit documentSaved(result->number, false);
        // Printed once the save has committed; an assembly has no form.
        if (result->print != PrintRoutine::None)
            printing().print(this, {result->print, result->number});
        // Without continuous entry the window stays, showing what was saved.
        if (CheckBox1->isChecked())
            myNew();
    });
}

void EntryWindow::BitBtn1Click()
{
    if (isStockKind(d_.kind)) {
        saveStock();
        return;
    }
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
        emit documentSaved(saved.number, saved.edited);
        // Printed once the save has committed; a pre-saved document prints nothing.
        if (saved.printNow)
            printing().print(this, printAfterSave(d_.kind, ctx_.session.options, saved.number,
                                                  saved.tillReceipt));
        if (saved.edited) {
            accept();
            return;
        }
        if (CheckBox1->isChecked())
            myNew();
        else if (f_.closesAfterSave)
            accept();
    });
}

} // namespace qv
