#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace qv {

// The writes a server connection has sent and not yet heard back from. A save's writes (a line,
// its stock, its movement) go out one after the other without waiting for each answer (libpq's
// pipeline mode); their answers are read together before anything is read from the server,
// before a write's changes() is asked, and before the transaction ends. A write the server
// refused is thrown then, inside the same transaction, which then rolls back whole.
class ServerWrites {
public:
    struct Answer {
        int changes = 0;
        bool done = false;
    };
    ServerWrites(pg_conn *conn, const QString &book) : conn_(conn), book_(book) {}
    void send(const std::string &name, const std::vector<const char *> &values, std::shared_ptr<Answer> answer);
    // Reads every outstanding answer and leaves the connection for ordinary use; throws the
    // first refusal.
    void settle();
    bool pending() const { return !sent_.empty(); }

private:
    pg_conn *conn_;
    QString book_;
    std::vector<std::shared_ptr<Answer>> sent_;
};

// One statement prepared on the server through libpq, values bound as text at the protocol
// level (the server parses it once per connection).
class ServerStatement {
public:
    // `book` names the server book in messages.
    ServerStatement(pg_conn *conn, ServerWrites &writes, const QString &sql, bool readOnly, const QString &book);
    ~ServerStatement();

    void clear() { values_.clear(); }
    void add(std::string value) { values_.push_back(std::move(value)); }
    // Runs the statement with the values added since clear().
    void execute();
    bool next();
    qint64 integer(int column) const;
    QString text(int column) const;
    bool isNull(int column) const;
    bool isInteger(int column) const;
    void done();
    int changes();

private:
    pg_conn *conn_;
    ServerWrites &writes_;
    bool readOnly_;
    std::shared_ptr<ServerWrites::Answer> answer_;
    QString book_;
    std::string name_;
    std::vector<std::string> values_;
    pg_result *rows_ = nullptr;
    int row_ = -1;
    int changes_ = 0;
};

// A server's answer, let go of when the holder goes.
struct OwnedResult {
    pg_result *r = nullptr;
    explicit OwnedResult(pg_result *result) : r(result) {}
    ~OwnedResult();
    OwnedResult(const OwnedResult &) = delete;
    OwnedResult &operator=(const OwnedResult &) = delete;
};

// The engine's refusal of a statement, as DbError (or MoneyOverflow for a value beyond the
// range; a lost connection is said as such, naming the book).
[[noreturn]] void throwServerError(pg_conn *conn, const pg_result *result, const QString &book);

} // namespace qv
