#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace qv {

class Database;

// What the book check's document and stock rules say is wrong, as it says it.
namespace BookRuleText {
inline const QString DuplicateNumber = QStringLiteral("单号重复");
inline const QString NoLines = QStringLiteral("单据没有明细");
inline const QString NoHeader = QStringLiteral("明细或收付款记录没有单据");
inline const QString TotalAmount = QStringLiteral("合计金额不等于明细金额之和");
inline const QString TotalQuantity = QStringLiteral("合计数量不等于明细数量之和");
inline const QString Outstanding = QStringLiteral("未结金额不等于合计金额减已结金额");
inline const QString SettledNegative = QStringLiteral("已结金额为负");
inline const QString OutstandingNegative = QStringLiteral("未结金额为负");
inline const QString Settled = QStringLiteral("已结金额不等于收付款记录之和");
inline const QString PreSavedSettled = QStringLiteral("预存单据不应有收付款记录");
inline const QString DuplicateStock = QStringLiteral("同一仓库同一商品有多行库存");
inline const QString NotWhole = QStringLiteral("金额或数量不是整数个万分之一");
} // namespace BookRuleText

// A rule of the book check as (table, finding).
using BookRuleName = std::pair<QString, QString>;

// What a single reading of the rows says of the book check's rules: each big table is read
// once, straight through the engine, and every rule that concerns it is worked out on that
// reading (sums per document, per warehouse and goods, per table).
//  - `hold`: the rules shown to hold.
//  - `only`: balance rules that break for a few keys alone (document numbers, goods IDs): the
//    rule's statement over the rows of those keys finds everything it finds over the book.
// A rule in neither may not hold, or concerns a row the reading does not follow (a value that is
// not a whole number or not text where text belongs, a document number given twice, a sum
// beyond the whole numbers): its own statement decides, and says what is wrong. Rules of tables
// this reading does not cover are never named. Nothing is named for a server book, nor where the
// program's engine library is not the driver's. Reads within the caller's transaction; writes
// nothing. `pass`, when given, is called with the name of each step before it runs
// ("读取 SList", and "汇总核对" for the sums over what was read), and with an empty name once all
// are done.
struct BookReading {
    struct Keys {
        QString column; // the key column of the rule's rows: "theNum", "SID"
        QVariantList values;
    };
    std::set<BookRuleName> hold;
    std::map<BookRuleName, Keys> only;
};
BookReading readBookOnce(Database &db, const std::function<void(const QString &)> &pass = {});

} // namespace qv
