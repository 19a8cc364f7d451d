// Where the book lives: --home, QORVAN_HOME, the program's own folder, the user's data folder.
#include "app/appsetup.h"
#include "app/commandline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace qv;

namespace {

// Sets an environment variable for one test and puts back what was there.
class EnvVar {
public:
    // Records whether the variable was set, and its old bytes, before changing it. A null value
    // unsets the variable. An empty but non-null value sets it to empty, which the case "an empty
    // QORVAN_HOME counts as unset" needs.
    EnvVar(const char *name, const QString &value) : name_(name), had_(qEnvironmentVariableIsSet(name)),
        old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    // Puts back exactly what the constructor found. Only the `name_` pointer is kept, not a copy
    // of the name, so the name must outlive the object; every caller here passes a literal.
    ~EnvVar()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char *name_;
    // Tells "set but empty" apart from "unset". `old_` alone cannot do that, because qgetenv
    // returns an empty array in both cases.
    bool had_;
    QByteArray old_;
};

} // namespace

// The build and bin folders both exist, and the test user can write to both. Which one counts as a
// home is therefore decided by the resolver, not by whether the folder exists. Every expected home
// ends in "/".
TEST(DataHome, TheFirstOfHomeOptionEnvironmentProgramFolderAndUserFolderWins)
{
    QTemporaryDir root;
    const QString build = root.path() + "/build";
    const QString bin = root.path() + "/usr/bin";
    const QString xdg = root.path() + "/xdg";
    QDir().mkpath(build);
    QDir().mkpath(bin);
    // The expected user folder is XDG_DATA_HOME joined with the program's folder name, plus a
    // trailing slash.
    const QString user = xdg + "/Qorvan进销存/";
    // Set once, outside the loop, so every case resolves the same user folder; it is put back when
    // the test ends.
    EnvVar data("XDG_DATA_HOME", xdg);

    struct Case {
        const char *what;
        QStringList args;
        QString env; // QORVAN_HOME; null: unset
        QString programDir;
        QString home;
        bool userFolder;
    };
    // Each row gives the line, QORVAN_HOME (null means unset), the program folder, and the
    // expected home and user-folder flag. For example, "--home wins over QORVAN_HOME" sets both;
    // the home is /opt/ and the user folder is not used.
    const Case cases[] = {
        {"a build folder keeps the book beside the program", {"qorvan"}, QString(), build, build + "/", false},
        {"an installed program's bin folder is not a home, even where it may be written", {"qorvan"}, QString(),
         bin, user, true},
        {"a folder that is not there", {"qorvan"}, QString(), root.path() + "/gone", user, true},
        {"QORVAN_HOME wins over the user's folder", {"qorvan"}, root.path() + "/env", bin, root.path() + "/env/",
         false},
        {"QORVAN_HOME wins over the program's folder", {"qorvan"}, root.path() + "/env", build,
         root.path() + "/env/", false},
        {"--home wins over QORVAN_HOME", {"qorvan", "--home", root.path() + "/opt"}, root.path() + "/env", bin,
         root.path() + "/opt/", false},
        {"--home=DIR", {"qorvan", "check", "--home=" + root.path() + "/opt"}, QString(), bin, root.path() + "/opt/",
         false},
        {"an empty QORVAN_HOME counts as unset", {"qorvan"}, QString(""), bin, user, true},
    };
    // Each case sets QORVAN_HOME in its own scope, so it is put back before the next case runs.
    for (const Case &c : cases) {
        EnvVar env("QORVAN_HOME", c.env);
        const DataHome home = resolveDataHome(c.args, c.programDir);
        EXPECT_EQ(home.path, c.home) << c.what;
        EXPECT_EQ(home.userFolder, c.userFolder) << c.what;
        // resolveAppPath must give the same path as resolveDataHome for every case.
        EXPECT_EQ(resolveAppPath(c.args, c.programDir), c.home) << c.what;
    }
}

