#include "../masterdata/masterdatafixture.h"
#include "filedialogrecorder.h"
#include "masterdata/tfrmshop_m.h"
#include "widgets/desktopopener.h"
#include "widgets/exportfolder.h"
#include "widgets/exportseam.h"
#include "workbookreader.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

using namespace qv;

namespace {

// Stands in for the desktop's opener: QDesktopServices hands it every file it is asked to open.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList paths;
public slots:
    void open(const QUrl &url) { paths << url.toLocalFile(); }
};

// A desktop whose xdg-mime names `program` as the one for workbooks (empty: none), the
// workbooks going to a temporary folder of the test's own, and the goods list to export.
struct Desk : test::MasterFixture {
    QTemporaryDir tmp, bin;
    QByteArray savedTmp = qgetenv("TMPDIR"), savedPath = qgetenv("PATH");
    OpenedFiles opened;
    test::FileDialogRecorder dialogs;

    explicit Desk(const char *program)
    {
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        QFile tool(bin.filePath("xdg-mime"));
        EXPECT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write(QByteArray("#!/bin/sh\n[ \"$1 $2\" = \"query default\" ] || exit 2\n") +
                   (*program ? QByteArray("echo ") + program + '\n' : QByteArray()));
        tool.close();
        tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + savedPath);
        addGoods("0012", "苹果", "PG", "水果");
    }
    ~Desk()
    {
        qputenv("PATH", savedPath);
        if (savedTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
    }
    QString exportGoods()
    {
        TfrmShop_M w(ctx);
        w.show();
        w.query();
        w.excelButton->click();
        const QStringList written = QDir(exportFolder()).entryList({"*.xlsx"}, QDir::Files);
        return written.size() == 1 ? QDir(exportFolder()).filePath(written[0]) : QString();
    }
};

} // namespace

// A desktop without a program for workbooks used to take the file silently: the opener
// started, said yes, and showed nothing. Now nothing is started, the user is told where the
// workbook is and may save it elsewhere.
TEST(DesktopOpen, WithoutAProgramTheUserIsToldWhereTheWorkbookIs)
{
    Desk d("");
    const QString elsewhere = d.bin.filePath("商品留底.xlsx");
    d.dialogs.answers = {elsewhere};
    d.messages.answers = {true};
    const QString path = d.exportGoods();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(d.opened.paths.isEmpty()) << "nothing is handed to an opener that has no program";
    ASSERT_EQ(d.messages.shown.size(), 1);
    EXPECT_EQ(d.messages.shown[0].kind, "ask");
    EXPECT_TRUE(d.messages.last().startsWith("没有找到可以打开表格文件的程序，文件已保存在：")) << d.messages.last().toStdString();
    EXPECT_TRUE(d.messages.last().contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(d.dialogs.titles, QStringList{"另存为"});
    EXPECT_EQ(QFileInfo(d.dialogs.suggestions.value(0)).fileName(), QFileInfo(path).fileName());
    EXPECT_EQ(test::readBook(elsewhere).row(3, 2), QStringList({"1", "0012"}));
    EXPECT_TRUE(QFileInfo::exists(path)) << "the written file stays where the message said";
}

// With a program for workbooks the file is handed to the desktop, and nothing is asked.
TEST(DesktopOpen, WithAProgramTheWorkbookIsOpened)
{
    Desk d("libreoffice-calc.desktop");
    EXPECT_EQ(desktopProgramFor(d.tmp.filePath("x.xlsx")), "libreoffice-calc.desktop");
    const QString path = d.exportGoods();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(d.opened.paths, QStringList{path});
    EXPECT_TRUE(d.messages.shown.isEmpty()) << d.messages.last().toStdString();
    EXPECT_TRUE(d.dialogs.titles.isEmpty());
}

// Workbooks of earlier exports are cleared away from the temporary folder once a day old:
// what a stopped export left behind too; today's stay (one may still be open).
TEST(DesktopOpen, ExportsOlderThanADayAreRemovedAtTheNextExport)
{
    Desk d("libreoffice-calc.desktop");
    QDir().mkpath(exportFolder());
    const QDateTime now = QDateTime::currentDateTime();
    const auto file = [&](const char *name, const QDateTime &written) {
        QFile f(QDir(exportFolder()).filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush(); // written before it is dated
        EXPECT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
        return f.fileName();
    };
    const QString old = file("销售表.xlsx", now.addDays(-2));
    const QString leftover = file("商品表.xlsx.part", now.addSecs(-25 * 3600));
    const QString recent = file("商品表(2).xlsx", now.addSecs(-3600));
    TfrmShop_M w(d.ctx);
    w.show();
    w.query();
    w.excelButton->click();
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(recent));
    ASSERT_EQ(d.opened.paths.size(), 1);
    EXPECT_EQ(QFileInfo(d.opened.paths[0]).fileName(), "Qorvan商贸商品表.xlsx");
}

#include "desktopopen_test.moc"
