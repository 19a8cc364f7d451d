#pragma once

#include "app/session.h"
#include "db/database.h"

namespace qv {

// What every window of a run shares: the connection, the program's folder, and the session
// (login globals, and the store options read at start-up).
struct AppContext {
    Database *db = nullptr;
    AppInfo app;
    Session session;
    bool loggedIn = false;
};

} // namespace qv
