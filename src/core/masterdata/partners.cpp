/*
 * Adds, updates, soft-deletes, enables and lists partners in SUnits. Every new partner goes
 * through addPartner: the name and type are checked, the two opening balances are parsed, and
 * then, in one transaction, the duplicate test runs, the row is inserted and a baseline is
 * recorded. savePartner with id 0 adds and treats name plus contact as the duplicate key.
 * Otherwise it updates the descriptive fields and needs modify rights. quickAddPartner takes its
 * type from the caller code and tests the name alone. Deleting only sets theDel, and the list
 * shows rows where it is '否'.
 */
#include "masterdata/partners.h"

#include "app/session.h"
#include "common/numberfield.h"
#include "db/database.h"
#include "db/insertedid.h"
#include "db/dialect.h"
#include "db/rowstate.h"
#include "db/values.h"
#include "maintenance/baseline.h"
#include "masterdata/sqlparts.h"
#include "services/numbering.h"
#include "text/texttopy.h"


namespace qv {

namespace {

struct Balances {
    Money receivable, payable;
};

// A name of blanks only is no name; the type must be one of the partner kinds, or the
// pickers would never offer the partner.
Done checkNameAndType(Database &db, const PartnerFields &f, const QString &type)
{
    // A name of blanks only is refused, and the refusal names the theName field.
    if (f.name.trimmed().isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("单位名称")), QStringLiteral("theName")};
    if (!db.exists(QStringLiteral("SELECT 1 FROM SUType WHERE theName = ?"), {type}))
        return Refusal{QStringLiteral("请选择 单位类型！"), QStringLiteral("theType")};
    return {};
}

Result<Balances> checkBalances(const PartnerFields &f)
{
    // Each amount is checked separately, so the refusal names the first bad field, either theYS or
    // theYF.
    const Result<Money> receivable = readNumberField(f.receivable, QStringLiteral("应收金额"), QStringLiteral("theYS"));
    if (!receivable)
        return receivable.refusal();
    const Result<Money> payable = readNumberField(f.payable, QStringLiteral("应付金额"), QStringLiteral("theYF"));
    if (!payable)
        return payable.refusal();
    return Balances{*receivable, *payable};
}

int insertPartner(Database &db, const PartnerFields &f, const QString &type, const Balances &b)
{
    const QSqlQuery q = db.exec(
        QStringLiteral("INSERT INTO SUnits (theName, thePro, thePho, theAdd, Remark, thePY, theState, theDel, theType, "
                       "theYS, theYF) VALUES (?, ?, ?, ?, ?, ?, '启用', '否', ?, ?, ?)"),
        {f.name, f.contact, f.phone, f.address, f.remark, TextToPY(f.name), type, b.receivable.toDb(),
         b.payable.toDb()});
    // The id of the row just inserted is what addPartner records the baseline against and returns.
    return insertedId(db, QStringLiteral("SUnits"));
}

// Checks and insert of a new partner; `duplicateSql` is the live-partner test with the
// values in `duplicateValues`.
Result<int> addPartner(Database &db, const PartnerFields &f, const QString &type, const QString &duplicateSql,
                   const QVariantList &duplicateValues, const QString &duplicateMessage)
{
    if (const Done named = checkNameAndType(db, f, type); !named)
        return named.refusal();
    const auto balances = checkBalances(f);
    if (!balances)
        return balances.refusal();
    Transaction tx(db);
    // The duplicate test runs inside the transaction, next to the insert it guards.
    if (db.exists(duplicateSql, duplicateValues))
        return Refusal{duplicateMessage, QStringLiteral("theName")};
    const int id = insertPartner(db, f, type, *balances);
    // The opening balances go straight into the running ones: the book check needs them kept.
    recordPartnerBaseline(db, id);
    tx.commit();
    return id;
}

} // namespace

Result<int> savePartner(Database &db, const Session &session, int id, const PartnerFields &fields)
{
    // Id 0 means a new partner, and that path does not check session.mayModify(). A live partner
    // with the same name and contact (as sql::sameText compares them) is a duplicate.
    if (id == 0)
        return addPartner(
            db, fields, fields.type,
            QStringLiteral("SELECT ID FROM SUnits WHERE ") + sql::sameText(db, QStringLiteral("theName")) +
                QStringLiteral(" AND ") + sql::sameText(db, QStringLiteral("thePro")) + QStringLiteral(" AND (theDel = '否')"),
            {fields.name, fields.contact}, alreadyExists(QStringLiteral("单位名称及联系人")));
    if (!session.mayModify())
        return Refusal::notAllowed();
    if (const Done named = checkNameAndType(db, fields, fields.type); !named)
        return named.refusal();
    Transaction tx(db);
    // The update leaves theYS, theYF and theState alone, and it does no duplicate test, so an edit
    // can match another live partner's name and contact.
    db.exec(QStringLiteral("UPDATE SUnits SET theName = ?, thePro = ?, thePho = ?, theAdd = ?, Remark = ?, thePY = ?, "
                           "theType = ? WHERE ID = ?"),
            {fields.name, fields.contact, fields.phone, fields.address, fields.remark, TextToPY(fields.name),
             fields.type, id});
    tx.commit();
    return id;
}

