#include "app/users.h"

#include "app/passwords.h"
#include "app/session.h"
#include "db/database.h"
#include "db/values.h"
#include "services/postings.h"

namespace qv {

const ListDef &userListDef()
{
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

QString userName(Database &db, int userId)
{
    return textOf(db.scalar(QStringLiteral("SELECT theName FROM SUser WHERE ID=?"), {userId}));
}

Result<int> saveUser(Database &db, const QString &name, const QString &remark)
{
    if (name.isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("用户名")), QStringLiteral("theName")};
    Transaction tx(db);
    if (db.exists(QStringLiteral("SELECT ID FROM SUser WHERE theName=?"), {name}))
        return Refusal{alreadyExists(QStringLiteral("用户名")), QStringLiteral("theName")};
    const QSqlQuery q = db.exec(QStringLiteral("INSERT INTO SUser (theName, thePass, Remark, theState, theM, theD, theE) "
                                               "VALUES (?, ?, ?, '启用', '否', '否', '否')"),
                                {name, hashPassword(NewUserPassword), remark});
    const int id = q.lastInsertId().toInt();
    tx.commit();
    return id;
}

Done setUserState(Database &db, const Session &session, int userId, bool enabled)
{
    if (userName(db, userId) == session.CurUser)
        return Refusal{enabled ? QStringLiteral("不能启用当前登录用户名！") : QStringLiteral("不能停用当前登录用户名！"),
                       {}};
    myState(db, StateTable::SUser, enabled ? QStringLiteral("启用") : QStringLiteral("停用"), userId);
    return {};
}

Done deleteUserGuard(Database &db, const Session &session, int userId)
{
    if (!session.mayDelete())
        return Refusal::notAllowed();
    if (userName(db, userId) == session.CurUser)
        return Refusal{QStringLiteral("不能删除当前登录用户名！"), {}};
    return {};
}

Done deleteUser(Database &db, const Session &session, int userId)
{
    Transaction tx(db);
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
    g.codes = db.texts(QStringLiteral("SELECT MNum FROM SLevel WHERE UID=? ORDER BY MNum"), {userId});
    QSqlQuery q = db.exec(QStringLiteral("SELECT theM, theD, theE FROM SUser WHERE ID=?"), {userId});
    if (q.next()) {
        g.modify = textOf(q.value(0)) == u"是";
        g.remove = textOf(q.value(1)) == u"是";
        g.exportRows = textOf(q.value(2)) == u"是";
    }
    return g;
}

void saveUserGrants(Database &db, int userId, const UserGrants &grants)
{
    const auto word = [](bool on) { return on ? QStringLiteral("是") : QStringLiteral("否"); };
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM SLevel WHERE UID=?"), {userId});
    for (const QString &code : grants.codes)
        db.exec(QStringLiteral("INSERT INTO SLevel (UID, MNum) VALUES (?, ?)"), {userId, code.left(3)});
    db.exec(QStringLiteral("UPDATE SUser SET theM=?, theD=?, theE=? WHERE ID=?"),
            {word(grants.modify), word(grants.remove), word(grants.exportRows), userId});
    tx.commit();
}

Done changePassword(Database &db, Session &session, const QString &oldPassword, const QString &newPassword,
                    const QString &confirmation)
{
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
    session.CurPass = newPassword;
    return {};
}

} // namespace qv
