/*
 * Maps menu item codes to the windows they open and builds the program's standard map of them. A
 * modal opener makes a dialog on its own stack with the main window as parent and runs it with
 * exec(), so the menu waits until it closes. A child opener returns a new widget without a parent,
 * and the caller places it. standard() registers every code. modal() and child() look a code up
 * and give null for an unknown one. stockAlert is a separate child opener that is not reached by a
 * code.
 */
#include "app/windowdispatch.h"

#include "app/tfrmabout.h"
#include "app/tfrmdept.h"
#include "app/tfrmmain.h"
#include "app/tfrmuser.h"
#include "maintenance/tfrmbackup.h"
#include "maintenance/tfrmbimage.h"
#include "maintenance/tfrmclean.h"
#include "masterdata/importwindow.h"
#include "masterdata/namelistwindow.h"
#include "masterdata/tfrmshop_in.h"
#include "masterdata/tfrmshop_m.h"
#include "masterdata/tfrmstype.h"
#include "masterdata/tfrmunits_in.h"
#include "masterdata/tfrmunits_m.h"
#include "reports/periodreportwindow.h"
#include "reports/statisticswindow.h"
#include "reports/tfrmlist.h"
#include "settlement/balancewindow.h"
#include "settlement/docsettlement.h"
#include "settlement/moneyentrywindow.h"
#include "settlement/moneylistwindow.h"
#include "stock/stocklists.h"
#include "stock/stockmanagementwindow.h"
#include "stock/tfrmkc.h"
#include "trade/detailwindow.h"
#include "trade/entrywindow.h"
#include "trade/managementwindow.h"

#include <QLabel>
#include <QMdiArea>
#include <tuple>

