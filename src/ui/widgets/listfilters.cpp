// The filter block of the list window: a check box and its control per filter, laid out three
// to a row, each box ticking itself when its control changes.
#include "widgets/listwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qv {

namespace {
// Each filter takes two grid columns, its box and then its control, so a full row spans six
// columns.
constexpr int FiltersPerRow = 3;
}

QWidget *ListWindow::filterControl(const QString &key) const
{
    // This is a linear search in the order the filters were added, and the first match wins. An
    // empty key never matches, so filters added by hand, which keep an empty key, cannot be found
    // this way.
    for (const Filter &f : filters_)
        if (!key.isEmpty() && f.key == key)
            return f.control;
    return nullptr;
}

// qobject_cast gives null both for an unknown key and for a filter of another kind.
QLineEdit *ListWindow::textFilter(const QString &key) const { return qobject_cast<QLineEdit *>(filterControl(key)); }

QComboBox *ListWindow::choiceFilter(const QString &key) const { return qobject_cast<QComboBox *>(filterControl(key)); }

std::pair<QDateEdit *, QDateEdit *> ListWindow::periodFilter(const QString &key) const
{
    QWidget *holder = filterControl(key);
    const QList<QDateEdit *> dates = holder ? holder->findChildren<QDateEdit *>() : QList<QDateEdit *>();
    // Only a holder with exactly two date pickers counts. An unknown key, or a filter of another
    // kind, gives a pair of nulls.
    if (dates.size() != 2)
        return {nullptr, nullptr};
    return {dates[0], dates[1]};
}

QCheckBox *ListWindow::newFilter(const QString &caption, QWidget *control, std::function<Condition()> clause)
{
    auto *box = new QCheckBox(caption, this);
    const int n = int(filters_.size());
    // Places filter n by position. For example, with n = 4 it goes on row 1, the box in column 2
    // and the control in column 3.
    filterGrid_->addWidget(box, n / FiltersPerRow, (n % FiltersPerRow) * 2);
    filterGrid_->addWidget(control, n / FiltersPerRow, (n % FiltersPerRow) * 2 + 1);
    // The controls share the row's width alike: none is squeezed to a sliver.
    filterGrid_->setColumnStretch((n % FiltersPerRow) * 2 + 1, 1);
    // The key is left empty and there is no unticked clause. buildFromDef fills both into the
    // entry just pushed.
    filters_.push_back({box, std::move(clause), QString(), control});
    return box;
}

void ListWindow::addFilterWidget(QWidget *w)
{
    const int n = int(filters_.size());
    // Puts the widget on the row after the filled ones, spanning all six columns. With n = 4 it
    // goes on (4+2)/3 = row 2, and with n = 3 on row 1.
    filterGrid_->addWidget(w, (n + FiltersPerRow - 1) / FiltersPerRow, 0, 1, FiltersPerRow * 2);
}

QLineEdit *ListWindow::addTextFilter(const QString &caption, std::function<Condition(const QString &)> clause)
{
    auto *edit = new QLineEdit(this);
    // The clause reads the text when the query runs, not when the filter is made.
    QCheckBox *box = newFilter(caption, edit, [edit, clause] { return clause(edit->text()); });
    // textChanged also fires on setText from code, so presetting a filter ticks its box too.
    connect(edit, &QLineEdit::textChanged, box, [box] { box->setChecked(true); });
    return edit;
}

QComboBox *ListWindow::addChoiceFilter(const QString &caption, const QStringList &choices,
                                       std::function<Condition(const QString &)> clause)
{
    auto *combo = new QComboBox(this);
    combo->addItems(choices);
    // No choice is shown at first, so currentText is empty until one is picked.
    combo->setCurrentIndex(-1);
    // Wide enough for its longest choice, and for a name of a few characters at the least.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(120);
    QCheckBox *box = newFilter(caption, combo, [combo, clause] { return clause(combo->currentText()); });
    // activated fires only on a user's choice, so setting the index from code leaves the box as it
    // is.
    connect(combo, &QComboBox::activated, box, [box] { box->setChecked(true); });
    return combo;
}

std::pair<QDateEdit *, QDateEdit *> ListWindow::addPeriodFilter(
    const QString &caption, std::function<Condition(const QDate &, const QDate &)> clause)
{
    auto *holder = new QWidget(this);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // QDate::addMonths clamps to the month's end, so the 31st becomes the last day of a shorter
    // month.
    const QDate today = QDate::currentDate();
    auto *from = new QDateEdit(today.addMonths(-1), holder);
    auto *to = new QDateEdit(today, holder);
    for (QDateEdit *d : {from, to}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("至"), holder));
    row->addWidget(to);
    QCheckBox *box = newFilter(caption, holder, [from, to, clause] { return clause(from->date(), to->date()); });
    for (QDateEdit *d : {from, to})
        connect(d, &QDateEdit::dateChanged, box, [box] { box->setChecked(true); });
    return {from, to};
}

QCheckBox *ListWindow::addFlagFilter(const QString &caption, std::function<Condition()> clause)
{
    auto *box = new QCheckBox(caption, this);
    const int n = int(filters_.size());
    // A flag's box fills both columns of its cell and serves as its own control, so filterControl
    // returns the box.
    filterGrid_->addWidget(box, n / FiltersPerRow, (n % FiltersPerRow) * 2, 1, 2);
    filters_.push_back({box, std::move(clause), QString(), box});
    return box;
}

QCheckBox *ListWindow::filterBox(const QString &caption) const
{
    // Matches the caption exactly, and the first of equal captions wins.
    for (const Filter &f : filters_)
        if (f.box->text() == caption)
            return f.box;
    return nullptr;
}

} // namespace qv
