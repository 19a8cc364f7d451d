#pragma once

#include <QString>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace qv {

// One statement prepared on the server through libpq, values bound as text at the protocol
// level (the server parses it once per connection).
class ServerStatement {
public:
    // `book` names the server book in messages.
    ServerStatement(pg_conn *conn, const QString &sql, const QString &book);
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
    int changes() const { return changes_; }

private:
    pg_conn *conn_;
    QString book_;
    std::string name_;
    std::vector<std::string> values_;
    pg_result *rows_ = nullptr;
    int row_ = -1;
    int changes_ = 0;
};

// The engine's refusal of a statement, as DbError (or MoneyOverflow for a value beyond the
// range; a lost connection is said as such, naming the book).
[[noreturn]] void throwServerError(pg_conn *conn, const pg_result *result, const QString &book);

} // namespace qv
