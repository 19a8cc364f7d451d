/*
 * Moves whole tables between a server book and a SQLite file through PostgreSQL's COPY in its text
 * form, handling one row at a time on the file's side. ServerSnapshot opens a read-only,
 * repeatable-read transaction on the book's own connection, so every table copied out afterwards
 * reflects the same moment. copyTableFromServer decodes each COPY line into a prepared INSERT on
 * the file. copyTableToServer checks and encodes each file row into COPY text and sends it in
 * batches of about 64 KiB. All of them share the book's single libpq connection, whose transaction
 * state each one checks or relies on.
 */
#include "db/servercopy.h"

#include "db/database.h"

#include <QDir>
#include <cctype>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>

namespace qv {

namespace {

PGconn *connectionOf(Database &db) { return static_cast<PGconn *>(db.serverHandle()); }

QString serverWords(PGconn *c) { return QString::fromUtf8(PQerrorMessage(c)).trimmed(); }

// Runs a command that returns no rows; false (with the server's words) when it fails.
bool command(PGconn *c, const char *sql, QString &error)
{
    PGresult *r = PQexec(c, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    return ok;
}

// What the server says at the end of a COPY: empty text when it took (or gave) every row.
QString copyOutcome(PGconn *c)
{
    QString error;
    // Results are read until PQgetResult gives null, which leaves the connection free for the next
    // statement. Only the first error is kept.
    while (PGresult *r = PQgetResult(c)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && error.isEmpty())
            error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
    }
    return error;
}

// Money, quantity, integer, yes/no and auto-number columns all hold whole numbers, so every kind
// except Text travels as a 64-bit integer.
bool isNumber(ColumnKind k) { return k != ColumnKind::Text; }

QByteArray columnList(const TableDef &def)
{
    QStringList names;
    for (const ColumnDef &c : def.columns)
        names << c.name;
    return names.join(QStringLiteral(", ")).toUtf8();
}

// One field of COPY's text form, its backslash escapes undone, into `out`.
void unescape(const char *p, const char *end, std::string &out)
{
    out.clear();
    while (p < end) {
        const char ch = *p++;
        // A backslash that ends the field is kept as a literal backslash.
        if (ch != '\\' || p == end) {
            out += ch;
            continue;
        }
        const char e = *p++;
        switch (e) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        // \x takes at most two hex digits: "\x41" gives 'A', and "\x4g" gives byte 4 followed by
        // 'g'. A \x with no digits at all gives a zero byte.
        case 'x': {
            int v = 0, n = 0;
            while (n < 2 && p < end && std::isxdigit(static_cast<unsigned char>(*p))) {
                const char d = *p++;
                v = v * 16 + (d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
                ++n;
            }
            out += char(v);
            break;
        }
        default:
            // Octal escapes take one to three digits, so "\101" gives 65 ('A'). Any other escaped
            // character stands for itself, so "\\" gives a single backslash.
            if (e >= '0' && e <= '7') {
                int v = e - '0', n = 1;
                while (n < 3 && p < end && *p >= '0' && *p <= '7') {
                    v = v * 8 + (*p++ - '0');
                    ++n;
                }
                out += char(v);
            } else {
                out += e;
            }
        }
    }
}

// Appends a text value in COPY's text form.
void escapeInto(const unsigned char *p, int n, std::string &out)
{
    // Backslash, tab, newline and carriage return are the bytes that COPY text would otherwise
    // read as an escape, a field break or a line break. Every other byte, including multibyte
    // UTF-8, is passed through unchanged.
    for (int i = 0; i < n; ++i) {
        const unsigned char ch = p[i];
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += char(ch);
        }
    }
}

// The number of characters of UTF-8 text, or -1 when the bytes are not UTF-8 text the server
// takes (a malformed sequence, a character beyond Unicode, a zero byte). The server's text
// columns take any length, as the file's do.
qsizetype utf8Length(const unsigned char *p, int n)
{
    qsizetype chars = 0;
    // chars is counted once per decoded character, not once per byte.
    for (int i = 0; i < n; ++chars) {
        const unsigned char b = p[i];
        int more = 0;
        char32_t cp = 0;
        if (b == 0)
            return -1;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            more = 1, cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            more = 2, cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            more = 3, cp = b & 0x07;
        } else {
            return -1;
        }
        // This rejects a sequence that runs past the end. For example, a three-byte lead at i=4
        // with n=6 needs p[5] and p[6], and since 4+2 >= 6 the text is refused.
        if (i + more >= n)
            return -1;
        for (int k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return -1;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // The table rejects overlong forms: C0 80 decodes to 0 with more=1, which is below 0x80,
        // so it is refused. Surrogates (D800–DFFF) and values above 10FFFF are refused as well.
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;
        i += more + 1;
    }
    return chars;
}

// A stored value as a person reads it in a message: its kind and the value.
QString storedValue(sqlite3_stmt *st, int i)
{
    // The default branch covers SQLITE_INTEGER. Text is cut to 40 characters, and floats are shown
    // with 17 significant digits so the exact stored value appears.
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return QStringLiteral("空值");
    case SQLITE_FLOAT:
        return QStringLiteral("小数 %1").arg(sqlite3_column_double(st, i), 0, 'g', 17);
    case SQLITE_TEXT:
        return QStringLiteral("文字“%1”")
            .arg(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))).left(40));
    case SQLITE_BLOB:
        return QStringLiteral("二进制数据");
    default:
        return QString::number(sqlite3_column_int64(st, i));
    }
}

} // namespace

