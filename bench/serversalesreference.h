#pragma once

#include "salesreference.h"

#include <memory>
#include <string>

typedef struct pg_conn PGconn;

namespace qv {

// What the sales issue save could cost on a server book: the very rows the program's save
// reads and writes (see salesreference.h), sent as a handful of set-based statements through
// libpq instead of a few statements per line. The writers take the book's write lock as the
// program does, and each save commits. Only the case the benchmark saves is covered: a new,
// posted sales issue whose goods all have a stock row, paid in full or partly.
class ServerSalesReference {
public:
    explicit ServerSalesReference(PGconn *conn);

    // Saves and commits the sale; returns its number and counts the statements sent in
    // `roundTrips`. Throws std::runtime_error on an engine error or a check that does not pass
    // (the transaction rolled back).
    std::string save(const ReferenceSale &sale, int *roundTrips = nullptr);

    // The same rows with the program's own statements, a few per line, prepared once and run
    // through libpq's protocol: one at a time (a round trip each), or, with `pipelined`, sent
    // without waiting (libpq's pipeline mode) and synchronised only where the save must read
    // what it has asked for (the checks and the stock) and at the commit.
    std::string saveLineByLine(const ReferenceSale &sale, bool pipelined, int *roundTrips = nullptr);

private:
    PGconn *conn_;
    bool prepared_ = false;
};

} // namespace qv
