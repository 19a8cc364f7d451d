#pragma once

#include "common/money.h"

#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace qv {

class Database;

// A delete that takes goods back out of a warehouse (a purchase whose goods were sold since, a
// surplus, a transfer in, a sales return) may leave its stock below zero. A shopkeeper may need
// exactly that delete, so where the store forbids negative stock it is not refused but asked
// first; every delete takes the answer as an argument, so none goes below zero unasked.
enum class BelowZeroConsent { NotGiven, Given };

// The refusal field of a delete that needs the consent first; its message is the question.
inline const QString BelowZeroField = QStringLiteral("belowZero");

// One warehouse's stock of one goods item that a delete leaves below zero.
struct StockLeftBelowZero {
    QString goods, warehouse;
    Money left;
};

// "删除后 苹果 在 商品仓库 的库存将为 -6，确定删除吗？", one goods item and warehouse a line.
QString belowZeroQuestion(const std::vector<StockLeftBelowZero> &items);

// Watches the stock a delete moves, inside its transaction: each pair is noted before its
// first move, and after the moves the pairs lowered to below zero are read back.
// A caller that keeps the stock as it moves it (see StockRows) gives it instead of a reading.
class StockWatch {
public:
    void note(Database &db, const QString &warehouse, int goodsId);
    void note(const QString &warehouse, int goodsId, Money before);
    std::vector<StockLeftBelowZero> leftBelowZero(Database &db) const;
    std::vector<StockLeftBelowZero> leftBelowZero(Database &db,
                                                  const std::function<Money(const QString &, int)> &after) const;

private:
    struct Noted {
        QString warehouse;
        int goodsId;
        Money before;
    };
    std::vector<Noted> noted_; // in the order the delete first moved them
    std::map<std::pair<QString, int>, size_t> index_;
};

} // namespace qv
