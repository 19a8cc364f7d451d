#include "app/appsetup.h"
#include "app/commandline.h"
#include "app/program.h"
#include "db/database.h"
#include "maintenance/backup.h"
#include "maintenance/bookcheck.h"
#include "maintenance/migrate.h"
#include "maintenance/restore.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QDir>
#include <QTranslator>
#include <cstdio>

namespace {

// Results go to standard output, messages to standard error.
void out(const QString &text) { std::fputs(text.toLocal8Bit().constData(), stdout); }
void err(const QString &text) { std::fputs(text.toLocal8Bit().constData(), stderr); }

QString appPath(const QStringList &arguments)
{
    return qv::resolveAppPath(arguments, QCoreApplication::applicationDirPath());
}

// The book a command works on: the server the command line, QORVAN_SERVER or Data/server.conf
// names, or else the book file of the program's folder (--home, QORVAN_HOME). Throws DbError.
qv::Database openCommandBook(const qv::CommandLine &cl, const QStringList &arguments, qv::Database::Access access)
{
    const QString home = appPath(arguments);
    const qv::ServerAddress server = qv::resolveServerAddress(cl.server, home);
    return server.isSet() ? qv::Database::openServer(server, access)
                          : qv::Database::openExisting(home + QStringLiteral("Data/db.edb"), access);
}

// "qorvan init [DIR]" lays out a new data folder: 0 made, 1 not.
int runInit(const qv::CommandLine &cl, const QStringList &arguments)
{
    if (!cl.server.isEmpty()) {
        const QString refusal = qv::initServerBook({cl.server});
        if (!refusal.isEmpty()) {
            err(refusal + u'\n');
            return 1;
        }
        out(QStringLiteral("已在数据库服务器上建立账本\n"));
        return 0;
    }
    const QString dir = cl.target.isEmpty() ? appPath(arguments) : cl.target;
    const QString refusal = qv::initDataFolder(dir);
    if (!refusal.isEmpty()) {
        err(refusal + u'\n');
        return 1;
    }
    out(QStringLiteral("已创建数据库 %1/Data/db.edb\n").arg(QDir::cleanPath(QDir(dir).absolutePath())));
    return 0;
}

// "qorvan check" checks the book: 0 sound, 1 faults found, 2 not checked. It takes no
// single-instance lock and only reads, so it may run beside the program.
int runCheck(const qv::CommandLine &cl, const QStringList &arguments)
{
    try {
        qv::Database db = openCommandBook(cl, arguments, qv::Database::Access::ReadOnly);
        const qv::BookCheck check = qv::checkBook(db);
        for (const qv::BookFinding &f : check.findings)
            out(qv::findingLine(f) + u'\n');
        out(qv::summaryLine(check) + u'\n');
        return check.sound() ? 0 : 1;
    } catch (const qv::DbError &e) {
        err(e.message() + u'\n');
        return 2;
    }
}

// "qorvan backup DEST" writes a consistent backup of the book to DEST (a file, or a folder that
// receives "{today}.edb"): 0 written, 1 not. Like "check" it takes no lock and only reads, so it
// may run while the program is open and saving.
int runBackup(const qv::CommandLine &cl, const QStringList &arguments)
{
    QString dest = cl.target;
    if (QFileInfo(dest).isDir())
        dest = qv::backupPathFor(dest, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    try {
        qv::Database db = openCommandBook(cl, arguments, qv::Database::Access::ReadOnly);
        const qv::Done done = qv::backupBook(db, dest);
        if (!done) {
            err(QStringLiteral("数据备份失败！%1\n").arg(done.refusal().message));
            return 1;
        }
        out(QStringLiteral("数据备份成功！%1\n").arg(QFileInfo(dest).absoluteFilePath()));
        return 0;
    } catch (const qv::DbError &e) {
        err(QStringLiteral("数据备份失败！%1\n").arg(e.message()));
        return 1;
    }
}

// "qorvan restore BACKUP.edb" puts a backup in place of the book, as 数据恢复 does, without its
// question: 0 restored, 1 not (the book then as it was).
int runRestore(const qv::CommandLine &cl, const QStringList &arguments)
{
    try {
        qv::Database db = openCommandBook(cl, arguments, qv::Database::Access::ReadWrite);
        const qv::Done done = qv::restoreBook(db, cl.target, qv::serverBookBeforeRestore(appPath(arguments)));
        if (!done) {
            err(QStringLiteral("数据恢复失败！%1\n").arg(done.refusal().message));
            return 1;
        }
        out(QStringLiteral("数据恢复成功！%1\n").arg(db.onServer() ? db.path() : QFileInfo(db.path()).absoluteFilePath()));
        return 0;
    } catch (const qv::DbError &e) {
        err(QStringLiteral("数据恢复失败！%1\n").arg(e.message()));
        return 1;
    }
}

// "qorvan migrate BOOK.edb --server URL" moves a file book onto an empty server database and
// compares the two: 0 moved and equal, 1 not moved or not equal.
int runMigrate(const qv::CommandLine &cl, const QStringList &arguments)
{
    const qv::ServerAddress server = qv::resolveServerAddress(cl.server, appPath(arguments));
    if (!server.isSet()) {
        err(QStringLiteral("迁移失败：没有给出数据库服务器地址（--server）。\n"));
        return 1;
    }
    const qv::Migration m = qv::migrateBook(cl.target, server);
    if (!m.refusal.isEmpty()) {
        err(QStringLiteral("迁移失败，服务器上没有写入任何数据：%1\n").arg(m.refusal));
        return 1;
    }
    if (!m.compareError.isEmpty()) {
        err(QStringLiteral("账本已迁移，但无法核对两边的数字：%1\n").arg(m.compareError));
        return 1;
    }
    bool equal = false;
    for (const QString &line : qv::figuresSideBySide(m.fileFigures, m.serverFigures, equal))
        out(line + u'\n');
    // Each side's check, with its faults (the first twenty) under it.
    for (const auto &[side, check] : {std::pair{QStringLiteral("文件"), &m.fileCheck},
                                      std::pair{QStringLiteral("服务器"), &m.serverCheck}}) {
        out(QStringLiteral("账本检查（%1）：%2\n").arg(side, qv::summaryLine(*check)));
        int shown = 0;
        for (const qv::BookFinding &f : check->findings)
            if (f.level == qv::FindingLevel::Fault && shown++ < 20)
                out(QStringLiteral("  ") + qv::findingLine(f) + u'\n');
    }
    if (!m.equal()) {
        out(QStringLiteral("已迁移，但两边不一致，请检查上面标出的项目。\n"));
        return 1;
    }
    out(QStringLiteral("已迁移，两边一致。\n"));
    return 0;
}

// Whether windows can open: a display to show them, or a platform named on purpose (offscreen).
// Without one Qt would abort with a message about plugins.
bool windowsCanOpen(const QStringList &arguments)
{
    for (const QString &a : arguments)
        if (a == QLatin1String("-platform") || a.startsWith(QLatin1String("-platform=")))
            return true;
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char **argv)
{
    // The line is read before any window system is touched, so every verb, --help and
    // --version work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const qv::CommandLine cl = qv::parseCommandLine(arguments);
    if (cl.refused()) {
        err(cl.error + QStringLiteral("\n\n") + qv::usageText(cl.verb));
        return 2;
    }
    if (cl.help) {
        out(qv::usageText(cl.verb));
        return 0;
    }
    if (cl.version) {
        out(qv::versionText() + u'\n');
        return 0;
    }
    if (cl.verb != qv::Verb::Run) {
        QCoreApplication app(argc, argv);
        switch (cl.verb) {
        case qv::Verb::Init:
            return runInit(cl, arguments);
        case qv::Verb::Check:
            return runCheck(cl, arguments);
        case qv::Verb::Backup:
            return runBackup(cl, arguments);
        case qv::Verb::Restore:
            return runRestore(cl, arguments);
        case qv::Verb::Migrate:
            return runMigrate(cl, arguments);
        case qv::Verb::Run:
            break;
        }
    }
    if (!windowsCanOpen(arguments)) {
        err(QStringLiteral("没有可显示窗口的图形界面（未设置 DISPLAY 或 WAYLAND_DISPLAY）。\n"
                           "不需要图形界面的命令见 qorvan --help。\n"));
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvan进销存软件"));
    QGuiApplication::setDesktopFileName(QStringLiteral("cn.qorvan.Qorvan"));
    qv::installChineseFonts();
    // Qt's own buttons and dialogs speak Chinese too ("确定", "取消", "打开", …).
    QTranslator qtText;
    if (!qv::installChineseTexts(qtText))
        err(QStringLiteral("未找到 Qt 的中文翻译（qt6-translations-l10n），部分按钮将显示英文。\n"));
    qv::Program program(app.arguments(), QCoreApplication::applicationDirPath());
    if (!program.start())
        return program.exitCode();
    const int status = app.exec();
    program.finish();
    return status;
}
