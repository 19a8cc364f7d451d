#include "maintenance/migrate.h"

#include "db/database.h"
#include "db/schema.h"
#include "maintenance/serverbookcopy.h"

#include <QTemporaryDir>

namespace qv {

bool Migration::equal() const
{
    if (!refusal.isEmpty() || !compareError.isEmpty())
        return false;
    bool same = false;
    figuresSideBySide(fileFigures, serverFigures, same);
    return same && serverCheck.count(FindingLevel::Fault) <= fileCheck.count(FindingLevel::Fault);
}

Migration migrateBook(const QString &file, const ServerAddress &address)
{
    Migration m;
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
                throw DbError(QStringLiteral("写入%1时出错：%2").arg(target.path(), e.message()));
            }
            tx.commit();
        }
        try {
            analyzeServerBook(target);
            m.fileCheck = checkBook(source);
            m.serverCheck = checkBook(target);
            m.fileFigures = bookFigures(source);
            m.serverFigures = bookFigures(target);
        } catch (const DbError &e) {
            m.compareError = e.message();
        }
    } catch (const DbError &e) {
        m.refusal = e.message();
    }
    return m;
}

} // namespace qv
