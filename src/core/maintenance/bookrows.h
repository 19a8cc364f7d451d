#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace qv {

class Database;

// Rows read straight through the engine's interface, for the book check's single reading of
// each big table: each value as the engine holds it, with no QVariant or QString per value.
class EngineRows {
public:
    // The book's engine connection, or null when the book is on a server or Qt's driver runs
    // on an engine library of its own (its handle cannot be used here then).
    static sqlite3 *handleOf(Database &db);

    // How many values one statement may bind on the connection.
    static int boundValuesAllowed(sqlite3 *handle);

    // Throws DbError when the statement cannot be prepared.
    EngineRows(sqlite3 *handle, const QString &sql);
    ~EngineRows();
    EngineRows(const EngineRows &) = delete;
    EngineRows &operator=(const EngineRows &) = delete;

    // The next row; false after the last. Throws DbError on an engine error.
    bool next();
    bool isInteger(int column) const;
    bool isText(int column) const;
    qint64 integer(int column) const;
    // The bytes of a text value, valid until the next row.
    std::string_view text(int column) const;

private:
    sqlite3 *handle_;
    sqlite3_stmt *stmt_ = nullptr;
    // The current row's values, each taken once: reading them costs no lock of the connection.
    std::vector<sqlite3_value *> values_;
};

// Dense numbers for texts (document numbers, warehouse names): equal bytes, equal number.
// The last text asked for is kept, so that the rows of one document in a row cost a compare,
// and so is the text numbered after it (the next document, where a table follows the order the
// numbers were given out in); the others are found in a flat table (one slot array, the texts side by side), which a
// hundred thousand document numbers read in no order keep in few cache lines each.
class TextIds {
public:
    int id(std::string_view text);
    int size() const { return int(starts_.size()); }
    std::string_view text(int id) const { return textOf(id); }

private:
    struct Slot {
        size_t hash = 0;
        int id = -1;
    };
    std::string_view textOf(int id) const
    {
        return std::string_view(texts_).substr(starts_[size_t(id)], lengths_[size_t(id)]);
    }
    void grow();

    std::vector<Slot> slots_;
    std::string texts_;
    std::vector<size_t> starts_;
    std::vector<unsigned> lengths_;
    int lastId_ = -1;
};

// One table as read: whether every money value is a whole number, and every key what the
// rules take it for (text where text belongs, a whole number for a goods ID).
struct TableRead {
    QString name;
    bool read = false;
    bool whole = true;
    bool plainKeys = true;
    qint64 rows = 0;
    quint64 largest = 0; // the largest money value, without its sign
    bool sound() const { return read && whole && plainKeys; }
};

// Some key columns and every money column of a table, row by row, in the table's own order:
// what it meets is noted in the table's TableRead.
class TableRows {
public:
    // Throws DbError when the table or a column is missing.
    TableRows(sqlite3 *handle, TableRead &table, const QStringList &keys);
    bool next();

    // The place of a money column among the table's, -1 when it has none of that name.
    int moneyColumn(const QString &name) const { return name.isEmpty() ? -1 : int(money_.indexOf(name)); }
    qint64 money(int column) const { return column < 0 ? 0 : values_[size_t(column)]; }

    // A text key; anything else leaves the table's keys to the statements.
    bool text(int key, std::string_view &out)
    {
        if (!rows_->isText(key))
            return table_.plainKeys = false;
        out = rows_->text(key);
        return true;
    }
    bool integer(int key, qint64 &out)
    {
        if (!rows_->isInteger(key))
            return table_.plainKeys = false;
        out = rows_->integer(key);
        return true;
    }
    // A whole number that only some rules take as a key: whether it is one, the table's keys
    // left as they are.
    bool wholeNumber(int key, qint64 &out) const
    {
        if (!rows_->isInteger(key))
            return false;
        out = rows_->integer(key);
        return true;
    }
    // The key holds the text "是" (a condition, not a key: any other value counts as no), the
    // word that marks a document deleted (theDel) or pre-saved (theYC).
    bool isYes(int key) const { return rows_->isText(key) && rows_->text(key) == std::string_view("是"); }

private:
    TableRead &table_;
    int keyCount_;
    QStringList money_;
    std::unique_ptr<EngineRows> rows_;
    std::vector<qint64> values_;
};

} // namespace qv
