#pragma once

#include "common/result.h"
#include "lists/listdef.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

class Database;
struct Session;

// The password every new user starts with.
inline const QString NewUserPassword = QStringLiteral("711729");

// The user list of the user window: 用户名, 备注 (180 wide), 修改, 删除, 导出, 状态 and the
// hidden ID, with its pop-up items.
const ListDef &userListDef();

// "保存" of the user window: adds an enabled user with the password "711729", no rights and
// no grants. Refused when the name is empty (or only blanks) or taken. Gives the new ID.
Result<int> saveUser(Database &db, const QString &name, const QString &remark);

// "启用 &Q" / "停用 &T": refused for the logged-in user himself, and disabling the last enabled
// holder of "用户管理 &U".
Done setUserState(Database &db, const Session &session, int userId, bool enabled);

// "删除 &D": silent without CanDelete; refused for the logged-in user himself and for the last
// enabled holder of "用户管理 &U". Removes the user
// and his grants in one transaction. The caller asks the delete question after the guard.
Done deleteUserGuard(Database &db, const Session &session, int userId);
Done deleteUser(Database &db, const Session &session, int userId);

// A menu item as the permission window lists it: "{MNum}&{MName}".
struct MenuGrantRow {
    QString code;
    QString name;
    QString text() const { return code + u'&' + name; }
};
// Every row of the menu catalogue, in code order.
std::vector<MenuGrantRow> menuCatalogue(Database &db);

// What the permission window shows and saves for one user.
struct UserGrants {
    QStringList codes; // granted menu codes
    bool modify = false, remove = false, exportRows = false;
};
QString userName(Database &db, int userId);
UserGrants loadUserGrants(Database &db, int userId);
// Replaces the user's grants and rights, in one transaction. They take effect at his next login.
// Refused when it would take "用户管理 &U" from its last enabled holder (then nobody could give
// rights again); a user may lower his own rights otherwise.
Done saveUserGrants(Database &db, int userId, const UserGrants &grants);

// "确认" of the password change: the checks in order, then the new password (hashed) for the
// logged-in user; the session keeps the new clear password. Gives the refusal's field
// ("old", "new", "confirm").
Done changePassword(Database &db, Session &session, const QString &oldPassword, const QString &newPassword,
                    const QString &confirmation);
inline const QString PasswordChanged = QStringLiteral("密码修改成功！请重新登录！");

} // namespace qv
