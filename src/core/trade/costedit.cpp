/*
 * Checks a typed unit cost and writes it to one sales line's theJJ inside a transaction. An empty,
 * non-numeric or negative text is refused on field Edit9 and nothing is written.
 */
#include "trade/costedit.h"

#include "common/numberfield.h"
#include "db/database.h"

namespace qv {

Done setSalesLineCost(Database &db, int lineId, const QString &unitCost)
{
    const QString field = QStringLiteral("Edit9");
    if (unitCost.trimmed().isEmpty())
        return Refusal{QStringLiteral("成本单价 不能为空！"), field};
    const Result<Money> cost = readNumberField(unitCost, QStringLiteral("成本单价"), field, false);
    if (!cost)
        return cost.refusal();
    if (cost->isNegative())
        return Refusal{QStringLiteral("成本单价 不能小于零，请重新录入！"), field};
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE UXS_List SET theJJ = ? WHERE ID = ?"), {cost->toDb(), lineId});
    tx.commit();
    return {};
}

} // namespace qv
