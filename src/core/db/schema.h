#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

class Database;

// Column kinds of the stored tables. Money and quantity columns hold whole ten-thousandths
// (see Money); yes/no columns hold 0 or 1 and read back as "True"/"False".
enum class ColumnKind { AutoNumber, Text, Money, Integer, YesNo };

struct ColumnDef {
    QString name;
    ColumnKind kind;
    int width = 0;          // text width the entry windows keep to; 0 = not fixed
    QString defaultValue;   // SQL literal, empty for none
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
};

// Every table of the database, in creation order.
const std::vector<TableDef> &schemaTables();
const TableDef *findTable(const QString &name);

// A grantable menu item as SMenu lists it: its code and its menu name.
struct MenuRow {
    QString code;
    QString name;
};

// Creates every table, index and initial row in an empty database, in one transaction.
// The menu rows come from the program's menu, which the database layer does not know.
void createSchema(Database &db, const std::vector<MenuRow> &menuRows);

bool hasTable(Database &db, const QString &name);
// Creates the tables of our own that a book made by an older release lacks (QBaseline, QStockCount, QStockCountLine), in
// one transaction; the standard tables are never touched. Cheap when nothing is missing.
void ensureOwnTables(Database &db);
// Brings a book made by an earlier build up to today's own tables and indexes, in one
// transaction; the original tables and their rows stay as they are. Run when the program opens it.
void upgradeBook(Database &db);
// Counts each day's documents afresh from the document tables, in one transaction: after their
// rows were written in bulk, past the triggers that keep the count.
void recountDocumentDays(Database &db);

} // namespace qv
