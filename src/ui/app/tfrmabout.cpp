/*
 * Builds the about dialog: a group box holding the program title in a larger bold font, the
 * edition and version from the app context, the book's location as selectable text, a one-line
 * description and a clickable maker link, with a single 确定 button that accepts the dialog.
 */
#include "app/tfrmabout.h"

#include "app/makerinfo.h"
#include "widgets/appcontext.h"
#include "widgets/messages.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmAbout::TfrmAbout(AppContext &context, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAbout"));
    setWindowTitle(QStringLiteral("关于"));
    auto *group = new QGroupBox(QStringLiteral("软件信息"), this);
    auto *g = new QVBoxLayout(group);
    auto *title = new QLabel(AppTitle, group);
    QFont f = title->font();
    // Six points above the label's inherited size, so the title stands out whatever the system
    // font is.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    g->addWidget(title);
    g->addWidget(new QLabel(QStringLiteral("版本：%1  %2").arg(context.app.AppEdition, context.app.AppVersion), group));
    // Where the book is, for an installed program that keeps it in the user's data folder.
    auto *book = new QLabel(QStringLiteral("账本：%1").arg(bookName(context)), group);
    book->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(book);
    g->addWidget(new QLabel(QStringLiteral("适用于小型商贸企业的采购、销售、库存与往来账管理。"), group));
    // The anchor's href is MakerHomePage and its visible text is MakerWebAddress; linkActivated
    // hands over the href, not the shown text.
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(MakerHomePage, MakerWebAddress), group);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The label does not open external links itself, so a click only emits linkActivated, and the
    // address is opened here through messages().
    connect(link, &QLabel::linkActivated, this, [](const QString &url) { messages().openUrl(QUrl(url)); });
    g->addWidget(link);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    // Default button, so Enter closes the dialog as accepted.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

} // namespace qv
