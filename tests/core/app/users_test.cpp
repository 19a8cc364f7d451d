#include "app/login.h"
#include "app/passwords.h"
#include "app/users.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

QString storedPassword(test::TestStore &s, const QString &name)
{
    return s.db->scalar(QStringLiteral("SELECT thePass FROM SUser WHERE theName=?"), {name}).toString();
}

} // namespace

// A clerk is added, granted two items and the right to delete; his login carries exactly
// those, and the codes are what the main window turns into visible items.
TEST(Users, GrantsAndRightsReachTheSessionAtTheNextLogin)
{
    test::TestStore s;
    const Result<int> clerk = saveUser(*s.db, QStringLiteral("店员"), QStringLiteral("柜台"));
    ASSERT_TRUE(clerk.ok());
    auto fresh = login(*s.db, QStringLiteral("店员"), NewUserPassword, QDate(2024, 3, 15));
    ASSERT_TRUE(fresh.ok());
    EXPECT_FALSE(fresh->mayModify() || fresh->mayDelete() || fresh->mayExport());
    EXPECT_TRUE(grantedCodes(*s.db, *clerk).isEmpty());

    ASSERT_TRUE(saveUserGrants(*s.db, *clerk, {{QStringLiteral("201&销售出库管理 "), QStringLiteral("200")}, false, true, false}).ok());
    const UserGrants back = loadUserGrants(*s.db, *clerk);
    EXPECT_EQ(back.codes, QStringList({"200", "201"}));
    EXPECT_TRUE(back.remove);
    EXPECT_FALSE(back.modify || back.exportRows);
    auto later = login(*s.db, QStringLiteral("店员"), NewUserPassword, QDate(2024, 3, 15));
    ASSERT_TRUE(later.ok());
    EXPECT_TRUE(later->mayDelete());
    EXPECT_FALSE(later->mayModify() || later->mayExport());
    EXPECT_EQ(grantedCodes(*s.db, later->UserId), QStringList({"200", "201"}));
    // The administrator's grants are untouched.
    EXPECT_EQ(grantedCodes(*s.db, 1).size(), int(menuCatalogue(*s.db).size()));
    EXPECT_EQ(menuCatalogue(*s.db).front().text(), "000&本店信息 ");
}

TEST(Users, SaveRefusesAnEmptyOrTakenNameAndStoresNoClearPassword)
{
    test::TestStore s;
    for (const char *blank : {"", "   ", "\u3000"}) // nothing, spaces, a full-width space
        EXPECT_EQ(saveUser(*s.db, QString::fromUtf8(blank), QString()).refusal().message, "用户名 不能为空，请重新录入！");
    EXPECT_EQ(saveUser(*s.db, QStringLiteral("系统管理员"), QString()).refusal().message, "用户名 已存在，请重新录入！");
    ASSERT_TRUE(saveUser(*s.db, QStringLiteral("O'Neil"), QStringLiteral("it's")).ok());
    EXPECT_TRUE(isPasswordHash(storedPassword(s, QStringLiteral("O'Neil"))));
    EXPECT_EQ(s.db->scalar(QStringLiteral("SELECT theState || theM || theD || theE FROM SUser WHERE theName=?"),
                           {QStringLiteral("O'Neil")}).toString(),
              "启用否否否");
}

// Names and passwords with apostrophes; a clear password of an old book logs in once and is
// hashed; the session holds what was typed, never the hash; a wrong password is refused.
TEST(Users, PasswordsAreHashedAndApostrophesWork)
{
    test::TestStore s;
    s.db->exec(QStringLiteral("INSERT INTO SUser (theName, thePass, theState, theM, theD, theE) VALUES (?, ?, '启用', '否', '否', '否')"),
               {QStringLiteral("O'Neil"), QStringLiteral("it's")});
    auto first = login(*s.db, QStringLiteral("O'Neil"), QStringLiteral("it's"), QDate(2024, 3, 15));
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->CurPass, "it's");
    const QString hashed = storedPassword(s, QStringLiteral("O'Neil"));
    EXPECT_TRUE(hashed.startsWith(QStringLiteral("$argon2id$"))) << hashed.toStdString();
    EXPECT_FALSE(hashed.contains(QStringLiteral("it's")));
    auto again = login(*s.db, QStringLiteral("O'Neil"), QStringLiteral("it's"), QDate(2024, 3, 15));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(storedPassword(s, QStringLiteral("O'Neil")), hashed); // hashed once, not at every login
    EXPECT_EQ(login(*s.db, QStringLiteral("O'Neil"), QStringLiteral("its"), QDate(2024, 3, 15)).refusal().message,
              "密码错误，请重新录入密码！");
    // The new book's administrator: the empty password logs in, and is then kept hashed.
    ASSERT_TRUE(login(*s.db, QStringLiteral("系统管理员"), QString(), QDate(2024, 3, 15)).ok());
    EXPECT_TRUE(isPasswordHash(storedPassword(s, QStringLiteral("系统管理员"))));
    EXPECT_TRUE(login(*s.db, QStringLiteral("系统管理员"), QString(), QDate(2024, 3, 15)).ok());
    EXPECT_FALSE(login(*s.db, QStringLiteral("系统管理员"), QStringLiteral("x"), QDate(2024, 3, 15)).ok());
}

