#pragma once

#include "common/result.h"

#include <QString>

namespace qv {

class Database;

// The name the replaced book keeps beside the restored one (one generation).
inline const QString BeforeRestoreSuffix = QStringLiteral(".before-restore");

// Puts the backup file in place of the book `db` has open, and leaves `db` open on the
// restored book. In this order: the chosen file is copied into the book's folder and the copy
// checked (ours, complete, sound); the book's log is written into it and the connection
// closed, which fails while another program holds the book; the old book is kept as
// "db.edb.before-restore" and the checked copy renamed over it, with no old log left beside it
// to be replayed; the restored book is opened.
// A refusal (the reason, naming the file) means the book was not replaced and `db` is open on
// it as before.
//
// A book on a server: the chosen file is copied and checked the same way, then every table of
// the server book is replaced by the file's in one transaction, under the writers' lock (other
// PCs' saves, and their lists, wait for it, then see the restored book); anything failing on
// the way (a value the server cannot hold as it is, a lost connection) leaves the server book
// as it was. The replaced book is kept as a book file at `keepServerBookAs` (when given):
// written from one moment of the server book just before its tables are replaced, and a
// restore whose kept copy cannot be written is refused with the book unchanged. (Another PC's
// save between that moment and the restore is in neither: the restore replaces it anyway.)
Done restoreBook(Database &db, const QString &backupFile, const QString &keepServerBookAs = {});

// Where the program keeps a server book replaced by a restore: a book file in its data folder
// ("{AppPath}Data/server.edb.before-restore", one generation), as a file book keeps
// "db.edb.before-restore".
inline QString serverBookBeforeRestore(const QString &appPath)
{
    return appPath + QStringLiteral("Data/server.edb") + BeforeRestoreSuffix;
}

} // namespace qv
