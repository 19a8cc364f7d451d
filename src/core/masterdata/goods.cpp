#include "masterdata/goods.h"

#include "app/session.h"
#include "common/numberfield.h"
#include "db/database.h"
#include "db/dialect.h"
#include "db/values.h"
#include "masterdata/sqlparts.h"
#include "services/numbering.h"
#include "services/postings.h"
#include "text/texttopy.h"

namespace qv {

namespace {

// Where the three parameter columns stand in the goods list.
constexpr int ParamColumn = 4;

// The values a goods row is written with, once the fields have passed their checks.
struct GoodsValues {
    Money purchasePrice, salesPrice, minStock, maxStock;
    QString pinyin;
    int discount = 100;
};

Result<GoodsValues> checkFields(Database &db, const GoodsFields &f)
{
    // Blanks only are as good as nothing.
    if (f.number.trimmed().isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("商品编码")), QStringLiteral("theNum")};
    if (f.name.trimmed().isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("商品名称")), QStringLiteral("theName")};
    if (f.unit.trimmed().isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("单位")), QStringLiteral("theUnit")};

    struct NumberField {
        const QString &text;
        const char *label;
        const char *column;
        Money GoodsValues::*target;
    };
    const NumberField numbers[] = {
        {f.purchasePrice, "采购单价", "theJH", &GoodsValues::purchasePrice},
        {f.salesPrice, "销售单价", "theXS", &GoodsValues::salesPrice},
        {f.minStock, "最低库存", "theKCMin", &GoodsValues::minStock},
        {f.maxStock, "最高库存", "theKCMax", &GoodsValues::maxStock},
    };
    GoodsValues v;
    for (const NumberField &n : numbers) {
        const QString label = QString::fromUtf8(n.label);
        const Result<Money> m = readNumberField(n.text, label, QString::fromLatin1(n.column));
        if (!m)
            return m.refusal();
        // The entry boxes take no sign; a price or limit below zero comes only from elsewhere.
        if (m->isNegative())
            return Refusal{label + QStringLiteral(" 不能小于零，请重新录入！"), QString::fromLatin1(n.column)};
        v.*n.target = *m;
    }
    v.pinyin = TextToPY(f.name);
    v.discount = myRetZK(db, f.category);
    return v;
}

// The same goods are those alike in every field the entry window identifies them by.
bool sameGoodsExists(Database &db, const GoodsFields &f)
{
    QStringList same;
    for (const char *column : {"theName", "theStand", "theUnit", "theType"})
        same << sql::sameText(QString::fromLatin1(column));
    return db.exists(QStringLiteral("SELECT ID FROM SShop WHERE ") + same.join(QStringLiteral(" AND ")) +
                         QStringLiteral(" AND (theCD = '') AND (thePH = '') AND ") + sql::sameText(QStringLiteral("theNum")) +
                         QStringLiteral(" AND (theDel = '否')"),
                     {f.name, f.model, f.unit, f.category, f.number});
}

int insertGoods(Database &db, const Session &session, const GoodsFields &f, const GoodsValues &v)
{
    const QSqlQuery q = db.exec(
        QStringLiteral("INSERT INTO SShop (theType, theName, theUnit, theJH, Remark, thePY, theState, theNum, theDate, "
                       "theXS, theDel, theStand, theCB, theKCMin, theKCMax, theZK, theCD, thePH, MName, "
                       "theCS1, theCS2, theCS3) "
                       "VALUES (?, ?, ?, ?, ?, ?, '启用', ?, ?, ?, '否', ?, ?, ?, ?, ?, '', '', '', ?, ?, ?)"),
        {f.category, f.name, f.unit, v.purchasePrice.toDb(), f.remark, v.pinyin, f.number, session.WorkDate,
         v.salesPrice.toDb(), f.model, v.purchasePrice.toDb(), v.minStock.toDb(), v.maxStock.toDb(), v.discount,
         f.param1, f.param2, f.param3});
    // The ID of this very insert, not the highest ID in the table.
    return q.lastInsertId().toInt();
}

// Checks and insert of new goods, for the entry window and the quick add alike.
Result<NewGoodsLine> addGoods(Database &db, const Session &session, const GoodsFields &f)
{
    Transaction tx(db);
    const auto checked = checkFields(db, f);
    if (!checked)
        return checked.refusal();
    const GoodsValues &v = *checked;
    if (sameGoodsExists(db, f))
        return Refusal{alreadyExists(QStringLiteral("同一商品信息")), QString()};
    NewGoodsLine line;
    line.id = insertGoods(db, session, f, v);
    tx.commit();
    line.number = f.number;
    line.name = f.name;
    line.model = f.model;
    line.unit = f.unit;
    line.remark = f.remark;
    line.purchasePrice = v.purchasePrice;
    line.salesPrice = v.salesPrice;
    line.discount = v.discount;
    return line;
}

void updateGoods(Database &db, int id, const GoodsFields &f, const GoodsValues &v)
{
    db.exec(QStringLiteral("UPDATE SShop SET theType = ?, theName = ?, theUnit = ?, theJH = ?, Remark = ?, thePY = ?, "
                           "theNum = ?, theXS = ?, theStand = ?, theKCMin = ?, theKCMax = ?, theZK = ?, theCD = '', "
                           "thePH = '', theCS1 = ?, theCS2 = ?, theCS3 = ? WHERE ID = ?"),
            {f.category, f.name, f.unit, v.purchasePrice.toDb(), f.remark, v.pinyin, f.number, v.salesPrice.toDb(),
             f.model, v.minStock.toDb(), v.maxStock.toDb(), v.discount, f.param1, f.param2, f.param3, id});
}

} // namespace

