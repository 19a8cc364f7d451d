#pragma once

#include "app/session.h"
#include "trade/tradedocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace qv {

// The physical limit of a sales issue save: the very rows the program's save reads and writes,
// issued through the engine's C interface with statements prepared once and values bound as
// they are (numbers as integers, texts as UTF-8), nothing else. What the save works out
// itself (amounts, totals, the amount in words) is worked out beforehand, outside any timing.
// Only the case the benchmark saves is covered: a new, posted sales issue.

// The document as the reference writes it.
struct ReferenceSale {
    struct Line {
        std::int64_t goods = 0, price = 0, quantity = 0, amount = 0, purchasePrice = 0;
        int discount = 100;
        std::string remark;
    };
    std::int64_t partner = 0, total = 0, totalQuantity = 0, received = 0, outstanding = 0;
    std::string partnerName, warehouse, handler, account, person, remark, words, myDate;
    std::string workDate, dateCode, user; // business date, its yymmdd, the user
    bool allowNegative = false, autoSalesPrice = false;
    std::vector<Line> lines;
};
ReferenceSale referenceSale(const TradeDocument &doc, const Session &session);

class SalesReference {
public:
    // Prepares every statement on the connection.
    explicit SalesReference(sqlite3 *db);
    ~SalesReference();
    SalesReference(const SalesReference &) = delete;
    SalesReference &operator=(const SalesReference &) = delete;

    // Saves the sale inside the transaction the caller holds; returns its number. Throws
    // std::runtime_error on an engine error or a check that does not pass.
    std::string save(const ReferenceSale &sale);

private:
    struct Statements;
    std::unique_ptr<Statements> s_;
};

} // namespace qv
