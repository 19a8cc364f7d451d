// Reading a server book's long lists through libpq, on the driver's own connection.
#include "db/servercursor.h"

#include "db/database.h"
#include "db/schema.h"
#include "db/serverstatement.h"
#include "db/textcache.h"

#include <QHash>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <atomic>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

namespace serversql {

namespace {

// The statement copied with each stretch outside quotes and comments handed to `plain`, which
// appends what stands for the text at i and says how many characters it took (at least one).
template <typename Plain>
QString outsideQuotes(const QString &sql, Plain plain)
{
    QString out;
    out.reserve(sql.size() + 16);
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        qsizetype end = -2;
        if (c == u'\'' || c == u'"') // a quoted text or name, its doubled quotes included
            end = sql.indexOf(c, i + 1);
        else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-')
            end = sql.indexOf(u'\n', i);
        if (end == -2) {
            i += plain(i, out);
            continue;
        }
        const qsizetype stop = end < 0 ? sql.size() - 1 : end;
        out += QStringView(sql).mid(i, stop - i + 1);
        i = stop + 1;
    }
    return out;
}

} // namespace

QString numberedMarks(const QString &sql)
{
    int n = 0;
    return outsideQuotes(sql, [&](qsizetype i, QString &out) {
        if (sql[i] == u'?')
            out += u'$' + QString::number(++n);
        else
            out += sql[i];
        return qsizetype(1);
    });
}

// The book's column names by their lower-case spelling: what "SELECT *" gives back.
const QHash<QString, QString> &bookColumnNames()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> n;
        for (const TableDef &t : schemaTables())
            for (const ColumnDef &c : t.columns)
                n.insert(c.name.toLower(), c.name);
        return n;
    }();
    return names;
}

QString serverWords(const QString &sql)
{
    if (!sql.contains(QLatin1String("LIKE")))
        return sql;
    return outsideQuotes(sql, [&](qsizetype i, QString &out) {
        if (sql[i] == u'L' && i > 0 && sql[i - 1] == u' ' && QStringView(sql).mid(i).startsWith(u"LIKE ")) {
            out += QLatin1String("ILIKE");
            return qsizetype(4);
        }
        out += sql[i];
        return qsizetype(1);
    });
}

QString nameAsWritten(const QString &folded, const QString &sql)
{
    if (folded.isEmpty() || folded != folded.toLower())
        return folded;
    // The last spelling wins: an alias ("AS theNum") comes after the column it names.
    qsizetype at = sql.lastIndexOf(folded, -1, Qt::CaseInsensitive);
    while (at >= 0) {
        const bool startsWord = at == 0 || !(sql[at - 1].isLetterOrNumber() || sql[at - 1] == u'_');
        const qsizetype after = at + folded.size();
        const bool endsWord = after >= sql.size() || !(sql[after].isLetterOrNumber() || sql[after] == u'_');
        if (startsWord && endsWord)
            return sql.mid(at, folded.size());
        at = at == 0 ? -1 : sql.lastIndexOf(folded, at - 1, Qt::CaseInsensitive);
    }
    return bookColumnNames().value(folded, folded);
}

} // namespace serversql

namespace {

// The type numbers of the server's built-in types (pg_type.oid), as they never change.
enum : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    NumericOid = 1700,
};

// The cursors open on each connection, and whether the first of them began the transaction
// they read in (one connection is used by one thread).
struct ConnectionReadings {
    int open = 0;
    bool ownTransaction = false;
};
std::unordered_map<PGconn *, ConnectionReadings> &readings()
{
    static std::unordered_map<PGconn *, ConnectionReadings> r;
    return r;
}

QString nextCursorName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("qv_rows_%1").arg(++counter);
}

} // namespace

namespace serversql {

QByteArray paramText(const QVariant &v, bool &isNull)
{
    isNull = false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return QByteArray::number(v.toLongLong());
    case QMetaType::Double:
        return QByteArray::number(v.toDouble(), 'g', 17);
    default:
        if (v.isNull() && v.typeId() != QMetaType::QString) {
            isNull = true;
            return {};
        }
        // A null text is stored as empty text, as every statement of the program binds it.
        return v.toString().toUtf8();
    }
}

QVariant cellValue(const pg_result *r, int row, int col, unsigned type, TextCache *texts)
{
    if (PQgetisnull(r, row, col))
        return QVariant();
    const char *text = PQgetvalue(r, row, col);
    const int size = PQgetlength(r, row, col);
    switch (type) {
    case Int8Oid:
    case Int2Oid:
    case Int4Oid:
    case OidOid:
        return QVariant(qlonglong(QByteArrayView(text, size).toLongLong()));
    case NumericOid: {
        // A sum of whole numbers is a whole number, as the file gives it.
        bool whole = false;
        const qlonglong n = QByteArrayView(text, size).toLongLong(&whole);
        if (whole)
            return QVariant(n);
        return QByteArrayView(text, size).toDouble();
    }
    case Float4Oid:
    case Float8Oid:
        return QByteArrayView(text, size).toDouble();
    case BoolOid:
        return QVariant(qlonglong(text[0] == 't' ? 1 : 0));
    case ByteaOid: {
        size_t length = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return out;
    }
    default:
        return texts ? texts->text(text, size) : QVariant(QString::fromUtf8(text, size));
    }
}

} // namespace serversql

struct ServerCursor::Impl {
    PGconn *conn = nullptr;
    QString sql;
    QString name;
    QStringList names;
    std::vector<Oid> types;
    std::vector<TextCache> texts; // one per column
    pg_result *ahead = nullptr;   // the next batch, read ahead, not yet handed over
    int aheadRows = 0;            // the rows that batch asked for
    bool open = false;
    bool namesKnown = false;

