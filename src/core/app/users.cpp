/*
 * User accounts and their rights: the user list, adding, enabling, disabling and deleting users,
 * per-user menu grants, and the logged-in user's password change. Each writing action opens a
 * Transaction and commits it only after its checks pass. A refusal returned before commit is
 * rolled back by the Transaction's destructor. The modify, delete and export rights are stored as
 * '是'/'否' words on the SUser row, and menu grants as SLevel rows keyed by UID. someoneManagesUsers
 * is asked before and after a change, so the last enabled holder of the user-management grant is
 * never removed while one exists.
 */
#include "app/users.h"

#include "app/menucatalog.h"
#include "app/passwords.h"
#include "app/session.h"
#include "db/database.h"
#include "db/insertedid.h"
#include "db/rowstate.h"
#include "db/values.h"

namespace qv {

const ListDef &userListDef()
{
    // Built on the first call and returned by reference after that; the lambda only assembles
    // constants.
    static const ListDef def = [] {
        ListDef d;
        d.windowClass = QStringLiteral("TfrmUser");
        d.caption = QStringLiteral("用户管理");
        d.source = QStringLiteral("FROM SUser");
        d.orderBy = QStringLiteral("ID");
        d.columns = {
            {QStringLiteral("theName"), QStringLiteral("用户名")},
            {QStringLiteral("Remark"), QStringLiteral("备注"), {}, 180},
            {QStringLiteral("theM"), QStringLiteral("修改")},
            {QStringLiteral("theD"), QStringLiteral("删除")},
            {QStringLiteral("theE"), QStringLiteral("导出")},
            {QStringLiteral("theState"), QStringLiteral("状态")},
            hiddenColumn(QStringLiteral("ID")),
        };
        d.menuItems = {QStringLiteral("启用 &Q"), QStringLiteral("停用 &T"), MenuSeparator,
                       QStringLiteral("权限设置 &L"), QStringLiteral("默认选项设置 &M"), MenuSeparator,
                       QStringLiteral("删除 &D")};
        return d;
    }();
    return def;
}

namespace {

// Whether an enabled user other than `except` holds "用户管理 &U": the one who can give rights
// back to everyone else (a disabled user cannot log in).
bool someoneManagesUsers(Database &db, int except = 0)
{
    // Looked up once for the whole program; the returned pointer is dereferenced unchecked, so the
    // item must exist in the menu catalogue.
    static const QString code = findMenuItem(QStringLiteral("N48"))->code();
    return db.exists(QStringLiteral("SELECT 1 FROM SLevel L INNER JOIN SUser U ON L.UID = U.ID "
                                    "WHERE L.MNum = ? AND U.theState = '启用' AND U.ID <> ?"),
                     {code, except});
}

// A user may lower his own rights, but the book is never left without anyone to manage users:
// refused when the action would take away the last holder of the right.
Refusal lastUserManager(const QString &action)
{
    return Refusal{QStringLiteral("%1后将没有任何用户拥有 用户管理 的权限，请至少保留一个拥有该权限的用户！").arg(action), {}};
}

} // namespace

QString userName(Database &db, int userId)
{
    return textOf(db.scalar(QStringLiteral("SELECT theName FROM SUser WHERE ID=?"), {userId}));
}

Result<int> saveUser(Database &db, const QString &name, const QString &remark)
{
    // Names made only of blanks are refused, but the name is stored and compared for duplicates as
    // typed, untrimmed.
    if (name.trimmed().isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("用户名")), QStringLiteral("theName")};
    Transaction tx(db);
    // The duplicate check runs inside the transaction, so no other writer can add the same name
    // between the check and the insert.
    if (db.exists(QStringLiteral("SELECT ID FROM SUser WHERE theName=?"), {name}))
        return Refusal{alreadyExists(QStringLiteral("用户名")), QStringLiteral("theName")};
    // A new user starts enabled, with all three rights '否' and no SLevel rows.
    const QSqlQuery q = db.exec(QStringLiteral("INSERT INTO SUser (theName, thePass, Remark, theState, theM, theD, theE) "
                                               "VALUES (?, ?, ?, '启用', '否', '否', '否')"),
                                {name, hashPassword(NewUserPassword), remark});
    const int id = insertedId(db, QStringLiteral("SUser"));
    tx.commit();
    return id;
}

Done setUserState(Database &db, const Session &session, int userId, bool enabled)
{
    // Compared by name, so any row sharing the logged-in user's name is refused too.
    if (userName(db, userId) == session.CurUser)
        return Refusal{enabled ? QStringLiteral("不能启用当前登录用户名！") : QStringLiteral("不能停用当前登录用户名！"),
                       {}};
    Transaction tx(db);
    // Only disabling is checked. The first call asks whether anyone holds the right, the second
    // whether anyone besides this user does. If user 5 is the only enabled holder, the first is
    // true and the second false, so the action is refused. If nobody holds the right, nothing is
    // refused.
    if (!enabled && someoneManagesUsers(db) && !someoneManagesUsers(db, userId))
        return lastUserManager(QStringLiteral("停用"));
    myState(db, StateTable::SUser, enabled ? QStringLiteral("启用") : QStringLiteral("停用"), userId);
    tx.commit();
    return {};
}

