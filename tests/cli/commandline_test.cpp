// The program's command line as a user meets it: answers, refusals and exit statuses, all without
// a display; and where an installed program keeps its book.
#include "programrun.h"

#include "app/session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qv::test::ProgramRun;
using qv::test::qorvan;
using qv::test::RunSetting;

namespace {

// No window system at all: a verb that tried to open one would abort.
RunSetting noDisplay(const QString &workDir = QString())
{
    RunSetting s;
    s.env = {{"DISPLAY", QString()}, {"WAYLAND_DISPLAY", QString()}, {"QT_QPA_PLATFORM", QString()}};
    s.workDir = workDir;
    return s;
}

} // namespace

TEST(CommandLine, AnswersHelpAndVersionAndRefusesWhatItDoesNotKnowWithStatusTwo)
{
    QTemporaryDir temp, work, home;
    ASSERT_EQ(qorvan({"init", home.path()}, temp.path()).exitCode, 0);
    const QString version = qv::AppInfo().AppVersion;

    struct Case {
        QStringList args;
        int exit;
        QString out; // found in standard output; empty: standard output stays empty
        QString err; // found in standard error; empty: standard error stays empty
    };
    const Case cases[] = {
        {{"--help"}, 0, "用法：qorvan [--home 目录]", ""},
        {{"-h"}, 0, "qorvan backup 目标文件或文件夹", ""},
        {{"--version"}, 0, "Qorvan进销存软件 " + version, ""},
        {{"init", "--help"}, 0, "用法：qorvan init [目录]", ""},
        {{"check", "--help"}, 0, "用法：qorvan check [--home 目录]", ""},
        {{"backup", "--help"}, 0, "用法：qorvan backup 目标文件或文件夹", ""},
        {{"backup", "--version"}, 0, version, ""},
        {{"migrate", "--help"}, 0, "用法：qorvan migrate 数据库文件.edb --server 地址", ""},
        // unknown options
        {{"--serve", "postgresql://h/b"}, 2, "", "qorvan：未知的选项 --serve"},
        {{"init", "--server"}, 2, "", "qorvan init：选项 --server 后面缺少数据库服务器地址"},
        {{"check", "--verbose", "--home", home.path()}, 2, "", "未知的选项 --verbose"},
        {{"backup", "-x", "b.edb"}, 2, "", "未知的选项 -x"},
        // stray arguments
        {{"账本"}, 2, "", "qorvan：多余的参数 账本"},
        {{"check", "--home", home.path(), "more"}, 2, "", "qorvan check：多余的参数 more"},
        {{"init", "a", "b"}, 2, "", "多余的参数 b"},
        {{"backup", "a.edb", "b.edb", "--home", home.path()}, 2, "", "多余的参数 b.edb"},
        // missing arguments
        {{"backup", "--home", home.path()}, 2, "", "缺少目标文件或文件夹"},
        {{"migrate", "--server", "postgresql://h/b"}, 2, "", "qorvan migrate：缺少要迁移的数据库文件"},
        {{"migrate", home.path() + "/Data/db.edb", "--home", home.path()}, 1, "", "没有给出数据库服务器地址"},
        {{"check", "--home"}, 2, "", "--home 后面缺少目录"},
        {{"--home"}, 2, "", "--home 后面缺少目录"},
        // the windows, with no display to show them: said plainly, not a crash
        {{"--home", home.path()}, 1, "", "没有可显示窗口的图形界面"},
        // the verbs themselves, for their statuses
        {{"check", "--home", home.path()}, 0, "账本检查：0 处错误", ""},
        {{"init", home.path()}, 1, "", "已经存在"},
        {{"check", "--home", work.path()}, 2, "", "Data/db.edb"},
    };
    for (const Case &c : cases) {
        const std::string line = c.args.join(' ').toStdString();
        const ProgramRun r = qorvan(c.args, temp.path(), noDisplay(work.path()));
        EXPECT_EQ(r.exitCode, c.exit) << line << "\nout: " << r.out.toStdString() << "\nerr: " << r.err.toStdString();
        if (c.out.isEmpty())
            EXPECT_TRUE(r.out.isEmpty()) << line << ": " << r.out.toStdString();
        else
            EXPECT_TRUE(r.out.contains(c.out)) << line << ": " << r.out.toStdString();
        if (c.err.isEmpty())
            EXPECT_TRUE(r.err.isEmpty()) << line << ": " << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.contains(c.err)) << line << ": " << r.err.toStdString();
        // A refusal of the line shows the usage, on the error output; a book not found does not.
        if (c.exit == 2)
            EXPECT_EQ(r.err.contains("用法：qorvan"), !c.err.contains("db.edb")) << line << ": " << r.err.toStdString();
    }
    // Nothing was taken for a folder name.
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << QDir(work.path()).entryList().join(' ').toStdString();
}

// The program copied where an installed one lives, and where a build lives.
TEST(CommandLine, AnInstalledProgramKeepsItsBookInTheUsersDataFolderUnlessToldOtherwise)
{
    QTemporaryDir temp, root;
    const QString bin = root.path() + "/usr/bin";
    const QString build = root.path() + "/build";
    QDir().mkpath(bin);
    QDir().mkpath(build);
    ASSERT_TRUE(QFile::copy(QORVAN_BINARY, bin + "/qorvan"));
    ASSERT_TRUE(QFile::copy(QORVAN_BINARY, build + "/qorvan"));
    const QString xdg = root.path() + "/数据";
    RunSetting installed = noDisplay();
    installed.program = bin + "/qorvan";
    installed.env << qMakePair(QString("XDG_DATA_HOME"), xdg);

    const QString book = xdg + "/Qorvan进销存/Data/db.edb";
    ProgramRun r = qorvan({"init"}, temp.path(), installed);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(book)) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(book));
    EXPECT_FALSE(QFile::exists(bin + "/Data"));
    EXPECT_EQ(qorvan({"check"}, temp.path(), installed).exitCode, 0);

    // QORVAN_HOME and --home still win: here they name folders without a book, and say so.
    const QString other = root.path() + "/other";
    RunSetting withEnv = installed;
    withEnv.env << qMakePair(QString("QORVAN_HOME"), other);
    r = qorvan({"check"}, temp.path(), withEnv);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(other + "/Data/db.edb")) << r.err.toStdString();
    r = qorvan({"check", "--home", root.path() + "/third"}, temp.path(), withEnv);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(root.path() + "/third/Data/db.edb")) << r.err.toStdString();

    // A build folder keeps its book beside the program, as before.
    RunSetting built = noDisplay();
    built.program = build + "/qorvan";
    built.env << qMakePair(QString("XDG_DATA_HOME"), xdg);
    r = qorvan({"init"}, temp.path(), built);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(build + "/Data/db.edb"));
}
