/*
 * Builds the main window and routes every menu item and tool-bar button through menuClick. Menus
 * and items come from mainMenus() and start hidden, except the help menu, the first menu's title
 * and exit items, until applyGrants reveals them by three-digit permission codes after login.
 * menuClick opens a web page, a modal dialog or a list window in the MDI area through the
 * WindowDispatch table. List windows shown as registered are closed by the next click through
 * myfrmClose. Closing the main window asks for confirmation and then quits the program.
 */
#include "app/tfrmmain.h"

#include "app/makerinfo.h"
#include "app/backgroundarea.h"
#include "app/menucatalog.h"
#include "app/store.h"
#include "app/toolicons.h"
#include "widgets/guarded.h"
#include "widgets/messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace qv {

namespace {

// Both addresses are turned into URLs once, when the program starts.
const QUrl HomePage(MakerHomePage);
const QUrl ManualPage(MakerManualPage);

} // namespace

TfrmMain::TfrmMain(AppContext &context, WindowDispatch dispatch, QWidget *parent)
    : QMainWindow(parent), ctx_(context), dispatch_(std::move(dispatch))
{
    setObjectName(QStringLiteral("TfrmMain"));
    setWindowTitle(AppTitle);
    area_ = new BackgroundArea(this);
    setCentralWidget(area_);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    resize(1100, 720);
    // primaryScreen can be null when no screen is known; the window is then left where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // Centres the window: on a 1920×1040 work area at 0,0 the centres are (959,519) and
        // (549,359), so the window moves to (410,160).
        move(avail.center() - rect().center());
    }
}

void TfrmMain::buildMenus()
{
    for (const MenuDef &m : mainMenus()) {
        QMenu *menu = menuBar()->addMenu(m.title);
        menus_ << menu;
        // The help menu is known by its position: the index of the menu just appended equals
        // HelpMenuIndex.
        const bool help = menus_.size() - 1 == HelpMenuIndex;
        for (const MenuItemDef &item : m.items) {
            // Separators also get an object name and an entry in items_, and are hidden like the
            // other items.
            QAction *a = item.isSeparator() ? menu->addSeparator() : menu->addAction(item.caption);
            a->setObjectName(item.name);
            items_.insert(item.name, a);
            // Everything of the permission menus starts hidden, except the way out.
            if (!help && item.how != OpenHow::Exit)
                a->setVisible(false);
            if (!item.isSeparator()) {
                const QString name = item.name;
                // The name is copied into the lambda, because the loop variable is gone by the
                // time the action fires.
                connect(a, &QAction::triggered, this, [this, name] { menuClick(name); });
            }
        }
        // menus_.size() > 1 leaves the first menu's title visible; every other non-help menu waits
        // for a grant.
        if (!help && menus_.size() > 1)
            menu->menuAction()->setVisible(false);
    }
}

void TfrmMain::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(32, 32));
    bar->addSeparator();
    for (const ToolButtonDef &b : toolButtons()) {
        auto *button = new QToolButton(bar);
        button->setText(b.caption);
        button->setObjectName(QStringLiteral("tb_") + b.item);
        button->setIcon(toolIcon(b.item));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFixedSize(60, 60);
        // NoFocus keeps a click on the tool bar from taking focus away from the open window.
        button->setFocusPolicy(Qt::NoFocus);
        const QString item = b.item;
        // Buttons go through menuClick by item name, so the same gate that checks the menu applies
        // to them.
        connect(button, &QToolButton::clicked, this, [this, item] { menuClick(item); });
        bar->addWidget(button);
        buttons_ << button;
    }
}

void TfrmMain::buildStatusBar()
{
    // Panels 2 and 4 start empty and FormShow fills them with the business date and user; panels 1
    // and 3 are right-aligned labels beside them.
    const QString texts[] = {AppTitle, QStringLiteral("营业日期："), QString(), QStringLiteral("当前用户："), QString()};
    for (int i = 0; i < 5; ++i) {
        auto *l = new QLabel(texts[i], this);
        l->setFixedWidth(100);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        if (i == 1 || i == 3)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        statusBar()->addWidget(l);
        panels_ << l;
    }
    // Which book this is: the file on this PC, or the database on a server several PCs share.
    auto *book = new QLabel(bookName(ctx_), this);
    book->setObjectName(QStringLiteral("StatusPanel6"));
    book->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stretch 1 gives this label whatever width the five fixed 100-pixel panels leave.
    statusBar()->addWidget(book, 1);
    panels_ << book;
}

