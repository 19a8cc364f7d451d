#pragma once

#include "common/result.h"

#include <QString>

namespace qv {

class Database;

// The backup file a folder receives for a business date: "{folder}/{WorkDate}.edb". A folder
// that already ends in a separator (the root) gives a single one.
QString backupPathFor(const QString &folder, const QString &workDate);

// Writes a complete copy of the book to `dest`, replacing a file of that name, while the
// program (or another) may be writing to it: the engine copies one committed moment of the
// book, log included. The copy is written under a temporary name beside `dest`, passes the
// integrity check and only then takes the real name, so a failed backup never leaves a half
// file there. The refusal says why it failed, naming the file.
// A book on a server is written as a book file of the same kind, from one committed moment of
// the server book (which goes on taking saves meanwhile): it opens as a file book, and
// restores into a file book or a server book alike.
Done backupBook(Database &db, const QString &dest);

} // namespace qv
