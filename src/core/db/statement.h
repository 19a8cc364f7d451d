#pragma once

#include "common/money.h"

#include <QString>
#include <memory>

namespace qv {

class Database;

// A statement prepared once on the connection and kept for its life (Database::prepared), for
// the postings and lookups a save runs for every line. Values are bound as they are: whole
// numbers and money as integers, text as UTF-8 held by the statement, without a QVariant or
// any text built per value. It runs through the engine's own interface when Qt's driver sits
// on the same engine library, else through the driver.
//
//   Statement &q = db.prepared(QStringLiteral("SELECT theCount FROM UKC WHERE WName = ? AND SID = ?"));
//   const Money held = q.run(warehouse, goodsId).next() ? q.money(0) : Money();
//   q.done();
//
// A reading stays open until its last row is read or done() is called; a write is over when
// run() returns. An engine error throws DbError.
class Statement {
public:
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds the values to the statement's marks in order and runs it.
    template <typename... Values>
    Statement &run(const Values &...values)
    {
        start();
        int mark = 0;
        (bind(++mark, values), ...);
        execute();
        return *this;
    }

    // The next row of a reading; false (and the reading over) after the last.
    bool next();
    // Values of the current row's columns.
    qint64 integer(int column) const;
    Money money(int column) const { return Money::fromRaw(integer(column)); }
    QString text(int column) const;
    bool isNull(int column) const;
    // True when the column holds an integer (a money column holding anything else is damaged,
    // or an addition left the range of whole numbers).
    bool isInteger(int column) const;
    // Ends a reading before its last row.
    void done();

    // Rows a write changed.
    int changes() const;

private:
    friend class Database;
    struct Engine; // the way the statement runs: the engine's interface or the driver
    explicit Statement(std::unique_ptr<Engine> engine);
    static std::unique_ptr<Statement> prepare(Database &db, const QString &sql);

    void start();
    void bind(int mark, int value) { bind(mark, qint64(value)); }
    void bind(int mark, long value) { bind(mark, qint64(value)); }
    void bind(int mark, qint64 value);
    void bind(int mark, Money value) { bind(mark, qint64(value.raw())); }
    void bind(int mark, const QString &value);
    void execute();

    std::unique_ptr<Engine> e_;
};

} // namespace qv
