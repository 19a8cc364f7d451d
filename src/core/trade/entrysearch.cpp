/*
 * Runs the lookups an entry window makes while a document is typed. Partner and goods searches
 * build a Condition of LIKE clauses over the typed texts and return RowSets whose column names the
 * window and goodsPickFromRow rely on. goodsPickFromRow turns a chosen goods row into a GoodsPick,
 * and loadGoodsPick does the same for a single goods id. historyPrices lists a partner's earlier
 * lines for one goods.
 */
#include "trade/entrysearch.h"

#include "app/session.h"
#include "common/condition.h"
#include "db/database.h"

namespace qv {

namespace {

// Builds one LIKE clause over name, pinyin code and number, plus model when withModel is set. The
// same contains-pattern is bound once per placeholder, so the values and the "?" marks stay in
// step.
Condition goodsMatch(const QString &text, bool withModel)
{
    const QString p = containsPattern(text);
    QString sql = QStringLiteral(" AND ((theName") + LikeEscaped + QStringLiteral(" OR thePY") + LikeEscaped +
                  QStringLiteral(" OR theNum") + LikeEscaped;
    QVariantList values{p, p, p};
    if (withModel) {
        sql += QStringLiteral(" OR theStand") + LikeEscaped;
        values << p;
    }
    sql += QStringLiteral("))");
    return Condition().add(sql, values);
}

} // namespace

RowSet searchPartners(Database &db, const QString &excludedType, const QString &name, const QString &contact,
                      const QString &phone, const QString &address)
{
    Condition c;
    c.add(QStringLiteral(" AND (theType<>?)"), {excludedType});
    c.add(QStringLiteral(" AND ((theName") + LikeEscaped + QStringLiteral(" OR thePY") + LikeEscaped + QStringLiteral("))"),
          {containsPattern(name), containsPattern(name)});
    c.add(QStringLiteral(" AND (thePro") + LikeEscaped + QStringLiteral(")"), {containsPattern(contact)});
    c.add(QStringLiteral(" AND (thePho") + LikeEscaped + QStringLiteral(")"), {containsPattern(phone)});
    c.add(QStringLiteral(" AND (theAdd") + LikeEscaped + QStringLiteral(")"), {containsPattern(address)});
    return fetchRows(db,
                     QStringLiteral("SELECT theName AS 单位名称, thePro AS 联系人, thePho AS 联系电话, theAdd AS 地址, "
                                    "Remark AS 备注, ID FROM SUnits WHERE (theState = '启用') AND (theDel='否')") +
                         c.sql + QStringLiteral(" ORDER BY theType, theName"),
                     c.values);
}

RowSet searchGoods(Database &db, const StoreOptions &options, PickerPrice price, const QString &text,
                   const QList<int> &excludeIds, bool withModel)
{
    const bool sales = price == PickerPrice::Sales;
    Condition c = goodsMatch(text, withModel);
    // An empty NOT IN list would not be valid SQL, so the clause is added only when there are ids.
    // One "?" is emitted per id, and the ids are bound in the same order.
    if (!excludeIds.isEmpty()) {
        QStringList marks;
        QVariantList ids;
        for (int id : excludeIds) {
            marks << QStringLiteral("?");
            ids << id;
        }
        c.add(QStringLiteral(" AND (ID NOT IN (%1))").arg(marks.join(u',')), ids);
    }
    // The picker's price is aliased to its caption, and the other price is fetched under its raw
    // name. This lets goodsPickFromRow fill both prices of a GoodsPick from either kind of search.
    const QString sql =
        QStringLiteral("SELECT theNum AS 商品编码, theType AS 商品分类, theName AS 商品名称, theStand AS 规格型号, "
                       "theCS1, theCS2, theCS3, theUnit AS 单位, %1, Remark AS 备注, ID, theZK, %2 "
                       "FROM SShop WHERE (theState = '启用') AND (theDel='否')")
            .arg(sales ? QStringLiteral("theXS AS 销售单价") : QStringLiteral("theJH AS 采购单价"),
                 sales ? QStringLiteral("theJH") : QStringLiteral("theXS")) +
        c.sql + QStringLiteral(" ORDER BY theType, theName, theUnit");
    RowSet rows = fetchRows(db, sql, c.values,
                            {QStringLiteral("销售单价"), QStringLiteral("采购单价"), QStringLiteral("theJH"),
                             QStringLiteral("theXS")});
    // The parameters are headed by the store's labels but stay theCS1..3 to the code: a label
    // may read like another column ("单位", "ID").
    const QString labels[] = {options.ParamLabel1, options.ParamLabel2, options.ParamLabel3};
    for (int i = 0; i < 3; ++i)
        rows.columns[rows.column(QStringLiteral("theCS%1").arg(i + 1))].name = labels[i];
    return rows;
}

// Applies the same match as searchGoods but excludes no ids and sets no order, returning
// identities only.
QList<int> matchingGoodsIds(Database &db, const QString &text, bool withModel)
{
    const Condition c = goodsMatch(text, withModel);
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID FROM SShop WHERE (theState = '启用') AND (theDel='否')") + c.sql,
                          c.values);
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

// The price argument must be the picker the rows were searched with. A sales search holds 销售单价 and
// theJH, a purchase search holds 采购单价 and theXS, and the other branch would look up columns that
// are not there.
GoodsPick goodsPickFromRow(const RowSet &rows, int row, PickerPrice price)
{
    GoodsPick g;
    g.id = rows.value(row, QStringLiteral("ID")).toInt();
    g.code = rows.text(row, QStringLiteral("商品编码"));
    g.name = rows.text(row, QStringLiteral("商品名称"));
    g.model = rows.text(row, QStringLiteral("规格型号"));
    g.unit = rows.text(row, QStringLiteral("单位"));
    g.remark = rows.text(row, QStringLiteral("备注"));
    g.discount = rows.value(row, QStringLiteral("theZK")).toInt();
    if (price == PickerPrice::Sales) {
        g.salesPrice = rows.money(row, QStringLiteral("销售单价"));
        g.purchasePrice = rows.money(row, QStringLiteral("theJH"));
    } else {
        g.purchasePrice = rows.money(row, QStringLiteral("采购单价"));
        g.salesPrice = rows.money(row, QStringLiteral("theXS"));
    }
    return g;
}

GoodsPick loadGoodsPick(Database &db, int goodsId)
{
    // Aliases the columns as a sales search does, so the Sales branch of goodsPickFromRow finds
    // them. The category and parameter columns are not needed for a pick.
    const RowSet rs = fetchRows(db,
                                QStringLiteral("SELECT theNum AS 商品编码, theName AS 商品名称, theStand AS 规格型号, "
                                               "theUnit AS 单位, theXS AS 销售单价, Remark AS 备注, ID, theZK, theJH "
                                               "FROM SShop WHERE ID = ?"),
                                {goodsId}, {QStringLiteral("销售单价"), QStringLiteral("theJH")});
    // An unknown id returns a default pick, with id 0 and discount 100.
    if (rs.size() != 1)
        return {};
    return goodsPickFromRow(rs, 0, PickerPrice::Sales);
}

RowSet historyPrices(Database &db, const QString &kind, int partnerId, int goodsId)
{
    // Any kind other than "XS" reads the purchase header UJH and its UJH_List lines.
    const bool sales = kind == QStringLiteral("XS");
    const QString header = sales ? QStringLiteral("UXS") : QStringLiteral("UJH");
    // Lines are joined to their header by document number and to the goods by SID. Only live
    // headers count, and the newest line ID comes first.
    const QString sql =
        QStringLiteral("SELECT H.myDate AS %1, H.theNum AS 单号, S.theNum AS 商品编码, S.theName AS 商品名称, "
                       "S.theStand AS 规格, S.theUnit AS 单位, L.thePrice AS 单价, L.theCount AS 数量, "
                       "L.theSum AS 金额 FROM %2_List L INNER JOIN %2 H ON L.theNum = H.theNum "
                       "INNER JOIN SShop S ON L.SID = S.ID "
                       "WHERE (H.theDel='否') AND (H.UID = ?) AND (L.SID = ?) ORDER BY L.ID DESC")
            .arg(sales ? QStringLiteral("销售日期") : QStringLiteral("采购日期"), header);
    return fetchRows(db, sql, {partnerId, goodsId}, {QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("金额")});
}

} // namespace qv