TEST(Users, PasswordChangeChecksInOrderAndTheNewOneLogsIn)
{
    test::TestStore s;
    Session session = *login(*s.db, QStringLiteral("系统管理员"), QString(), QDate(2024, 3, 15));
    struct Case {
        const char *old, *fresh, *confirm, *message, *field;
    };
    const Case refusals[] = {
        {"x", "a", "a", "原密码 错误，请重新录入！", "old"},
        {"", "", "", "新密码 与 原密码 一样，请重新录入！", "new"},
        {"", "a'b", "a'c", "新密码 与 确认密码 不一致，请重新录入！", "confirm"},
    };
    for (const Case &c : refusals) {
        const Done r = changePassword(*s.db, session, QString::fromUtf8(c.old), QString::fromUtf8(c.fresh),
                                      QString::fromUtf8(c.confirm));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.refusal().message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.refusal().field, QString::fromUtf8(c.field));
    }
    ASSERT_TRUE(changePassword(*s.db, session, QString(), QStringLiteral("a'b"), QStringLiteral("a'b")).ok());
    EXPECT_EQ(session.CurPass, "a'b");
    EXPECT_TRUE(login(*s.db, QStringLiteral("系统管理员"), QStringLiteral("a'b"), QDate(2024, 3, 15)).ok());
    EXPECT_FALSE(login(*s.db, QStringLiteral("系统管理员"), QString(), QDate(2024, 3, 15)).ok());
    // An empty new password is taken when the old one was not empty.
    ASSERT_TRUE(changePassword(*s.db, session, QStringLiteral("a'b"), QString(), QString()).ok());
    EXPECT_TRUE(login(*s.db, QStringLiteral("系统管理员"), QString(), QDate(2024, 3, 15)).ok());
}

// The logged-in user can neither disable nor delete himself; deleting another removes his
// grants too, so a later user given his ID starts with none.
TEST(Users, StateAndDeleteGuardTheLoggedInUserAndDeleteTakesTheGrants)
{
    test::TestStore s;
    const int clerk = *saveUser(*s.db, QStringLiteral("店员"), QString());
    ASSERT_TRUE(saveUserGrants(*s.db, clerk, {{QStringLiteral("200")}, false, false, false}).ok());
    EXPECT_EQ(setUserState(*s.db, s.session, 1, false).refusal().message, "不能停用当前登录用户名！");
    EXPECT_EQ(setUserState(*s.db, s.session, 1, true).refusal().message, "不能启用当前登录用户名！");
    EXPECT_EQ(deleteUser(*s.db, s.session, 1).refusal().message, "不能删除当前登录用户名！");
    ASSERT_TRUE(setUserState(*s.db, s.session, clerk, false).ok());
    EXPECT_FALSE(DBComUser(*s.db).contains(QStringLiteral("店员")));

    Session noDelete = s.session;
    noDelete.CanDelete = QStringLiteral("否");
    EXPECT_TRUE(deleteUser(*s.db, noDelete, clerk).notAllowed());
    ASSERT_TRUE(deleteUser(*s.db, s.session, clerk).ok());
    EXPECT_FALSE(s.db->exists(QStringLiteral("SELECT 1 FROM SUser WHERE ID=?"), {clerk}));
    EXPECT_FALSE(s.db->exists(QStringLiteral("SELECT 1 FROM SLevel WHERE UID=?"), {clerk}));
    EXPECT_EQ(grantedCodes(*s.db, 1).size(), int(menuCatalogue(*s.db).size()));
}

// A user may lower his own rights, but the book is never left without an enabled user holding
// 用户管理 (004): not by the permission window, not by disabling or deleting the last holder.
// Once another user holds it, the administrator may drop it.
TEST(Users, TheLastHolderOfUserManagementIsKept)
{
    test::TestStore s;
    UserGrants admin = loadUserGrants(*s.db, 1);
    admin.codes.removeAll(QStringLiteral("004"));
    const QString refused = QStringLiteral("保存后将没有任何用户拥有 用户管理 的权限，请至少保留一个拥有该权限的用户！");
    EXPECT_EQ(saveUserGrants(*s.db, 1, admin).refusal().message, refused);
    EXPECT_TRUE(loadUserGrants(*s.db, 1).codes.contains(QStringLiteral("004")));

    const int manager = *saveUser(*s.db, QStringLiteral("店长"), QString());
    ASSERT_TRUE(saveUserGrants(*s.db, manager, {{QStringLiteral("004")}, false, false, false}).ok());
    ASSERT_TRUE(saveUserGrants(*s.db, 1, admin).ok()); // he lowers his own rights: 店长 still manages
    EXPECT_FALSE(loadUserGrants(*s.db, 1).codes.contains(QStringLiteral("004")));
    EXPECT_EQ(setUserState(*s.db, s.session, manager, false).refusal().message,
              "停用后将没有任何用户拥有 用户管理 的权限，请至少保留一个拥有该权限的用户！");
    EXPECT_EQ(deleteUser(*s.db, s.session, manager).refusal().message,
              "删除后将没有任何用户拥有 用户管理 的权限，请至少保留一个拥有该权限的用户！");
    EXPECT_EQ(saveUserGrants(*s.db, manager, {{QStringLiteral("200")}, false, false, false}).refusal().message, refused);
    EXPECT_TRUE(s.db->exists(QStringLiteral("SELECT 1 FROM SUser WHERE ID=? AND theState='启用'"), {manager}));
    EXPECT_EQ(grantedCodes(*s.db, manager), QStringList({"004"}));
}
