// Makes a synthetic store for benchmarks and manual trials:
//   qorvan_genstore DIR [--goods N] [--partners N] [--warehouses N] [--documents N] [--lines N]
//                       [--days N] [--last-day-sales N] [--seed N] [--check]
//   qorvan_genstore DIR --check-only
// DIR gets the program's folder layout (Data/db.edb, Image/, Print/); an existing database
// there is refused, never overwritten. --check-only checks the book of an existing store.
#include "synthstore.h"

#include "app/appsetup.h"
#include "db/database.h"
#include "maintenance/bookcheck.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

using namespace qv;

// Exits with 0 on success, 2 on a bad command line and 1 when the folder is refused, the database
// fails or the book is found unsound.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Generates a synthetic Qorvan store."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("dir"), QStringLiteral("folder to create the store in"));
    StoreSize size;
    // Each option name is bound to the StoreSize field it sets, so one table drives both the help
    // text and the parsing.
    struct Number {
        const char *name;
        int *value;
    };
    // The help defaults come from StoreSize's own initial values, read before any option
    // overwrites them in place.
    const Number numbers[] = {{"goods", &size.goods},         {"partners", &size.partners},
                              {"warehouses", &size.warehouses}, {"documents", &size.documents},
                              {"lines", &size.lines},         {"days", &size.days},
                              {"last-day-sales", &size.lastDaySales}};
    for (const Number &n : numbers)
        parser.addOption({QString::fromLatin1(n.name), QStringLiteral("default %1").arg(*n.value), QStringLiteral("N")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("default 1"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("check"), QStringLiteral("check the book's consistency afterwards")});
    parser.addOption({QStringLiteral("check-only"), QStringLiteral("only check the book of an existing store")});
    parser.process(app);
    // Exactly one folder is required; showHelp prints the usage and ends the process with code 2.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    for (const Number &n : numbers) {
        if (!parser.isSet(QString::fromLatin1(n.name)))
            continue;
        bool ok = false;
        *n.value = parser.value(QString::fromLatin1(n.name)).toInt(&ok);
        // A value that is not a whole number, overflows an int or is negative is refused before
        // anything is created, e.g. "--goods=-5" or "--lines=ten".
        if (!ok || *n.value < 0) {
            std::fprintf(stderr, "--%s needs a whole number\n", n.name);
            return 2;
        }
    }
    // Without --seed the generator is seeded with 1, so two runs with the same options give the
    // same store.
    const quint32 seed = parser.isSet(QStringLiteral("seed")) ? parser.value(QStringLiteral("seed")).toUInt() : 1;

    const QString dir = parser.positionalArguments().first();
    const bool checkOnly = parser.isSet(QStringLiteral("check-only"));
    // With --check-only nothing is created: the existing book is only opened and checked.
    if (!checkOnly) {
        // A non-empty result is the reason the folder was refused, for instance a database already
        // there; the store is then left untouched.
        const QString refused = initDataFolder(dir);
        if (!refused.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(refused));
            return 1;
        }
    }
    // Made absolute so the path printed in messages does not depend on the working directory.
    const QString path = QFileInfo(dir + QStringLiteral("/Data/db.edb")).absoluteFilePath();
    try {
        Database db = Database::openExisting(path);
        QElapsedTimer timer;
        if (!checkOnly) {
            timer.start();
            const StoreCounts c = generateStore(db, size, seed);
            // elapsed() is in milliseconds, and the file size is turned into megabytes by dividing
            // by 1048576 (1024 × 1024).
            const double seconds = timer.elapsed() / 1000.0;
            std::printf("generated %s in %.1f s (%.1f MB)\n", qPrintable(path), seconds,
                        QFileInfo(path).size() / 1048576.0);
            std::printf("  goods %lld, partners %lld, documents %lld (deleted %lld, pre-stored %lld), lines %lld\n",
                        c.goods, c.partners, c.documents, c.deleted, c.preStored, c.lines);
            std::printf("  stock rows %lld, movements %lld, settlements %lld, money log rows %lld\n", c.stockRows,
                        c.movements, c.settlements, c.moneyRows);
            std::printf("  receipts and payments %lld\n", c.moneyDocuments);
        }
        if (checkOnly || parser.isSet(QStringLiteral("check"))) {
            // restart() also starts a timer that was never started, and it keeps the generation
            // time out of the time reported for the check.
            timer.restart();
            const BookCheck check = checkBook(db);
            std::printf("checked in %.1f s: %s\n", timer.elapsed() / 1000.0, check.sound() ? "sound" : "NOT SOUND");
            for (const BookFinding &f : check.findings)
                std::printf("  %s\n", findingLine(f).toUtf8().constData());
            std::printf("  %s\n", summaryLine(check).toUtf8().constData());
            // An unsound book makes the exit code 1 even though the store was generated.
            if (!check.sound())
                return 1;
        }
    } catch (const DbError &e) {
        // Errors from opening, generating or checking all end here and give exit code 1.
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
