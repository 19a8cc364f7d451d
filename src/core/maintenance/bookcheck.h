#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace qv {

class Database;

// The book check: everything the postings promise, checked over the whole database.
//  - stock of each warehouse and goods (UKC) = its opening + its movement records (SList);
//  - each partner's receivable and payable = its opening + its documents, receipts and
//    payments (settlements are in the documents' outstanding amounts);
//  - the movement record and the money log of each document agree with its lines and with
//    what was settled on it; a document's settled amount equals its settlement rows;
//  - every header has lines and every line (and settlement row) a header; totals equal the
//    lines; outstanding = total - settled, neither below zero; numbers unique per table;
//  - money and quantity columns hold whole ten-thousandths (INTEGER).
// Pre-saved documents post neither stock nor money; deleted ones count with their reversal.
// Openings come from QBaseline (maintenance/baseline.h). Negative stock where the store
// forbids it is a warning (some deletes and corrections may cause it); a partner without a
// recorded opening is left out of the balance rule and named in a note.

enum class FindingLevel { Fault, Warning, Note };

struct BookFinding {
    FindingLevel level = FindingLevel::Fault;
    QString table;    // where to look: "UKC"
    QString row;      // which row, as a person finds it: an ID, a document number, a warehouse and goods
    QString finding;  // what is wrong
    QString expected; // what the postings say it should be
    QString found;    // what the book holds
};

struct BookCheck {
    std::vector<BookFinding> findings; // rule by rule, in the order the rules run
    int count(FindingLevel level) const;
    // No faults; warnings and notes do not count.
    bool sound() const { return count(FindingLevel::Fault) == 0; }
};

// Runs every rule inside one read transaction when none is open (so it sees one moment of a
// book the program may be writing). The big tables are read once, and the rules that reading
// shows to hold are done (maintenance/bookreading.h); every other rule is one set-based
// statement, which finds and words what is wrong: over the few documents or goods the reading
// found a balance off for, else over the whole book. Writes nothing. Throws
// DbError on an engine error.
BookCheck checkBook(Database &db);
// The same check with every rule run as its statement, none left out for the single reading:
// what checkBook must always agree with, finding for finding.
BookCheck checkBookByStatements(Database &db);

// The rules one by one, for measuring what each costs: `around` is called just before and just
// after each rule runs (with its findings filled the second time). Each step of the single reading
// of the big tables counts as a rule of its own, with no table and the step as its finding
// ("读取 SList", "汇总核对"); the rules that reading shows to hold do not run. The opening note is not a rule.
struct BookRule {
    QString table, finding;
    std::vector<BookFinding> findings;
};
std::vector<BookRule> checkBookRuleByRule(Database &db, const std::function<void(const BookRule &)> &around);

// One finding as a line: "错误 UKC ID 3，商品仓库，商品 1 LS01 螺丝：库存数量…，应为 10，实为 12".
QString findingLine(const BookFinding &f);
// The closing line with the counts.
QString summaryLine(const BookCheck &check);

} // namespace qv
