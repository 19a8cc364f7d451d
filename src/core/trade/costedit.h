#pragma once

#include "common/result.h"

#include <QString>

namespace qv {

class Database;

inline const QString CostSaved = QStringLiteral("商品成本修改 保存成功！");

// TfrmCB_XS: replaces the unit cost kept on one sales issue line (UXS_List.theJJ), which the
// sales detail query's cost and profit rest on; nothing else changes (not the stock cost, the
// goods or the document's money). "成本单价 不能为空！" for an empty cost; text that is no
// number, or a cost past the range, is refused by name too, and nothing is written.
Done setSalesLineCost(Database &db, int lineId, const QString &unitCost);

} // namespace qv
