// Answers of a server book's statements, read through libpq and kept by the program.
#include "db/serverrows.h"

#include "db/servercursor.h"
#include "db/serverstatement.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <libpq-fe.h>
#include <cstdlib>
#include <vector>

namespace qv {

namespace {

// A QSqlResult over one PGresult it owns, so a QSqlQuery can move through a whole server answer by
// row number; every read comes from the held result and never from the connection.
class ServerRows final : public QSqlResult {
public:
    ServerRows(const QSqlDriver *driver, PGresult *result, const QString &sql) : QSqlResult(driver), r_(result)
    {
        setQuery(sql);
        // Only an answer with rows counts as a select, so size() gives -1 and fetch() refuses for
        // a command's answer.
        const bool rows = PQresultStatus(r_) == PGRES_TUPLES_OK;
        setSelect(rows);
        setActive(true);
        // Positioned before the first row, so the query's first next() lands on row 0.
        setAt(QSql::BeforeFirstRow);
        for (int c = 0; c < PQnfields(r_); ++c) {
            const Oid type = PQftype(r_, c);
            QMetaType meta(QMetaType::QString);
            if (type == 20 || type == 21 || type == 23 || type == 16)
                meta = QMetaType(QMetaType::LongLong);
            else if (type == 700 || type == 701 || type == 1700)
                meta = QMetaType(QMetaType::Double);
            // Names get back their written spelling, so a lookup of "theNum" finds the column the
            // server calls "thenum".
            record_.append(QSqlField(serversql::nameAsWritten(QString::fromUtf8(PQfname(r_, c)), sql), meta));
            // The raw server type of each column is kept for data(), which hands it to cellValue.
            types_.push_back(type);
        }
    }
    // The QSqlQuery owns this result object, so the answer is freed when the last copy of the
    // query goes.
    ~ServerRows() override { PQclear(r_); }

protected:
    QVariant data(int i) override
    {
        // Before the first row, or for a column past the end, the value is an invalid QVariant.
        if (at() < 0 || i < 0 || i >= int(types_.size()))
            return QVariant();
        return serversql::cellValue(r_, at(), i, types_[size_t(i)]);
    }
    bool isNull(int i) override { return at() < 0 || PQgetisnull(r_, at(), i); }
    bool reset(const QString &) override { return false; }
    bool fetch(int i) override
    {
        if (!isSelect() || i < 0 || i >= PQntuples(r_))
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(PQntuples(r_) - 1); }
    int size() override { return isSelect() ? PQntuples(r_) : -1; }
    // A command tag with no count gives empty text, which atoi reads as 0.
    int numRowsAffected() override { return std::atoi(PQcmdTuples(r_)); }
    QSqlRecord record() const override { return record_; }

private:
    PGresult *r_;
    QSqlRecord record_;
    std::vector<Oid> types_;
};

} // namespace

QSqlQuery serverQuery(PGconn *conn, const QSqlDriver *driver, const QString &sql, const QVariantList &values,
                      const QString &book)
{
    // The texts stay alive until PQexecParams returns, since params points into them; a null value
    // passes a null pointer, which libpq sends as SQL NULL.
    std::vector<QByteArray> texts(size_t(values.size()));
    std::vector<const char *> params(size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        bool isNull = false;
        texts[size_t(i)] = serversql::paramText(values[i], isNull);
        params[size_t(i)] = isNull ? nullptr : texts[size_t(i)].constData();
    }
    // For example, "name LIKE ? AND id = ?" becomes "name ILIKE $1 AND id = $2".
    const QByteArray text = serversql::numberedMarks(serversql::serverWords(sql)).toUtf8();
    PGresult *r = PQexecParams(conn, text.constData(), int(values.size()), nullptr, params.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        // The failed answer is freed as throwServerError throws, after it has read the error from
        // it.
        const OwnedResult clear(r);
        throwServerError(conn, r, book);
    }
    // On success the answer's ownership passes to ServerRows.
    return QSqlQuery(new ServerRows(driver, r, sql));
}

void serverCommand(PGconn *conn, const QString &sql, const QString &book)
{
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    const OwnedResult clear(r);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throwServerError(conn, r, book);
}

} // namespace qv
