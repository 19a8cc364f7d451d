/*
 * Reads users from the book for the login window and checks a login. login finds the one user
 * whose name and password match, and rehashes a password still kept in clear. It then builds the
 * session through userSession, which loads the user's defaults and rights and stamps the business
 * date. grantedCodes and the default load and save work on the same user rows by ID.
 */
#include "app/login.h"

#include "db/database.h"
#include "db/values.h"
#include "app/passwords.h"

namespace qv {

QStringList DBComUser(Database &db)
{
    // Only users in the enabled state are listed, in ID order.
    return db.texts(QStringLiteral("SELECT theName FROM SUser WHERE theState='启用' ORDER BY ID"));
}

Session userSession(Database &db, int userId, const QDate &businessDate)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, theName, theCK, theZH, theJSR, theSFKR, theM, theD, theE "
                                         "FROM SUser WHERE ID=?"),
                          {userId});
    Session s;
    // An unknown ID leaves the session at its defaults, with every right refused, but the work
    // date is still set.
    if (q.next()) {
        s.UserId = q.value(0).toInt();
        s.CurUser = textOf(q, QStringLiteral("theName"));
        s.DefWare = textOf(q, QStringLiteral("theCK"));
        s.DefAccount = textOf(q, QStringLiteral("theZH"));
        s.DefHandler = textOf(q, QStringLiteral("theJSR"));
        s.DefPayee = textOf(q, QStringLiteral("theSFKR"));
        s.CanModify = textOf(q, QStringLiteral("theM"));
        s.CanDelete = textOf(q, QStringLiteral("theD"));
        s.CanExport = textOf(q, QStringLiteral("theE"));
    }
    s.WorkDate = businessDate.toString(QStringLiteral("yyyy-MM-dd"));
    return s;
}

Result<Session> login(Database &db, const QString &userName, const QString &password, const QDate &businessDate)
{
    if (userName.isEmpty())
        return Refusal{QStringLiteral("用户名 不能为空，请选择 用户名！"), QStringLiteral("user")};
    // Exactly one user of that name must hold that password.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, thePass FROM SUser WHERE theName=?"), {userName});
    int rows = 0, userId = 0;
    QString stored;
    while (q.next()) {
        if (!passwordMatches(textOf(q.value(1)), password))
            continue;
        // A second match stops the loop with rows at 2, refused like no match; a user is chosen
        // only when exactly one row matches.
        if (++rows > 1)
            break;
        userId = q.value(0).toInt();
        stored = textOf(q.value(1));
    }
    // Finishes the query before the UPDATE below runs on the same database.
    q.finish();
    if (rows != 1)
        return Refusal{QStringLiteral("密码错误，请重新录入密码！"), QStringLiteral("password")};
    // A password still kept in clear (a book from before hashing) is hashed now.
    if (!isPasswordHash(stored)) {
        Transaction tx(db);
        db.exec(QStringLiteral("UPDATE SUser SET thePass=? WHERE ID=?"), {hashPassword(password), userId});
        tx.commit();
    }
    Session s = userSession(db, userId, businessDate);
    // The typed name replaces the name userSession read, and the session keeps the password as
    // typed.
    s.CurUser = userName;
    s.CurPass = password;
    return s;
}

QStringList grantedCodes(Database &db, int userId)
{
    return db.texts(QStringLiteral("SELECT MNum FROM SLevel WHERE UID=? ORDER BY MNum"), {userId});
}

UserDefaults loadUserDefaults(Database &db, int userId)
{
    UserDefaults d;
    QSqlQuery q = db.exec(QStringLiteral("SELECT theCK, theZH, theJSR, theSFKR FROM SUser WHERE ID=?"), {userId});
    if (q.next()) {
        d.warehouse = textOf(q.value(0));
        d.account = textOf(q.value(1));
        d.handler = textOf(q.value(2));
        d.payee = textOf(q.value(3));
    }
    return d;
}

void saveUserDefaults(Database &db, int userId, const UserDefaults &d)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SUser SET theCK=?, theZH=?, theJSR=?, theSFKR=? WHERE ID=?"),
            {d.warehouse, d.account, d.handler, d.payee, userId});
    tx.commit();
}

} // namespace qv
