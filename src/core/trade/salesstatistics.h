#pragma once

#include "common/condition.h"
#include "common/money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

class Database;

// The sales statistics of the sales detail query ("统计 &T"): customers against goods for the
// detail's condition. One row per customer, warehouse and handler; one column per goods and
// price. A goods sold at two prices has two columns, each holding what was sold at its own
// price (never the goods' whole quantity twice).
struct SalesStatistics {
    struct GoodsColumn {
        int goodsId = 0;
        QString code, name, model, unit;
        Money price;
    };
    struct CustomerRow {
        int partnerId = 0;
        QString name, contact, phone, address, warehouse, handler;
        Money quantity, amount;     // over the group's lines
        Money received, receivable; // over the group's live documents in the period
        std::vector<Money> perGoods; // one per goods column
    };
    std::vector<GoodsColumn> goods;
    std::vector<CustomerRow> rows;
};

// The table for a condition of the sales detail query (its Lab_where). The received and
// receivable sums read the documents of the period only (when the date box is ticked), as the
// detail's other filters have no say over them. A few grouped queries, not one per cell.
SalesStatistics salesStatistics(Database &db, const Condition &where,
                                const std::optional<std::pair<QDate, QDate>> &period);

} // namespace qv
