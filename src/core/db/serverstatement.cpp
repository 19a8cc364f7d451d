// Kept statements of a server book, through libpq on the driver's own connection.
#include "db/serverstatement.h"

#include "common/money.h"
#include "db/database.h"
#include "db/servercursor.h"

#include <libpq-fe.h>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

// A process-wide counter gives each prepared statement a name of its own (qv_kept_1, qv_kept_2,
// …), atomic so two prepares never share one.
std::string nextName()
{
    static std::atomic<int> counter{0};
    return "qv_kept_" + std::to_string(++counter);
}

} // namespace

OwnedResult::~OwnedResult() { PQclear(r); }

void throwServerError(PGconn *conn, const PGresult *result, const QString &book)
{
    // A lost connection is checked first, so any refusal on a dead connection is reported as lost.
    if (PQstatus(conn) != CONNECTION_OK)
        throw Database::connectionLostError(book);
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state && std::strcmp(state, "22003") == 0)
        throw MoneyOverflow();
    const char *m = result ? PQresultErrorMessage(result) : nullptr;
    // Without a result, or with an empty message, the connection's last error message is used.
    throw DbError(QString::fromUtf8(m && *m ? m : PQerrorMessage(conn)).trimmed());
}

void ServerWrites::send(const std::string &name, const std::vector<const char *> &values, std::shared_ptr<Answer> answer)
{
    // The first write of a batch switches the connection into pipeline mode; later writes find it
    // on.
    if (PQpipelineStatus(conn_) == PQ_PIPELINE_OFF && PQenterPipelineMode(conn_) != 1)
        throwServerError(conn_, nullptr, book_);
    if (PQsendQueryPrepared(conn_, name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0) != 1)
        throwServerError(conn_, nullptr, book_);
    // Answers are kept in the order sent, as settle() matches each server answer to its write by
    // position.
    sent_.push_back(std::move(answer));
}

void ServerWrites::settle()
{
    if (PQpipelineStatus(conn_) == PQ_PIPELINE_OFF)
        return;
    std::vector<std::shared_ptr<Answer>> sent;
    // sent_ is emptied before anything can throw, so after a refusal the next batch starts clean.
    sent.swap(sent_);
    if (PQpipelineSync(conn_) != 1)
        throwServerError(conn_, nullptr, book_);
    PGresult *refused = nullptr;
    bool lost = false;
    // One answer (then a null) per write, then the sync's own.
    for (const auto &answer : sent) {
        PGresult *r = PQgetResult(conn_);
        if (!r) {
            lost = true;
            break;
        }
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            answer->changes = std::atoi(PQcmdTuples(r));
            answer->done = true;
            PQclear(r);
        } else if (status == PGRES_FATAL_ERROR && !refused) {
            refused = r;
        } else {
            PQclear(r);
        }
        // Reads the null that ends each write's results, so the next PQgetResult gives the next
        // write's answer.
        while (PGresult *more = PQgetResult(conn_))
            PQclear(more);
    }
    if (!lost) {
        // The rest is read up to the sync's own result; pipeline mode can only be left once every
        // result is read.
        while (PGresult *r = PQgetResult(conn_)) {
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync)
                break;
        }
        PQexitPipelineMode(conn_);
    }
    if (refused || lost) {
        // When the connection was lost, refused is null and throwServerError reports the lost
        // connection.
        const OwnedResult clear(refused);
        throwServerError(conn_, refused, book_);
    }
}

ServerStatement::ServerStatement(PGconn *conn, ServerWrites &writes, const QString &sql, bool readOnly,
                                 const QString &book)
    : conn_(conn), writes_(writes), readOnly_(readOnly), book_(book), name_(nextName())
{
    // Outstanding writes are settled first, since PQprepare is a synchronous call that libpq
    // refuses in pipeline mode.
    writes_.settle();
    const QByteArray text = serversql::numberedMarks(serversql::serverWords(sql)).toUtf8();
    OwnedResult r(PQprepare(conn_, name_.c_str(), text.constData(), 0, nullptr));
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK)
        throwServerError(conn_, r.r, book_);
}

ServerStatement::~ServerStatement()
{
    PQclear(rows_);
    // The prepared statement ends with its session; a live one is let go of on the server.
    if (PQstatus(conn_) == CONNECTION_OK && PQpipelineStatus(conn_) == PQ_PIPELINE_OFF
        && PQtransactionStatus(conn_) == PQTRANS_IDLE)
        PQclear(PQexec(conn_, ("DEALLOCATE " + name_).c_str()));
}

void ServerStatement::execute()
{
    done();
    changes_ = 0;
    std::vector<const char *> values;
    values.reserve(values_.size());
    for (const std::string &v : values_)
        values.push_back(v.c_str());
    if (!readOnly_) {
        // Outside a transaction a write is its own: heard back from at once.
        const bool inTransaction = writes_.pending() || PQtransactionStatus(conn_) == PQTRANS_INTRANS;
        answer_ = std::make_shared<ServerWrites::Answer>();
        writes_.send(name_, values, answer_);
        if (!inTransaction)
            writes_.settle();
        return;
    }
    // A read settles queued writes first, so their refusal is thrown before any rows come back and
    // the connection leaves pipeline mode for the synchronous exec.
    writes_.settle();
    rows_ = PQexecPrepared(conn_, name_.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(rows_);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        PGresult *failed = rows_;
        // rows_ is cleared before throwing, so neither done() nor the destructor frees the failed
        // answer a second time.
        rows_ = nullptr;
        OwnedResult r(failed);
        throwServerError(conn_, r.r, book_);
    }
    changes_ = std::atoi(PQcmdTuples(rows_));
}

bool ServerStatement::next()
{
    if (!rows_)
        return false;
    // row_ starts at -1, so the first next() reaches row 0; after the last row the answer is freed
    // and the accessors give their empty values.
    if (++row_ < PQntuples(rows_))
        return true;
    done();
    return false;
}

qint64 ServerStatement::integer(int column) const
{
    if (!rows_ || PQgetisnull(rows_, row_, column))
        return 0;
    // Values come in text form, so whole numbers are parsed in base 10.
    return std::strtoll(PQgetvalue(rows_, row_, column), nullptr, 10);
}

QString ServerStatement::text(int column) const
{
    if (!rows_ || PQgetisnull(rows_, row_, column))
        return QString();
    return QString::fromUtf8(PQgetvalue(rows_, row_, column), PQgetlength(rows_, row_, column));
}

bool ServerStatement::isNull(int column) const { return !rows_ || PQgetisnull(rows_, row_, column); }

bool ServerStatement::isInteger(int column) const
{
    if (!rows_ || PQgetisnull(rows_, row_, column))
        return false;
    const Oid type = PQftype(rows_, column);
    return type == 20 || type == 21 || type == 23; // int8, int2, int4
}

void ServerStatement::done()
{
    PQclear(rows_);
    rows_ = nullptr;
    row_ = -1;
}

int ServerStatement::changes()
{
    if (!readOnly_) {
        // A write's count is known only once its answer is read, so asking for it settles every
        // pending write, and a refusal is thrown here.
        if (answer_ && !answer_->done)
            writes_.settle();
        // With no write run yet, the count is 0.
        return answer_ ? answer_->changes : 0;
    }
    return changes_;
}

} // namespace qv
