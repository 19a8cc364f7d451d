/*
 * Defines the stock query list and the edits made from it on warehouse stock rows (UKC). The
 * list's value column is a placeholder that rowValues fills after the query, and the state and
 * alert conditions are appended to the filter clauses. Each edit parses its text with
 * readNumberField before opening a transaction, so malformed text touches nothing. The count edit
 * and the row delete read the row inside the transaction through readRow and hand quantity changes
 * to setCount, which writes the new quantity and its movement record.
 */
#include "stock/stockquery.h"

#include "app/session.h"
#include "app/store.h"
#include "common/numberfield.h"
#include "db/database.h"
#include "documents/ledgerwords.h"
#include "lists/listfilters.h"
#include "services/ledgers.h"
#include "services/numbering.h"

namespace qv {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

ListFilter contains(const char *caption, const char *key, const char *column)
{
    return keyed(containsFilter(u8(caption), QString::fromLatin1(column)), key);
}

// 金额 = 库存数量 × 成本单价, per row and exactly; a value past the range shows nothing.
void rowValues(RowSet &rows)
{
    // Column positions are looked up once by field name and reused for every row.
    const int count = rows.column(QStringLiteral("theCount"));
    const int cost = rows.column(QStringLiteral("theCB"));
    const int value = rows.column(QStringLiteral("value"));
    for (QVariantList &row : rows.rows) {
        try {
            // Example: a quantity of 3 at a cost of 2.50 gives 7.50.
            row[value] = (Money::fromDb(row[count]) * Money::fromDb(row[cost])).toDb();
        } catch (const MoneyOverflow &) {
            row[value] = QVariant();
        }
    }
}

struct StockRow {
    QString warehouse;
    int goods = 0;
    Money count, cost;
};

// Empty when no row has the ID, as when another window deleted it; callers then refuse with Gone.
std::optional<StockRow> readRow(Database &db, int id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT WName, SID, theCount, theCB FROM UKC WHERE ID = ?"), {id});
    if (!q.next())
        return std::nullopt;
    return StockRow{q.value(0).toString(), q.value(1).toInt(), Money::fromDb(q.value(2)), Money::fromDb(q.value(3))};
}

const QString Gone = QStringLiteral("该库存记录已不存在，请重新查询！");

// Sets the row's quantity and records the difference, the balance being the new quantity.
void setCount(Database &db, const Session &session, int id, const StockRow &row, Money count)
{
    db.exec(QStringLiteral("UPDATE UKC SET theCount = ? WHERE ID = ?"), {count.toDb(), id});
    const Money difference = count - row.count;
    // The difference goes in when positive and out, negated, otherwise: going from 10 to 7 gives
    // -3 and so an out of 3. No change records zero on both sides.
    const bool up = difference > Money();
    // The movement carries no document number, the row's warehouse and goods, and the row's cost
    // as its price.
    SaveSList(db, session, MoveKind::StockEdit, QString(), row.warehouse, row.goods, up ? difference : Money(),
              up ? Money() : -difference, row.cost);
}

} // namespace

Condition stockStateClause(StockState state)
{
    switch (state) {
    case StockState::Negative: return Condition().add(QStringLiteral(" AND (K.theCount < 0)"));
    case StockState::Zero: return Condition().add(QStringLiteral(" AND (K.theCount = 0)"));
    case StockState::Positive: return Condition().add(QStringLiteral(" AND (K.theCount > 0)"));
    // Never named by a sales issue line, from any warehouse.
    case StockState::NeverSold: return Condition().add(QStringLiteral(" AND (K.SID NOT IN (SELECT SID FROM UXS_List))"));
    // All adds nothing, leaving only the filter boxes' clauses.
    case StockState::All: break;
    }
    return {};
}

Condition stockAlertCondition()
{
    // Each warehouse row is compared with its own goods' limits, so one item can alert in one
    // warehouse and not in another.
    return Condition().add(QStringLiteral(" AND ((K.theCount < S.theKCMin) OR (K.theCount > S.theKCMax))"));
}

