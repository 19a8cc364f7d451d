/*
 * Maps goods to their picture files and reads what a picture window or a thumbnail wall needs from
 * SShop. The picture path is built from the program folder alone, while the caption and the wall
 * goods come from the database.
 */
#include "masterdata/picturegoods.h"

#include "app/session.h"
#include "db/database.h"

#include <QStringList>

namespace qv {

QString goodsPicturePath(const AppInfo &app, int goodsId)
{
    // AppPath is joined directly, so it must already end with a separator: goods 42 gives AppPath
    // + "Image/42.jpg".
    return app.AppPath + QStringLiteral("Image/%1.jpg").arg(goodsId);
}

QString goodsPictureCaption(Database &db, int goodsId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT theName, theNum FROM SShop WHERE ID = ?"), {goodsId});
    // Column 1 is theNum and column 0 is theName, so the number comes first in the caption.
    return q.next() ? q.value(1).toString() + u' ' + q.value(0).toString() : QString();
}

std::vector<WallGoods> pictureWallGoods(Database &db, const Condition &filter)
{
    // The filter's SQL follows the closing parenthesis, so each of its pieces starts with " AND".
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, theName FROM SShop WHERE (theDel = '否')") + filter.sql +
                              QStringLiteral(" ORDER BY ID"),
                          filter.values);
    std::vector<WallGoods> goods;
    while (q.next())
        goods.push_back({q.value(0).toInt(), q.value(1).toString()});
    return goods;
}

Condition goodsIdFilter(const QList<int> &goodsIds)
{
    // One bound list instead of one value per goods: a stock query may list tens of thousands.
    QStringList ids;
    ids.reserve(goodsIds.size());
    for (int id : goodsIds)
        ids << QString::number(id);
    // Goods 3 and 7 become the single text "[3,7]". An empty list gives "[]", which matches no
    // goods.
    return Condition().add(QStringLiteral(" AND (ID IN (SELECT value FROM json_each(?)))"),
                           {u'[' + ids.join(u',') + u']'});
}

} // namespace qv
