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
// as it was. No earlier generation is kept beside it ("db.edb.before-restore" has no place on
// a server): what stands in for it is a backup written just before (数据备份 writes the server
// book into a book file), or the server's own backups.
Done restoreBook(Database &db, const QString &backupFile);

} // namespace qv
