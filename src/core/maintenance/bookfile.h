#pragma once

#include <QString>

namespace qv {

// Whether the file at `path` is a sound book of this program: it opens as a database, carries
// our application id, holds every standard table and passes the engine's integrity check.
// Returns why it is not, as a sentence naming `shownName` (the file the person chose), or
// empty text when it is. Only ever run on a copy the program made: the engine may write its
// log beside the file it checks.
QString bookFileProblem(const QString &path, const QString &shownName);

// Whether `path` names the book file `book` itself, or one of the engine's files beside it
// (its log "-wal", its index "-shm", its journal), compared by their real paths: a folder
// reached through a link, "..", or a link to the file itself all count. Writing a copy there
// would put it in place of the open book.
bool isTheBookOrItsLog(const QString &book, const QString &path);

// Copies the whole book behind an open engine connection (a sqlite3*) into the empty file
// `target`, one committed moment of it however busy it is, and leaves the copy a file that
// stands alone (no log beside it). Gives the engine's words on failure, else empty text.
QString engineCopy(void *source, const QString &target);

// Reads the database file `from` through the engine, exactly as it would show it (commits
// still in its log included), into the empty file `target`, changing nothing in `from`.
// Gives why it could not, as a sentence naming `from`, or empty text.
QString copyThroughEngine(const QString &from, const QString &target);

// A quick engine check of the book at `path` (pages and records, not the indexes' contents),
// through a read-only connection of its own, so it may run beside the program's connection
// and on another thread. Gives, for a book damaged inside, the sentence the person reads
// (naming the book and suggesting 数据恢复), else empty text.
QString bookDamage(const QString &path);

// Flushes a file, or a folder's entries (after a rename in it), to the disk. False on failure.
bool syncToDisk(const QString &path);

// Puts `from` in place of `to` in one step (the old `to`, if any, is gone at once). False on
// failure, with `from` left as it was.
bool replaceFile(const QString &from, const QString &to);

} // namespace qv
