#pragma once

#include "common/condition.h"
#include "lists/listspec.h"

#include <QString>

namespace qv {

// Pieces the master-data queries share.

// The state words of the enable/disable switch.
inline QString stateWord(bool enabled)
{
    return enabled ? QStringLiteral("启用") : QStringLiteral("停用");
}

// Filter clauses of the list windows. `column` is always one of ours, never typed text.
inline Condition containsClause(const QString &column, const QString &text)
{
    return Condition().add(QStringLiteral(" AND (") + column + LikeEscaped + QStringLiteral(")"),
                           {containsPattern(text)});
}
inline Condition equalsClause(const QString &column, const QString &value)
{
    return Condition().add(QStringLiteral(" AND (") + column + QStringLiteral(" = ?)"), {value});
}
// A period of business dates, both ends included; dates are "yyyy-MM-dd" text.
inline Condition periodClause(const QString &column, const QDate &from, const QDate &to)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    return Condition().add(QStringLiteral(" AND (") + column + QStringLiteral(" BETWEEN ? AND ?)"),
                           {from.toString(format), to.toString(format)});
}
// A name search finds the name or its pinyin code.
inline Condition nameOrPinyinClause(const QString &text)
{
    const QString p = containsPattern(text);
    return Condition().add(QStringLiteral(" AND (theName") + LikeEscaped + QStringLiteral(" OR thePY") + LikeEscaped +
                               QStringLiteral(")"),
                           {p, p});
}

// Filter boxes of the list descriptors, keyed by the column they filter.
inline ListFilter containsFilter(const QString &caption, const QString &column)
{
    return {column, caption, ListFilter::Kind::Text, {},
            [column](const FilterValue &v) { return containsClause(column, v.text); }};
}
inline ListFilter nameOrPinyinFilter(const QString &caption)
{
    return {QStringLiteral("theName"), caption, ListFilter::Kind::Text, {},
            [](const FilterValue &v) { return nameOrPinyinClause(v.text); }};
}
inline ListFilter periodFilter(const QString &caption, const QString &column)
{
    return {column, caption, ListFilter::Kind::Period, {},
            [column](const FilterValue &v) { return periodClause(column, v.from, v.to); }};
}
// A drop-down whose choice must match exactly.
inline ListFilter equalsChoiceFilter(const QString &caption, const QString &column,
                                     std::function<QStringList(Database &)> choices)
{
    return {column, caption, ListFilter::Kind::Choice, std::move(choices),
            [column](const FilterValue &v) { return equalsClause(column, v.text); }};
}

} // namespace qv
