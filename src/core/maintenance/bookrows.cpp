/*
 * Wraps the SQLite C API for the single reading. EngineRows prepares one statement, steps it and
 * exposes each row's values by column. TableRows selects a table's given key columns followed by
 * every money column in its schema definition. As rows pass, it records in the shared TableRead
 * the row count, whether every money value was an integer, the largest magnitude, and that the
 * table was read through. TextIds turns texts into dense ids through an open-addressing hash
 * table.
 */
#include "maintenance/bookrows.h"

#include "db/database.h"
#include "db/schema.h"

#include <algorithm>
#include <sqlite3.h>

namespace qv {

sqlite3 *EngineRows::handleOf(Database &db)
{
    if (db.onServer())
        return nullptr;
    // Computed once per process from the first database asked. The engine handle is used only when
    // the driver's SQLite reports the same version as the library linked here.
    static const bool same = db.scalar(QStringLiteral("SELECT sqlite_version()")).toString() ==
                             QString::fromLatin1(sqlite3_libversion());
    return same ? static_cast<sqlite3 *>(db.engineHandle()) : nullptr;
}

// A negative new value queries the limit without changing it.
int EngineRows::boundValuesAllowed(sqlite3 *handle) { return sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, -1); }

EngineRows::EngineRows(sqlite3 *handle, const QString &sql) : handle_(handle)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle_));
        sqlite3_finalize(stmt_);
        throw DbError(message);
    }
}

EngineRows::~EngineRows() { sqlite3_finalize(stmt_); }

bool EngineRows::next()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        values_.resize(size_t(sqlite3_data_count(stmt_)));
        // These value pointers stay valid only until the next step or finalize of the statement.
        for (size_t i = 0; i < values_.size(); ++i)
            values_[i] = sqlite3_column_value(stmt_, int(i));
        return true;
    }
    // Emptied at the end or on error, so no value from an earlier row stays behind.
    values_.clear();
    if (rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle_)));
    return false;
}

bool EngineRows::isInteger(int column) const { return sqlite3_value_type(values_[size_t(column)]) == SQLITE_INTEGER; }

bool EngineRows::isText(int column) const { return sqlite3_value_type(values_[size_t(column)]) == SQLITE_TEXT; }

qint64 EngineRows::integer(int column) const { return sqlite3_value_int64(values_[size_t(column)]); }

std::string_view EngineRows::text(int column) const
{
    sqlite3_value *v = values_[size_t(column)];
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(v));
    // A NULL value gives an empty view.
    return bytes ? std::string_view(bytes, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

int TextIds::id(std::string_view text)
{
    // Texts seen again right away, or the next one given out, skip hashing.
    if (lastId_ >= 0 && textOf(lastId_) == text)
        return lastId_;
    // A table read in the order its documents came (lines after their headers) meets the
    // next number given out.
    if (lastId_ + 1 < size() && textOf(lastId_ + 1) == text)
        return ++lastId_;
    // The table is kept at most half full. Its size stays a power of two, so the mask replaces a
    // modulo; the first grow makes 1024 slots.
    if ((starts_.size() + 1) * 2 > slots_.size())
        grow();
    const size_t hash = std::hash<std::string_view>{}(text);
    const size_t mask = slots_.size() - 1;
    // Linear probing: the first empty slot takes a new id, and a match on hash and text returns
    // the existing one.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot &s = slots_[i];
        if (s.id < 0) {
            s.hash = hash;
            s.id = int(starts_.size());
            starts_.push_back(texts_.size());
            lengths_.push_back(unsigned(text.size()));
            texts_.append(text);
            return lastId_ = s.id;
        }
        if (s.hash == hash && textOf(s.id) == text)
            return lastId_ = s.id;
    }
}

void TextIds::grow()
{
    std::vector<Slot> old = std::move(slots_);
    // Stored hashes are reused, so no text is hashed again.
    slots_.assign(std::max<size_t>(1024, old.size() * 2), Slot());
    const size_t mask = slots_.size() - 1;
    for (const Slot &s : old) {
        if (s.id < 0)
            continue;
        size_t i = s.hash & mask;
        while (slots_[i].id >= 0)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

TableRows::TableRows(sqlite3 *handle, TableRead &table, const QStringList &keys)
    : table_(table), keyCount_(int(keys.size()))
{
    QStringList columns = keys;
    // Money columns come from the schema definition; a table without one selects only its keys.
    if (const TableDef *def = findTable(table.name))
        for (const ColumnDef &c : def->columns)
            if (c.kind == ColumnKind::Money)
                money_ << c.name;
    columns << money_;
    rows_ = std::make_unique<EngineRows>(
        handle, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table.name));
    values_.resize(size_t(money_.size()));
}

bool TableRows::next()
{
    if (!rows_->next()) {
        table_.read = true;
        return false;
    }
    ++table_.rows;
    for (int i = 0; i < int(values_.size()); ++i) {
        // A money value that is not an integer reads as 0 and clears whole for the whole table.
        const bool whole = rows_->isInteger(keyCount_ + i);
        table_.whole = table_.whole && whole;
        const qint64 v = whole ? rows_->integer(keyCount_ + i) : 0;
        values_[size_t(i)] = v;
        // The magnitude is taken unsigned, so INT64_MIN gives 2^63 without overflowing.
        table_.largest = std::max(table_.largest, v < 0 ? 0 - quint64(v) : quint64(v));
    }
    return true;
}

} // namespace qv