QString partnerTypeForCaller(const QString &callerCode)
{
    static const QStringList suppliers{QStringLiteral("jh"), QStringLiteral("cgth"), QStringLiteral("fk")};
    static const QStringList customers{QStringLiteral("xs"), QStringLiteral("xsth"), QStringLiteral("sk")};
    // A code on neither list gets the third type.
    if (suppliers.contains(callerCode))
        return QStringLiteral("供应商");
    if (customers.contains(callerCode))
        return QStringLiteral("客户");
    return QStringLiteral("两者皆是");
}

Result<int> quickAddPartner(Database &db, const QString &callerCode, const PartnerFields &fields)
{
    // Only the name is tested here, so a partner of the same name but another contact is still a
    // duplicate.
    return addPartner(db, fields, partnerTypeForCaller(callerCode),
                      QStringLiteral("SELECT ID FROM SUnits WHERE ") + sql::sameText(db, QStringLiteral("theName")) +
                          QStringLiteral(" AND (theDel = '否')"),
                      {fields.name},
                      alreadyExists(QStringLiteral("单位名称")));
}

ListDef partnerListDef()
{
    ListDef l;
    l.windowClass = QStringLiteral("TfrmUnits_M");
    l.caption = QStringLiteral("往来单位管理");
    // Soft-deleted partners (theDel '是') never show in the list.
    l.source = QStringLiteral("FROM SUnits WHERE (theDel = '否')");
    l.orderBy = QStringLiteral("theType, theName");
    l.filters = {
        nameOrPinyinFilter("单位名称"),
        containsFilter("联  系  人", "thePro"),
        containsFilter("联系电话", "thePho"),
        containsFilter("地        址", "theAdd"),
        containsFilter("备        注", "Remark"),
        equalsChoiceFilter("单位类型", "theType", DBComSUType),
    };
    l.columns = {
        {"theType", "单位类型"},
        {"theName", "单位名称", {}, 200},
        {"thePro", "联系人", {}, 120},
        {"thePho", "联系电话", {}, 160},
        {"theAdd", "地址", {}, 200},
        {"Remark", "备注", {}, 180},
        {"theState", "状态"},
        hiddenColumn("thePY"),
        hiddenColumn("ID"),
        hiddenColumn("theYS", true),
        hiddenColumn("theYF", true),
    };
    l.countLabel = QStringLiteral("往来单位数量：");
    ExportLayout x;
    x.titleSuffix = QStringLiteral("往来单位表");
    x.columns = {{"单位类型", 10, "theType"}, {"单位名称", 30, "theName"}, {"联系人", 12, "thePro"},
                 {"联系电话", 20, "thePho"},  {"地址", 20, "theAdd"},      {"备注", 14, "Remark"},
                 {"状态", 6, "theState"}};
    l.exportLayout = x;
    l.menuItems = {"启用 &Q", "停用 &T", "修改 &M", "删除 &D"};
    // A double-click runs the same action as the modify menu item.
    l.doubleClickItem = QStringLiteral("修改 &M");
    return l;
}

void setPartnerState(Database &db, int id, bool enabled)
{
    myState(db, StateTable::SUnits, stateWord(enabled), id);
}

Result<int> deletePartner(Database &db, const Session &session, int id)
{
    if (!session.mayDelete())
        return Refusal::notAllowed();
    Transaction tx(db);
    // The row is only flagged, not removed, so viewPartner still finds it by id.
    db.exec(QStringLiteral("UPDATE SUnits SET theDel = '是' WHERE ID = ?"), {id});
    tx.commit();
    return id;
}

std::optional<PartnerView> viewPartner(Database &db, int id)
{
    // No theDel filter applies here; an id with no row gives nullopt.
    QSqlQuery q = db.exec(QStringLiteral("SELECT theName, thePro, thePho, theAdd, Remark, theYS, theYF FROM SUnits "
                                         "WHERE ID = ?"),
                          {id});
    if (!q.next())
        return std::nullopt;
    PartnerView v;
    v.name = textOf(q, QStringLiteral("theName"));
    v.contact = textOf(q, QStringLiteral("thePro"));
    v.phone = textOf(q, QStringLiteral("thePho"));
    v.address = textOf(q, QStringLiteral("theAdd"));
    v.remark = textOf(q, QStringLiteral("Remark"));
    v.receivable = moneyOf(q, QStringLiteral("theYS"));
    v.payable = moneyOf(q, QStringLiteral("theYF"));
    return v;
}

} // namespace qv