Done deleteUserGuard(Database &db, const Session &session, int userId)
{
    // Checked first, so a user without the delete right gets a silent refusal before any other
    // message.
    if (!session.mayDelete())
        return Refusal::notAllowed();
    if (userName(db, userId) == session.CurUser)
        return Refusal{QStringLiteral("不能删除当前登录用户名！"), {}};
    if (someoneManagesUsers(db) && !someoneManagesUsers(db, userId))
        return lastUserManager(QStringLiteral("删除"));
    return {};
}

Done deleteUser(Database &db, const Session &session, int userId)
{
    Transaction tx(db);
    // The guard runs inside the transaction, so its checks and the deletes see the same rows; a
    // refusal returns before commit and the destructor rolls back.
    if (const Done guard = deleteUserGuard(db, session, userId); !guard)
        return guard;
    db.exec(QStringLiteral("DELETE FROM SUser WHERE ID=?"), {userId});
    // His grants go with him: a later user given the same ID must not inherit them.
    db.exec(QStringLiteral("DELETE FROM SLevel WHERE UID=?"), {userId});
    tx.commit();
    return {};
}

std::vector<MenuGrantRow> menuCatalogue(Database &db)
{
    std::vector<MenuGrantRow> rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT MNum, MName FROM SMenu ORDER BY MNum"));
    while (q.next())
        rows.push_back({textOf(q.value(0)), textOf(q.value(1))});
    return rows;
}

UserGrants loadUserGrants(Database &db, int userId)
{
    UserGrants g;
    // A user id with no SUser row still gets its codes, with all three rights left false.
    g.codes = db.texts(QStringLiteral("SELECT MNum FROM SLevel WHERE UID=? ORDER BY MNum"), {userId});
    QSqlQuery q = db.exec(QStringLiteral("SELECT theM, theD, theE FROM SUser WHERE ID=?"), {userId});
    if (q.next()) {
        // Only the exact word '是' reads as granted; any other value, null included, reads false.
        g.modify = textOf(q.value(0)) == u"是";
        g.remove = textOf(q.value(1)) == u"是";
        g.exportRows = textOf(q.value(2)) == u"是";
    }
    return g;
}

Done saveUserGrants(Database &db, int userId, const UserGrants &grants)
{
    const auto word = [](bool on) { return on ? QStringLiteral("是") : QStringLiteral("否"); };
    Transaction tx(db);
    // Asked before the rewrite, so the check after it compares the same question before and after
    // the change.
    const bool managed = someoneManagesUsers(db);
    db.exec(QStringLiteral("DELETE FROM SLevel WHERE UID=?"), {userId});
    for (const QString &code : grants.codes)
        db.exec(QStringLiteral("INSERT INTO SLevel (UID, MNum) VALUES (?, ?)"), {userId, code.left(3)});
    db.exec(QStringLiteral("UPDATE SUser SET theM=?, theD=?, theE=? WHERE ID=?"),
            {word(grants.modify), word(grants.remove), word(grants.exportRows), userId});
    // The rows have already been replaced. Returning without commit lets the Transaction
    // destructor roll them back, so a refused save keeps the old grants.
    if (managed && !someoneManagesUsers(db))
        return lastUserManager(QStringLiteral("保存"));
    tx.commit();
    return {};
}

Done changePassword(Database &db, Session &session, const QString &oldPassword, const QString &newPassword,
                    const QString &confirmation)
{
    // Compared with the clear password held in the session, not the stored hash; the checks run in
    // order and the first failure names its field.
    if (oldPassword != session.CurPass)
        return Refusal{QStringLiteral("原密码 错误，请重新录入！"), QStringLiteral("old")};
    if (newPassword == oldPassword)
        return Refusal{QStringLiteral("新密码 与 原密码 一样，请重新录入！"), QStringLiteral("new")};
    if (newPassword != confirmation)
        return Refusal{QStringLiteral("新密码 与 确认密码 不一致，请重新录入！"), QStringLiteral("confirm")};
    Transaction tx(db);
    // The logged-in user's own row, by its ID: another row of the same name keeps its password.
    db.exec(QStringLiteral("UPDATE SUser SET thePass=? WHERE ID=?"), {hashPassword(newPassword), session.UserId});
    tx.commit();
    // Reached only after commit succeeds, because commit throws on failure and the session then
    // keeps the old password.
    session.CurPass = newPassword;
    return {};
}

} // namespace qv
