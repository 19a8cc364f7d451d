/*
 * Shows the login window and turns a successful login into the running session. The constructor
 * paints the banner, fills the user list from the database and puts focus on the user list or,
 * when there is only one user, on the password. The log-in button hands user, password and
 * business date to login(); a refusal is shown against the user or password field, and success
 * replaces ctx_.session while keeping the store options already loaded. The main window is then
 * shown, given the user's grants and a background book check. Closing the window while still
 * logged out ends the program.
 */
#include "app/tfrmlogin.h"

#include "widgets/appcontext.h"
#include "app/bookhealth.h"
#include "app/login.h"
#include "app/tfrmmain.h"
#include "widgets/showrefusal.h"
#include "widgets/fillcombo.h"
#include "widgets/guarded.h"
#include "widgets/passwordstyle.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The banner across the top of the login window.
QPixmap loginBanner()
{
    // The size matches the banner label's fixed 420×110 below; fillRect paints every pixel first,
    // so the pixmap's uninitialised contents never show.
    QPixmap pm(420, 110);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from x 0 to the full width with both y at 0, so the colour changes only
    // from left to right.
    QLinearGradient g(0, 0, pm.width(), 0);
    g.setColorAt(0, QColor(0x2f, 0x6d, 0xb5));
    g.setColorAt(1, QColor(0x4f, 0xa3, 0xd9));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::NoPen);
    // White at alpha 40 of 255 gives translucent circles; both reach past the pixmap's edges and
    // are clipped there.
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(360, 20), 70, 70);
    p.drawEllipse(QPointF(400, 100), 45, 45);
    QFont title(QStringLiteral("Noto Sans CJK SC"));
    title.setPixelSize(28);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 18, 380, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Qorvan进销存软件"));
    QFont sub(QStringLiteral("Noto Sans CJK SC"));
    sub.setPixelSize(14);
    p.setFont(sub);
    p.drawText(QRect(26, 64, 380, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("采购、销售、库存，一本账算清楚"));
    return pm;
}

} // namespace

TfrmLogin::TfrmLogin(AppContext &context, TfrmMain &main) : QDialog(nullptr), ctx_(context), main_(main)
{
    setObjectName(QStringLiteral("TfrmLogin"));
    setWindowTitle(QStringLiteral("软件登录"));
    // These flags give a title bar with a close button but no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *banner = new QLabel(this);
    banner->setPixmap(loginBanner());
    banner->setFixedSize(420, 110);

    auto *group = new QGroupBox(QStringLiteral("软件登录"), this);
    auto *form = new QFormLayout(group);
    user_ = new QComboBox(group);
    user_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    password_ = new QLineEdit(group);
    password_->setObjectName(QStringLiteral("Edit1"));
    // Twelve characters, the same limit as the fields of the change-password window.
    password_->setMaxLength(12);
    useAtSignForPassword(password_);
    // Starts at today; the chosen date goes to login() as the business date.
    date_ = new QDateEdit(QDate::currentDate(), group);
    date_->setObjectName(QStringLiteral("DateTimePicker1"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    form->addRow(QStringLiteral("用  户  名："), user_);
    form->addRow(QStringLiteral("密        码："), password_);
    form->addRow(QStringLiteral("营业日期："), date_);

    login_ = new QPushButton(QStringLiteral("登录"), this);
    login_->setObjectName(QStringLiteral("BitBtn1"));
    login_->setDefault(true);
    exit_ = new QPushButton(QStringLiteral("退出"), this);
    exit_->setObjectName(QStringLiteral("BitBtn2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(login_);
    buttons->addWidget(exit_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(banner);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(14, 4, 14, 0);
    body->addWidget(group);
    body->addLayout(buttons);
    layout->addLayout(body);
    // Width is at least 420 so the banner is never cut, and the fixed size stops resizing.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    // If filling fails inside guarded, the list stays empty, count is 0 and focus goes to the user
    // list.
    guarded(this, [this] { fillCombo(user_, DBComUser(*ctx_.db)); });
    // activated fires only on a choice by the user, not on setCurrentIndex below, and moves typing
    // on to the password.
    connect(user_, &QComboBox::activated, this, [this] { password_->setFocus(); });
    // A shop with one user has nothing to choose: the typing starts at the password.
    if (user_->count() == 1) {
        user_->setCurrentIndex(0);
        password_->setFocus();
    } else {
        user_->setFocus();
    }
    connect(login_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(exit_, &QPushButton::clicked, this, [this] { close(); });
}

void TfrmLogin::BitBtn1Click()
{
    guarded(this, [this] {
        // currentText is the name shown in the combo, chosen or typed.
        auto result = login(*ctx_.db, user_->currentText(), password_->text(), date_->date());
        if (!result) {
            // A wrong password is typed again from the start, not after the hidden wrong one.
            if (result.refusal().field == QStringLiteral("password"))
                password_->clear();
            // The field names a refusal may carry are paired with the widgets they stand for.
            showRefusal(this, result.refusal(), {{QStringLiteral("user"), user_}, {QStringLiteral("password"), password_}});
            return;
        }
        // The store options were read at start-up; the login brings the user's part.
        Session session = std::move(*result);
        // Options must be moved out of the old session before the new one replaces ctx_.session,
        // or they would be lost.
        session.options = std::move(ctx_.session.options);
        ctx_.session = std::move(session);
        // Set before anything can close this window, so closeEvent does not end the program.
        ctx_.loggedIn = true;
        hide();
        // FormShow reads the business date and user from ctx_.session, so the session must be
        // assigned first.
        main_.FormShow();
        // Grants are read for the UserId of the session just stored.
        main_.applyGrants(grantedCodes(*ctx_.db, ctx_.session.UserId));
        // Before the first save: a book damaged inside is found while the person looks around.
        checkBookInBackground(ctx_, &main_);
    });
}

void TfrmLogin::closeEvent(QCloseEvent *event)
{
    // The close always goes ahead; only the logged-out case also quits.
    event->accept();
    // Leaving the login window without logging in ends the program.
    if (!ctx_.loggedIn)
        messages().quitApplication();
}

// Escape would otherwise hide the dialog without a closeEvent; routing it through close() makes it
// end the program too.
void TfrmLogin::reject()
{
    close();
}

} // namespace qv
