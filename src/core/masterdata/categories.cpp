/*
 * Keeps the goods categories of SType and the discounts that flow from them to goods. Goods in
 * SShop name their category by its text in theType, not by ID, so categoryHasGoods and
 * setCategoryDiscount reach a category's goods through a subquery on SType.theName, and deleting a
 * category leaves that text on its goods. Every discount entry goes through checkDiscount before
 * any transaction opens. Adds, deletes and discount edits each run in one transaction, and deletes
 * and discount edits first check the session's rights.
 */
#include "masterdata/categories.h"

#include "app/session.h"
#include "db/database.h"
#include "db/insertedid.h"
#include "db/dialect.h"
#include "db/rowstate.h"
#include "masterdata/sqlparts.h"


namespace qv {

namespace {

// A discount is a whole percentage of at most three digits (0-999), as its box takes it.
Result<int> checkDiscount(const QString &text)
{
    const QString field = QStringLiteral("theZK");
    if (text.isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("销售折扣")), field};
    // Starting from the length test lets the loop drop out at the first non-digit: "85" gives 85,
    // while "1000", "8.5", " 85" and "-5" are refused.
    bool digitsOnly = text.size() <= 3;
    for (const QChar c : text)
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    if (!digitsOnly)
        return Refusal{notANumber(QStringLiteral("销售折扣")), field};
    return text.toInt();
}

} // namespace

ListDef categoryListDef()
{
    ListDef l;
    l.windowClass = QStringLiteral("TfrmSType");
    l.caption = QStringLiteral("商品分类");
    l.source = QStringLiteral("FROM SType");
    l.orderBy = QStringLiteral("ID");
    l.columns = {
        {"theName", "商品分类"},
        {"theZK", "销售折扣", {}, 60},
        {"Remark", "备注", {}, 220},
        {"theState", "状态"},
        hiddenColumn("ID"),
    };
    l.menuItems = {"启用 &Q", "停用 &T", "库存警戒设置 &K", "修改销售折扣 &Z", "删除 &D"};
    return l;
}

Result<int> saveCategory(Database &db, const QString &name, const QString &discountText, const QString &remark)
{
    if (name.trimmed().isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("商品分类")), QStringLiteral("theName")};
    const auto discount = checkDiscount(discountText);
    if (!discount)
        return discount.refusal();
    Transaction tx(db);
    // The name check runs inside the transaction, before the insert, and counts disabled
    // categories too; a refusal here returns before tx.commit().
    if (db.exists(QStringLiteral("SELECT ID FROM SType WHERE ") + sql::sameText(db, QStringLiteral("theName")), {name}))
        return Refusal{alreadyExists(QStringLiteral("商品分类")), QStringLiteral("theName")};
    const QSqlQuery q =
        db.exec(QStringLiteral("INSERT INTO SType (theName, Remark, theState, theZK) VALUES (?, ?, '启用', ?)"),
                {name, remark, *discount});
    // Read in the same transaction as the insert, so the ID returned is the new row's.
    const int id = insertedId(db, QStringLiteral("SType"));
    tx.commit();
    return id;
}

void setCategoryState(Database &db, int id, bool enabled)
{
    myState(db, StateTable::SType, stateWord(enabled), id);
}

bool categoryHasGoods(Database &db, int id)
{
    // An ID with no category makes the subquery NULL, which equals no theType, so the answer is
    // false.
    return db.exists(QStringLiteral("SELECT ID FROM SShop WHERE (theType = (SELECT theName FROM SType WHERE ID = ?)) "
                                    "AND (theDel = '否')"),
                     {id});
}

Result<int> deleteCategory(Database &db, const Session &session, int id)
{
    if (!session.mayDelete())
        return Refusal::notAllowed();
    Transaction tx(db);
    // Goods are not checked here; the warning comes from categoryHasGoods before the call.
    db.exec(QStringLiteral("DELETE FROM SType WHERE ID = ?"), {id});
    tx.commit();
    return id;
}

Result<int> setCategoryDiscount(Database &db, const Session &session, int categoryId, const QString &discountText)
{
    if (!session.mayModify())
        return Refusal::notAllowed();
    const auto discount = checkDiscount(discountText);
    if (!discount)
        return discount.refusal();
    // The category and its goods change together or not at all.
    Transaction tx(db);
    // Every goods row carrying that category name changes, deleted or disabled ones included; an
    // unknown ID changes nothing and still returns that ID.
    db.exec(QStringLiteral("UPDATE SShop SET theZK = ? WHERE theType = (SELECT theName FROM SType WHERE ID = ?)"),
            {*discount, categoryId});
    db.exec(QStringLiteral("UPDATE SType SET theZK = ? WHERE ID = ?"), {*discount, categoryId});
    tx.commit();
    return categoryId;
}

Result<int> setGoodsDiscount(Database &db, const Session &session, int goodsId, const QString &discountText)
{
    if (!session.mayModify())
        return Refusal::notAllowed();
    const auto discount = checkDiscount(discountText);
    if (!discount)
        return discount.refusal();
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SShop SET theZK = ? WHERE ID = ?"), {*discount, goodsId});
    tx.commit();
    return goodsId;
}

} // namespace qv
