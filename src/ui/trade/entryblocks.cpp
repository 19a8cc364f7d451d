/*
 * Builds the group boxes an entry window is assembled from: a partner header, a warehouse header
 * with one or two warehouses, a line grid with its context menu, and a totals block that may also
 * carry the money fields. Each constructor creates its controls as children, gives them fixed
 * object names and lays them out on a grid layout. Field columns 1, 3 and 5 stretch, and the
 * captions come from the EntryForm passed in. Members the header declares as null (source, Edit3,
 * Edit4 and the two money combos) stay null unless their block's options create them, so callers
 * must test them before use.
 */
#include "trade/entryblocks.h"

#include "trade/entrygrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qv {

namespace {

// A maxLength of 0 or less leaves QLineEdit's default length limit in place.
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// Every lookup box is at least 120 pixels wide, so an empty box still reads as a field before it
// is filled.
QComboBox *lookupBox(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(120);
    return c;
}

// Every picker made here gets the same object name; each header block creates only one.
QDateEdit *datePicker(QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QStringLiteral("DateTimePicker1"));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

// Columns 0, 2 and 4 hold labels and keep their natural width, while 1, 3 and 5 hold fields and
// share the spare width equally; every block follows this six-column pattern.
void stretchFieldColumns(QGridLayout *g)
{
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
}

} // namespace

// The layout has three rows: the partner name across columns 1 to 3 with its hint beside it, then
// contact, telephone and address, then date, warehouse and handler. Lab_Units is created but
// hidden, so it only carries text for code to read.
PartnerBlock::PartnerBlock(const EntryForm &form, QWidget *parent) : QGroupBox(form.headerGroup, parent)
{
    auto *g = new QGridLayout(this);
    Edit1 = lineEdit(this, QStringLiteral("Edit1"), 50);
    Lab_Units = new QLabel(this);
    Lab_Units->setObjectName(QStringLiteral("Lab_Units"));
    Lab_Units->hide();
    Edit7 = lineEdit(this, QStringLiteral("Edit7"));
    Edit8 = lineEdit(this, QStringLiteral("Edit8"));
    Edit9 = lineEdit(this, QStringLiteral("Edit9"));
    DateTimePicker1 = datePicker(this);
    DBLookupComboBox2 = lookupBox(this, QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox3 = lookupBox(this, QStringLiteral("DBLookupComboBox3"));
    // The hint text comes from the form and is shown grey to set it apart from entered data.
    auto *hint = new QLabel(form.partnerHint, this);
    hint->setStyleSheet(QStringLiteral("color: #808080"));

    g->addWidget(new QLabel(form.partnerLabel, this), 0, 0);
    g->addWidget(Edit1, 0, 1, 1, 3);
    g->addWidget(hint, 0, 4, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("联  系  人："), this), 1, 0);
    g->addWidget(Edit7, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("联系电话："), this), 1, 2);
    g->addWidget(Edit8, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("地        址："), this), 1, 4);
    g->addWidget(Edit9, 1, 5);
    g->addWidget(new QLabel(form.dateLabel, this), 2, 0);
    g->addWidget(DateTimePicker1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("仓库名称："), this), 2, 2);
    g->addWidget(DBLookupComboBox2, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("经  手  人："), this), 2, 4);
    g->addWidget(DBLookupComboBox3, 2, 5);
    stretchFieldColumns(g);
}

