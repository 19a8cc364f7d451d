/*
 * Keeps the goods records of SShop: checks entered fields, adds, edits, soft-deletes and switches
 * goods, and describes their list. Entry text goes through checkFields, which turns the four
 * number boxes into Money, computes the pinyin from the name and takes the category's discount.
 * addGoods then refuses an alike, undeleted row and inserts, all in one transaction, and saveGoods
 * sends ID 0 there and any other ID to updateGoods. loadGoods returns a row as the same text
 * fields, so an edit goes back through the same checks. Deletion only marks theDel, and both the
 * list and the sameness check skip marked rows.
 */
#include "masterdata/goods.h"

#include "app/session.h"
#include "common/numberfield.h"
#include "db/database.h"
#include "db/insertedid.h"
#include "db/dialect.h"
#include "db/rowstate.h"
#include "db/values.h"
#include "masterdata/sqlparts.h"
#include "services/numbering.h"
#include "text/texttopy.h"

namespace qv {

namespace {

// The values a goods row is written with, once the fields have passed their checks.
struct GoodsValues {
    Money purchasePrice, salesPrice, minStock, maxStock;
    QString pinyin;
    int discount = 100;
};

// Each refusal names the column of the first field that fails: the three text checks in order,
// then the four numbers in table order.
Result<GoodsValues> checkFields(Database &db, const GoodsFields &f)
{
    // Blanks only are as good as nothing.
    if (f.number.trimmed().isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("商品编码")), QStringLiteral("theNum")};
    if (f.name.trimmed().isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("商品名称")), QStringLiteral("theName")};
    if (f.unit.trimmed().isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("单位")), QStringLiteral("theUnit")};

    // One entry per number box: its text, its label and column for the refusal, and the
    // GoodsValues member that receives the value through a pointer to member.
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
    // Derived here, not entered: the pinyin follows the name and the discount follows the category
    // on every save.
    v.pinyin = TextToPY(f.name);
    v.discount = myRetZK(db, f.category);
    return v;
}

// The same goods are those alike in every field the entry window identifies them by.
bool sameGoodsExists(Database &db, const GoodsFields &f)
{
    QStringList same;
    for (const char *column : {"theName", "theStand", "theUnit", "theType"})
        same << sql::sameText(db, QString::fromLatin1(column));
    // The bound values follow the columns: name, model, unit and category for the four sameText
    // tests, then the number. Only rows with empty theCD and thePH count, as insertGoods writes
    // them.
    return db.exists(QStringLiteral("SELECT ID FROM SShop WHERE ") + same.join(QStringLiteral(" AND ")) +
                         QStringLiteral(" AND (theCD = '') AND (thePH = '') AND ") + sql::sameText(db, QStringLiteral("theNum")) +
                         QStringLiteral(" AND (theDel = '否')"),
                     {f.name, f.model, f.unit, f.category, f.number});
}

int insertGoods(Database &db, const Session &session, const GoodsFields &f, const GoodsValues &v)
{
    // theJH and theCB both receive the purchase price, and theDate the session's WorkDate; a new
    // row starts enabled and not deleted, with empty theCD, thePH and MName.
    const QSqlQuery q = db.exec(
        QStringLiteral("INSERT INTO SShop (theType, theName, theUnit, theJH, Remark, thePY, theState, theNum, theDate, "
                       "theXS, theDel, theStand, theCB, theKCMin, theKCMax, theZK, theCD, thePH, MName, "
                       "theCS1, theCS2, theCS3) "
                       "VALUES (?, ?, ?, ?, ?, ?, '启用', ?, ?, ?, '否', ?, ?, ?, ?, ?, '', '', '', ?, ?, ?)"),
        {f.category, f.name, f.unit, v.purchasePrice.toDb(), f.remark, v.pinyin, f.number, session.WorkDate,
         v.salesPrice.toDb(), f.model, v.purchasePrice.toDb(), v.minStock.toDb(), v.maxStock.toDb(), v.discount,
         f.param1, f.param2, f.param3});
    // The ID of this very insert, not the highest ID in the table.
    return insertedId(db, QStringLiteral("SShop"));
}

// Checks and insert of new goods, for the entry window and the quick add alike.
Result<NewGoodsLine> addGoods(Database &db, const Session &session, const GoodsFields &f)
{
    // The checks, the sameness test and the insert share one transaction; a refusal returns before
    // tx.commit(), with nothing inserted.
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
    // The line handed back carries the checked Money values and the category's discount, not the
    // raw texts of the price boxes.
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
    // An edit leaves theCB, theDate, theState and theDel as they were, and resets theCD and thePH
    // to empty text.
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
    // The quick add starts with a proposed number and the store's default stock limits.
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
    // Numbers come back as Money text, so a loaded row fills the same fields the entry window
    // writes and can pass checkFields again.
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
    // ID 0 means a new row: only an edit asks for mayModify, while an add goes straight to
    // addGoods.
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
    // An unknown ID updates no row and still returns the ID.
    updateGoods(db, id, fields, *checked);
    tx.commit();
    return id;
}