// Linear search by the shown caption; the first match wins and nullptr means none.
QToolButton *TfrmMain::toolButton(const QString &caption) const
{
    for (QToolButton *b : buttons_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

QMdiArea *TfrmMain::mdiArea() const { return area_; }

// Only frames that still hold a widget are counted.
QList<QWidget *> TfrmMain::openChildren() const
{
    QList<QWidget *> out;
    for (QMdiSubWindow *w : area_->subWindowList())
        if (w->widget())
            out << w->widget();
    return out;
}

void TfrmMain::FormShow()
{
    // Indices 2 and 4 rely on buildStatusBar having created the panels in that order.
    panels_[2]->setText(ctx_.session.WorkDate);
    panels_[4]->setText(ctx_.session.CurUser);
    // The file name is appended straight to AppPath, with no separator added.
    area_->loadPicture(ctx_.app.AppPath + QStringLiteral("bj.jpg"));
    show();
    guarded(this, [this] {
        // The alert window opens only when the alert is raised and a stockAlert opener is set;
        // showing it unregistered keeps myfrmClose from closing it.
        if (stockAlertRaised(*ctx_.db, ctx_.session.options) && dispatch_.stockAlert) {
            // Opened outside the register: a later menu click leaves it open.
            if (QWidget *w = dispatch_.stockAlert(*this))
                showChild(w, false);
        }
    });
}

void TfrmMain::applyGrants(const QStringList &codes)
{
    const auto &menus = mainMenus();
    for (const QString &code : codes) {
        // Only exactly three digits count; for example "203" gives menu 2 from left(1) and index 3
        // from mid(1) "03".
        if (code.size() != 3 || !code[0].isDigit() || !code[1].isDigit() || !code[2].isDigit())
            continue;
        const int menu = code.left(1).toInt();
        const int index = code.mid(1).toInt();
        // The help menu and any later menu cannot be granted, and an index past the menu's item
        // count is skipped.
        if (menu >= HelpMenuIndex || index >= int(menus[menu].items.size()))
            continue;
        menus_[menu]->menuAction()->setVisible(true);
        items_.value(menus[menu].items[index].name)->setVisible(true);
    }
}

void TfrmMain::menuClick(const QString &name)
{
    // A name that matches no catalogue item does nothing.
    const MenuItemDef *item = findMenuItem(name);
    if (!item)
        return;
    // Exit goes through close(), whose confirmation can be declined, so registered windows are
    // left open here.
    if (item->how == OpenHow::Exit) {
        close();
        return;
    }
    // Runs before the gate below, so a refused click still closes the current list window.
    myfrmClose();
    // A tool-bar button opens nothing that the user's menu does not show.
    if (item->gated && !items_.value(name)->isVisible())
        return;
    switch (item->how) {
    case OpenHow::Web:
        // Item H2 opens the manual page; every other web item opens the home page.
        messages().openUrl(name == QStringLiteral("H2") ? ManualPage : HomePage);
        break;
    case OpenHow::Modal:
        if (const auto *open = dispatch_.modal(name))
            guarded(this, [&] { (*open)(*this); });
        break;
    case OpenHow::Child:
        if (const auto *open = dispatch_.child(name)) {
            guarded(this, [&] {
                // A null window from the opener shows nothing.
                if (QWidget *w = (*open)(*this))
                    showChild(w, true);
            });
        }
        break;
    default:
        break;
    }
}

void TfrmMain::myfrmClose()
{
    // The QPointer is null once the frame was already deleted, e.g. closed by the user, and is
    // skipped.
    for (const QPointer<QWidget> &w : registered_)
        if (w)
            w->close();
    registered_.clear();
}

void TfrmMain::showChild(QWidget *window, bool registered)
{
    // Both the window and its frame delete themselves when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = area_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the list window closes its frame too.
    connect(window, &QObject::destroyed, sub, [sub] { sub->close(); });
    if (registered)
        registered_ << QPointer<QWidget>(sub);
    sub->showMaximized();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // When the answer is no, the close event is ignored and the window stays.
    if (!messages().ask(this, QStringLiteral("确认要退出 Qorvan进销存软件 吗？  ^_^  "), AppTitle, false)) {
        event->ignore();
        return;
    }
    event->accept();
    messages().quitApplication();
}

} // namespace qv
