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
    void finishReadings()
    {
        // Each reading removes itself once it has read its last row.
        while (!readings.empty()) {
            OpenReading *r = readings.back();
            r->readToEnd();
            std::erase(readings, r);
        }
    }
};

} // namespace qv