// col moves on after each widget so the remaining fields land on the next free column in either
// case. With two warehouses, DBLookupComboBox2 ends at column 5 and the handler at 7. With one
// warehouse they end at columns 3 and 5.
WarehouseBlock::WarehouseBlock(const EntryForm &form, bool twoWarehouses, QWidget *parent)
    : QGroupBox(form.headerGroup, parent)
{
    auto *g = new QGridLayout(this);
    DateTimePicker1 = datePicker(this);
    DBLookupComboBox2 = lookupBox(this, QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox3 = lookupBox(this, QStringLiteral("DBLookupComboBox3"));
    g->addWidget(new QLabel(form.dateLabel, this), 0, 0);
    g->addWidget(DateTimePicker1, 0, 1);
    int col = 2;
    if (twoWarehouses) {
        // An assembly takes goods out of one and puts goods into the other.
        const bool assembly = form.grids > 1;
        source = lookupBox(this, QStringLiteral("DBLookupComboBox5"));
        g->addWidget(new QLabel(assembly ? QStringLiteral("出库仓库：") : QStringLiteral("调出仓库："), this), 0, col++);
        g->addWidget(source, 0, col++);
        g->addWidget(new QLabel(assembly ? QStringLiteral("入库仓库：") : QStringLiteral("调入仓库："), this), 0, col++);
    } else {
        g->addWidget(new QLabel(QStringLiteral("仓库名称："), this), 0, col++);
    }
    g->addWidget(DBLookupComboBox2, 0, col++);
    g->addWidget(new QLabel(QStringLiteral("经  手  人："), this), 0, col++);
    g->addWidget(DBLookupComboBox3, 0, col++);
    stretchFieldColumns(g);
    // Tab goes left to right: the source warehouse comes before the target.
    if (source) {
        // Tab order defaults to creation order, in which source comes after DBLookupComboBox2 and
        // DBLookupComboBox3; these two calls put it back between the date and the target.
        setTabOrder(DateTimePicker1, source);
        setTabOrder(source, DBLookupComboBox2);
    }
}

// The menu starts empty and the window adds its actions. A right click anywhere in the grid opens
// the menu at the pointer. The position arrives in viewport coordinates, which is why it is mapped
// through viewport() rather than the grid itself.
LinesBlock::LinesBlock(const QString &caption, const LineColumns &columns, QWidget *parent)
    : QGroupBox(caption, parent)
{
    grid = new EntryGrid(columns, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    menu = new QMenu(this);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { menu->exec(grid->viewport()->mapToGlobal(p)); });
}

// Without money the box has no caption and the remark sits on row 0 beside the totals. With money
// the remark drops to row 1, column 4, beside the account and the payee.
TotalsBlock::TotalsBlock(const EntryForm &form, bool withMoney, QWidget *parent)
    : QGroupBox(withMoney ? form.moneyGroup : QString(), parent)
{
    auto *g = new QGridLayout(this);
    Edit6 = lineEdit(this, QStringLiteral("Edit6"));
    Edit2 = lineEdit(this, QStringLiteral("Edit2"));
    // Both totals are only shown here, never typed, so they are read-only and right-aligned like
    // the grid's number columns.
    for (QLineEdit *e : {Edit6, Edit2}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        // Nothing to type there: Tab passes them by.
        e->setFocusPolicy(Qt::ClickFocus);
    }
    Edit5 = lineEdit(this, QStringLiteral("Edit5"), 100);
    auto *quantityLabel = new QLabel(QStringLiteral("合计数量："), this);
    auto *amountLabel = new QLabel(QStringLiteral("合计金额："), this);
    g->addWidget(quantityLabel, 0, 0);
    g->addWidget(Edit6, 0, 1);
    g->addWidget(amountLabel, 0, 2);
    g->addWidget(Edit2, 0, 3);
    // An assembly has no totals: its two grids add up to nothing.
    if (form.grids > 1)
        for (QWidget *w : std::initializer_list<QWidget *>{quantityLabel, Edit6, amountLabel, Edit2})
            w->hide();
    if (withMoney) {
        // The validator checks characters, not number form: any run of digits and dots passes, for
        // example 12.5 or an empty text, within 10 characters.
        Edit3 = lineEdit(this, QStringLiteral("Edit3"), 10);
        Edit3->setAlignment(Qt::AlignRight);
        Edit3->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit3));
        // Edit4 is created hidden; it holds a value for code to read and is not shown.
        Edit4 = lineEdit(this, QStringLiteral("Edit4"));
        Edit4->hide();
        DBLookupComboBox1 = lookupBox(this, QStringLiteral("DBLookupComboBox1"));
        DBLookupComboBox4 = lookupBox(this, QStringLiteral("DBLookupComboBox4"));
        g->addWidget(new QLabel(form.amountLabel, this), 0, 4);
        g->addWidget(Edit3, 0, 5);
        g->addWidget(new QLabel(form.accountLabel, this), 1, 0);
        g->addWidget(DBLookupComboBox1, 1, 1);
        g->addWidget(new QLabel(form.payeeLabel, this), 1, 2);
        g->addWidget(DBLookupComboBox4, 1, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("备        注："), this), withMoney ? 1 : 0, 4);
    g->addWidget(Edit5, withMoney ? 1 : 0, 5);
    stretchFieldColumns(g);
    // Tab goes as the eye reads: the amount, account, payee, then the remark.
    if (withMoney) {
        // Edit5 was created before Edit3, so without these calls the default creation order would
        // let Tab reach the remark before the amount.
        setTabOrder(Edit3, DBLookupComboBox1);
        setTabOrder(DBLookupComboBox1, DBLookupComboBox4);
        setTabOrder(DBLookupComboBox4, Edit5);
    }
}

} // namespace qv
