/*
 * Builds, once, the table of stock members in DocKind order and looks one up by kind. makeMembers
 * fills each member's sides from its kind's row and sets its flags and window messages.
 * stockMembers keeps the result in a function-local static, and stockMember indexes it by the
 * kind's distance from Transfer.
 */
#include "stock/stockkinds.h"

#include "documents/ledgerwords.h"

namespace qv {

namespace {

std::vector<StockMember> makeMembers()
{
    const QString lines = QStringLiteral("商品信息 不能为空！ 请重新选择！");
    std::vector<StockMember> m;

    const DocKindDef &db = docKind(DocKind::Transfer);
    StockMember transfer;
    transfer.kind = DocKind::Transfer;
    // A transfer posts both sides from grid 0, so each line first leaves the source, then enters
    // the target.
    transfer.sides = {{db.sides[0], 0, MoveKind::TransferOut, MoveKind::TransferOutDeleted},
                      {db.sides[1], 0, MoveKind::TransferIn, MoveKind::TransferInDeleted}};
    transfer.twoWarehouses = true;
    transfer.sameWarehouseRefused = true;
    transfer.checksStock = true;
    transfer.carriesCost = true;
    transfer.totals = true;
    transfer.noLines = lines;
    transfer.noSource = QStringLiteral("请选择 调出仓库！");
    transfer.noWarehouse = QStringLiteral("请选择 调入仓库！");
    m.push_back(transfer);

    for (DocKind kind : {DocKind::Loss, DocKind::Surplus}) {
        const DocKindDef &d = docKind(kind);
        StockMember one;
        one.kind = kind;
        one.sides = {{d.sides[0], 0, d.moveKind, d.moveDeletedKind}};
        // Only a member whose single side has a negative sign, and so takes stock out, checks
        // stock.
        one.checksStock = d.sides[0].sign < 0;
        one.totals = true;
        one.noLines = lines;
        one.noWarehouse = QStringLiteral("请选择 仓库名称！");
        m.push_back(one);
    }

    const DocKindDef &cz = docKind(DocKind::Assembly);
    StockMember assembly;
    assembly.kind = DocKind::Assembly;
    // The goods in read grid 1, which makes grids() return 2 for the assembly.
    assembly.sides = {{cz.sides[0], 0, MoveKind::AssemblyOut, MoveKind::AssemblyOutDeleted},
                      {cz.sides[1], 1, MoveKind::AssemblyIn, MoveKind::AssemblyInDeleted}};
    assembly.twoWarehouses = true;
    assembly.checksStock = true;
    assembly.stockBeforeWarehouses = true;
    assembly.costsGoodsIn = true;
    assembly.noLines = QStringLiteral("出库商品信息 不能为空！ 请重新选择！");
    assembly.noLinesIn = QStringLiteral("入库商品信息 不能为空！ 请重新选择！");
    assembly.noSource = QStringLiteral("请选择 出库仓库！");
    assembly.noWarehouse = QStringLiteral("请选择 入库名称！");
    m.push_back(assembly);
    return m;
}

} // namespace

const std::vector<StockMember> &stockMembers()
{
    static const std::vector<StockMember> members = makeMembers();
    return members;
}

bool isStockKind(DocKind kind) { return kind >= DocKind::Transfer && kind <= DocKind::Assembly; }

const StockMember &stockMember(DocKind kind)
{
    // Needs isStockKind(kind) and the members pushed in DocKind order: Surplus, the third member,
    // gives index 2.
    return stockMembers()[size_t(kind) - size_t(DocKind::Transfer)];
}

} // namespace qv
