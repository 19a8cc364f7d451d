// The copies between a book file and a book on a PostgreSQL server, phase by phase, on a store
// (the generated 1 M-line store, say):
//   qorvan_servercopy_bench STORE.edb SERVER-URL
// The book goes into a schema of its own on that server, dropped at the end. Prints the seconds
// of each phase of "qorvan migrate", of the backup of the server book into a book file, and the
// peak memory after each.
#include "db/database.h"
#include "maintenance/backup.h"
#include "maintenance/bookcheck.h"
#include "maintenance/bookfigures.h"
#include "maintenance/restore.h"
#include "maintenance/serverbookcopy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace qv;

namespace {

// Reads ru_maxrss as kilobytes, so dividing by 1024 gives megabytes; 524288 gives 512. The figure
// is the whole process's peak so far, so it never falls from one phase to the next.
long peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Prints the seconds since `t` last started, then restarts it, so each line times only its own
// phase while `all` keeps the total.
void phase(const char *what, QElapsedTimer &t)
{
    std::printf("%-44s %8.1f s   peak %ld MB\n", what, double(t.nsecsElapsed()) / 1e9, peakMegabytes());
    std::fflush(stdout);
    t.restart();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Exit code 2 is for a wrong call, apart from the 1 used when the run fails or the figures
    // differ.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STORE.edb SERVER-URL\n", argv[0]);
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString server = QString::fromLocal8Bit(argv[2]);
    // The process id keeps two runs on one server in different schemas.
    const QString schema = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
    Database admin = Database::connectServerForTests({server});
    admin.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
    const ServerAddress address{server + (server.contains(u'?') ? u'&' : u'?') + QStringLiteral("options=-csearch_path%3D") +
                                schema};
    int status = 0;
    try {
        QElapsedTimer t, all;
        t.start();
        all.start();
        QTemporaryDir dir;
        QString copy;
        // A non-empty result is why the copy can't be used; it becomes a DbError so it reaches the
        // same catch. The read-only source is the copy, not the given file.
        if (const QString problem = checkedBookCopy(file, dir, copy); !problem.isEmpty())
            throw DbError(problem);
        phase("migrate: file copied and checked", t);
        Database source = Database::openExisting(copy, Database::Access::ReadOnly);
        Database target = Database::createOnServer(address);
        {
            Transaction tx(target);
            createSchema(target, {});
            fillServerBook(target, source, file);
            tx.commit();
        }
        phase("migrate: rows moved in one transaction", t);
        analyzeServerBook(target);
        phase("migrate: server statistics (ANALYZE)", t);
        const BookCheck fileCheck = checkBook(source);
        phase("migrate: book check of the file", t);
        const BookCheck serverCheck = checkBook(target);
        phase("migrate: book check on the server", t);
        bool equal = false;
        // Only the `equal` flag is used; the side-by-side text is discarded.
        figuresSideBySide(bookFigures(source), bookFigures(target), equal);
        phase("migrate: figures of both", t);
        std::printf("%-44s %8.1f s   (%s; %s, %s)\n", "migrate in all", double(all.nsecsElapsed()) / 1e9,
                    equal ? "equal" : "NOT EQUAL", qPrintable(summaryLine(fileCheck)), qPrintable(summaryLine(serverCheck)));
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.edb"));
        // Restarted here so the summary printing and the temporary directory are not counted in
        // the backup's time.
        t.restart();
        const Done done = backupBook(target, backup);
        if (!done)
            throw DbError(done.refusal().message);
        std::printf("%-44s %8.1f s   peak %ld MB   %.1f MB\n", "backup of the server book into a file",
                    double(t.nsecsElapsed()) / 1e9, peakMegabytes(), double(QFileInfo(backup).size()) / 1e6);
        t.restart();
        const Done restored = restoreBook(target, backup);
        if (!restored)
            throw DbError(restored.refusal().message);
        phase("restore of that file into the server book", t);
        // A run that finished every step still exits with 1 if the figures differ or either check
        // is not sound.
        status = equal && fileCheck.sound() && serverCheck.sound() ? 0 : 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        status = 1;
    }
    // Reached after success and after a DbError alike; CASCADE drops the tables of the server book
    // with the schema.
    admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
    return status;
}
