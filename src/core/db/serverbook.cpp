/*
 * Works out which server address the program opens, and splits that address into the parts that
 * the driver and the book's label use. resolveServerAddress picks the address from the given text,
 * the environment or a file under appPath. readServerAddress has libpq parse it into host, port,
 * database, user and password, plus a ';'-joined string of every other keyword. serverBookLabel
 * builds the shown name from those parts.
 */
#include "db/serverbook.h"

#include <QFile>
#include <QTextStream>

#include <libpq-fe.h>

namespace qv {

ServerAddress resolveServerAddress(const QString &given, const QString &appPath)
{
    // Each source is trimmed and tried in turn, and the first non-blank one wins, so a given
    // address always beats the environment and the file.
    if (!given.trimmed().isEmpty())
        return {given.trimmed()};
    const QString fromEnvironment = qEnvironmentVariable("QORVAN_SERVER").trimmed();
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment};
    // appPath is joined as it stands, so it needs its closing separator. A file that is missing or
    // unreadable, or one holding only blank and '#' lines, leaves the address empty.
    QFile conf(appPath + QStringLiteral("Data/server.conf"));
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&conf);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (!line.isEmpty() && !line.startsWith(u'#'))
                return {line};
        }
    }
    return {};
}

namespace {

// A value as a libpq key=value pair takes it: in single quotes, with \ and ' escaped.
QString quoted(const QString &value)
{
    QString v = value;
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + v + u'\'';
}

} // namespace

ServerSettings readServerAddress(const ServerAddress &address)
{
    ServerSettings s;
    char *failure = nullptr;
    const QByteArray text = address.url.trimmed().toUtf8();
    PQconninfoOption *options = PQconninfoParse(text.constData(), &failure);
    if (!options) {
        const QString why = failure ? QString::fromUtf8(failure).trimmed() : QStringLiteral("内存不足");
        PQfreemem(failure);
        s.error = QStringLiteral("无法读取数据库服务器地址：%1").arg(why);
        return s;
    }
    QStringList rest;
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString key = QString::fromUtf8(o->keyword), value = QString::fromUtf8(o->val);
        // When both host and hostaddr are set, whichever one libpq lists first is kept.
        if (key == u"host" || key == u"hostaddr")
            s.host = s.host.isEmpty() ? value : s.host;
        else if (key == u"port")
            s.port = value;
        else if (key == u"dbname")
            s.dbname = value;
        else if (key == u"user")
            s.user = value;
        else if (key == u"password")
            s.password = value;
        else
            rest << key + u'=' + quoted(value);
    }
    // Quoting does not escape ';', so any pair still holding one sets the error, although the
    // options are joined regardless.
    PQconninfoFree(options);
    // Qt's driver joins the options with ';': a value holding one cannot be passed on whole.
    for (const QString &pair : rest)
        if (pair.contains(u';'))
            s.error = QStringLiteral("数据库服务器地址中的设置 %1 含有分号，无法使用").arg(pair.section(u'=', 0, 0));
    s.options = rest.join(u';');
    return s;
}

QString serverBookLabel(const ServerSettings &settings)
{
    QString where = settings.host.isEmpty() ? QStringLiteral("本机") : settings.host;
    if (!settings.port.isEmpty())
        where += u':' + settings.port;
    // Without a dbname the user name is shown, as libpq defaults it. For example, an empty host,
    // port 5432 and user "shop" give 本机:5432 and shop.
    const QString db = settings.dbname.isEmpty() ? settings.user : settings.dbname;
    return QStringLiteral("服务器 %1 上的数据库 %2").arg(where, db);
}

} // namespace qv
