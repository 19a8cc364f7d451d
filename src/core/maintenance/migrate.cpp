/*
 * Moves a file book onto a server and compares the two. The file is first copied and checked, then
 * opened read-only while a new server database is created. The schema and every row are written in
 * one transaction. Both books are then checked at once: the file on a second thread with its own
 * connection, the server on the calling thread. equal() judges the result.
 */
#include "maintenance/migrate.h"

#include "db/database.h"
#include "db/schema.h"
#include "maintenance/serverbookcopy.h"

#include <QTemporaryDir>
#include <thread>

namespace qv {

bool Migration::equal() const
{
    if (!refusal.isEmpty() || !compareError.isEmpty())
        return false;
    bool same = false;
    figuresSideBySide(fileFigures, serverFigures, same);
    // The books count as equal when nothing was refused, both sides were read, the figures match,
    // and the server has no more faults than the file. A file with 2 faults against a server with
    // 3 is not equal.
    return same && serverCheck.count(FindingLevel::Fault) <= fileCheck.count(FindingLevel::Fault);
}

Migration migrateBook(const QString &file, const ServerAddress &address)
{
    Migration m;
    // The temporary folder holds the copy and must outlive the file-side thread, which opens that
    // copy.
    QTemporaryDir dir;
    QString copy;
    if (const QString problem = checkedBookCopy(file, dir, copy); !problem.isEmpty()) {
        m.refusal = problem;
        return m;
    }
    try {
        Database source = Database::openExisting(copy, Database::Access::ReadOnly);
        Database target = Database::createOnServer(address);
        {
            // The tables, the file's rows and the book's mark as ours: all or nothing.
            Transaction tx(target);
            try {
                createSchema(target, {});
                fillServerBook(target, source, file);
            } catch (const DbError &e) {
                // The engine's message is wrapped with the server path and thrown again, ending in
                // refusal below.
                throw DbError(QStringLiteral("写入%1时出错：%2").arg(target.path(), e.message()));
            }
            tx.commit();
        }
        // The file is checked on a thread of its own while the server checks its book.
        QString fileError;
        // The thread writes only fileCheck, fileFigures and fileError, while this thread writes
        // the server fields, so neither touches the other's fields before join.
        std::thread fileSide([&] {
            try {
                Database file = Database::openExisting(copy, Database::Access::ReadOnly);
                m.fileCheck = checkBook(file);
                m.fileFigures = bookFigures(file);
            } catch (const DbError &e) {
                fileError = e.message();
            }
        });
        try {
            analyzeServerBook(target);
            m.serverCheck = checkBook(target);
            m.serverFigures = bookFigures(target);
        } catch (const DbError &e) {
            m.compareError = e.message();
        }
        fileSide.join();
        // When both sides fail, only the server's error is reported.
        if (m.compareError.isEmpty())
            m.compareError = fileError;
    } catch (const DbError &e) {
        // Any engine error before the comparison, whether opening, creating or writing, becomes
        // the refusal.
        m.refusal = e.message();
    }
    return m;
}

} // namespace qv