ListDef stockQueryListDef(const StoreOptions &options)
{
    ListDef l;
    l.windowClass = QStringLiteral("TfrmKC");
    l.caption = QStringLiteral("商品库存查询");
    // Rows of goods marked deleted are left out, whatever their stock.
    l.source = QStringLiteral("FROM UKC K INNER JOIN SShop S ON K.SID = S.ID WHERE (S.theDel = '否')");
    l.filters = {keyed(equalsChoiceFilter(u8("仓库名称"), QStringLiteral("K.WName"), &DBComWare), "WName"),
                 keyed(equalsChoiceFilter(u8("商品分类"), QStringLiteral("S.theType"), &DBComSType), "theType"),
                 nameOrPinyinFilterOn(u8("商品名称"), QStringLiteral("theName"), QStringLiteral("S")),
                 contains("商品编码", "theNum", "S.theNum"),
                 contains("备        注", "Remark", "S.Remark"),
                 contains("供  应  商", "MName", "S.MName"),
                 contains("规格型号", "theStand", "S.theStand"),
                 contains("单        位", "theUnit", "S.theUnit")};
    // The three parameter columns are headed by the store's own labels, so their titles come from
    // options rather than fixed words.
    l.columns = {listColumn("WName", "仓库名称", QStringLiteral("K.WName"), 80),
                 listColumn("theNum", "商品编码", QStringLiteral("S.theNum"), 100),
                 listColumn("theType", "商品分类", QStringLiteral("S.theType"), 80),
                 listColumn("theName", "商品名称", QStringLiteral("S.theName"), 200),
                 listColumn("theStand", "规格型号", QStringLiteral("S.theStand"), 80),
                 {QStringLiteral("theCS1"), options.ParamLabel1, QStringLiteral("S.theCS1"), 80},
                 {QStringLiteral("theCS2"), options.ParamLabel2, QStringLiteral("S.theCS2"), 80},
                 {QStringLiteral("theCS3"), options.ParamLabel3, QStringLiteral("S.theCS3"), 80},
                 listColumn("theUnit", "单位", QStringLiteral("S.theUnit"), 60),
                 listColumn("theCount", "库存数量", QStringLiteral("K.theCount"), 60, true),
                 listColumn("theCB", "成本单价", QStringLiteral("K.theCB"), 60, true),
                 // Worked out after the query (derive); the statement only makes room for it.
                 listColumn("value", "金额", QStringLiteral("0"), 80, true),
                 listColumn("theXS", "销售单价", QStringLiteral("S.theXS"), 60, true),
                 listColumn("MName", "供应商", QStringLiteral("S.MName"), 110),
                 listColumn("Remark", "备注", QStringLiteral("S.Remark"), 100),
                 {QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("K.ID"), -1, true, false},
                 {QStringLiteral("SID"), QStringLiteral("SID"), QStringLiteral("K.SID"), -1, true, false}};
    l.derive = &rowValues;
    // The switch hides the cost price and the value together.
    l.hideSwitch = HideSwitch{QStringLiteral("隐藏成本单价和金额 （Alt 加 A 健）&A"),
                              {QStringLiteral("theCB"), QStringLiteral("value")}};
    l.countLabel = QStringLiteral("记录：");
    l.sums = {{QStringLiteral("theCount"), QStringLiteral("数量："), true},
              {QStringLiteral("value"), QStringLiteral("金额："), true}};
    ExportLayout x;
    x.titleSuffix = QStringLiteral("商品库存表");
    const std::tuple<const char *, int, const char *> sheet[] = {
        {"仓库名称", 8, "WName"},   {"商品编码", 12, "theNum"}, {"商品分类", 10, "theType"}, {"商品名称", 26, "theName"},
        {"规格型号", 10, "theStand"}, {"单位", 6, "theUnit"},   {"库存数量", 8, "theCount"}, {"成本单价", 6, "theCB"},
        {"金额", 8, "value"},        {"供应商", 10, "MName"},   {"备注", 6, "Remark"}};
    // Only the goods code is kept as text in the sheet.
    for (const auto &[heading, width, field] : sheet)
        x.columns.push_back({u8(heading), width, QString::fromLatin1(field), QLatin1String(field) == "theNum"});
    x.totals = {{QStringLiteral("库存数量"), QStringLiteral("theCount")}, {QStringLiteral("金额"), QStringLiteral("value")}};
    x.softwareFooter = true;
    l.exportLayout = x;
    l.menuItems = {StockQueryItem::EditCount, StockQueryItem::EditCost, StockQueryItem::Movements,
                   StockQueryItem::Picture,   StockQueryItem::Pictures, MenuSeparator,
                   StockQueryItem::Delete};
    return l;
}