QString nextGoodsNumber(Database &db, const Session &session)
{
    // Proposed only: a business date that makes no number leaves the box empty, and the save
    // then asks for one.
    return NewSPNum(db, session.WorkDate).valueOr(QString());
}

GoodsFields quickAddFields(Database &db, const Session &session)
{
    GoodsFields f;
    f.number = nextGoodsNumber(db, session);
    f.minStock = session.options.DefMinStock;
    f.maxStock = session.options.DefMaxStock;
    return f;
}

std::optional<GoodsFields> loadGoods(Database &db, int id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT theNum, theType, theName, theStand, theUnit, theJH, theXS, Remark, "
                                         "theKCMin, theKCMax, theCS1, theCS2, theCS3 FROM SShop WHERE ID = ?"),
                          {id});
    if (!q.next())
        return std::nullopt;
    const auto text = [&q](const char *column) { return textOf(q, QString::fromLatin1(column)); };
    const auto number = [&q](const char *column) { return moneyOf(q, QString::fromLatin1(column)).toString(); };
    GoodsFields f;
    f.number = text("theNum");
    f.category = text("theType");
    f.name = text("theName");
    f.model = text("theStand");
    f.unit = text("theUnit");
    f.purchasePrice = number("theJH");
    f.salesPrice = number("theXS");
    f.remark = text("Remark");
    f.minStock = number("theKCMin");
    f.maxStock = number("theKCMax");
    f.param1 = text("theCS1");
    f.param2 = text("theCS2");
    f.param3 = text("theCS3");
    return f;
}

Result<int> saveGoods(Database &db, const Session &session, int id, const GoodsFields &fields)
{
    if (id == 0) {
        const auto added = addGoods(db, session, fields);
        if (!added)
            return added.refusal();
        return added->id;
    }
    if (!session.mayModify())
        return Refusal::notAllowed();
    Transaction tx(db);
    const auto checked = checkFields(db, fields);
    if (!checked)
        return checked.refusal();
    updateGoods(db, id, fields, *checked);
    tx.commit();
    return id;
}

Result<NewGoodsLine> quickAddGoods(Database &db, const Session &session, const GoodsFields &fields)
{
    return addGoods(db, session, fields);
}

Condition goodsClause(GoodsFilterBox box, const QString &value)
{
    switch (box) {
    case GoodsFilterBox::Category: return equalsClause(QStringLiteral("theType"), value);
    case GoodsFilterBox::Name: return nameOrPinyinClause(value);
    case GoodsFilterBox::Number: return containsClause(QStringLiteral("theNum"), value);
    case GoodsFilterBox::Model: return containsClause(QStringLiteral("theStand"), value);
    case GoodsFilterBox::Unit: return containsClause(QStringLiteral("theUnit"), value);
    case GoodsFilterBox::Remark: return containsClause(QStringLiteral("Remark"), value);
    }
    return {};
}

Condition goodsCondition(const GoodsFilter &filter)
{
    const std::pair<GoodsFilterBox, const std::optional<QString> &> boxes[] = {
        {GoodsFilterBox::Category, filter.category}, {GoodsFilterBox::Name, filter.name},
        {GoodsFilterBox::Number, filter.number},     {GoodsFilterBox::Model, filter.model},
        {GoodsFilterBox::Unit, filter.unit},         {GoodsFilterBox::Remark, filter.remark},
    };
    Condition c;
    for (const auto &[box, value] : boxes)
        if (value)
            c.add(goodsClause(box, *value));
    return c;
}

RowSet queryGoods(Database &db, const StoreOptions &options, const Condition &where)
{
    const QString sql =
        QStringLiteral("SELECT theNum AS 商品编码, theType AS 商品分类, theName AS 商品名称, theStand AS 规格型号, "
                       "theCS1, theCS2, theCS3, theUnit AS 单位, theJH AS 采购单价, theXS AS 销售单价, "
                       "theZK AS 销售折扣, Remark AS 备注, theKCMin AS 最低库存, theKCMax AS 最高库存, "
                       "theState AS 状态, ID, thePY FROM SShop WHERE (theDel = '否')") +
        where.sql + QStringLiteral(" ORDER BY theType, theName, theUnit");
    RowSet rows = fetchRows(db, sql, where.values,
                            {QStringLiteral("采购单价"), QStringLiteral("销售单价"), QStringLiteral("最低库存"),
                             QStringLiteral("最高库存")});
    // The parameter columns are headed by the store's labels. They are named here rather than
    // in the statement: a label is store text, and the driver would drop quotes from it. Their
    // field names stay theCS1..3, so a label like "单位" or "ID" takes no other column's place.
    const QString labels[] = {options.ParamLabel1, options.ParamLabel2, options.ParamLabel3};
    for (int i = 0; i < 3; ++i)
        rows.columns[ParamColumn + i].name = labels[i];
    return rows;
}

void setGoodsState(Database &db, int id, bool enabled)
{
    myState(db, StateTable::SShop, stateWord(enabled), id);
}

bool goodsHasStock(Database &db, int id)
{
    return db.exists(QStringLiteral("SELECT ID FROM UKC WHERE SID = ?"), {id});
}

Result<int> deleteGoods(Database &db, const Session &session, int id)
{
    if (!session.mayDelete())
        return Refusal::notAllowed();
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SShop SET theDel = '是' WHERE ID = ?"), {id});
    tx.commit();
    return id;
}

Result<int> saveGoodsPinyin(Database &db, const Session &session, int id, const QString &code)
{
    if (!session.mayModify())
        return Refusal::notAllowed();
    if (code.isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("拼音码")), QStringLiteral("thePY")};
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SShop SET thePY = ? WHERE ID = ?"), {code, id});
    tx.commit();
    return id;
}

} // namespace qv
