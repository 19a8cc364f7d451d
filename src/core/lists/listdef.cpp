#include "lists/listdef.h"

#include "db/database.h"

#include <QSet>

namespace qv {

int ListDef::columnIndex(const QString &field) const
{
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
    for (const ListColumn &c : columns)
        selected << (c.expression.isEmpty() ? c.field : c.expression + QStringLiteral(" AS ") + c.field);
    QString sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QLatin1Char(' ') + source + where.sql;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

Condition listCondition(const ListDef &listDef, const std::map<QString, FilterValue> &ticked)
{
    Condition c;
    for (const ListFilter &f : listDef.filters) {
        if (const auto it = ticked.find(f.key); it != ticked.end())
            c.add(f.clause(it->second));
        else if (f.unticked)
            c.add(f.unticked());
    }
    return c;
}

ListResult runList(Database &db, const ListDef &listDef, const Condition &where)
{
    QSet<QString> money;
    for (const ListColumn &c : listDef.columns)
        if (c.money)
            money.insert(c.field);
    ListResult result;
    result.rows = fetchRows(db, listDef.statement(where), where.values, money);
    // Headings are put on after the query: a title may be store text (the parameter labels),
    // which has no place in a statement.
    for (int i = 0; i < int(listDef.columns.size()) && i < int(result.rows.columns.size()); ++i)
        result.rows.columns[i].name = listDef.columns[i].title;
    if (listDef.derive)
        listDef.derive(result.rows);

    // The sums are taken over the very rows listed, exactly.
    for (const FooterSum &s : listDef.sums) {
        const int col = listDef.columnIndex(s.field);
        if (result.rows.rows.empty() && !s.emptyAsZero) {
            result.sums.push_back(std::nullopt);
            continue;
        }
        Money total;
        if (col >= 0)
            for (const QVariantList &row : result.rows.rows)
                total += Money::fromDb(row[col]);
        result.sums.push_back(total);
    }
    return result;
}

QStringList footerTexts(const ListDef &listDef, int rowCount, const std::vector<std::optional<Money>> &sums)
{
    QStringList parts;
    if (!listDef.countLabel.isEmpty())
        parts << listDef.countLabel + QString::number(rowCount);
    for (size_t i = 0; i < listDef.sums.size() && i < sums.size(); ++i)
        parts << listDef.sums[i].label + (sums[i] ? sums[i]->toString() : QString());
    return parts;
}

} // namespace qv
