#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <memory>

struct pg_result;

namespace qv {

class Database;
struct TextCache;

// A query on a server book read a batch of rows at a time: the server holds the result as a
// cursor and hands over the next rows when asked, so a long list shows its first rows at once
// and the program never holds more than it has read. Outside a transaction of the book's own,
// the cursor's rows are read in a transaction of their own, ended when the last row is read or
// the cursor is closed (a write first has open readings read to their end; see OpenReading).
class ServerCursor {
public:
    ServerCursor(Database &db, const QString &sql, const QVariantList &values);
    ~ServerCursor();
    ServerCursor(const ServerCursor &) = delete;
    ServerCursor &operator=(const ServerCursor &) = delete;

    // The columns' names as the statement wrote them.
    const QStringList &names() const;
    // Appends the next batch, up to `rows` rows (a batch read ahead by the previous call holds
    // as many as that call asked for); false once the last row has been read (the cursor is
    // then closed). Throws DbError when the server fails.
    bool fetch(std::deque<QVariantList> &into, int rows);
    // Lets go of the cursor (and the transaction it opened) without reading further.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

namespace serversql {

// The statement with its ? marks numbered as the server takes them ($1, $2, …); a ? inside
// quotes or a comment is left alone.
QString numberedMarks(const QString &sql);

// The file's words the server spells differently, outside quotes: LIKE, which on the file
// ignores the case of Latin letters, is ILIKE on the server.
QString serverWords(const QString &sql);

// A server folds names written without quotes to lower case: gives each column back the
// spelling the statement wrote it in ("thenum" → "theNum").
QString nameAsWritten(const QString &folded, const QString &sql);

// A bound value as the server reads it in text form (null text binds as empty text, as every
// statement of the program binds it); isNull for SQL NULL.
QByteArray paramText(const QVariant &v, bool &isNull);

// A value of a server's answer as the file's reading gives it: whole numbers (a whole sum too)
// as qlonglong, decimals as double, text as QString (shared with an equal text the column held
// lately, when `texts` is given).
QVariant cellValue(const pg_result *r, int row, int col, unsigned type, TextCache *texts = nullptr);

} // namespace serversql

} // namespace qv
