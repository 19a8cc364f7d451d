/*
 * Shows rows in a grid inside a modal dialog and records what is taken. myLoad stores the current
 * row in chosen_ and accepts. takeAll sets all_ and accepts. Esc rejects, leaving chosen_ at -1.
 * An event filter on the grid turns Enter and Esc into these calls, lets the navigation keys
 * through and swallows typed characters. Once shown, the dialog widens for columns that need more
 * room and re-centres over its parent.
 */
#include "widgets/pickerdialog.h"

#include "widgets/placeover.h"
#include "widgets/rowsetview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QTableView>
#include <QVBoxLayout>

namespace qv {

PickerDialog::PickerDialog(const QString &className, const QString &caption, const QString &callerCode, RowSet rows,
                           QSize size, bool titleSort, QWidget *parent)
    : QDialog(parent), caller_(callerCode)
{
    setObjectName(className);
    setWindowTitle(caption);
    resize(size);
    grid_ = new RowSetView(this, titleSort);
    grid_->load(std::move(rows));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this] { myLoad(); });
    if (grid_->rows().size() > 0)
        grid_->selectRow(0);
    grid_->setFocus();
}

void PickerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // After the columns have their laid-out widths: a long name widens the picker rather than
    // being cut, as far as the screen goes.
    QTimer::singleShot(0, this, [this] {
        const int missing = grid_->missingWidth();
        if (missing <= 0)
            return;
        // The limit is the screen's free width less 40. Without a screen, the only limit is the
        // width the columns need.
        const int most = screen() ? screen()->availableGeometry().width() - 40 : width() + missing;
        // For example, at width 740 with 100 missing and 1880 free it becomes 840. With only 700
        // free it stays 740, never narrower than it is.
        resize(std::min(width() + missing, std::max(width(), most)), height());
        placeOver(this, parentWidget());
    });
}

void PickerDialog::offerTakeAll()
{
    grid_->addMenuItem(QStringLiteral("全选 &A"), [this] { takeAll(); });
    grid_->enableMenu(true);
}

void PickerDialog::setColumnWidth(const QString &column, int width) { grid_->setColumnWidth(column, width); }

void PickerDialog::hideColumn(const QString &column) { grid_->hideColumn(column); }

const RowSet &PickerDialog::rows() const { return grid_->rows(); }

void PickerDialog::myLoad()
{
    const QModelIndex i = grid_->currentIndex();
    if (!i.isValid())
        return;
    chosen_ = i.row();
    accept();
}

void PickerDialog::takeAll()
{
    // With no rows, the dialog stays open.
    if (grid_->rows().size() == 0)
        return;
    all_ = true;
    accept();
}

bool PickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            myLoad();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return false;
        default:
            // Keys producing text, such as letters and digits, are swallowed. Keys without text,
            // such as Tab, pass on to the grid.
            return !key->text().isEmpty(); // typed characters are ignored
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qv
