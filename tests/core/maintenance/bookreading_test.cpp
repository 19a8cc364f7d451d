// The book check reads the big tables once and leaves out the rules that reading shows to hold.
// Whatever is broken, it must say exactly what the rules' own statements say: the reading may
// only ever leave out a rule that finds nothing.
#include "bookfixture.h"

#include "documents/ledgerwords.h"
#include "maintenance/bookreading.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using test::Book;
using test::money;

namespace {

// Reads a literal as UTF-8, so the Chinese warehouse names and rule texts below are the same text
// the check puts in its findings.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The book of the other book-check tests, with an assembly beside: two line tables, one
// warehouse out and one in. Four screws in the main warehouse become one nut in the second.
struct AssemblyBook : Book {
    // Book's constructor has already saved its documents, receipts, deleted sale and transfer by
    // the time this body runs, so the assembly is added to a book that checks sound. The header
    // goes in first, then its two lines, then for each line the stock change and the movement
    // record that belongs with it.
    AssemblyBook()
    {
        // The same two warehouses the transfer uses, so the second one already exists in the book.
        const QString from = u8("商品仓库"), to = u8("二号库");
        // DName holds the warehouse goods leave and WName the one they enter, as in the transfer's
        // header; the damages that alter DName rely on this. The header carries no amounts.
        db().exec(QStringLiteral("INSERT INTO UCZ (theDate, theNum, theDel, DName, WName, UName, IName, Remark, myDate) "
                                 "VALUES ('2024-03-15', ?, '否', ?, ?, '掌柜', ?, '', '2024-03-15')"),
                  {assembly, from, to, session().CurUser});
        // Price and sum are zero, so only the quantity matters to the rules. toDb gives the stored
        // form the check compares against the movement records.
        const auto line = [&](const char *table, int goods, const char *quantity) {
            db().exec(QStringLiteral("INSERT INTO %1 (theNum, SID, thePrice, theCount, theSum, Remark, theBH) "
                                     "VALUES (?, ?, 0, ?, 0, '', 1)")
                          .arg(QString::fromLatin1(table)),
                      {assembly, goods, money(quantity).toDb()});
        };
        // Goods out: four screws. A later damage deletes this line, and the check must then name
        // the main warehouse.
        line("UCZ_O_List", t.screws, "4");
        // Goods in: one nut. Deleting it must make the check name the second warehouse.
        line("UCZ_I_List", t.nuts, "1");
        // Stock goes down before its movement is recorded, as the fixture's own postings do.
        // Without either step the stock rule or the document-movement rule would fire on the
        // undamaged book, and the assert before the loop would fail.
        KC_Do(db(), from, t.screws, money("4"));
        // AssemblyOut records 4 as the outgoing count with zero price. It must match the goods-out
        // line for the document-movement rule to hold.
        SaveSList(db(), session(), MoveKind::AssemblyOut, assembly, from, t.screws, Money(), money("4"), Money());
        // One nut enters the second warehouse, matching the goods-in line.
        KC_Up(db(), to, t.nuts, money("1"));
        SaveSList(db(), session(), MoveKind::AssemblyIn, assembly, to, t.nuts, money("1"), Money(), Money());
    }
    // A default member initializer runs before the constructor body, so the number is already set
    // when the body uses it.
    const QString assembly = QStringLiteral("CZ240315-0001");
};

// Every finding as one line, or the engine's error: what a person is told either way.
QString outcome(const std::function<BookCheck()> &check)
{
    // A DbError becomes an outcome line too. Two checks agree only if both find the same lines in
    // the same order, or both fail with the same message. A sound book gives an empty string.
    try {
        QStringList out;
        for (const BookFinding &f : check().findings)
            out << findingLine(f);
        return out.join(u'\n');
    } catch (const DbError &e) {
        return QStringLiteral("DbError: ") + e.message();
    }
}

} // namespace

