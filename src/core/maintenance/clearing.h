#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

class Database;

// One box of the clearing window: its caption, its group and the tables it empties, in order.
struct ClearingBox {
    QString caption;
    QString group; // "业务数据" or "基础数据"
    QStringList tables;
};

// The thirteen boxes, in the order they are asked and emptied.
const std::vector<ClearingBox> &clearingBoxes();

// "您正在清空 全部 {caption} 数据，请谨慎操作！"
QString clearingWarning(const ClearingBox &box);
inline const QString ClearingQuestion = QStringLiteral("确认要清空吗？该清空将不可恢复！");
inline const QString ClearingQuestionCaption = QStringLiteral("清空");
inline const QString ClearingDone = QStringLiteral("数据清空成功，请重新打开软件！");

// Empties the tables of the confirmed boxes (indexes into clearingBoxes(), taken in box order)
// and records what remains as the book's new starting point, all in one transaction: an
// engine error leaves every table as it was (and is thrown as DbError).
void clearData(Database &db, std::vector<int> boxes);

} // namespace qv
