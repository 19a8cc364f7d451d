/*
 * Gathers the figures of one book: the row count of each schema table, stock quantity and value,
 * and total receivable and payable. Sums are taken row by row with Money in the program, so file
 * and server engines give the same results. figuresSideBySide lines two such sets up and reports
 * whether all agree.
 */
#include "maintenance/bookfigures.h"

#include "db/database.h"
#include "db/schema.h"

namespace qv {

namespace {

// Sums column by column, row by row in the program: the same exact arithmetic on either engine.
std::vector<Money> sums(Database &db, const QString &sql, int columns, bool &overflow)
{
    // An overflow stops a row midway: the columns already added stay counted, the rest of that row
    // is skipped, and the overflow flag marks the sums as not comparable.
    std::vector<Money> out(static_cast<size_t>(columns));
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        try {
            for (int i = 0; i < columns; ++i)
                out[size_t(i)] += Money::fromDb(q.value(i));
        } catch (const MoneyOverflow &) {
            overflow = true;
        }
    }
    return out;
}

} // namespace

BookFigures bookFigures(Database &db)
{
    BookFigures f;
    for (const TableDef &t : schemaTables())
        f.rows.emplace_back(t.name, db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t.name).toLongLong());
    QSqlQuery stock = db.exec(QStringLiteral("SELECT theCount, theCB FROM UKC"));
    while (stock.next()) {
        try {
            const Money count = Money::fromDb(stock.value(0));
            f.stockCount += count;
            // The value is the sum over rows of theCount × theCB. An overflow in the product can
            // leave the quantity counted but not the value.
            f.stockValue += count * Money::fromDb(stock.value(1));
        } catch (const MoneyOverflow &) {
            f.overflow = true;
        }
    }
    const std::vector<Money> balances = sums(db, QStringLiteral("SELECT theYS, theYF FROM SUnits"), 2, f.overflow);
    f.receivable = balances[0];
    f.payable = balances[1];
    return f;
}

QStringList figuresSideBySide(const BookFigures &file, const BookFigures &server, bool &equal)
{
    // Any overflow, or a different number of tables, makes the two unequal before any line is
    // compared.
    equal = !file.overflow && !server.overflow && file.rows.size() == server.rows.size();
    QStringList out{QStringLiteral("%1\t%2\t%3").arg(QStringLiteral("项目"), QStringLiteral("文件"), QStringLiteral("服务器"))};
    const auto line = [&](const QString &what, const QString &a, const QString &b) {
        const bool same = a == b;
        equal = equal && same;
        out << QStringLiteral("%1\t%2\t%3%4").arg(what, a, b, same ? QString() : QStringLiteral("\t← 不一致"));
    };
    // Tables are paired by position. When names differ at a position, the server side is shown
    // empty, so that line is marked different.
    for (size_t i = 0; i < file.rows.size() && i < server.rows.size(); ++i)
        line(QStringLiteral("%1 行数").arg(file.rows[i].first), QString::number(file.rows[i].second),
             server.rows[i].first == file.rows[i].first ? QString::number(server.rows[i].second) : QString());
    line(QStringLiteral("库存数量"), file.stockCount.toString(), server.stockCount.toString());
    line(QStringLiteral("库存金额"), file.stockValue.toString(), server.stockValue.toString());
    line(QStringLiteral("应收合计"), file.receivable.toString(), server.receivable.toString());
    line(QStringLiteral("应付合计"), file.payable.toString(), server.payable.toString());
    // Lines are still printed on overflow, followed by this warning.
    if (file.overflow || server.overflow)
        out << QStringLiteral("金额合计超出范围，无法比较。");
    return out;
}

} // namespace qv