// Each damage, done behind the program's back and undone before the next: the check says
// exactly what the statements alone say, and names the rule the damage breaks.
TEST(BookReading, WhateverIsBrokenTheCheckSaysWhatTheStatementsSay)
{
    // Only the file engine has the single reading, so on a server there would be nothing to
    // compare against the statements.
    if (test::onTestServer())
        GTEST_SKIP() << "the single reading is the file engine's; a server book runs the statements";
    AssemblyBook b;
    Database &db = b.db();
    // The lowest SList ID of a document, taken as its first movement record.
    const auto firstMovement = [&db](const QString &number) {
        return db.scalar(QStringLiteral("SELECT MIN(ID) FROM SList WHERE theNum = ?"), {number}).toLongLong();
    };
    // The newest movement overall and, on the next line, its document. Damages to it test that the
    // reading does not lose the final group when the table ends.
    const qint64 lastMovement = db.scalar(QStringLiteral("SELECT MAX(ID) FROM SList")).toLongLong();
    const QString lastNumber = db.scalar(QStringLiteral("SELECT theNum FROM SList WHERE ID = ?"), {lastMovement}).toString();
    // The open sale's first movement is the target of the renumbering, null-warehouse, blob and
    // fraction damages.
    const qint64 saleMovement = firstMovement(b.openSale);
    // sql and values are captured by value, so each closure keeps its statement after the array's
    // temporaries are gone. Only db is held by reference.
    const auto run = [&db](const QString &sql, const QVariantList &values = {}) {
        return [&db, sql, values] { db.exec(sql, values); };
    };
    // The document-movement rule text, shared by most of the expected findings.
    const QString docStock = u8("单据的出入库记录不等于其明细数量");
    struct Damage {
        const char *what;
        std::function<void()> apply;
        QString table, finding, row; // the finding it must cause; no table: none
    };
    // The edge cases are chosen to differ from a naive running tally. In the running-sum case,
    // 4611686018427387904 is 2^62. The first two rows sum to 2^63, one past the largest 64-bit
    // integer, yet all four rows total zero. The pair of cancelling movements nets to zero, so no
    // rule should fire.
    const Damage damages[] = {
        {"the last movement of the last document differs",
         run(QStringLiteral("UPDATE SList SET ICount = ICount + 1 WHERE ID = ?"), {lastMovement}), "SList", docStock,
         u8("单号 ") + lastNumber + u8("，")},
        {"a movement of a document that has no lines",
         run(QStringLiteral("INSERT INTO SList (theDate, theType, theNum, WName, SID, ICount, OCount) "
                            "VALUES ('2024-03-15', '销售出库', 'XS240315-0999', '商品仓库', ?, 0, 10000)"),
             {b.t.screws}),
         "SList", docStock, u8("单号 XS240315-0999，商品仓库")},
        {"lines that move a warehouse the movements never name",
         run(QStringLiteral("UPDATE UXS SET WName = '三号库' WHERE theNum = ?"), {b.openSale}), "SList", docStock,
         u8("单号 ") + b.openSale + u8("，三号库")},
        {"a movement moved to a number that extends the document's by a digit",
         run(QStringLiteral("UPDATE SList SET theNum = theNum || '0' WHERE ID = ?"), {saleMovement}), "SList", docStock,
         u8("单号 ") + b.openSale + u8("0，")},
        {"a movement moved to another document of the same goods",
         run(QStringLiteral("UPDATE SList SET theNum = ? WHERE ID = ?"), {b.deletedSale, saleMovement}), "SList",
         docStock, u8("单号 ") + b.openSale},
        {"two movements that cancel out within a document",
         run(QStringLiteral("INSERT INTO SList (theDate, theType, theNum, WName, SID, ICount, OCount) VALUES "
                            "('2024-03-15', '销售出库', ?, '商品仓库', ?, 10000, 0), "
                            "('2024-03-15', '销售出库', ?, '商品仓库', ?, 0, 10000)"),
             {b.openSale, b.t.screws, b.openSale, b.t.screws}),
         {}, {}, {}},
        {"the transfer's source warehouse changed", run(QStringLiteral("UPDATE UDB SET DName = '三号库'")), "SList",
         docStock, u8("单号 DB240315-0001，三号库")},
        {"the assembly's goods-in line removed", run(QStringLiteral("DELETE FROM UCZ_I_List")), "SList", docStock,
         u8("单号 CZ240315-0001，二号库")},
        {"the assembly's goods-out line removed", run(QStringLiteral("DELETE FROM UCZ_O_List")), "SList", docStock,
         u8("单号 CZ240315-0001，商品仓库")},
        {"the deleted sale's reversal removed",
         run(QStringLiteral("DELETE FROM SList WHERE theNum = ? AND theType = ?"), {b.deletedSale, MoveKind::SalesOutDeleted}),
         "SList", docStock, u8("单号 ") + b.deletedSale},
        {"the pre-saved sale posted without its postings",
         run(QStringLiteral("UPDATE UXS SET theYC = '否' WHERE theNum = ?"), {b.preSavedSale}), "SList", docStock,
         u8("单号 ") + b.preSavedSale},
        {"the deleted mark with a space after it", run(QStringLiteral("UPDATE UXS SET theDel = '是 ' WHERE theNum = ?"),
                                                       {b.deletedSale}),
         "SList", docStock, u8("单号 ") + b.deletedSale},
        {"a line without a number",
         run(QStringLiteral("INSERT INTO UXS_List (theNum, SID, thePrice, theCount, theSum, Remark, theBH) "
                            "VALUES (NULL, ?, 0, 10000, 0, '', 1)"),
             {b.t.screws}),
         "UXS_List", u8("明细或收付款记录没有单据"), {}},
        {"a goods ID written as text in a line",
         run(QStringLiteral("UPDATE UXS_List SET SID = 'LS01' WHERE ID = (SELECT MIN(ID) FROM UXS_List WHERE theNum = ?)"),
             {b.openSale}),
         "SList", docStock, u8("单号 ") + b.openSale},
        {"a movement without a warehouse", run(QStringLiteral("UPDATE SList SET WName = NULL WHERE ID = ?"), {saleMovement}),
         "UKC", u8("库存数量不等于期初库存加出入库记录"), {}},
        {"a movement's number held as bytes",
         run(QStringLiteral("UPDATE SList SET theNum = CAST(theNum AS BLOB) WHERE ID = ?"), {saleMovement}), "SList",
         docStock, u8("单号 ") + b.openSale},
        {"a document number given twice", run(QStringLiteral("UPDATE UXS SET theNum = ? WHERE theNum = ?"),
                                              {b.openSale, b.deletedSale}),
         "UXS", u8("单号重复"), u8("单号 ") + b.openSale},
        {"a fraction of a ten-thousandth in a movement",
         run(QStringLiteral("UPDATE SList SET OCount = OCount + 0.5 WHERE ID = ?"), {saleMovement}), "SList",
         u8("金额或数量不是整数个万分之一"), QStringLiteral("ID %1").arg(saleMovement)},
        {"a movement beyond the whole numbers",
         run(QStringLiteral("UPDATE SList SET ICount = 9223372036854775807 WHERE ID = ?"), {lastMovement}), {}, {}, {}},
        {"movements whose running sum leaves the whole numbers though their total does not",
         run(QStringLiteral("INSERT INTO SList (theDate, theType, theNum, WName, SID, ICount, OCount) VALUES "
                            "('2024-03-15', '销售出库', ?, '商品仓库', ?, 4611686018427387904, 0), "
                            "('2024-03-15', '销售出库', ?, '商品仓库', ?, 4611686018427387904, 0), "
                            "('2024-03-15', '销售出库', ?, '商品仓库', ?, 0, 4611686018427387904), "
                            "('2024-03-15', '销售出库', ?, '商品仓库', ?, 0, 4611686018427387904)"),
             {b.openSale, b.t.screws, b.openSale, b.t.screws, b.openSale, b.t.screws, b.openSale, b.t.screws}),
         {}, {}, {}},
        {"a money log row without a number",
         run(QStringLiteral("INSERT INTO UList (theDate, theType, theNum, theIn, theOut) VALUES ('2024-03-15', '收款', '', "
                            "10000, 0)")),
         "UList", u8("单据的资金流水不等于其已收付金额"), u8("单号 ")},
        {"a settlement moved to a document of another kind",
         run(QStringLiteral("UPDATE UXS_SK SET theNum = ? WHERE theNum = ?"), {b.purchaseReceipt, b.openSale}), "UXS_SK",
         u8("明细或收付款记录没有单据"), u8("单号 ") + b.purchaseReceipt},
        {"an opening for a document's movements",
         run(QStringLiteral("INSERT INTO QBaseline (theKind, UID, WName, SID, theNum, theOpen, theBook) "
                            "VALUES ('单据库存', 0, '商品仓库', ?, ?, 10000, 0)"),
             {b.t.screws, b.openSale}),
         "SList", docStock, u8("单号 ") + b.openSale},
        {"a stock opening changed", run(QStringLiteral("UPDATE QBaseline SET theOpen = theOpen + 1 WHERE theKind = '库存'")),
         "UKC", u8("库存数量不等于期初库存加出入库记录"), u8("商品仓库")},
        {"a total held as text", run(QStringLiteral("UPDATE UXS SET theHJ = '12元' WHERE theNum = ?"), {b.openSale}), "UXS",
         u8("金额或数量不是整数个万分之一"), u8("ID ")},
        {"a partner's receivable moved", run(QStringLiteral("UPDATE SUnits SET theYS = theYS + 1")), "SUnits",
         u8("应收余额不等于期初应收加单据与收款"), QStringLiteral("ID %1").arg(b.t.partner)},
        {"a sale's partner written as text", run(QStringLiteral("UPDATE UXS SET UID = '甲商行' WHERE theNum = ?"),
                                                 {b.openSale}),
         "SUnits", u8("应收余额不等于期初应收加单据与收款"), QStringLiteral("ID %1").arg(b.t.partner)},
        {"a payment moved to a partner the book does not know", run(QStringLiteral("UPDATE UFK SET UID = 999")), "SUnits",
         u8("应付余额不等于期初应付加单据与付款"), QStringLiteral("ID %1").arg(b.t.partner)},
        {"a partner without an opening owes more",
         run(QStringLiteral("INSERT INTO SUnits (theName, theState, theDel, theType, theYS, theYF) "
                            "VALUES ('旧客户', '启用', '否', '客户', 500000, 0)")),
         {}, {}, {}},
        {"the last line's quantity changed",
         run(QStringLiteral("UPDATE UCZ_I_List SET theCount = theCount + 1")), "SList", docStock,
         u8("单号 CZ240315-0001，二号库")},
    };
    // The assembly book must start sound. Otherwise a finding could not be tied to the damage that
    // caused it.
    ASSERT_EQ(outcome([&] { return checkBook(db); }), QString());
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.what);
        // Rolled back when tx leaves scope at the end of each pass.
        Transaction tx(db); // never committed: each damage is undone before the next
        d.apply();
        // The rule-by-rule statements are the reference; the single reading must reproduce their
        // outcome exactly.
        const QString statements = outcome([&] { return checkBookByStatements(db); });
        EXPECT_EQ(outcome([&] { return checkBook(db); }), statements);
        // With no expected table, the agreement with the statements is the whole test. It does not
        // assert that nothing was found.
        if (d.table.isEmpty())
            continue;
        // The check runs again to look for the named rule. An empty expected row matches any row,
        // since every string contains the empty string.
        const BookCheck check = checkBook(db);
        EXPECT_TRUE(std::any_of(check.findings.begin(), check.findings.end(), [&](const BookFinding &f) {
            return f.table == d.table && f.finding == d.finding && f.row.contains(d.row);
        })) << "got:\n" << statements.toStdString();
    }
    // Every damage was rolled back, so the book must be sound again; a damage that survived its
    // transaction would show here.
    EXPECT_EQ(outcome([&] { return checkBook(db); }), QString());
}