ServerSnapshot::ServerSnapshot(Database &db) : conn_(nullptr)
{
    // A statement sent through the book first has every list still reading finish its rows,
    // which leaves the connection free for the copy (the setting is the one it has anyway).
    try {
        // A read first: a connection lost since the last action is opened anew, as for any read.
        db.scalar(QStringLiteral("SELECT 1"));
        db.execPlain(QStringLiteral("SET client_min_messages = warning"));
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("无法读取%1：%2").arg(db.path(), e.message()));
    }
    PGconn *c = connectionOf(db);
    // A transaction the program has open, or one left open on the connection, would keep BEGIN
    // from starting a new snapshot, so the constructor refuses instead.
    if (db.transactionDepth() > 0 || PQtransactionStatus(c) != PQTRANS_IDLE)
        throw DbError(QStringLiteral("%1的连接正忙，请稍后再试。").arg(db.path()));
    QString error;
    // Under REPEATABLE READ, every later COPY in this transaction sees the snapshot taken at its
    // first query.
    if (!command(c, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", error))
        throw DbError(QStringLiteral("无法读取%1：%2").arg(db.path(), error));
    conn_ = c;
}

ServerSnapshot::~ServerSnapshot()
{
    QString ignored;
    // Ending with ROLLBACK is enough because nothing was written, and its outcome is ignored.
    command(static_cast<PGconn *>(conn_), "ROLLBACK", ignored);
}

QString copyTableFromServer(Database &server, void *file, const TableDef &def, qint64 &rows)
{
    rows = 0;
    PGconn *c = connectionOf(server);
    sqlite3 *f = static_cast<sqlite3 *>(file);
    const QByteArray columns = columnList(def);
    // Builds one placeholder per column; three columns give "?,?,?".
    QByteArray marks;
    for (size_t i = 0; i < def.columns.size(); ++i)
        marks += i ? ",?" : "?";
    sqlite3_stmt *insert = nullptr;
    const QByteArray insertSql = "INSERT INTO " + def.name.toUtf8() + " (" + columns + ") VALUES (" + marks + ")";
    if (sqlite3_prepare_v2(f, insertSql.constData(), -1, &insert, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(f));

    PGresult *r = PQexec(c, "COPY " + def.name.toUtf8() + " (" + columns + ") TO STDOUT");
    if (PQresultStatus(r) != PGRES_COPY_OUT) {
        const QString error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        sqlite3_finalize(insert);
        return error;
    }
    PQclear(r);
    QString error;
    std::string field;
    char *line = nullptr;
    int n;
    const int width = int(def.columns.size());
    // With async set to 0, PQgetCopyData waits for each row. It returns the line's length
    // including its closing newline, -1 at the end of the data, or -2 on a failure.
    while ((n = PQgetCopyData(c, &line, 0)) > 0) {
        // A failure on the file's side still reads the rest, so the connection is left clean.
        if (error.isEmpty()) {
            const char *p = line, *end = line + n - 1; // without the closing newline
            int col = 0;
            // Tabs inside values arrive escaped as \t, so each raw tab is a field break. Only a
            // field that is exactly \N before unescaping is NULL.
            for (; col < width; ++col) {
                const char *stop = p;
                while (stop < end && *stop != '\t')
                    ++stop;
                if (stop - p == 2 && p[0] == '\\' && p[1] == 'N') {
                    sqlite3_bind_null(insert, col + 1);
                } else {
                    unescape(p, stop, field);
                    if (isNumber(def.columns[size_t(col)].kind)) {
                        sqlite3_bind_int64(insert, col + 1, std::strtoll(field.c_str(), nullptr, 10));
                    } else {
                        // SQLITE_TRANSIENT makes SQLite copy the bytes, because field is reused
                        // for the next column.
                        sqlite3_bind_text(insert, col + 1, field.data(), int(field.size()), SQLITE_TRANSIENT);
                    }
                }
                p = stop + 1;
            }
            if (sqlite3_step(insert) != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errmsg(f));
            // The statement is reset for reuse, and every parameter is bound again on each row.
            sqlite3_reset(insert);
            ++rows;
        }
        PQfreemem(line);
    }
    sqlite3_finalize(insert);
    // The stream's failure text is read before copyOutcome drains the closing results. A file-side
    // error comes first, then a stream failure, then the server's closing verdict.
    const QString outcome = n == -2 ? serverWords(c) : QString();
    const QString ended = copyOutcome(c);
    if (!error.isEmpty())
        return error;
    return !outcome.isEmpty() ? outcome : ended;
}

QString copyTableToServer(void *file, Database &server, const TableDef &def, const QString &shownFile, qint64 &rows)
{
    rows = 0;
    PGconn *c = connectionOf(server);
    sqlite3 *f = static_cast<sqlite3 *>(file);
    // The rows go in only inside an open transaction, so that a copy that is stopped or rejected
    // can be rolled back as a whole.
    if (PQtransactionStatus(c) != PQTRANS_INTRANS)
        return QStringLiteral("%1的连接不在事务中，不能写入").arg(server.path());
    const QByteArray columns = columnList(def);
    sqlite3_stmt *select = nullptr;
    // Columns are read in schema order, and column 0 is what the messages give as the row's ID.
    if (sqlite3_prepare_v2(f, "SELECT " + columns + " FROM " + def.name.toUtf8(), -1, &select, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(f));
    PGresult *r = PQexec(c, "COPY " + def.name.toUtf8() + " (" + columns + ") FROM STDIN");
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const QString error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        sqlite3_finalize(select);
        return error;
    }
    PQclear(r);

    const QString shown = QDir::toNativeSeparators(shownFile);
    // "{file} 中数据表 UXS ID 为 7 的行，theHJ 列": where a person finds the value.
    const auto where = [&](int col) {
        return QStringLiteral("%1 中数据表 %2 ID 为 %3 的行，%4 列")
            .arg(shown, def.name, QString::number(sqlite3_column_int64(select, 0)), def.columns[size_t(col)].name);
    };
    const QString untouched = QStringLiteral("为免数据出错，没有写入任何数据。请先在单机版中改正这一行。");
    QString problem;
    std::string batch;
    // Batches are flushed once they reach 64 KiB, so the buffer reserved at twice that size rarely
    // grows.
    batch.reserve(1 << 17);
    const int width = int(def.columns.size());
    int step = SQLITE_ROW;
    while (problem.isEmpty() && (step = sqlite3_step(select)) == SQLITE_ROW) {
        for (int col = 0; col < width && problem.isEmpty(); ++col) {
            if (col)
                batch += '\t';
            const ColumnDef &column = def.columns[size_t(col)];
            const int type = sqlite3_column_type(select, col);
            // Only Text and Integer columns pass NULL on as \N. A NULL in a Money, YesNo or
            // AutoNumber column falls into the number branch and is reported, because its type is
            // not integer.
            if (type == SQLITE_NULL && (column.kind == ColumnKind::Text || column.kind == ColumnKind::Integer)) {
                batch += "\\N";
            } else if (isNumber(column.kind)) {
                if (type != SQLITE_INTEGER) {
                    problem = QStringLiteral("%1存的是%2，不是整数（金额和数量以万分之一为单位存为整数）。")
                                  .arg(where(col), storedValue(select, col)) + untouched;
                    // Leaving the column loop still ends the row with a newline and counts it. The
                    // outer loop then stops because problem is set, and nothing further is sent.
                    break;
                }
                batch += std::to_string(sqlite3_column_int64(select, col));
            } else if (type == SQLITE_BLOB) {
                problem = QStringLiteral("%1存的是二进制数据，不是文字。").arg(where(col)) + untouched;
            } else {
                const unsigned char *text = sqlite3_column_text(select, col);
                const int bytes = sqlite3_column_bytes(select, col);
                // The character count serves only to tell whether the bytes are valid UTF-8.
                const qsizetype chars = utf8Length(text, bytes);
                if (chars < 0)
                    problem = QStringLiteral("%1不是有效的文字（UTF-8）。").arg(where(col)) + untouched;
                else
                    escapeInto(text, bytes, batch);
            }
        }
        batch += '\n';
        ++rows;
        // A full batch is sent only while nothing is wrong: for example, 70,000 gathered bytes go
        // out together and the buffer starts empty again.
        if (batch.size() >= (1 << 16) && problem.isEmpty()) {
            if (PQputCopyData(c, batch.data(), int(batch.size())) != 1)
                problem = serverWords(c);
            batch.clear();
        }
    }
    QString error = problem;
    // A step result other than SQLITE_DONE means reading the file failed part-way.
    if (error.isEmpty() && step != SQLITE_DONE)
        error = QString::fromUtf8(sqlite3_errmsg(f));
    sqlite3_finalize(select);
    if (error.isEmpty() && !batch.empty() && PQputCopyData(c, batch.data(), int(batch.size())) != 1)
        error = serverWords(c);
    // A copy stopped half-way is ended as failed: the server keeps none of its rows.
    PQputCopyEnd(c, error.isEmpty() ? nullptr : "stopped by the program");
    // The server checks the rows when the copy ends, so a rejected row is reported here even after
    // every batch was accepted.
    const QString ended = copyOutcome(c);
    return error.isEmpty() ? ended : error;
}

} // namespace qv
