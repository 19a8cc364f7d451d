// Loading the list window: a long list shows its first rows at once and reads the rest
// between events; the footer sums and the column widths follow once every row is read.
#include "widgets/listwindow.h"

#include "widgets/appcontext.h"
#include "widgets/guarded.h"
#include "widgets/rowsetview.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <limits>

namespace qv {

namespace {
// A long list shows this many rows at once, then reads the rest a batch at a time between
// events, so the window answers while a whole year of lines is read.
constexpr int FirstRows = 200;
constexpr int LaterRows = 20000;
}

void ListWindow::Ref()
{
    if (listDef_) {
        reading_.reset();
        reading_ = std::make_unique<ListReading>(*ctx_.db, *listDef_, Lab_where);
        grid->load(reading_->readMore(FirstRows));
        applyListColumns(grid, *listDef_);
        if (hideSwitch_)
            for (const QString &field : listDef_->hideSwitch->fields)
                setFieldHidden(grid, *listDef_, field, hideSwitch_->isChecked());
    } else {
        grid->load(fetch(Lab_where));
    }
    arrangeColumns();
    if (reading_ && !reading_->done()) {
        statusLine->setText(footerTexts(*listDef_, reading_->rowsRead(), {}).value(0) + QStringLiteral("  正在读取…"));
        scheduleNextRows();
    } else {
        completeLoad();
    }
    afterLoad();
}

void ListWindow::scheduleNextRows()
{
    QTimer::singleShot(0, this, [this, reading = reading_.get()] {
        // A later query has replaced the reading this call was for.
        if (reading_.get() == reading && reading)
            guarded(this, [this] { readNextRows(); });
    });
}

void ListWindow::readNextRows()
{
    try {
        grid->append(reading_->readMore(LaterRows).rows);
    } catch (...) {
        reading_.reset();
        throw;
    }
    if (reading_->done())
        completeLoad();
    else
        scheduleNextRows();
}

void ListWindow::finishReading()
{
    if (!reading_)
        return;
    guarded(this, [this] {
        try {
            grid->append(reading_->readMore(std::numeric_limits<int>::max()).rows);
        } catch (...) {
            reading_.reset();
            throw;
        }
        completeLoad();
    });
}

void ListWindow::completeLoad()
{
    if (reading_) {
        sums_ = reading_->sums();
        grid->settleColumns(reading_->columns());
        reading_.reset();
    }
    grid->widenNumberColumns();
    statusLine->setText(statusText());
}

const std::vector<std::optional<Money>> &ListWindow::sums() const
{
    // Reading the remaining rows changes nothing the caller sees but when it sees it.
    const_cast<ListWindow *>(this)->finishReading();
    return sums_;
}

} // namespace qv
