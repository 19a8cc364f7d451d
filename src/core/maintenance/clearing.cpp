/*
 * Defines the fixed clearing boxes and empties the tables of the ones chosen. clearData sorts and
 * de-duplicates the indexes and skips any out of range. It deletes every table of each chosen box
 * and then records the new baseline, all inside one transaction that is committed last.
 */
#include "maintenance/clearing.h"

#include "db/database.h"
#include "maintenance/baseline.h"

#include <algorithm>

namespace qv {

const std::vector<ClearingBox> &clearingBoxes()
{
    // Built once, on first call, so the returned reference stays valid for the whole program.
    static const std::vector<ClearingBox> boxes = [] {
        const QString business = QStringLiteral("业务数据"), basic = QStringLiteral("基础数据");
        return std::vector<ClearingBox>{
            {QStringLiteral("采购入库单"), business, {"UJH", "UJH_FK", "UJH_List"}},
            {QStringLiteral("采购退货单"), business, {"UCG_O", "UCG_O_List", "UCG_O_SK"}},
            {QStringLiteral("销售出库单"), business, {"UXS", "UXS_List", "UXS_SK"}},
            {QStringLiteral("销售退货单"), business, {"UXS_O", "UXS_O_FK", "UXS_O_List"}},
            {QStringLiteral("商品调拨单"), business, {"UDB", "UDB_List"}},
            {QStringLiteral("商品报损单"), business, {"UBS", "UBS_List"}},
            {QStringLiteral("商品报溢单"), business, {"UBY", "UBY_List"}},
            {QStringLiteral("商品拆装单"), business, {"UCZ", "UCZ_I_List", "UCZ_O_List"}},
            {QStringLiteral("付款单"), business, {"UFK"}},
            {QStringLiteral("收款单"), business, {"USK"}},
            {QStringLiteral("商品库存"), basic, {"UKC", "UList", "SWare"}},
            {QStringLiteral("商品信息"), basic, {"SShop", "SType", "SList"}},
            {QStringLiteral("往来单位信息"), basic, {"SUnits"}},
        };
    }();
    return boxes;
}

QString clearingWarning(const ClearingBox &box)
{
    return QStringLiteral("您正在清空 全部 %1 数据，请谨慎操作！").arg(box.caption);
}

void clearData(Database &db, std::vector<int> boxes)
{
    // Sorting and dropping repeats clears each box once, in box order: {12, 0, 12} becomes {0,
    // 12}.
    std::sort(boxes.begin(), boxes.end());
    boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
    const auto &all = clearingBoxes();
    Transaction tx(db);
    for (int i : boxes) {
        // An index outside the list is skipped without error.
        if (i < 0 || i >= int(all.size()))
            continue;
        // The table names are the box's own fixed texts.
        for (const QString &table : all[size_t(i)].tables)
            db.exec(QStringLiteral("DELETE FROM ") + table);
    }
    // Stock and balances that remain no longer have all the documents that made them.
    recordBaselineAfterClearing(db);
    // The commit comes after the baseline is recorded, so the deletions and the new baseline land
    // together.
    tx.commit();
}

} // namespace qv