namespace qv {

// Returns the address of the opener held in the map rather than a copy, or nullptr when no modal
// opener is registered for the code.
const WindowDispatch::ModalOpener *WindowDispatch::modal(const QString &item) const
{
    auto it = modal_.find(item);
    return it == modal_.end() ? nullptr : &*it;
}

// Works like modal() on the map of child openers. A code registered only as modal gives nullptr
// here.
const WindowDispatch::ChildOpener *WindowDispatch::child(const QString &item) const
{
    auto it = child_.find(item);
    return it == child_.end() ? nullptr : &*it;
}

// Several codes share one window class and differ only in the descriptor they pass. The tables
// below pair each code with that descriptor, and a loop registers them.
WindowDispatch WindowDispatch::standard()
{
    WindowDispatch d;
    // The dialog is destroyed when the lambda returns, right after exec() ends, so nothing of it
    // outlives the menu command.
    d.setModal(QStringLiteral("B2"), [](TfrmMain &m) {
        TfrmDept w(m.context(), &m);
        w.exec();
    });
    d.setModal(QStringLiteral("A2"), [](TfrmMain &m) {
        TfrmAbout w(m.context(), &m);
        w.exec();
    });
    // The trade entry windows: one window, four descriptors.
    const std::pair<const char *, const DocKindDef &(*)()> entries[] = {
        {"N26", &TfrmXS_In}, {"N6", &TfrmJH_In}, {"N38", &TfrmCG_O_In}, {"N43", &TfrmXS_O_In}};
    // Each lambda captures the descriptor function by value. The binding refers to the local
    // array, which is gone once standard() returns, so a capture by reference would dangle. The
    // descriptor is called each time the window opens, not at registration.
    for (const auto &[item, descriptor] : entries)
        d.setModal(QString::fromLatin1(item), [descriptor](TfrmMain &m) {
            EntryWindow w(m.context(), descriptor(), &m);
            w.exec();
        });
    // Their management lists: one window, four descriptors.
    const std::pair<const char *, DocKind> lists[] = {
        {"M1", DocKind::Sales}, {"N7", DocKind::Purchase}, {"N39", DocKind::PurchaseReturn}, {"N44", DocKind::SalesReturn}};
    // ManagementWindow gets the DocKind itself, where EntryWindow got a descriptor. The returned
    // widget has no parent, so the caller of the opener owns it.
    for (const auto &[item, kind] : lists)
        d.setChild(QString::fromLatin1(item),
                   [kind](TfrmMain &m) -> QWidget * { return new ManagementWindow(m.context(), kind); });
    // Their detail queries: one window over four descriptors.
    const std::pair<const char *, DocKind> details[] = {
        {"N32", DocKind::Sales}, {"N36", DocKind::Purchase}, {"N4", DocKind::PurchaseReturn}, {"N46", DocKind::SalesReturn}};
    // For example, "N36" opens a DetailWindow over DocKind::Purchase. Each code is its own key, so
    // the order of the array does not matter.
    for (const auto &[item, kind] : details)
        d.setChild(QString::fromLatin1(item),
                   [kind](TfrmMain &m) -> QWidget * { return new DetailWindow(m.context(), kind); });
    // The three short name lists: one window, three descriptors.
    const std::pair<const char *, const NameListKind &(*)()> nameLists[] = {
        {"N16", &TfrmWare}, {"N37", &TfrmAccount}, {"Y1", &TfrmStaff}};
    for (const auto &[item, kind] : nameLists)
        d.setModal(QString::fromLatin1(item), [kind](TfrmMain &m) {
            NameListWindow w(m.context(), kind(), &m);
            w.exec();
        });
    d.setModal(QStringLiteral("N13"), [](TfrmMain &m) {
        TfrmSType w(m.context(), &m);
        w.exec();
    });
    d.setModal(QStringLiteral("N28"), [](TfrmMain &m) {
        TfrmShop_In w(m.context(), &m);
        // Lab_ID is set before exec(), so the window sees "0" from its first event on. The units
        // entry under "N19" is opened the same way.
        w.Lab_ID->setText(QStringLiteral("0"));
        w.exec();
    });
    // The management list of goods is a child window, while its entry under "N28" is modal.
    d.setChild(QStringLiteral("N15"), [](TfrmMain &m) -> QWidget * { return new TfrmShop_M(m.context()); });
    d.setModal(QStringLiteral("N19"), [](TfrmMain &m) {
        TfrmUnits_In w(m.context(), &m);
        w.Lab_ID->setText(QStringLiteral("0"));
        w.exec();
    });
    d.setChild(QStringLiteral("N20"), [](TfrmMain &m) -> QWidget * { return new TfrmUnits_M(m.context()); });
    // Receipts and payments: one entry window and one list over two descriptors.
    const std::pair<const char *, DocKind> moneyEntries[] = {{"N29", DocKind::Receipt}, {"N18", DocKind::Payment}};
    for (const auto &[item, kind] : moneyEntries)
        d.setModal(QString::fromLatin1(item), [kind](TfrmMain &m) {
            MoneyEntryWindow w(m.context(), kind, &m);
            w.exec();
        });
    const std::pair<const char *, DocKind> moneyLists[] = {{"N70", DocKind::Receipt}, {"N21", DocKind::Payment}};
    for (const auto &[item, kind] : moneyLists)
        d.setChild(QString::fromLatin1(item),
                   [kind](TfrmMain &m) -> QWidget * { return new MoneyListWindow(m.context(), kind); });
    // The settlement queries of the four trade documents: one list over four descriptors.
    const std::pair<const char *, DocKind> settlements[] = {
        {"D1", DocKind::Sales}, {"D2", DocKind::Purchase}, {"N11", DocKind::PurchaseReturn}, {"N69", DocKind::SalesReturn}};
    // settlementQueryDef(kind) is evaluated when the window opens, giving a ListWindow built for
    // that document kind. No dedicated window class is used.
    for (const auto &[item, kind] : settlements)
        d.setChild(QString::fromLatin1(item),
                   [kind](TfrmMain &m) -> QWidget * { return new ListWindow(m.context(), settlementQueryDef(kind)); });
    // Receivables and payables.
    d.setChild(QStringLiteral("N22"),
               [](TfrmMain &m) -> QWidget * { return new BalanceWindow(m.context(), BalanceSide::Receivable); });
    d.setChild(QStringLiteral("N23"),
               [](TfrmMain &m) -> QWidget * { return new BalanceWindow(m.context(), BalanceSide::Payable); });
    // The stock documents: their entry windows, management lists and detail queries.
    const std::tuple<const char *, const char *, const char *, DocKind> stockDocs[] = {
        {"N25", "N33", "N50", DocKind::Transfer}, {"N45", "N47", "N49", DocKind::Loss},
        {"N62", "N63", "N64", DocKind::Surplus},  {"N59", "N60", nullptr, DocKind::Assembly}};
    // Each row gives the entry, management and detail codes of one stock document. Entries go
    // through docKind(kind), unlike the trade entries, which take a descriptor function.
    for (const auto &[entry, management, detail, kind] : stockDocs) {
        d.setModal(QString::fromLatin1(entry), [kind](TfrmMain &m) {
            EntryWindow w(m.context(), docKind(kind), &m);
            w.exec();
        });
        d.setChild(QString::fromLatin1(management),
                   [kind](TfrmMain &m) -> QWidget * { return new StockManagementWindow(m.context(), kind); });
        // Assembly has no detail code. Skipping the null pointer keeps QString::fromLatin1 from
        // being given nullptr and registering an empty code.
        if (detail)
            d.setChild(QString::fromLatin1(detail),
                       [kind](TfrmMain &m) -> QWidget * { return new ListWindow(m.context(), stockDetailListDef(kind)); });
    }
    // The stock query window is also what stockAlert below builds, with a condition added.
    d.setChild(QStringLiteral("Q1"), [](TfrmMain &m) -> QWidget * { return new TfrmKC(m.context()); });
    // At start-up, the stock query on the rows outside their limits.
    d.stockAlert = [](TfrmMain &m) -> QWidget * {
        // Lab_where is set before Ref(), so the first load the window makes already carries the
        // alert condition.
        auto *w = new TfrmKC(m.context());
        w->Lab_where = stockAlertCondition();
        w->Ref();
        return w;
    };
    // Users and passwords; backup, restore, clearing and the background picture.
    d.setModal(QStringLiteral("N48"), [](TfrmMain &m) {
        TfrmUser w(m.context(), &m);
        w.exec();
    });
    d.setModal(QStringLiteral("N5"), [](TfrmMain &m) {
        TfrmCPass w(m.context(), &m);
        w.exec();
    });
    d.setModal(QStringLiteral("N52"), [](TfrmMain &m) {
        TfrmBackup w(m.context(), &m);
        w.exec();
    });
    d.setModal(QStringLiteral("N53"), [](TfrmMain &m) {
        TfrmRecover w(m.context(), &m);
        // restored() is read after exec() returns, while the dialog object still exists in this
        // scope.
        w.exec();
        // No window goes on showing rows of the book that was replaced.
        if (w.restored())
            m.mdiArea()->closeAllSubWindows();
    });
    d.setModal(QStringLiteral("C1"), [](TfrmMain &m) {
        TfrmClean w(m.context(), &m);
        w.exec();
    });
    d.setModal(QStringLiteral("N9"), [](TfrmMain &m) {
        TfrmBImage w(m.context(), &m);
        w.exec();
    });
    // The two imports: one window over two kinds.
    d.setModal(QStringLiteral("N2"), [](TfrmMain &m) { TfrmShop_D(m.context(), &m)->exec(); });
    d.setModal(QStringLiteral("N3"), [](TfrmMain &m) { TfrmUnits_D(m.context(), &m)->exec(); });
    // The money flow log, the three period reports and the four statistics.
    d.setChild(QStringLiteral("N31"), [](TfrmMain &m) -> QWidget * { return new TfrmList(m.context()); });
    const std::pair<const char *, ReportPeriod> reports[] = {
        {"N67", ReportPeriod::Day}, {"N68", ReportPeriod::Month}, {"E1", ReportPeriod::Year}};
    // One PeriodReportWindow serves day, month and year; only the ReportPeriod differs.
    for (const auto &[item, period] : reports)
        d.setChild(QString::fromLatin1(item),
                   [period](TfrmMain &m) -> QWidget * { return new PeriodReportWindow(m.context(), period); });
    const std::pair<const char *, DocKind> statistics[] = {
        {"N72", DocKind::Purchase}, {"N73", DocKind::PurchaseReturn}, {"N75", DocKind::Sales}, {"N76", DocKind::SalesReturn}};
    // The statistics list purchase documents first, while the other tables list sales first. Each
    // code still maps to the kind it is paired with.
    for (const auto &[item, kind] : statistics)
        d.setChild(QString::fromLatin1(item),
                   [kind](TfrmMain &m) -> QWidget * { return new StatisticsWindow(m.context(), kind); });
    // The finished map is returned by value; the openers hold no reference to this function's
    // locals.
    return d;
}

} // namespace qv
