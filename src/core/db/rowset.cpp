#include "db/rowset.h"

#include "db/database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>
#include <sqlite3.h>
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
struct Statement {
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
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

// The text a column held in the row before: lists repeat texts row after row (the document's
// partner, date, warehouse), and an equal text shares the one already made.
struct LastText {
    QByteArray bytes;
    QVariant value;
};

QVariant columnValue(sqlite3_stmt *stmt, int c, LastText &last)
{
    switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt, c));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, c);
    case SQLITE_TEXT: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
        const int size = sqlite3_column_bytes(stmt, c);
        if (last.value.isValid() && last.bytes.size() == size && std::memcmp(last.bytes.constData(), text, size_t(size)) == 0)
            return last.value;
        last.bytes = QByteArray(text, size);
        last.value = QString::fromUtf8(text, size);
        return last.value;
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, c)), sqlite3_column_bytes(stmt, c));
    default:
        return QVariant();
    }
}

// Qt's driver and this program must run on the one engine library for its handle to be
// read here; were the driver built with an engine of its own, rows are read through it.
bool sameEngine(Database &db)
{
    static const bool same = db.scalar(QStringLiteral("SELECT sqlite_version()")).toString() ==
                             QString::fromLatin1(sqlite3_libversion());
    return same;
}

} // namespace

RowSet fetchRowsThroughDriver(Database &db, const QString &sql, const QVariantList &values,
                         const QSet<QString> &moneyColumns)
{
    QSqlQuery q = db.exec(sql, values);
    RowSet rs;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        RowSet::Column c{rec.fieldName(i), RowSet::Kind::Text, rec.fieldName(i)};
        if (moneyColumns.contains(c.name))
            c.kind = RowSet::Kind::Money;
        rs.columns.push_back(c);
    }
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rs.rows.push_back(std::move(row));
    }
    return rs;
}

namespace {

RowSet readThroughEngine(Database &db, const QString &sql, const QVariantList &values,
                         const QSet<QString> &moneyColumns)
{
    auto *handle = static_cast<sqlite3 *>(db.engineHandle());
    Statement st;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st.stmt, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
    for (int i = 0; i < values.size(); ++i)
        bind(handle, st.stmt, i + 1, values[i]);
    RowSet rs;
    const int columns = sqlite3_column_count(st.stmt);
    for (int i = 0; i < columns; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st.stmt, i));
        RowSet::Column c{name, RowSet::Kind::Text, name};
        if (moneyColumns.contains(c.name))
            c.kind = RowSet::Kind::Money;
        rs.columns.push_back(c);
    }
    std::vector<LastText> last(static_cast<size_t>(columns));
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << columnValue(st.stmt, i, last[size_t(i)]);
        rs.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
    return rs;
}

} // namespace

RowSet fetchRows(Database &db, const QString &sql, const QVariantList &values, const QSet<QString> &moneyColumns)
{
    RowSet rs = sameEngine(db) ? readThroughEngine(db, sql, values, moneyColumns)
                               : fetchRowsThroughDriver(db, sql, values, moneyColumns);
    // Integer columns are recognised from the data so that they sort as numbers.
    for (int c = 0; c < int(rs.columns.size()); ++c) {
        if (rs.columns[c].kind != RowSet::Kind::Text || rs.rows.empty())
            continue;
        bool allInts = true;
        for (const QVariantList &r : rs.rows) {
            const QVariant &v = r[c];
            if (!v.isNull() && v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int) {
                allInts = false;
                break;
            }
        }
        if (allInts)
            rs.columns[c].kind = RowSet::Kind::Integer;
    }
    return rs;
}

} // namespace qv
