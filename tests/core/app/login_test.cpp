/*
 * Checks login() against a fresh test store. It covers the session it builds, the message and
 * field each refusal names, and names and passwords holding apostrophes. It also checks that
 * DBComUser offers only enabled users, that saved user defaults read back, and how many menu codes
 * a user has been granted.
 */
#include "app/login.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(Login, AdministratorWithEmptyPasswordGetsDefaultsRightsAndDate)
{
    test::TestStore s;
    // The date passed in becomes WorkDate: 2024-03-14 reads back as "2024-03-14".
    auto r = login(*s.db, QStringLiteral("系统管理员"), QString(), QDate(2024, 3, 14));
    ASSERT_TRUE(r.ok());
    const Session &u = *r;
    EXPECT_EQ(u.UserId, 1);
    EXPECT_EQ(u.CurUser, "系统管理员");
    EXPECT_EQ(u.WorkDate, "2024-03-14");
    EXPECT_EQ(u.DefWare, "商品仓库");
    EXPECT_EQ(u.DefAccount, "现金");
    EXPECT_EQ(u.DefHandler, "店小二");
    EXPECT_EQ(u.DefPayee, "掌柜");
    EXPECT_TRUE(u.mayModify() && u.mayDelete() && u.mayExport());
}

TEST(Login, RefusalsNameTheirMessageAndField)
{
    test::TestStore s;
    struct Case { QString user, pass, message, field; };
    // An unknown user gets the same message and field as a wrong password.
    const Case cases[] = {
        {QString(), QString(), "用户名 不能为空，请选择 用户名！", "user"},
        {"系统管理员", "x", "密码错误，请重新录入密码！", "password"},
        {"没有这个人", QString(), "密码错误，请重新录入密码！", "password"},
    };
    for (const Case &c : cases) {
        auto r = login(*s.db, c.user, c.pass, QDate(2024, 3, 15));
        ASSERT_TRUE(!r.ok()) << c.user.toStdString();
        EXPECT_EQ((r).refusal().message, c.message);
        EXPECT_EQ((r).refusal().field, c.field);
    }
}

TEST(Login, NamesAndPasswordsWithApostrophesLogInNormally)
{
    test::TestStore s;
    // theM '否' and theD '是' become mayModify false and mayDelete true.
    s.db->exec("INSERT INTO SUser (theName, thePass, theState, theM, theD, theE) VALUES (?, ?, '启用', '否', '是', '否')",
               {QStringLiteral("O'Neil"), QStringLiteral("it's' OR '1'='1")});
    auto ok = login(*s.db, QStringLiteral("O'Neil"), QStringLiteral("it's' OR '1'='1"), QDate(2024, 3, 15));
    ASSERT_TRUE(ok.ok());
    EXPECT_FALSE(ok->mayModify());
    EXPECT_TRUE(ok->mayDelete());
    // The classic injection gets nowhere.
    auto bad = login(*s.db, QStringLiteral("系统管理员"), QStringLiteral("' OR '1'='1"), QDate(2024, 3, 15));
    EXPECT_TRUE(!bad.ok());
    EXPECT_TRUE(DBComUser(*s.db).contains(QStringLiteral("O'Neil")));
}

TEST(Login, OnlyEnabledUsersAreOfferedAndDefaultsRoundTrip)
{
    test::TestStore s;
    s.db->exec("INSERT INTO SUser (theName, thePass, theState) VALUES ('停用的人', '', '停用')");
    EXPECT_EQ(DBComUser(*s.db), QStringList({"系统管理员"}));
    // The four values are, in order, warehouse, account, handler and payee. The empty account
    // reads back as "".
    saveUserDefaults(*s.db, 1, {QStringLiteral("二号'仓"), QString(), QStringLiteral("掌柜"), QStringLiteral("店小二")});
    const UserDefaults d = loadUserDefaults(*s.db, 1);
    EXPECT_EQ(d.warehouse, "二号'仓");
    EXPECT_EQ(d.account, "");
    EXPECT_EQ(d.handler, "掌柜");
    EXPECT_EQ(d.payee, "店小二");
    // The administrator holds 78 codes; a user ID that does not exist holds none.
    EXPECT_EQ(grantedCodes(*s.db, 1).size(), 78);
    EXPECT_TRUE(grantedCodes(*s.db, 99).isEmpty());
}
