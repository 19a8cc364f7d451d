#pragma once

#include "export/exportlist.h"
#include "trade/salesstatistics.h"

namespace qv {

// The sales statistics workbook ("统计 &T" of the sales detail query): one heading row
// (序号, 客户名称, 联系人, 联系电话, 地址, a column per goods and price headed by the goods' name,
// 合计数量, 合计金额, 收款金额, 应收金额, 仓库名称, 经手人), then a row per customer, warehouse and
// handler; thin borders and font size 9 over the whole table, however many goods it has.
// `title` (the store name + "销售出库统计表") names the workbook.
ExportOutcome writeSalesStatistics(const QString &path, const QString &title, const SalesStatistics &statistics,
                                   const ExportProgress &progress = {});

} // namespace qv
