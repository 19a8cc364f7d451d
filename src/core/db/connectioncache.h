#pragma once

// What one connection keeps beside the driver's own state: for database.cpp and statement.cpp
// only.

#include "db/database.h"
#include "db/serverstatement.h"
#include "db/statement.h"

#include <QHash>
#include <QSqlQuery>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qv {

struct Database::Cache {
    QHash<QString, std::shared_ptr<QSqlQuery>> queries;
    std::unordered_map<QString, std::unique_ptr<Statement>> statements;
    std::vector<OpenReading *> readings;
    // Whether statements run through the engine's interface: -1 not yet known.
    int direct = -1;
    // A server connection's writes sent and not yet heard back from.
    std::unique_ptr<ServerWrites> serverWrites;

    // Before a write: every open reading reads its remaining rows.
    void finishReadings() { readToEnd(readings); }

    // Every open reading of a connection reads its remaining rows (each removes itself once it
    // has read its last row).
    static void readToEnd(std::vector<OpenReading *> &open)
    {
        while (!open.empty()) {
            OpenReading *r = open.back();
            r->readToEnd();
            std::erase(open, r);
        }
    }
};

} // namespace qv
