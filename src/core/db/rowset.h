#pragma once

#include "common/money.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace qv {

class Database;

// The rows of a list query, read in full, with the kind of each column so that money and
// quantities show in the general number form.
struct RowSet {
    enum class Kind { Text, Money, Integer };
    struct Column {
        QString name; // the heading shown
        Kind kind = Kind::Text;
        // What the column is found by: the field name the query gave it. A heading may be
        // store text (the goods parameter labels) and equal another column's, so columns are
        // never looked up by heading. Empty means the name.
        QString field;
        const QString &key() const { return field.isEmpty() ? name : field; }
    };
    std::vector<Column> columns;
    std::vector<QVariantList> rows;

    int size() const { return int(rows.size()); }
    // The column with this field name, -1 when there is none.
    int column(const QString &field) const;
    QVariant value(int row, const QString &field) const;
    // What a grid shows: money as general number text, null as empty text.
    QString text(int row, int col) const;
    QString text(int row, const QString &field) const { return text(row, column(field)); }
    Money money(int row, const QString &field) const;
};

// A query read a batch of rows at a time, so that a long list can show its first rows at once.
// The statement stays open on the connection until the last row is read; should the
// connection write meanwhile, the cursor first reads every remaining row into memory (the
// rows are those of the moment the query ran). Money columns are named in moneyColumns;
// a column is an integer column when every value read so far is a whole number.
class RowCursor {
public:
    RowCursor(Database &db, const QString &sql, const QVariantList &values = {},
              const QSet<QString> &moneyColumns = {});
    ~RowCursor();
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;

    const std::vector<RowSet::Column> &columns() const;
    // Appends up to maxRows further rows to into; false once every row has been read.
    bool read(std::vector<QVariantList> &into, int maxRows);
    bool atEnd() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Runs a query and reads every row; the columns named in moneyColumns hold money. Rows are read
// through the engine's own interface (fast for long lists) when Qt's driver runs on the same
// engine library, else through the driver.
RowSet fetchRows(Database &db, const QString &sql, const QVariantList &values = {},
                 const QSet<QString> &moneyColumns = {});

// The reading through Qt's driver alone (the fallback, and what the fast reading must agree
// with). Integer columns are not told apart here.
RowSet fetchRowsThroughDriver(Database &db, const QString &sql, const QVariantList &values = {},
                              const QSet<QString> &moneyColumns = {});

} // namespace qv
