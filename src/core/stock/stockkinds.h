#pragma once

#include "documents/dockinds.h"

#include <QString>
#include <vector>

namespace qv {

// The stock documents (transfer, loss, surplus, assembly) as one family: what the save and the
// delete of each member do, beyond the tables, prefix and print routine of its kind's row.

// One way the lines of a member move stock: a side of the kind's row, the grid whose lines it
// moves, and the movement words at save and at delete.
struct StockSide {
    LineSide side; // table, the header's warehouse column, sign
    int grid = 0;  // 0: the (first) grid; 1: the goods-in grid of an assembly
    QString move, moveDeleted;
};

struct StockMember {
    DocKind kind = DocKind::Transfer;
    std::vector<StockSide> sides; // in the order a line posts them
    bool twoWarehouses = false;
    bool sameWarehouseRefused = false; // a transfer needs two different warehouses
    bool checksStock = false;          // goods out are checked unless negative stock is allowed
    bool stockBeforeWarehouses = false; // the assembly checks stock before the warehouses
    bool costsGoodsIn = false;          // the goods in take their cost from their line price
    bool carriesCost = false;           // goods moved into a warehouse without a cost take the source's
    bool totals = false;                // the header carries theSum, theDX and theCount

    // The window's messages.
    QString noLines;     // "商品信息 不能为空！ 请重新选择！"
    QString noLinesIn;   // "入库商品信息 不能为空！ 请重新选择！"
    QString noSource;    // "请选择 调出仓库！"
    QString noWarehouse; // "请选择 仓库名称！", "请选择 调入仓库！"

    const DocKindDef &def() const { return docKind(kind); }
    int grids() const { return sides.back().grid + 1; }
};

// The members, in DocKind order: transfer, loss, surplus, assembly.
const std::vector<StockMember> &stockMembers();
const StockMember &stockMember(DocKind kind);
bool isStockKind(DocKind kind);

} // namespace qv
