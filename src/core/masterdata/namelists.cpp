/*
 * Builds the three name-list descriptors once each and serves them all through the same functions
 * for saving, enabling, guarding and deleting entries. Those functions take the table name from
 * the descriptor. makeKind derives a kind's messages and list definition from its texts. A new
 * kind therefore needs only those texts, plus a guard statement if something must block its
 * delete. Saves and deletes each run in a transaction that spans both their checks and their
 * write.
 */
#include "masterdata/namelists.h"

#include "app/session.h"
#include "db/database.h"
#include "db/insertedid.h"
#include "db/dialect.h"
#include "db/statement.h"
#include "masterdata/sqlparts.h"

namespace qv {

namespace {

NameListKind makeKind(const char *windowClass, const char *table, StateTable stateTable, const char *caption,
                      const char *menuItem, const char *group, const char *heading, const char *nameLabel,
                      const char *savedObject)
{
    NameListKind k;
    k.windowClass = QString::fromUtf8(windowClass);
    k.table = QString::fromUtf8(table);
    k.stateTable = stateTable;
    k.caption = QString::fromUtf8(caption);
    k.menuItem = QString::fromUtf8(menuItem);
    k.group = QString::fromUtf8(group);
    k.heading = QString::fromUtf8(heading);
    k.nameLabel = QString::fromUtf8(nameLabel);
    // The empty-name and name-taken messages are built from the list heading, so they always name
    // the same column the list shows.
    k.emptyName = mustNotBeEmpty(k.heading);
    k.nameTaken = alreadyExists(k.heading);
    k.saved = savedMessage(QString::fromUtf8(savedObject));
    k.list.windowClass = k.windowClass;
    k.list.caption = k.caption;
    // The table is the descriptor's own fixed text, never typed.
    k.list.source = QStringLiteral("FROM ") + k.table;
    k.list.orderBy = QStringLiteral("ID");
    k.list.columns = {
        {QStringLiteral("theName"), k.heading},
        {QStringLiteral("Remark"), QStringLiteral("备注"), {}, 280},
        {QStringLiteral("theState"), QStringLiteral("状态")},
        hiddenColumn(QStringLiteral("ID")),
    };
    k.list.menuItems = {QStringLiteral("启用 &Q"), QStringLiteral("停用 &T"), QStringLiteral("删除 &D")};
    return k;
}

std::optional<QString> nameOf(Database &db, const NameListKind &kind, int id)
{
    // Answers nothing when scalar returns no valid value, that is, when no row with this ID
    // exists.
    const QVariant v = db.scalar(QStringLiteral("SELECT theName FROM %1 WHERE ID = ?").arg(kind.table), {id});
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

} // namespace

const NameListKind &wareList()
{
    // The lambda runs once, on first use, and adds the guard only warehouses have: any UKC stock
    // row naming the warehouse blocks its delete.
    static const NameListKind k = [] {
        NameListKind w = makeKind("TfrmWare", "SWare", StateTable::SWare, "仓库设置", "仓库设置 &S", "仓库信息",
                                  "仓库名称", "仓库名称：", "仓库信息");
        w.deleteGuardSql = QStringLiteral("SELECT ID FROM UKC WHERE WName = ?");
        w.deleteGuardMessage = QStringLiteral("该仓库有商品库存，不能删除！");
        return w;
    }();
    return k;
}

const NameListKind &staffList()
{
    static const NameListKind k = makeKind("TfrmStaff", "SStaff", StateTable::SStaff, "经手人管理", "经手人管理 &J",
                                           "经手人信息", "经手人姓名", "经手人姓名：", "经手人信息");
    return k;
}

const NameListKind &accountList()
{
    static const NameListKind k = makeKind("TfrmAccount", "SAccount", StateTable::SAccount, "收付款方式设置",
                                           "收付款方式设置 &M", "收付款方式信息", "收付款方式", "收付款方式：",
                                           "收付款方式");
    return k;
}

Result<int> saveNameListEntry(Database &db, const NameListKind &kind, const QString &name, const QString &remark)
{
    // A whitespace-only name is refused, but a name with surrounding spaces is stored as typed.
    if (name.trimmed().isEmpty())
        return Refusal{kind.emptyName, QStringLiteral("theName")};
    Transaction tx(db);
    // Names compare as the book's text always has: "A仓" and "a仓" are one name.
    if (db.exists(QStringLiteral("SELECT ID FROM %1 WHERE ").arg(kind.table) + sql::sameText(db, QStringLiteral("theName")),
                  {name}))
        return Refusal{kind.nameTaken, QStringLiteral("theName")};
    const QSqlQuery q =
        db.exec(QStringLiteral("INSERT INTO %1 (theName, Remark, theState) VALUES (?, ?, '启用')").arg(kind.table),
                {name, remark});
    // Read inside the transaction, so the ID is that of this insert.
    const int id = insertedId(db, kind.table);
    tx.commit();
    return id;
}

void setNameListState(Database &db, const NameListKind &kind, int id, bool enabled)
{
    myState(db, kind.stateTable, stateWord(enabled), id);
}

Done nameListDeleteGuard(Database &db, const NameListKind &kind, int id)
{
    if (kind.deleteGuardSql.isEmpty())
        return {};
    const std::optional<QString> name = nameOf(db, kind, id);
    // A row that no longer exists has no name and passes the guard; the delete then removes
    // nothing.
    if (name && db.exists(kind.deleteGuardSql, {*name}))
        return Refusal{kind.deleteGuardMessage, QString()};
    return {};
}

Result<int> deleteNameListEntry(Database &db, const Session &session, const NameListKind &kind, int id)
{
    // The right is checked before the transaction opens.
    if (!session.mayDelete())
        return Refusal::notAllowed();
    Transaction tx(db);
    // The guard runs again inside the transaction, since stock may have arrived after the window
    // asked it.
    if (const Done guard = nameListDeleteGuard(db, kind, id); !guard)
        return guard.refusal();
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(kind.table), {id});
    tx.commit();
    return id;
}

bool isListedName(Database &db, const QString &table, const QString &name)
{
    // A blank name is never listed, and the database is not asked.
    if (name.trimmed().isEmpty())
        return false;
    // This is plain equality, while saveNameListEntry compares through sql::sameText.
    Statement &q = db.prepared(QStringLiteral("SELECT 1 FROM %1 WHERE theName = ?").arg(table));
    const bool found = q.run(name).next();
    q.done();
    return found;
}

} // namespace qv
