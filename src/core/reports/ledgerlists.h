#pragma once

#include "export/exportlist.h"
#include "lists/listdef.h"

#include <QStringList>
#include <optional>

namespace qv {

class Database;

// The two ledgers the postings write, as lists: the goods movement record of one goods item
// (SList) and the money flow log (UList).

// TfrmSList ("商品流动记录"): every movement of one goods item in recording order, in one
// warehouse or (empty name) in all of them.
ListDef movementListDef();
Condition movementCondition(int goodsId, const QString &warehouse = QString());
// The goods block above the movements: the goods' own fields (deleted goods too), or nothing
// unless exactly one goods item has this ID.
std::optional<ExportGoods> movementGoods(Database &db, int goodsId);

// TfrmList ("资金流动日志"): the money flow rows newest first, with the totals of income and
// expense over the rows listed.
ListDef moneyFlowListDef();
// The log types the postings write, which its type drop-down offers.
QStringList moneyFlowTypes();
// "结余合计：" with income minus expense, exactly (nothing listed counts as 0).
QString moneyFlowBalanceText(const std::vector<std::optional<Money>> &sums);

} // namespace qv