// A folder this user cannot write is an installed program's; root writes everywhere, so the
// case only shows for an ordinary user.
TEST(DataHome, AProgramFolderThatCannotBeWrittenSendsTheBookToTheUsersFolder)
{
    // When the effective user is root, taking away the write bit proves nothing, so the test is
    // skipped.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into any folder";
    QTemporaryDir root;
    const QString dir = root.path() + "/program";
    QDir().mkpath(dir);
    // Leaves only owner read and search. The folder exists but cannot be written.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Unset here so QORVAN_HOME does not decide the home ahead of the program folder.
    EnvVar env("QORVAN_HOME", QString());
    EXPECT_FALSE(programFolderIsHome(dir));
    EXPECT_TRUE(resolveDataHome({"qorvan"}, dir).userFolder);
    // Gives back the write bit so QTemporaryDir can delete the folder. This line still runs after
    // a failed EXPECT, because EXPECT does not return.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(DataHome, InitWithoutAFolderLaysOutTheUsersFolder)
{
    QTemporaryDir root;
    // The data folder path holds a space and Chinese characters, so the layout is tested on a name
    // that needs no escaping to work.
    EnvVar data("XDG_DATA_HOME", root.path() + "/新 数据");
    EnvVar env("QORVAN_HOME", QString());
    // This program folder was never created, so the book goes to the user's folder.
    const DataHome home = resolveDataHome({"qorvan", "init"}, root.path() + "/usr/bin");
    ASSERT_TRUE(home.userFolder);
    // An empty string means success; otherwise the return value is the refusal text.
    EXPECT_EQ(initDataFolder(home.path), QString());
    EXPECT_TRUE(QFile::exists(root.path() + "/新 数据/Qorvan进销存/Data/db.edb"));
    EXPECT_TRUE(QDir(root.path() + "/新 数据/Qorvan进销存/Image").exists());
    // A second time it refuses and names the book.
    EXPECT_TRUE(initDataFolder(home.path).contains("Qorvan进销存/Data/db.edb"));
}

// The reading of the line itself; the program's answers (exit codes, output) are tested on the
// real program under tests/cli.
TEST(CommandLine, ReadsVerbsOptionsAndRefusesWhatItDoesNotKnow)
{
    // For a refused line, verb, home and target still hold what was parsed before the refusal.
    struct Case {
        QStringList args;
        Verb verb;
        QString home, target;
        QString error; // part of the refusal; empty: accepted
    };
    // Qt's own options are accepted only on a plain run. After a verb, -platform is unknown and
    // "offscreen" is left as the target. "--" lets "-名字" be a target. "init /a --home /b" keeps
    // both values and is refused as 不一致.
    const Case cases[] = {
        {{"qorvan"}, Verb::Run, "", "", ""},
        {{"qorvan", "--home", "/d"}, Verb::Run, "/d", "", ""},
        {{"qorvan", "-platform", "offscreen", "-style=fusion", "-reverse"}, Verb::Run, "", "", ""},
        {{"qorvan", "init", "/d"}, Verb::Init, "", "/d", ""},
        {{"qorvan", "init", "--home", "/d", "/d"}, Verb::Init, "/d", "/d", ""},
        {{"qorvan", "init", "--", "-名字"}, Verb::Init, "", "-名字", ""},
        {{"qorvan", "backup", "--home", "/d", "/b.edb"}, Verb::Backup, "/d", "/b.edb", ""},
        {{"qorvan", "check", "--home", "/d"}, Verb::Check, "/d", "", ""},
        {{"qorvan", "init", "--server", "URL"}, Verb::Init, "", "", ""},
        {{"qorvan", "init", "d", "--server", "URL"}, Verb::Init, "", "d", "使用 --server 时不能再给目录 d"},
        {{"qorvan", "check", "--server"}, Verb::Check, "", "", "--server 后面缺少数据库服务器地址"},
        {{"qorvan", "init", "/a", "/b"}, Verb::Init, "", "/a", "多余的参数 /b"},
        {{"qorvan", "init", "/a", "--home", "/b"}, Verb::Init, "/b", "/a", "不一致"},
        {{"qorvan", "check", "/a"}, Verb::Check, "", "/a", "qorvan check：多余的参数 /a"},
        {{"qorvan", "backup"}, Verb::Backup, "", "", "缺少目标文件或文件夹"},
        {{"qorvan", "backup", "--home"}, Verb::Backup, "", "", "--home 后面缺少目录"},
        {{"qorvan", "--home="}, Verb::Run, "", "", "--home 后面缺少目录"},
        {{"qorvan", "books"}, Verb::Run, "", "books", "qorvan：多余的参数 books"},
        {{"qorvan", "-platform"}, Verb::Run, "", "", "-platform 后面缺少取值"},
        {{"qorvan", "check", "-platform", "offscreen"}, Verb::Check, "", "offscreen", "未知的选项 -platform"},
        {{"qorvan", "-x"}, Verb::Run, "", "", "未知的选项 -x"},
    };
    for (const Case &c : cases) {
        // The arguments include the program name first, as argv does.
        const CommandLine cl = parseCommandLine(c.args);
        const std::string line = c.args.join(' ').toStdString();
        EXPECT_EQ(cl.verb, c.verb) << line;
        EXPECT_EQ(cl.home, c.home) << line;
        EXPECT_EQ(cl.target, c.target) << line;
        // The expected error only has to appear somewhere inside the refusal.
        if (c.error.isEmpty())
            EXPECT_FALSE(cl.refused()) << line << ": " << cl.error.toStdString();
        else
            EXPECT_TRUE(cl.error.contains(c.error)) << line << ": " << cl.error.toStdString();
    }
    // --help and --version are answered whatever else the line holds, except a refusal.
    EXPECT_TRUE(parseCommandLine({"qorvan", "backup", "--help"}).help);
    // "backup" alone is refused for having no target. With --help added, the same line is not
    // refused.
    EXPECT_FALSE(parseCommandLine({"qorvan", "backup", "--help"}).refused());
    EXPECT_TRUE(parseCommandLine({"qorvan", "init", "--version"}).version);
}
