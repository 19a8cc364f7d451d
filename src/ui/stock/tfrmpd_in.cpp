/*
 * Count sheet dialog. makeSheet fills the table from stockCountSheet for the chosen warehouse and
 * category, and remembers them along with each row's goods id and price in lists kept in row
 * order. Only the counted column is editable, and both edits and scans keep the difference column
 * current. post builds a StockCount from the remembered values and the table, checks that posting
 * is allowed, and asks agreement to a preview. It then posts, prints any loss and surplus
 * documents made, and accepts.
 */
#include "stock/tfrmpd_in.h"

#include "services/numbering.h"
#include "stock/stockcount.h"
#include "widgets/appcontext.h"
#include "widgets/fillcombo.h"
#include "widgets/guarded.h"
#include "widgets/printseam.h"
#include "widgets/showrefusal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv {

TfrmPD_In::TfrmPD_In(AppContext &context, QWidget *parent) : TypingDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("TfrmPD_In"));
    setWindowTitle(QStringLiteral("库存盘点"));
    auto *head = new QGroupBox(QStringLiteral("盘点信息"), this);
    auto *g = new QGridLayout(head);
    wareBox = new QComboBox(head);
    categoryBox = new QComboBox(head);
    handlerBox = new QComboBox(head);
    dateEdit = new QDateEdit(head);
    dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dateEdit->setCalendarPopup(true);
    remarkEdit = new QLineEdit(head);
    remarkEdit->setMaxLength(100);
    makeButton = new QPushButton(QStringLiteral("生成盘点表"), head);
    g->addWidget(new QLabel(QStringLiteral("仓库名称："), head), 0, 0);
    g->addWidget(wareBox, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("商品分类："), head), 0, 2);
    g->addWidget(categoryBox, 0, 3);
    g->addWidget(makeButton, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("盘点日期："), head), 1, 0);
    g->addWidget(dateEdit, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("经  手  人："), head), 1, 2);
    g->addWidget(handlerBox, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("备        注："), head), 2, 0);
    g->addWidget(remarkEdit, 2, 1, 1, 3);

    scanEdit = new QLineEdit(this);
    scanEdit->setPlaceholderText(QStringLiteral("录入或扫描商品编码，按回车计数一件"));
    // Seven columns, in the order of the Column enum, which indexes them everywhere below.
    sheet = new QTableWidget(0, 7, this);
    sheet->setHorizontalHeaderLabels({QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("规格型号"),
                                      QStringLiteral("单位"), QStringLiteral("账面数量"), QStringLiteral("实盘数量"),
                                      QStringLiteral("差异")});
    const int widths[] = {100, 180, 80, 50, 80, 80, 80};
    for (int c = 0; c < 7; ++c)
        sheet->setColumnWidth(c, widths[c]);
    postButton = new QPushButton(QStringLiteral("盘点过账"), this);
    exitButton = new QPushButton(QStringLiteral("退出"), this);
    // None of the buttons is auto-default, so Return in the scan box counts a code instead of
    // pressing a button.
    postButton->setAutoDefault(false);
    exitButton->setAutoDefault(false);
    makeButton->setAutoDefault(false);

    auto *scanRow = new QHBoxLayout;
    scanRow->addWidget(new QLabel(QStringLiteral("扫描商品编码："), this));
    scanRow->addWidget(scanEdit, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(postButton);
    bottom->addWidget(exitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addLayout(scanRow);
    layout->addWidget(sheet, 1);
    layout->addLayout(bottom);
    resize(820, 600);

    connect(makeButton, &QPushButton::clicked, this, [this] { guarded(this, [this] { makeSheet(); }); });
    connect(postButton, &QPushButton::clicked, this, [this] { post(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    // The box is cleared after every Return, whether the code was found or not.
    connect(scanEdit, &QLineEdit::returnPressed, this, [this] {
        scan(scanEdit->text().trimmed());
        scanEdit->clear();
    });
    // Only edits of the counted column recompute the difference. makeSheet and updateDifference
    // block signals, so their own writes do not come back here, but a scan's write does.
    connect(sheet, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (col == Counted)
            updateDifference(row);
    });

    guarded(this, [this] {
        Database &db = *ctx_.db;
        fillCombo(wareBox, DBComWare(db));
        categoryBox->addItem(QString()); // every category
        categoryBox->addItems(DBComSType(db));
        fillCombo(handlerBox, DBComStaff(db));
    });
    const Session &s = ctx_.session;
    // The defaults come from the session; a name not in the list gives index -1, an empty box.
    wareBox->setCurrentIndex(wareBox->findText(s.DefWare));
    handlerBox->setCurrentIndex(handlerBox->findText(s.DefHandler));
    // WorkDate is parsed as yyyy-MM-dd; a text in any other form gives an invalid QDate.
    dateEdit->setDate(QDate::fromString(s.WorkDate, QStringLiteral("yyyy-MM-dd")));
}

void TfrmPD_In::makeSheet()
{
    // The warehouse and category are kept as the sheet was made, so changing the boxes afterwards
    // does not change what post books.
    sheetWare_ = wareBox->currentText();
    sheetCategory_ = categoryBox->currentText();
    const RowSet rows = stockCountSheet(*ctx_.db, sheetWare_, sheetCategory_);
    // Signals stay blocked while the rows are filled, so no cellChanged reaches updateDifference
    // for half-built rows; goods_ and prices_ are rebuilt in the same row order.
    const QSignalBlocker quiet(sheet);
    sheet->setRowCount(rows.size());
    goods_.clear();
    prices_.clear();
    for (int r = 0; r < rows.size(); ++r) {
        goods_.push_back(rows.value(r, QStringLiteral("SID")).toInt());
        prices_ << rows.text(r, QStringLiteral("thePrice"));
        const QString texts[] = {rows.text(r, QStringLiteral("code")), rows.text(r, QStringLiteral("theName")),
                                 rows.text(r, QStringLiteral("theStand")), rows.text(r, QStringLiteral("theUnit")),
                                 rows.text(r, QStringLiteral("theBook")), QString(), QString()};
        for (int c = 0; c < 7; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            // Only 实盘数量 stays editable; book, counted and difference are right-aligned.
            if (c != Counted)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= Book)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sheet->setItem(r, c, item);
        }
    }
}

void TfrmPD_In::scan(const QString &code)
{
    if (code.isEmpty())
        return;
    for (int r = 0; r < sheet->rowCount(); ++r) {
        // The first row whose code matches exactly takes the count; a later row with the same code
        // is never reached.
        if (sheet->item(r, Code)->text() != code)
            continue;
        // A blank or unparsable count starts from zero, so the first scan of a blank row makes it
        // one unit.
        const Money now = Money::parse(sheet->item(r, Counted)->text()).value_or(Money());
        sheet->item(r, Counted)->setText((now + Money::units(1)).toString());
        sheet->setCurrentCell(r, Counted);
        return;
    }
    // A code not on the sheet leaves every row as it was.
    inform(this, QStringLiteral("商品编码 %1 不在本盘点表中！").arg(code));
}

void TfrmPD_In::updateDifference(int row)
{
    const std::optional<Money> counted = Money::parse(sheet->item(row, Counted)->text());
    const std::optional<Money> book = Money::parse(sheet->item(row, Book)->text());
    const QSignalBlocker quiet(sheet);
    // The difference is counted minus book, so book 10 and counted 8 give minus two. If either
    // does not parse, as with a blank count, the cell is emptied.
    sheet->item(row, Difference)->setText(counted && book ? (*counted - *book).toString() : QString());
}

void TfrmPD_In::post()
{
    // Posting needs a sheet made first.
    if (sheet->rowCount() == 0) {
        inform(this, QStringLiteral("请先 生成盘点表！"));
        return;
    }
    StockCount count;
    count.date = dateEdit->date();
    count.warehouse = sheetWare_;
    count.category = sheetCategory_;
    count.handler = handlerBox->currentText();
    count.remark = remarkEdit->text();
    for (int r = 0; r < sheet->rowCount(); ++r) {
        StockCountLine l;
        // Lines are numbered from 1. The goods id and price come from the lists makeSheet filled
        // in row order, and the counted text goes as typed, blank included.
        l.row = r + 1;
        l.goodsId = goods_[size_t(r)];
        l.code = sheet->item(r, Code)->text();
        l.name = sheet->item(r, Name)->text();
        l.price = prices_[r];
        l.counted = sheet->item(r, Counted)->text();
        count.lines.push_back(l);
    }
    guarded(this, [&] {
        // fields names the sheet and the handler box for showRefusal with the preview and post
        // refusals; the permission refusal is shown without them.
        const RefusalFields fields{{QStringLiteral("grid"), sheet}, {QStringLiteral("handler"), handlerBox}};
        // Permission is checked again here, although the stock query checked it before opening
        // this dialog.
        if (const Done may = mayPostStockCount(*ctx_.db, ctx_.session); !may) {
            showRefusal(this, may.refusal());
            return;
        }
        // One stray figure would write off goods: what will be booked is shown and agreed first.
        const Result<StockCountPreview> preview = previewStockCount(*ctx_.db, count);
        if (!preview) {
            showRefusal(this, preview.refusal(), fields);
            return;
        }
        // The question is asked only when the preview books something. A sheet that matches the
        // books posts without asking, and a no keeps the dialog open.
        if (preview->booksAnything() &&
            !messages().ask(this, stockCountQuestion(*preview), QStringLiteral("盘点过账"), true))
            return;
        const Result<StockCountSaved> r = postStockCount(*ctx_.db, ctx_.session, count);
        if (!r) {
            showRefusal(this, r.refusal(), fields);
            return;
        }
        // The forms of the documents the count made, once it has committed.
        if (!r->lossNumber.isEmpty())
            printing().printSaved(this, {PrintRoutine::PrintBS, r->lossNumber});
        if (!r->surplusNumber.isEmpty())
            printing().printSaved(this, {PrintRoutine::PrintBY, r->surplusNumber});
        QStringList made;
        // At most two numbers, loss first, each only if non-empty.
        for (const QString &n : {r->lossNumber, r->surplusNumber})
            if (!n.isEmpty())
                made << n;
        inform(this, made.isEmpty() ? QStringLiteral("盘点保存成功，账实相符！")
                                    : QStringLiteral("盘点保存成功！ 生成单据：") + made.join(QStringLiteral("、")));
        // Accepting lets the stock query reload its list.
        accept();
    });
}

} // namespace qv