Result<NewGoodsLine> quickAddGoods(Database &db, const Session &session, const GoodsFields &fields)
{
    return addGoods(db, session, fields);
}

ListDef goodsListDef(const StoreOptions &options)
{
    ListDef l;
    l.windowClass = QStringLiteral("TfrmShop_M");
    l.caption = QStringLiteral("商品管理");
    l.source = QStringLiteral("FROM SShop WHERE (theDel = '否')");
    l.orderBy = QStringLiteral("theType, theName, theUnit");
    l.filters = {
        equalsChoiceFilter("商品分类", "theType", DBComSType),
        nameOrPinyinFilter("商品名称"),
        containsFilter("商品编码", "theNum"),
        containsFilter("规格型号", "theStand"),
        containsFilter("单        位", "theUnit"),
        containsFilter("备        注", "Remark"),
    };
    // Only the two stock-limit columns vary with StockAlertOn.
    const bool limits = options.StockAlertOn;
    l.columns = {
        {"theNum", "商品编码"},
        {"theType", "商品分类", {}, 100},
        {"theName", "商品名称", {}, 200},
        {"theStand", "规格型号", {}, 80},
        {"theCS1", options.ParamLabel1, {}, 80},
        {"theCS2", options.ParamLabel2, {}, 80},
        {"theCS3", options.ParamLabel3, {}, 80},
        {"theUnit", "单位", {}, 60},
        {"theJH", "采购单价", {}, 80, false, true},
        {"theXS", "销售单价", {}, 80, false, true},
        {"theZK", "销售折扣", {}, 60},
        {"Remark", "备注", {}, 120},
        {"theKCMin", "最低库存", {}, 60, !limits, true},
        {"theKCMax", "最高库存", {}, 60, !limits, true},
        {"theState", "状态"},
        hiddenColumn("ID"),
        hiddenColumn("thePY"),
    };
    // The switch covers one column, the purchase price theJH.
    l.hideSwitch = HideSwitch{QStringLiteral("隐藏采购单价 （Alt 加 A 健）&A"), {QStringLiteral("theJH")}};
    l.countLabel = QStringLiteral("商品数量：");
    ExportLayout x;
    x.titleSuffix = QStringLiteral("商品表");
    x.columns = {{"商品编码", 16, "theNum", true}, {"商品分类", 12, "theType"}, {"商品名称", 30, "theName"},
                 {"规格型号", 12, "theStand"},     {"单位", 6, "theUnit"},     {"采购单价", 8, "theJH"},
                 {"销售单价", 8, "theXS"},         {"备注", 14, "Remark"},     {"状态", 4, "theState"}};
    x.softwareFooter = true;
    l.exportLayout = x;
    l.doubleClickItem = QStringLiteral("修改 &M");
    l.menuItems = {"启用 &Q",     "停用 &T",     "条码 &C",     "修改 &M",         "拼音码修改 &P", "修改销售折扣 &Z",
                   "图片管理 &I", "查看图片 &K", "图片列表 &B", "查看流动记录 &L", "删除 &D"};
    return l;
}

void setGoodsState(Database &db, int id, bool enabled)
{
    myState(db, StateTable::SShop, stateWord(enabled), id);
}

bool goodsHasStock(Database &db, int id)
{
    // Any UKC row for the goods counts, whatever it holds.
    return db.exists(QStringLiteral("SELECT ID FROM UKC WHERE SID = ?"), {id});
}

Result<int> deleteGoods(Database &db, const Session &session, int id)
{
    if (!session.mayDelete())
        return Refusal::notAllowed();
    Transaction tx(db);
    // A soft delete: the row and its ID stay, but the list source and sameGoodsExists skip it, so
    // the same goods can be added anew.
    db.exec(QStringLiteral("UPDATE SShop SET theDel = '是' WHERE ID = ?"), {id});
    tx.commit();
    return id;
}

Result<int> saveGoodsPinyin(Database &db, const Session &session, int id, const QString &code)
{
    if (!session.mayModify())
        return Refusal::notAllowed();
    // Only wholly empty text is refused. The code is stored as given, and the next saveGoods of
    // this row replaces it with TextToPY of the name.
    if (code.isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("拼音码")), QStringLiteral("thePY")};
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SShop SET thePY = ? WHERE ID = ?"), {code, id});
    tx.commit();
    return id;
}

} // namespace qv
