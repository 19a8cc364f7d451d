#pragma once

#include "common/condition.h"
#include "lists/listdef.h"

namespace qv {

// A filter box under another key than its own: the key a window and a test find it by.
inline ListFilter keyed(ListFilter f, const QString &key)
{
    f.key = key;
    return f;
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
// The same over a joined table's name and pinyin code ("U" for the partner, "S" for the goods).
inline ListFilter nameOrPinyinFilterOn(const QString &caption, const QString &key, const QString &alias)
{
    return {key, caption, ListFilter::Kind::Text, {}, [alias](const FilterValue &v) {
                const QString p = containsPattern(v.text);
                return Condition().add(QStringLiteral(" AND (%1.theName").arg(alias) + LikeEscaped +
                                           QStringLiteral(" OR %1.thePY").arg(alias) + LikeEscaped + QStringLiteral(")"),
                                       {p, p});
            }};
}
inline ListFilter periodFilter(const QString &caption, const QString &column)
{
    return {column, caption, ListFilter::Kind::Period, {},
            [column](const FilterValue &v) { return periodClause(column, v.from, v.to); }};
}
// A box without a value: ticked, it adds its fragment (and unticked, the other one, if any).
inline ListFilter flagFilter(const QString &caption, const QString &key, const QString &fragment,
                             const QString &untickedFragment = QString())
{
    ListFilter f{key, caption, ListFilter::Kind::Flag, {},
                 [fragment](const FilterValue &) { return Condition().add(fragment); }};
    if (!untickedFragment.isEmpty())
        f.unticked = [untickedFragment] { return Condition().add(untickedFragment); };
    return f;
}
// A drop-down whose choice must match exactly.
inline ListFilter equalsChoiceFilter(const QString &caption, const QString &column,
                                     std::function<QStringList(Database &)> choices)
{
    return {column, caption, ListFilter::Kind::Choice, std::move(choices),
            [column](const FilterValue &v) { return equalsClause(column, v.text); }};
}

} // namespace qv
