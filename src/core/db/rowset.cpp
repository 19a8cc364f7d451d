#include "db/rowset.h"

#include "db/database.h"
#include "db/servercursor.h"
#include "db/textcache.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace qv {

int RowSet::column(const QString &field) const
{
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[i].key().compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RowSet::value(int row, const QString &field) const
{
    const int c = column(field);
    if (c < 0 || row < 0 || row >= size())
        return QVariant();
    return rows[row][c];
}

QString RowSet::text(int row, int col) const
{
    if (col < 0 || row < 0 || row >= size())
        return QString();
    const QVariant &v = rows[row][col];
    if (v.isNull())
        return QString();
    if (columns[col].kind == Kind::Money)
        return Money::fromDb(v).toString();
    return v.toString();
}

Money RowSet::money(int row, const QString &field) const { return Money::fromDb(value(row, field)); }

namespace {

// Reads every row through the engine's interface: a long list (hundreds of thousands of
// lines) costs the engine's own time, not one driver call per value.
struct OwnedStatement {
    sqlite3_stmt *stmt = nullptr;
    ~OwnedStatement() { sqlite3_finalize(stmt); }
};

void bind(sqlite3 *handle, sqlite3_stmt *stmt, int index, const QVariant &v)
{
    int rc = SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    default:
        if (v.isNull() && v.typeId() != QMetaType::QString) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            // A null text is stored as empty text, as every statement of the program binds it.
            const QByteArray text = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
}

// The value of one column of the current row. The statement's own value is read directly: the
// connection is used by one thread only, and one call per value instead of three matters on
// lists of a million values.
QVariant columnValue(sqlite3_value *v, int type, TextCache &texts)
{
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return texts.text(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return QVariant();
    }
}

// Qt's driver and this program must run on the one engine library for its handle to be
// read here; were the driver built with an engine of its own, rows are read through it.
bool sameEngine(Database &db)
{
    if (db.onServer())
        return false;
    static const bool same = db.scalar(QStringLiteral("SELECT sqlite_version()")).toString() ==
                             QString::fromLatin1(sqlite3_libversion());
    return same;
}

} // namespace

namespace {

RowSet::Column column(const QString &name, const QSet<QString> &moneyColumns)
{
    return {name, moneyColumns.contains(name) ? RowSet::Kind::Money : RowSet::Kind::Text, name};
}

} // namespace

RowSet fetchRowsThroughDriver(Database &db, const QString &sql, const QVariantList &values,
                              const QSet<QString> &moneyColumns)
{
    QSqlQuery q = db.exec(sql, values);
    RowSet rs;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        rs.columns.push_back(column(db.onServer() ? serversql::nameAsWritten(rec.fieldName(i), sql) : rec.fieldName(i),
                                    moneyColumns));
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rs.rows.push_back(std::move(row));
    }
    return rs;
}

struct RowCursor::Impl final : OpenReading {
    // Rows asked of a server at a time: the first batch shows at once, the rest come in larger ones.
    static constexpr int FirstBatch = 200;
    static constexpr int NextBatch = 5000;

    Database &db;
    sqlite3 *handle = nullptr;
    OwnedStatement st;                // read through the engine
    std::optional<QSqlQuery> q;  // or through the driver
    std::unique_ptr<ServerCursor> server; // or from a server, a batch at a time
    std::deque<QVariantList> batch;       // the server's rows fetched, not yet stepped over
    bool fromServer = false;
    std::vector<RowSet::Column> columns;
    std::vector<TextCache> texts;
    std::vector<char> notWhole;  // the column held a value other than a whole number
    bool anyRow = false;
    bool open = true;            // the statement may give more rows
    std::deque<QVariantList> ahead; // rows read before a write, not yet handed out
    QString failure;             // an engine error met while reading ahead

