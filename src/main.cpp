#include "app/appsetup.h"
#include "app/program.h"
#include "db/database.h"
#include "maintenance/backup.h"
#include "maintenance/bookcheck.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

int main(int argc, char **argv)
{
    // "qorvan init DIR" lays out a new data folder and ends.
    if (argc >= 2 && QByteArray(argv[1]) == "init") {
        QCoreApplication app(argc, argv);
        const QString dir = argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationDirPath();
        const QString err = qv::initDataFolder(dir);
        if (!err.isEmpty()) {
            std::fprintf(stderr, "%s\n", err.toLocal8Bit().constData());
            return 1;
        }
        std::printf("已创建数据库 %s/Data/db.edb\n", QDir::cleanPath(QDir(dir).absolutePath()).toLocal8Bit().constData());
        return 0;
    }
    // "qorvan check [--home DIR]" checks the book and ends: 0 sound, 1 faults found, 2 not
    // checked. It takes no single-instance lock and only reads, so it may run beside the program.
    if (argc >= 2 && QByteArray(argv[1]) == "check") {
        QCoreApplication app(argc, argv);
        const QString path = qv::resolveAppPath(app.arguments(), QCoreApplication::applicationDirPath()) +
                             QStringLiteral("Data/db.edb");
        try {
            qv::Database db = qv::Database::openExisting(path, qv::Database::Access::ReadOnly);
            const qv::BookCheck check = qv::checkBook(db);
            for (const qv::BookFinding &f : check.findings)
                std::printf("%s\n", qv::findingLine(f).toLocal8Bit().constData());
            std::printf("%s\n", qv::summaryLine(check).toLocal8Bit().constData());
            return check.sound() ? 0 : 1;
        } catch (const qv::DbError &e) {
            std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
            return 2;
        }
    }
    // "qorvan backup DEST [--home DIR]" writes a consistent backup of the book to DEST (a file,
    // or a folder that receives "{today}.edb") and ends: 0 written, 1 not. Like "check" it
    // takes no lock and only reads, so it may run while the program is open and saving.
    if (argc >= 2 && QByteArray(argv[1]) == "backup") {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        QString dest;
        for (int i = 2; i < args.size(); ++i) {
            if (args[i] == QLatin1String("--home")) {
                ++i;
                continue;
            }
            if (dest.isEmpty())
                dest = args[i];
        }
        if (dest.isEmpty()) {
            std::fprintf(stderr, "用法：qorvan backup 目标文件或文件夹 [--home 目录]\n");
            return 2;
        }
        if (QFileInfo(dest).isDir())
            dest = qv::backupPathFor(dest, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        const QString path = qv::resolveAppPath(args, QCoreApplication::applicationDirPath()) +
                             QStringLiteral("Data/db.edb");
        try {
            qv::Database db = qv::Database::openExisting(path, qv::Database::Access::ReadOnly);
            const qv::Done done = qv::backupBook(db, dest);
            if (!done) {
                std::fprintf(stderr, "数据备份失败！%s\n", done.refusal().message.toLocal8Bit().constData());
                return 1;
            }
            std::printf("数据备份成功！%s\n", QFileInfo(dest).absoluteFilePath().toLocal8Bit().constData());
            return 0;
        } catch (const qv::DbError &e) {
            std::fprintf(stderr, "数据备份失败！%s\n", e.message().toLocal8Bit().constData());
            return 1;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvan进销存软件"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    qv::installChineseFonts();
    // Qt's own buttons and dialogs speak Chinese too ("确定", "取消", …).
    QTranslator qtText;
    if (qtText.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtText);
    qv::Program program(app.arguments(), QCoreApplication::applicationDirPath());
    if (!program.start())
        return program.exitCode();
    const int status = app.exec();
    program.finish();
    return status;
}
