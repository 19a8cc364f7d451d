#pragma once

#include "app/session.h"
#include "db/database.h"

#include <QDir>

namespace qv {

// What every window of a run shares: the connection, the program's folder, and the session
// (login globals, and the store options read at start-up).
struct AppContext {
    Database *db = nullptr;
    AppInfo app;
    Session session;
    bool loggedIn = false;
};

// How a window names the book: its file, or the server and database it is kept on.
inline QString bookName(const AppContext &context)
{
    if (context.db && context.db->onServer())
        return context.db->path();
    return QDir::toNativeSeparators(context.app.databasePath());
}

} // namespace qv
