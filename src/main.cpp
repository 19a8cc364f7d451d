#include "app/appsetup.h"
#include "app/program.h"
#include "db/database.h"
#include "maintenance/bookcheck.h"

#include <QApplication>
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
    return app.exec();
}