    QString failure(const PGresult *r) const
    {
        const char *m = r ? PQresultErrorMessage(r) : PQerrorMessage(conn);
        return QString::fromUtf8(m && *m ? m : PQerrorMessage(conn)).trimmed();
    }

    // Batches this large are read ahead.
    static constexpr int ReadAheadFrom = 1000;

    QByteArray fetchText(int rows) const { return "FETCH FORWARD " + QByteArray::number(rows) + " FROM " + name.toUtf8(); }

    // The answer of the statement sent, every result of it heard.
    pg_result *collect()
    {
        pg_result *first = PQgetResult(conn);
        while (pg_result *extra = PQgetResult(conn))
            PQclear(extra);
        return first;
    }

    void command(const char *text)
    {
        OwnedResult r(PQexec(conn, text));
        if (PQresultStatus(r.r) != PGRES_COMMAND_OK)
            throw DbError(failure(r.r));
    }

    void finish()
    {
        PQclear(std::exchange(ahead, nullptr));
        if (!open)
            return;
        open = false;
        ConnectionReadings &c = readings()[conn];
        --c.open;
        QString error;
        {
            OwnedResult r(PQexec(conn, QByteArray("CLOSE " + name.toUtf8()).constData()));
            if (PQresultStatus(r.r) != PGRES_COMMAND_OK && PQtransactionStatus(conn) != PQTRANS_IDLE)
                error = failure(r.r);
        }
        if (c.open == 0 && c.ownTransaction) {
            c.ownTransaction = false;
            // Only read: ending the transaction either way leaves the book as it was.
            OwnedResult r(PQexec(conn, PQtransactionStatus(conn) == PQTRANS_INERROR ? "ROLLBACK" : "COMMIT"));
        }
        if (c.open == 0)
            readings().erase(conn);
        if (!error.isEmpty())
            throw DbError(error);
    }
};

ServerCursor::ServerCursor(Database &db, const QString &sql, const QVariantList &values)
    : d(std::make_unique<Impl>())
{
    db.settleWrites();
    d->conn = static_cast<PGconn *>(db.serverHandle());
    d->sql = sql;
    d->name = nextCursorName();
    ConnectionReadings &c = readings()[d->conn];
    if (PQtransactionStatus(d->conn) == PQTRANS_IDLE) {
        d->command("BEGIN");
        c.ownTransaction = true;
    }
    std::vector<QByteArray> texts(size_t(values.size()));
    std::vector<const char *> params(size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        bool isNull = false;
        texts[size_t(i)] = serversql::paramText(values[i], isNull);
        params[size_t(i)] = isNull ? nullptr : texts[size_t(i)].constData();
    }
    const QByteArray declare =
        ("DECLARE " + d->name + " NO SCROLL CURSOR FOR " + serversql::numberedMarks(serversql::serverWords(sql))).toUtf8();
    OwnedResult r(PQexecParams(d->conn, declare.constData(), int(values.size()), nullptr, params.data(), nullptr, nullptr, 0));
    ++c.open;
    d->open = true;
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) {
        const QString error = d->failure(r.r);
        try {
            d->finish();
        } catch (const DbError &) {
        }
        throw DbError(error);
    }
}

ServerCursor::~ServerCursor()
{
    try {
        d->finish();
    } catch (const DbError &) {
    }
}

const QStringList &ServerCursor::names() const { return d->names; }

bool ServerCursor::fetch(std::deque<QVariantList> &into, int rows)
{
    if (!d->open)
        return false;
    rows = qMax(rows, 1);
    int asked = rows;
    pg_result *got = nullptr;
    if (d->ahead) {
        got = std::exchange(d->ahead, nullptr);
        asked = d->aheadRows;
    } else {
        got = PQexec(d->conn, d->fetchText(rows).constData());
    }
    OwnedResult r(got);
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK) {
        const QString error = d->failure(r.r);
        try {
            d->finish();
        } catch (const DbError &) {
        }
        throw DbError(error);
    }
    const int width = PQnfields(r.r);
    if (!d->namesKnown) {
        d->namesKnown = true;
        for (int c = 0; c < width; ++c) {
            d->names << serversql::nameAsWritten(QString::fromUtf8(PQfname(r.r, c)), d->sql);
            d->types.push_back(PQftype(r.r, c));
        }
        d->texts.resize(size_t(width));
    }
    const int n = PQntuples(r.r);
    const bool more = n >= asked;
    // A long reading has the server make its next batch while this one is turned into rows
    // (the first screen is not held up for it). The next batch is in before this call returns:
    // the connection is free for any other statement between calls.
    const bool readAhead = more && rows >= Impl::ReadAheadFrom && PQsendQuery(d->conn, d->fetchText(rows).constData()) == 1;
    try {
        for (int row = 0; row < n; ++row) {
            QVariantList values(width);
            QVariant *cell = values.data();
            for (int c = 0; c < width; ++c)
                cell[c] = serversql::cellValue(r.r, row, c, d->types[size_t(c)], &d->texts[size_t(c)]);
            into.push_back(std::move(values));
        }
    } catch (...) {
        if (readAhead)
            PQclear(d->collect());
        throw;
    }
    if (readAhead) {
        d->ahead = d->collect();
        d->aheadRows = rows;
    }
    if (!more) {
        d->finish();
        return false;
    }
    return true;
}

void ServerCursor::close() { d->finish(); }

} // namespace qv