Done correctStockCount(Database &db, const Session &session, int stockId, const QString &count)
{
    // Permission is checked before the text is parsed, so a user without it never sees a parse
    // refusal.
    if (!session.mayModify())
        return Refusal::notAllowed();
    const Result<Money> value = readNumberField(count, QStringLiteral("库存数量"), QStringLiteral("theCount"));
    if (!value)
        return value.refusal();
    // The row is read inside the transaction, so its old quantity, from which the movement's
    // difference is taken, is the one being replaced.
    Transaction tx(db);
    const std::optional<StockRow> row = readRow(db, stockId);
    if (!row)
        return Refusal{Gone, QString()};
    setCount(db, session, stockId, *row, *value);
    tx.commit();
    return {};
}

Done correctStockCost(Database &db, const Session &session, int stockId, const QString &cost)
{
    if (!session.mayModify())
        return Refusal::notAllowed();
    const Result<Money> value = readNumberField(cost, QStringLiteral("成本单价"), QStringLiteral("theCB"));
    if (!value)
        return value.refusal();
    // Zero is allowed; only a value below zero is refused, naming theCB.
    if (value->isNegative())
        return Refusal{QStringLiteral("成本单价 不能小于零，请重新录入！"), QStringLiteral("theCB")};
    Transaction tx(db);
    // No row is read first: an update touching anything other than exactly one row means the ID is
    // gone.
    if (db.exec(QStringLiteral("UPDATE UKC SET theCB = ? WHERE ID = ?"), {value->toDb(), stockId}).numRowsAffected() != 1)
        return Refusal{Gone, QString()};
    tx.commit();
    return {};
}

Done deleteStockRow(Database &db, const Session &session, int stockId)
{
    if (!session.mayDelete())
        return Refusal::notAllowed();
    Transaction tx(db);
    const std::optional<StockRow> row = readRow(db, stockId);
    if (!row)
        return Refusal{Gone, QString()};
    // The movement record must not go on claiming stock that no longer exists.
    if (!row->count.isZero())
        setCount(db, session, stockId, *row, Money());
    db.exec(QStringLiteral("DELETE FROM UKC WHERE ID = ?"), {stockId});
    tx.commit();
    return {};
}

Done setCategoryStockLimits(Database &db, const QString &category, const QString &minimum, const QString &maximum)
{
    // Both limits are parsed before the transaction opens, the minimum first, so a bad minimum is
    // refused before the maximum is read.
    const Result<Money> low = readNumberField(minimum, QStringLiteral("最低库存"), QStringLiteral("theKCMin"));
    if (!low)
        return low.refusal();
    const Result<Money> high = readNumberField(maximum, QStringLiteral("最高库存"), QStringLiteral("theKCMax"));
    if (!high)
        return high.refusal();
    Transaction tx(db);
    // Every goods item of the category is updated, deleted ones included; a category with no goods
    // updates nothing and still succeeds.
    db.exec(QStringLiteral("UPDATE SShop SET theKCMin = ?, theKCMax = ? WHERE theType = ?"),
            {low->toDb(), high->toDb(), category});
    tx.commit();
    return {};
}

} // namespace qv
