/*
 * Turns a ListDef into SQL and rows. `statement` assembles the SELECT from the columns, the source
 * text, the condition's SQL and the ORDER BY. `listCondition` gathers the filter clauses in the
 * descriptor's order. ListReading opens a RowCursor over that statement with the money columns
 * named. Each batch it hands out carries columns headed by their titles, has `derive` applied, and
 * adds to the footer totals. `runList` reads everything in one batch, and `footerTexts` turns the
 * count and sums into status-line parts.
 */
#include "lists/listdef.h"

#include "db/database.h"

#include <QSet>
#include <limits>

namespace qv {

int ListDef::columnIndex(const QString &field) const
{
    // The first column with that field wins; -1 when there is none.
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[i].field == field)
            return i;
    return -1;
}

const ListFilter *ListDef::filter(const QString &key) const
{
    for (const ListFilter &f : filters)
        if (f.key == key)
            return &f;
    return nullptr;
}

QString ListDef::statement(const Condition &where) const
{
    QStringList selected;
    // An expression column is selected as "expression AS field", so each result column is named by
    // its field either way.
    for (const ListColumn &c : columns)
        selected << (c.expression.isEmpty() ? c.field : c.expression + QStringLiteral(" AS ") + c.field);
    // The condition's SQL follows the source with no separator, so it must carry its own leading
    // space and " AND (…)".
    QString sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QLatin1Char(' ') + source + where.sql;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

Condition listCondition(const ListDef &listDef, const std::map<QString, FilterValue> &ticked)
{
    Condition c;
    // Walking the filters rather than the ticked map fixes the clause order and drops ticked keys
    // that have no filter.
    for (const ListFilter &f : listDef.filters) {
        if (const auto it = ticked.find(f.key); it != ticked.end())
            c.add(f.clause(it->second));
        else if (f.unticked)
            c.add(f.unticked());
    }
    return c;
}

ListReading::ListReading(Database &db, const ListDef &listDef, const Condition &where) : def_(listDef)
{
    QSet<QString> money;
    for (const ListColumn &c : def_.columns)
        if (c.money)
            money.insert(c.field);
    cursor_ = std::make_unique<RowCursor>(db, def_.statement(where), where.values, money);
    // One running total per footer sum, indexed like def_.sums.
    totals_.resize(def_.sums.size());
}

ListReading::~ListReading() = default;

bool ListReading::done() const { return cursor_->atEnd(); }

std::vector<RowSet::Column> ListReading::columns() const
{
    std::vector<RowSet::Column> columns = cursor_->columns();
    // Headings are put on after the query: a title may be store text (the parameter labels),
    // which has no place in a statement.
    for (size_t i = 0; i < def_.columns.size() && i < columns.size(); ++i)
        columns[i].name = def_.columns[i].title;
    return columns;
}

RowSet ListReading::readMore(int maxRows)
{
    RowSet batch;
    // A list whose derive folds rows together ignores maxRows and reads every remaining row in
    // this call.
    cursor_->read(batch.rows, def_.deriveOverAllRows ? std::numeric_limits<int>::max() : maxRows);
    batch.columns = columns();
    if (def_.derive)
        def_.derive(batch);
    for (size_t s = 0; s < def_.sums.size(); ++s) {
        // A sum whose field is not among the columns gets -1 here and keeps its initial total.
        const int col = def_.columnIndex(def_.sums[s].field);
        if (col >= 0)
            for (const QVariantList &row : batch.rows)
                totals_[s] += Money::fromDb(row[col]);
    }
    rowsRead_ += batch.size();
    return batch;
}

std::vector<std::optional<Money>> ListReading::sums() const
{
    std::vector<std::optional<Money>> sums;
    for (size_t s = 0; s < def_.sums.size(); ++s)
        if (rowsRead_ == 0 && !def_.sums[s].emptyAsZero)
            sums.push_back(std::nullopt);
        else
            sums.push_back(totals_[s]);
    return sums;
}

ListResult runList(Database &db, const ListDef &listDef, const Condition &where)
{
    ListReading reading(db, listDef, where);
    ListResult result;
    // The largest int as the batch size reads every row in one batch.
    result.rows = reading.readMore(std::numeric_limits<int>::max());
    result.sums = reading.sums();
    return result;
}

QStringList footerTexts(const ListDef &listDef, int rowCount, const std::vector<std::optional<Money>> &sums)
{
    QStringList parts;
    if (!listDef.countLabel.isEmpty())
        parts << listDef.countLabel + QString::number(rowCount);
    // Stops at the shorter of the two lists; an empty sum shows its label alone.
    for (size_t i = 0; i < listDef.sums.size() && i < sums.size(); ++i)
        parts << listDef.sums[i].label + (sums[i] ? sums[i]->toString() : QString());
    return parts;
}

} // namespace qv