// On a sound book the reading shows every rule it covers to hold: none of them runs its
// statement (which is what makes the check of a big book quick).
TEST(BookReading, OnASoundBookTheReadingLeavesOnlyTheRulesItDoesNotCover)
{
    if (test::onTestServer())
        GTEST_SKIP() << "the single reading is the file engine's";
    AssemblyBook b;
    QStringList ran;
    // The callback is given each rule that actually ran its statement. Each table and finding pair
    // is collected once, and rules without a table are skipped.
    checkBookRuleByRule(b.db(), [&](const BookRule &r) {
        if (!r.table.isEmpty() && !ran.contains(r.table + u' ' + r.finding))
            ran << r.table + u' ' + r.finding;
    });
    // The only rules allowed to run on a sound book are negative stock and the whole-number rule
    // for tables the reading does not cover.
    for (const QString &rule : ran) {
        // Negative stock and the whole numbers of the small tables are left to their statements.
        const bool statement = rule.contains(u8("库存为负")) || rule.endsWith(BookRuleText::NotWhole);
        EXPECT_TRUE(statement) << rule.toStdString();
        // The trailing space in each prefix keeps "UXS " from matching "UXS_List …" and limits
        // each prefix to its own table name. A whole-number rule running on one of these big
        // tables means the reading failed to cover it.
        if (rule.endsWith(BookRuleText::NotWhole))
            for (const char *big : {"SList ", "UList ", "UKC ", "UXS_List ", "UXS ", "QBaseline ", "SUnits "})
                EXPECT_FALSE(rule.startsWith(QString::fromLatin1(big))) << rule.toStdString();
    }
}
