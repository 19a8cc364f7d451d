#pragma once

#include "db/rowset.h"
#include "documents/dockinds.h"
#include "lists/listdef.h"

namespace qv {

class Database;

// The lists of the stock documents: the management lists (TfrmDB_M, TfrmBS_M, TfrmBY_M,
// TfrmCZ_M), the lines of a listed document, and the detail queries (TfrmDB_MX, TfrmBS_MX,
// TfrmBY_MX; an assembly has none). One shape each, the members' words from one table.

namespace StockItem {
inline const QString Delete = QStringLiteral("删除 &D");
} // namespace StockItem

// Live documents by the filters, newest first; the key fields a window reads from the
// selected row are theNum and ID. The print item (none for an assembly) comes first.
ListDef stockManagementListDef(DocKind kind);
// The print item of a member's management list, and its routine; empty for an assembly.
QString stockPrintItem(DocKind kind);

// The lines of one document: grid 0 (the lines, or an assembly's goods out), grid 1 (an
// assembly's goods in).
ListDef stockLinesDef(DocKind kind, int grid = 0);
RowSet stockLines(Database &db, DocKind kind, const QString &number, int grid = 0);

// Every line of every live document, newest line first, with the count and totals.
ListDef stockDetailListDef(DocKind kind);

} // namespace qv
