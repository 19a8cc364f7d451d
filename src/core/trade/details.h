#pragma once

#include "documents/dockinds.h"
#include "lists/listdef.h"

namespace qv {

// The detail queries of the four trade documents (TfrmXS_MX, TfrmJH_MX, TfrmCG_O_MX,
// TfrmXS_O_MX): every line of every live document (pre-saved ones included) joined with its
// header, partner and goods, newest line first, by up to fourteen filters in each member's
// order, with the count and totals in the footer. The sales member also shows each line's
// cost (quantity × the unit cost kept at saving, theJJ) and profit (amount − cost), exactly.
ListDef detailListDef(DocKind kind);

namespace DetailItem {
inline const QString Statistics = QStringLiteral("统计 &T");
inline const QString EditCost = QStringLiteral("修改成本 &M");
} // namespace DetailItem

} // namespace qv
