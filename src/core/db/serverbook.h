#pragma once

#include <QString>

namespace qv {

// A book kept on a PostgreSQL server instead of a file: where it is and how it is shown.
//
// The address is a libpq connection string, either a URL
// ("postgresql://user@host:5432/qorvan?sslmode=prefer") or key=value pairs
// ("host=shop-server dbname=qorvan"). A password is never kept by this program: libpq finds it
// in the user's ~/.pgpass, a service file or PGPASSWORD, or the program asks for it.
struct ServerAddress {
    QString url;
    // A password the person typed when the server asked for one: kept in memory for this run only.
    QString password = {};

    bool isSet() const { return !url.trimmed().isEmpty(); }
};

// The address the program opens: --server URL (given), else $QORVAN_SERVER, else the first line
// of APPPATH/Data/server.conf that is neither blank nor a "#" comment. Empty: the book is the file.
ServerAddress resolveServerAddress(const QString &given, const QString &appPath);

// What libpq reads out of an address, keyword by keyword; empty with `error` set when it cannot
// read the address at all (the message names the address without its password).
struct ServerSettings {
    QString host, port, dbname, user, password;
    QString options; // every other keyword, as "key='value'" pairs joined by ';'
    QString error;
};
ServerSettings readServerAddress(const ServerAddress &address);

// "服务器 host:port 上的数据库 dbname", as the status bar and messages name the book.
QString serverBookLabel(const ServerSettings &settings);

} // namespace qv
