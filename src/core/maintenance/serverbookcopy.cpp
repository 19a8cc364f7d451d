#include "maintenance/serverbookcopy.h"

#include "db/database.h"
#include "db/servercopy.h"
#include "maintenance/autobackup.h"
#include "maintenance/bookfile.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace qv {

std::vector<TableDef> bookCopyTables(Database &source)
{
    std::vector<TableDef> tables = schemaTables();
    if (hasTable(source, AutoBackupTable))
        tables.push_back(autoBackupTableDef());
    return tables;
}

QString writeServerBookFile(Database &db, const QString &target)
{
    try {
        Database file = Database::createNew(target);
        createSchema(file, {});
        // A file nobody else sees until it is complete and checked: no journal while it fills.
        file.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
        file.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        {
            Transaction tx(file);
            // The rows go in without indexes and triggers; the book's upgrade makes them afresh
            // over the finished tables (and counts the documents of each day).
            const QStringList extras = file.texts(QStringLiteral(
                "SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT NULL"));
            for (const QString &extra : extras)
                file.exec(QStringLiteral("DROP %1").arg(extra.section(u' ', 0, 0).toUpper() + u' ' + extra.section(u' ', 1)));
            // Which tables, too, as that moment of the server book shows them.
            std::optional<ServerSnapshot> snapshot;
            std::vector<TableDef> tables;
            try {
                snapshot.emplace(db);
                tables = bookCopyTables(db);
            } catch (const DbError &e) {
                throw DbError(e.message().contains(db.path()) ? e.message()
                                                               : QStringLiteral("无法读取%1：%2").arg(db.path(), e.message()));
            }
            if (tables.back().name == AutoBackupTable)
                ensureAutoBackupTable(file);
            for (const TableDef &t : tables)
                file.exec(QStringLiteral("DELETE FROM ") + t.name);
            file.exec(QStringLiteral("DELETE FROM sqlite_sequence"));
            void *handle = file.engineHandle();
            for (const TableDef &t : tables) {
                qint64 rows = 0;
                if (const QString error = copyTableFromServer(db, handle, t, rows); !error.isEmpty())
                    throw DbError(QStringLiteral("读取%1的数据表 %2 时出错：%3").arg(db.path(), t.name, error));
            }
            // IDs the server gave out to rows since removed are not given out again by the file.
            for (const TableDef &t : schemaTables()) {
                const QVariant last = db.scalar(
                    QStringLiteral("SELECT pg_sequence_last_value(CAST(pg_get_serial_sequence(?, 'id') AS regclass))"),
                    {t.name});
                if (last.isNull())
                    continue;
                if (file.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
                              {last.toLongLong(), t.name})
                        .numRowsAffected()
                    == 0)
                    file.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                              {t.name, last.toLongLong()});
            }
            tx.commit();
        }
        upgradeBook(file);
        file.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    } catch (const DbError &e) {
        return e.message();
    }
    return {};
}

QString checkedBookCopy(const QString &file, const QTemporaryDir &dir, QString &copy)
{
    const QString shown = QDir::toNativeSeparators(file);
    if (!dir.isValid())
        return QStringLiteral("无法建立临时文件夹：%1").arg(dir.errorString());
    copy = dir.filePath(QStringLiteral("book.edb"));
    QFile empty(copy);
    if (!empty.open(QIODevice::WriteOnly))
        return QStringLiteral("无法写入临时文件 %1：%2").arg(QDir::toNativeSeparators(copy), empty.errorString());
    empty.close();
    // Through the engine: commits still in the chosen file's log belong to it.
    if (const QString problem = copyThroughEngine(file, copy); !problem.isEmpty())
        return problem;
    if (const QString problem = bookFileProblem(copy, file); !problem.isEmpty())
        return problem;
    try {
        Database d = Database::openExisting(copy);
        upgradeBook(d);
    } catch (const DbError &e) {
        return QStringLiteral("%1 无法使用：%2").arg(shown, e.message());
    }
    return {};
}

void fillServerBook(Database &db, Database &source, const QString &shownFile)
{
    Transaction tx(db);
    const std::vector<TableDef> tables = bookCopyTables(source);
    if (tables.back().name == AutoBackupTable)
        ensureAutoBackupTable(db);
    QStringList emptied;
    for (const TableDef &t : bookCopyTables(db))
        emptied << t.name;
    emptied << QStringLiteral("QDayCount");
    db.exec(QStringLiteral("TRUNCATE ") + emptied.join(QStringLiteral(", ")));
    // Where this login owns the tables (it laid the book), the rows go in with the triggers
    // resting and without the indexes, which are built afterwards over the finished tables, as
    // they stood: much faster than row by row. The keys stay, and check the rows as they come.
    QStringList names;
    for (const TableDef &t : tables)
        names << u'\'' + t.name.toLower() + u'\'';
    const bool owner = db.scalar(QStringLiteral("SELECT bool_and(pg_has_role(current_user, tableowner, 'USAGE')) "
                                                "FROM pg_tables WHERE schemaname = current_schema() AND tablename IN (%1)")
                                     .arg(names.join(u',')))
                           .toBool();
    QStringList rebuilt;
    if (owner) {
        for (const TableDef &t : tables)
            db.exec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(t.name));
        // The book's own tables only (their names are our fixed texts), should others share the schema.
        QSqlQuery q = db.exec(QStringLiteral(
            "SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema() "
            "AND tablename IN (%1) "
            "AND indexname NOT IN (SELECT conname FROM pg_constraint WHERE connamespace = "
            "(SELECT oid FROM pg_namespace WHERE nspname = current_schema()))").arg(names.join(u',')));
        QStringList dropped;
        while (q.next()) {
            dropped << q.value(0).toString();
            rebuilt << q.value(1).toString();
        }
        for (const QString &index : dropped)
            db.exec(QStringLiteral("DROP INDEX %1").arg(index));
    }
    void *file = source.engineHandle();
    const auto copy = [&](const TableDef &t) {
        qint64 rows = 0;
        if (const QString error = copyTableToServer(file, db, t, shownFile, rows); !error.isEmpty())
            throw DbError(error);
    };
    const QString entries = QStringLiteral("QEntry");
    for (const TableDef &t : tables)
        if (t.name != entries)
            copy(t);
    // The order of entry as the file kept it, not as the triggers saw the rows arrive.
    db.exec(QStringLiteral("TRUNCATE QEntry"));
    copy(*findTable(entries));
    recountDocumentDays(db);
    if (owner) {
        for (const TableDef &t : tables)
            db.exec(QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(t.name));
        for (const QString &index : rebuilt)
            db.exec(index);
    }
    // The next row of each table takes an ID past the highest one, and past those the file had
    // already given out to rows since removed.
    for (const TableDef &t : schemaTables()) {
        const qlonglong given = source.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {t.name})
                                    .toLongLong();
        db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, 'id'), GREATEST(COALESCE(MAX(ID), 0), "
                               "CAST(? AS BIGINT), 1), GREATEST(COALESCE(MAX(ID), 0), CAST(? AS BIGINT)) > 0) FROM ")
                    + t.name,
                {t.name, given, given});
    }
    tx.commit();
}

void analyzeServerBook(Database &db)
{
    // Only a table's owner may; another login's book is left to the server's own rounds.
    const QStringList tables = db.texts(QStringLiteral(
        "SELECT tablename FROM pg_tables WHERE schemaname = current_schema() "
        "AND pg_has_role(current_user, tableowner, 'USAGE')"));
    if (!tables.isEmpty())
        db.execPlain(QStringLiteral("ANALYZE ") + tables.join(QStringLiteral(", ")));
}

} // namespace qv
