#pragma once

#include "common/money.h"

#include <QHash>
#include <QString>
#include <map>
#include <vector>

namespace qv {

class Database;
struct Session;

// The stock rows of one warehouse that a save or a delete moves, each read once and then kept
// as the document's own postings change them: the posting runs inside its transaction, and
// nothing else writes them meanwhile. What the stock check reads serves the lines' costs, the
// movement rows' stock after each line and the question a delete may ask.
class StockRows {
public:
    struct Row {
        bool exists = false;
        Money count, cost;
    };
    StockRows(Database &db, const QString &warehouse) : db_(db), warehouse_(warehouse) {}

    Row &of(int goods);
    // The rows of all these goods at once, where one statement costs less than one per row
    // (see sql::readRowsTogether); of() then reads nothing more for them.
    void readAll(const std::vector<int> &goods);
    // Into (`in`) or out of the warehouse through the one posting of stock and movement; the
    // movement row carries the stock after it. A new row holds no cost yet.
    void move(const Session &session, const QString &kind, const QString &number, int goods, Money quantity,
              Money price, bool in);
    const QString &warehouse() const { return warehouse_; }

private:
    Database &db_;
    QString warehouse_;
    QHash<int, Row> rows_;
};

// A document's lines as its delete moves them back, in the order `orderBy` gives.
struct MovedLine {
    int goods = 0;
    Money quantity, price;
};
std::vector<MovedLine> movedLines(Database &db, const QString &table, const QString &number, const QString &orderBy);
std::vector<int> goodsOf(const std::vector<MovedLine> &lines);

// The kept stock rows of every warehouse a document moves (a transfer's two).
class WarehouseStockRows {
public:
    explicit WarehouseStockRows(Database &db) : db_(db) {}
    StockRows &in(const QString &warehouse) { return rows_.try_emplace(warehouse, db_, warehouse).first->second; }

private:
    Database &db_;
    std::map<QString, StockRows> rows_;
};

} // namespace qv
