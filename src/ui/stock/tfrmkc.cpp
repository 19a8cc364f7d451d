/*
 * Stock query window. Its list definition comes from the session options, and a hidden, always
 * ticked filter box turns the checked state radio button into a clause of every query. Clicking a
 * state reruns the query at once. The count button checks that a count may be posted before
 * opening TfrmPD_In. The pop-up items correct the quantity or cost of the current row, delete it,
 * or show its pictures or movements.
 */
#include "stock/tfrmkc.h"

#include "masterdata/picturewindows.h"
#include "reports/tfrmslist.h"
#include "stock/stockcorrectiondialog.h"
#include "stock/stockcount.h"
#include "stock/stockcountswindow.h"
#include "stock/tfrmpd_in.h"
#include "widgets/appcontext.h"
#include "widgets/guarded.h"
#include "widgets/placeover.h"
#include "widgets/rowsetview.h"
#include "widgets/showrefusal.h"

#include <QAction>
#include <QSet>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace qv {

TfrmKC::TfrmKC(AppContext &context, QWidget *parent)
    : ListWindow(context, stockQueryListDef(context.session.options), parent)
{
    // The state chosen joins the condition after every filter box: a box always ticked and
    // never shown carries it.
    QCheckBox *state = addFlagFilter(QStringLiteral("库存状态"), [this] { return stockStateClause(this->state()); });
    state->setChecked(true);
    state->hide();

    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The captions are in StockState order: state() maps the checked index i straight to
    // StockState(i), so the two must stay aligned.
    const char *captions[] = {"全部", "负库存", "零库存", "正库存", "未销售"};
    for (int i = 0; i < 5; ++i) {
        states_[i] = new QRadioButton(QString::fromUtf8(captions[i]), row);
        layout->addWidget(states_[i]);
        connect(states_[i], &QRadioButton::clicked, this, [this] { query(); });
    }
    // "全部" starts checked, so the first query lists every state.
    states_[0]->setChecked(true);
    // The hide box shares the row of the states.
    filterLayout()->removeWidget(hideSwitchBox());
    layout->addSpacing(24);
    layout->addWidget(hideSwitchBox());
    layout->addStretch();
    addFilterWidget(row);

    // The stock count, and the count sheets kept.
    countButton = addButton(QStringLiteral("库存盘点"));
    connect(countButton, &QPushButton::clicked, this, [this] {
        // Without modify rights the button does nothing.
        if (!this->context().session.mayModify())
            return;
        // Said before the goods are counted, not when the count is posted.
        bool may = false;
        guarded(this, [&] {
            const Done r = mayPostStockCount(*this->context().db, this->context().session);
            if (!r)
                showRefusal(this, r.refusal());
            // may stays false unless the check returned ok, so the sheet is not opened otherwise.
            may = r.ok();
        });
        if (!may)
            return;
        TfrmPD_In w(this->context(), this);
        // The list reloads only after a posted count, and only if it has been queried before.
        if (w.exec() == QDialog::Accepted && hasQueried())
            Ref();
    });
    countsButton = addButton(QStringLiteral("盘点记录"));
    connect(countsButton, &QPushButton::clicked, this, [this] {
        // The records window has no parent, is deleted on close and blocks the whole application
        // while open; placeOver positions it over this window.
        auto *list = new StockCountsWindow(this->context(), nullptr);
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->setWindowModality(Qt::ApplicationModal);
        list->resize(900, 500);
        placeOver(list, this);
        list->show();
    });
    onMenuItem(StockQueryItem::EditCount, [this] { M1Click(); });
    onMenuItem(StockQueryItem::EditCost, [this] { P1Click(); });
    onMenuItem(StockQueryItem::Delete, [this] { D1Click(); });
    onMenuItem(StockQueryItem::Picture, [this] {
        showGoodsPicture(this->context(), currentValue(QStringLiteral("SID")).toInt(), this);
    });
    // The wall of every goods item listed, in list order (a goods item in several warehouses
    // once).
    onMenuItem(StockQueryItem::Pictures, [this] {
        // seen keeps the first occurrence only: rows with SIDs 3, 5, 3 give the wall 3, 5.
        QList<int> ids;
        QSet<int> seen;
        const RowSet &all = rows();
        for (int r = 0; r < all.size(); ++r)
            if (const int id = all.value(r, QStringLiteral("SID")).toInt(); !seen.contains(id)) {
                seen.insert(id);
                ids << id;
            }
        showPictureWallOf(this->context(), ids, this);
    });
    // The movement record of the row's goods in the row's warehouse.
    onMenuItem(StockQueryItem::Movements, [this] { V1Click(); });
}

StockState TfrmKC::state() const
{
    for (int i = 0; i < 5; ++i)
        if (states_[i] && states_[i]->isChecked())
            return StockState(i);
    // With no button checked, or before the buttons exist, the state is All.
    return StockState::All;
}

void TfrmKC::V1Click()
{
    if (currentRow() < 0)
        return;
    // TfrmSList gets the goods SID and the warehouse name as the row shows it.
    TfrmSList w(context(), currentValue(QStringLiteral("SID")).toInt(), currentText(QStringLiteral("WName")), this);
    w.exec();
}

void TfrmKC::M1Click()
{
    if (!context().session.mayModify() || currentRow() < 0)
        return;
    // The id passed is the stock row's ID, not the goods SID. The current quantity text seeds the
    // box, and a save refreshes this list.
    StockCorrectionDialog w(context(), StockCorrectionDialog::Mode::Count, currentValue(QStringLiteral("ID")).toInt(),
                            currentText(QStringLiteral("WName")), currentText(QStringLiteral("theName")),
                            currentText(QStringLiteral("theCount")), [this] { Ref(); }, this);
    w.exec();
}

void TfrmKC::P1Click()
{
    if (!context().session.mayModify() || currentRow() < 0)
        return;
    // The same path as the quantity correction, seeded with the row's cost text theCB.
    StockCorrectionDialog w(context(), StockCorrectionDialog::Mode::Cost, currentValue(QStringLiteral("ID")).toInt(),
                            currentText(QStringLiteral("WName")), currentText(QStringLiteral("theName")),
                            currentText(QStringLiteral("theCB")), [this] { Ref(); }, this);
    w.exec();
}

void TfrmKC::D1Click()
{
    if (!context().session.mayDelete() || currentRow() < 0)
        return;
    // This is a warning only, shown whenever theCount's text is anything but "0"; the confirmation
    // still decides.
    if (currentText(QStringLiteral("theCount")) != QStringLiteral("0"))
        messages().warn(this, QStringLiteral("库存数量 不为零，请谨慎删除！"), AppTitle);
    if (!confirmDelete())
        return;
    const int id = currentValue(QStringLiteral("ID")).toInt();
    guarded(this, [&] {
        const Done deleted = deleteStockRow(*context().db, context().session, id);
        if (!deleted)
            showRefusal(this, deleted.refusal());
        // The list refreshes even after a refusal.
        Ref();
    });
}

} // namespace qv
