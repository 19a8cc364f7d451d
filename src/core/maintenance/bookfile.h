#pragma once

#include <QString>

namespace qv {

// Whether the file at `path` is a sound book of this program: it opens as a database, carries
// our application id, holds every standard table and passes the engine's integrity check.
// Returns why it is not, as a sentence naming `shownName` (the file the person chose), or
// empty text when it is. Only ever run on a copy the program made: the engine may write its
// log beside the file it checks.
QString bookFileProblem(const QString &path, const QString &shownName);

// Flushes a file, or a folder's entries (after a rename in it), to the disk. False on failure.
bool syncToDisk(const QString &path);

// Puts `from` in place of `to` in one step (the old `to`, if any, is gone at once). False on
// failure, with `from` left as it was.
bool replaceFile(const QString &from, const QString &to);

} // namespace qv
