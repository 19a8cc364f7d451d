#pragma once

#include "trade/tradedocument.h"

#include <QDate>
#include <QString>
#include <vector>

namespace qv {

// A transfer, loss, surplus or assembly as its entry window holds it. Lines are the grid rows
// of the trade documents (numbers still the text typed); an assembly has a second grid for the
// goods coming in.
struct StockHeader {
    QDate date;        // the document date picked in the window
    QString source;    // 调出仓库 / 出库仓库 (two warehouses only)
    QString warehouse; // 仓库名称, or 调入仓库 / 入库仓库
    QString handler;
    QString remark;
};

struct StockDocument {
    StockHeader header;
    std::vector<TradeLine> lines;   // the grid, or the goods out of an assembly
    std::vector<TradeLine> linesIn; // the goods in of an assembly
};

// What a successful save hands back: the number, and the form printed once the save committed
// (PrintRoutine::None for an assembly).
struct StockSaved {
    QString number;
    PrintRoutine print = PrintRoutine::None;
};

// The fields a refusal asks the window to focus.
namespace StockField {
inline const QString Source = QStringLiteral("source");
inline const QString Warehouse = QStringLiteral("warehouse");
inline const QString Handler = QStringLiteral("handler");
inline const QString Date = QStringLiteral("date");
inline const QString Grid = QStringLiteral("grid");
inline const QString GridIn = QStringLiteral("gridIn");
} // namespace StockField

} // namespace qv
