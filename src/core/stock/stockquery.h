#pragma once

#include "common/condition.h"
#include "common/result.h"
#include "lists/listdef.h"

namespace qv {

class Database;
struct Session;
struct StoreOptions;

// The stock query TfrmKC ("商品库存查询"): one row per warehouse and goods (UKC) of live goods,
// with the row's cost price and its value (quantity × cost, worked out exactly), the count and
// the totals of quantity and value over the listed rows. The same list is the stock alert.

// The radio buttons under the filters: which stock rows, after the filter boxes' clauses.
enum class StockState { All, Negative, Zero, Positive, NeverSold };
Condition stockStateClause(StockState state);

// The parameter columns are headed by the store's labels.
ListDef stockQueryListDef(const StoreOptions &options);

// Its pop-up items.
namespace StockQueryItem {
inline const QString EditCount = QStringLiteral("修改库存数量 &M");
inline const QString EditCost = QStringLiteral("修改成本单价 &P");
inline const QString Movements = QStringLiteral("查看流动记录 &V");
inline const QString Picture = QStringLiteral("查看图片 &I");
inline const QString Pictures = QStringLiteral("图片列表 &L");
inline const QString Delete = QStringLiteral("删除 &D");
} // namespace StockQueryItem

// The rows the start-up alert opens the query on: every warehouse row whose own quantity lies
// outside its goods' minimum and maximum.
Condition stockAlertCondition();

// TfrmKC_Count: sets a stock row's quantity (empty text is 0) and records the difference as a
// "修改库存" movement (in or out, the stock after it as its balance, the row's cost as its
// price, no number). Text that is no number is refused naming "库存数量"; needs CanModify.
Done correctStockCount(Database &db, const Session &session, int stockId, const QString &count);
// TfrmKC_Price: sets a stock row's cost price (empty text is 0); no movement, the goods' own
// cost unchanged. Refused when no number or below zero ("成本单价"); needs CanModify.
Done correctStockCost(Database &db, const Session &session, int stockId, const QString &cost);
// "删除 &D" of a stock row: a row still holding a quantity is first corrected to zero (its
// "修改库存" movement says where the stock went), then removed. Needs CanDelete.
Done deleteStockRow(Database &db, const Session &session, int stockId);

// TfrmKCJJ: the stock limits of every goods item of a category, deleted ones included (empty
// text is 0). Refused when no number ("最低库存", "最高库存").
Done setCategoryStockLimits(Database &db, const QString &category, const QString &minimum, const QString &maximum);

} // namespace qv