    Impl(Database &database, const QString &sql, const QVariantList &values, const QSet<QString> &money)
        : db(database)
    {
        if (sameEngine(db)) {
            handle = static_cast<sqlite3 *>(db.engineHandle());
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st.stmt, nullptr) != SQLITE_OK)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
            for (int i = 0; i < values.size(); ++i)
                bind(handle, st.stmt, i + 1, values[i]);
            const int n = sqlite3_column_count(st.stmt);
            for (int i = 0; i < n; ++i)
                columns.push_back(column(QString::fromUtf8(sqlite3_column_name(st.stmt, i)), money));
        } else if (db.onServer()) {
            fromServer = true;
            server = std::make_unique<ServerCursor>(db, sql, values);
            // The first batch names the columns, and a list shows it at once.
            const bool more = server->fetch(batch, FirstBatch);
            for (const QString &name : server->names())
                columns.push_back(column(name, money));
            if (!more)
                server.reset();
        } else {
            q.emplace(db.exec(sql, values));
            const QSqlRecord rec = q->record();
            for (int i = 0; i < rec.count(); ++i)
                columns.push_back(column(rec.fieldName(i), money));
        }
        texts.resize(columns.size());
        notWhole.assign(columns.size(), 0);
        db.addOpenReading(this);
    }
    ~Impl() { close(); }

    void close()
    {
        if (!open)
            return;
        open = false;
        db.removeOpenReading(this);
        sqlite3_finalize(st.stmt);
        st.stmt = nullptr;
        q.reset();
        server.reset();
    }

    // The next row of the statement; false at its end.
    bool step(QVariantList &row)
    {
        const int width = int(columns.size());
        row.reserve(width);
        if (fromServer) {
            if (batch.empty() && server && !server->fetch(batch, NextBatch))
                server.reset();
            if (batch.empty()) {
                close();
                return false;
            }
            row = std::move(batch.front());
            batch.pop_front();
            for (int i = 0; i < width; ++i) {
                const int t = row[i].typeId();
                if (t != QMetaType::LongLong && !row[i].isNull())
                    notWhole[size_t(i)] = 1;
            }
            return true;
        }
        if (q) {
            if (!q->next()) {
                close();
                return false;
            }
            for (int i = 0; i < width; ++i) {
                QVariant v = q->value(i);
                const int t = v.typeId();
                if (t != QMetaType::LongLong && t != QMetaType::Int && !v.isNull())
                    notWhole[size_t(i)] = 1;
                row << std::move(v);
            }
            return true;
        }
        const int rc = sqlite3_step(st.stmt);
        if (rc != SQLITE_ROW) {
            const QString error = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(handle));
            close();
            if (!error.isEmpty())
                throw DbError(error);
            return false;
        }
        for (int i = 0; i < width; ++i) {
            sqlite3_value *v = sqlite3_column_value(st.stmt, i);
            const int type = sqlite3_value_type(v);
            if (type != SQLITE_INTEGER && type != SQLITE_NULL)
                notWhole[size_t(i)] = 1;
            row << columnValue(v, type, texts[size_t(i)]);
        }
        return true;
    }

    void readToEnd() override
    {
        try {
            while (open) {
                QVariantList row;
                if (step(row))
                    ahead.push_back(std::move(row));
            }
        } catch (const DbError &e) {
            failure = e.message();
        }
    }

    // Integer columns are recognised from the data so that they sort as numbers.
    void settleKinds()
    {
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].kind != RowSet::Kind::Money)
                columns[c].kind = anyRow && !notWhole[c] ? RowSet::Kind::Integer : RowSet::Kind::Text;
    }
};

RowCursor::RowCursor(Database &db, const QString &sql, const QVariantList &values, const QSet<QString> &moneyColumns)
    : d(std::make_unique<Impl>(db, sql, values, moneyColumns))
{
}

RowCursor::~RowCursor() = default;

const std::vector<RowSet::Column> &RowCursor::columns() const { return d->columns; }

bool RowCursor::atEnd() const { return !d->open && d->ahead.empty(); }

bool RowCursor::read(std::vector<QVariantList> &into, int maxRows)
{
    int n = 0;
    for (; n < maxRows && !d->ahead.empty(); ++n) {
        into.push_back(std::move(d->ahead.front()));
        d->ahead.pop_front();
    }
    if (!d->failure.isEmpty())
        throw DbError(std::exchange(d->failure, QString()));
    for (; n < maxRows && d->open; ++n) {
        QVariantList row;
        if (!d->step(row))
            break;
        into.push_back(std::move(row));
    }
    d->anyRow = d->anyRow || n > 0;
    d->settleKinds();
    return !atEnd();
}

RowSet fetchRows(Database &db, const QString &sql, const QVariantList &values, const QSet<QString> &moneyColumns)
{
    RowCursor cursor(db, sql, values, moneyColumns);
    RowSet rs;
    cursor.read(rs.rows, std::numeric_limits<int>::max());
    rs.columns = cursor.columns();
    return rs;
}

} // namespace qv
