#pragma once

#include "common/condition.h"

#include <QList>
#include <QString>
#include <vector>

namespace qv {

class Database;
struct AppInfo;

// Goods pictures live beside the program, not in the database: the picture of goods {id} is
// Image/{id}.jpg and its 200 x 200 thumbnail Image/{id}.jpg_YS.jpg. Goods have a picture
// exactly when the file exists.
QString goodsPicturePath(const AppInfo &app, int goodsId);
inline QString thumbnailPath(const QString &picturePath) { return picturePath + QStringLiteral("_YS.jpg"); }

// The caption of a picture window: the goods number, a space and the name ("" for no such goods).
QString goodsPictureCaption(Database &db, int goodsId);

// The goods of a thumbnail wall: live goods passing `filter` (a goods list's Lab_where), by ID.
struct WallGoods {
    int id = 0;
    QString name;
};
std::vector<WallGoods> pictureWallGoods(Database &db, const Condition &filter);
// The filter of a wall over given goods (the rows of a stock query), whatever their number.
Condition goodsIdFilter(const QList<int> &goodsIds);

} // namespace qv
