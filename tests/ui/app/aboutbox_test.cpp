// The about box: the version the command line gives, and where the book is.
#include "app/commandline.h"
#include "app/tfrmabout.h"
#include "widgets/appcontext.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace qv;

TEST(AboutBox, ShowsTheVersionOfQorvanVersionAndWhereTheBookIs)
{
    AppContext ctx;
    ctx.app.AppPath = "/home/店主/.local/share/Qorvan进销存/";
    TfrmAbout box(ctx);
    QStringList texts;
    for (const QLabel *l : box.findChildren<QLabel *>())
        texts << l->text();
    const QString shown = texts.join('\n');
    // One version for both: a second one written elsewhere would part them.
    EXPECT_TRUE(shown.contains("版本：单机版  " + ctx.app.AppVersion)) << shown.toStdString();
    EXPECT_TRUE(versionText().contains(" " + ctx.app.AppVersion + " ")) << versionText().toStdString();
    EXPECT_TRUE(shown.contains("账本：/home/店主/.local/share/Qorvan进销存/Data/db.edb")) << shown.toStdString();
}
