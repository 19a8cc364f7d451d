#include "bookfixture.h"

#include "db/schema.h"

#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using test::Book;
using test::money;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

const BookFinding *findingOf(const std::vector<BookFinding> &findings, const QString &table, const QString &finding,
                             const QString &row)
{
    for (const BookFinding &f : findings)
        if (f.table == table && f.finding == finding && f.row.contains(row))
            return &f;
    return nullptr;
}

} // namespace

// Every posting kind, pre-saved money, a later receipt, a deleted sale with its reversal and
// a transfer: nothing to report, not even a note.
TEST(BookCheck, ABookKeptAsThePostingsPromiseIsSound)
{
    Book b;
    const BookCheck check = checkBook(b.db());
    EXPECT_TRUE(check.sound());
    EXPECT_TRUE(check.findings.empty()) << Book::lines(check.findings).toStdString();
    EXPECT_EQ(summaryLine(check), u8("账本检查：0 处错误，0 条警告，0 条说明"));
    // The pre-saved sale carries the money typed on it, and nothing was posted for it.
    EXPECT_EQ(b.t.moneyAt(QStringLiteral("SELECT theSJ FROM UXS WHERE theNum = ?"), {b.preSavedSale}), money("5"));
}

// Each kind of damage done behind the program's back is named by its rule, its table and
// the row a person would look up.
TEST(BookCheck, EachDamageIsNamedWithItsTableAndRow)
{
    Book b;
    Database &db = b.db();
    const int screwsRow = db.scalar(QStringLiteral("SELECT ID FROM UKC WHERE WName = '商品仓库' AND SID = ?"),
                                    {b.t.screws}).toInt();
    struct Damage {
        const char *what;
        std::function<void()> apply;
        const char *table;
        const char *finding;
        QString row;
        bool untypedColumns = false; // only a file's columns take a value of another type
    };
    const auto run = [&db](const char *sql, const QVariantList &values = {}) {
        return [&db, sql, values] { db.exec(QString::fromUtf8(sql), values); };
    };
    const Damage damages[] = {
        {"stock changed without a movement", run("UPDATE UKC SET theCount = theCount + 10000 WHERE ID = ?", {screwsRow}),
         "UKC", "库存数量不等于期初库存加出入库记录", QStringLiteral("ID %1，商品仓库，商品 %2 LS01 螺丝").arg(screwsRow).arg(b.t.screws)},
        {"movement of a sale removed",
         run("DELETE FROM SList WHERE theNum = ? AND SID = ?", {b.openSale, b.t.screws}), "SList",
         "单据的出入库记录不等于其明细数量", u8("单号 ") + b.openSale + u8("，商品仓库，商品")},
        {"receivable moved", run("UPDATE SUnits SET theYS = theYS + 1"), "SUnits", "应收余额不等于期初应收加单据与收款",
         QStringLiteral("ID %1 甲商行").arg(b.t.partner)},
        {"payable moved", run("UPDATE SUnits SET theYF = theYF - 1"), "SUnits", "应付余额不等于期初应付加单据与付款",
         QStringLiteral("ID %1").arg(b.t.partner)},
        {"lines of a sale removed", run("DELETE FROM UXS_List WHERE theNum = ?", {b.openSale}), "UXS", "单据没有明细",
         u8("单号 ") + b.openSale},
        {"a line without its header",
         run("INSERT INTO UJH_List (theNum, SID, thePrice, theCount, theSum, Remark, theBH) VALUES ('CG999', 1, 0, 0, 0, '', 1)"),
         "UJH_List", "明细或收付款记录没有单据", u8("单号 CG999")},
        {"a receipt without its document",
         run("INSERT INTO UCG_O_SK (theNum, SKDate, theMoney, AName, theSKR, Remark) VALUES ('CT999', '', 0, '', '', '')"),
         "UCG_O_SK", "明细或收付款记录没有单据", u8("单号 CT999")},
        {"line amount changed", run("UPDATE UXS_List SET theSum = theSum + 1 WHERE theNum = ?", {b.openSale}), "UXS",
         "合计金额不等于明细金额之和", u8("单号 ") + b.openSale},
        {"total quantity changed", run("UPDATE UCG_O SET theCount = theCount + 10000"), "UCG_O", "合计数量不等于明细数量之和",
         u8("单号 ") + b.purchaseReturn},
        {"transfer line changed", run("UPDATE UDB_List SET theCount = theCount + 10000"), "UDB",
         "合计数量不等于明细数量之和", u8("单号 DB240315-0001")},
        {"outstanding changed", run("UPDATE UXS_O SET theYF = theYF + 10000"), "UXS_O",
         "未结金额不等于合计金额减已结金额", u8("单号 ") + b.salesReturn},
        {"settled beyond the total", run("UPDATE UJH SET theSJ = theHJ + 10000, theYF = -10000"), "UJH", "未结金额为负",
         u8("单号 ") + b.purchaseReceipt},
        {"settled below zero", run("UPDATE UXS SET theSJ = -10000, theYS = theHJ + 10000 WHERE theNum = ?", {b.preSavedSale}),
         "UXS", "已结金额为负", u8("单号 ") + b.preSavedSale},
        {"receipt row removed", run("DELETE FROM UXS_SK WHERE theNum = ? AND theMoney = 45000", {b.openSale}), "UXS",
         "已结金额不等于收付款记录之和", u8("单号 ") + b.openSale},
        {"receipt against a pre-saved sale",
         run("INSERT INTO UXS_SK (theNum, SKDate, theMoney, AName, theSKR, Remark) VALUES (?, '', 0, '', '', '')",
             {b.preSavedSale}),
         "UXS_SK", "预存单据不应有收付款记录", u8("单号 ") + b.preSavedSale},
        {"money log row removed", run("DELETE FROM UList WHERE theNum = ?", {b.receipt}), "UList",
         "单据的资金流水不等于其已收付金额", u8("单号 ") + b.receipt},
        {"deleted sale brought back without posting", run("UPDATE UXS SET theDel = '否' WHERE theNum = ?", {b.deletedSale}),
         "SList", "单据的出入库记录不等于其明细数量", u8("单号 ") + b.deletedSale},
        {"number given twice", run("UPDATE UXS SET theNum = ? WHERE theNum = ?", {b.openSale, b.preSavedSale}), "UXS",
         "单号重复", u8("单号 ") + b.openSale},
        {"fraction of a ten-thousandth", run("UPDATE UXS_List SET theCount = 2.5 WHERE theNum = ?", {b.openSale}),
         "UXS_List", "金额或数量不是整数个万分之一", u8("ID "), true},
        {"text in a money column", run("UPDATE UKC SET theCB = '3元'"), "UKC", "金额或数量不是整数个万分之一",
         u8("ID "), true},
    };
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.what);
        if (d.untypedColumns && db.onServer())
            continue;
        Transaction tx(db); // never committed: each damage is undone before the next
        d.apply();
        const std::vector<BookFinding> faults = b.faults();
        EXPECT_NE(findingOf(faults, u8(d.table), u8(d.finding), d.row), nullptr)
            << "got:\n" << Book::lines(faults).toStdString();
    }
    EXPECT_TRUE(checkBook(db).findings.empty());
}

// What is expected and what is found, as a person reads them.
TEST(BookCheck, FindingCarriesExpectedAndFound)
{
    Book b;
    Database &db = b.db();
    const Money before = b.t.stock(b.t.screws);
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE UKC SET theCount = ? WHERE WName = '商品仓库' AND SID = ?"),
            {money("12.5").toDb(), b.t.screws});
    const std::vector<BookFinding> faults = b.faults();
    ASSERT_EQ(faults.size(), 1u) << Book::lines(faults).toStdString();
    EXPECT_EQ(faults[0].expected, before.toString());
    EXPECT_EQ(faults[0].found, QStringLiteral("12.5"));
    EXPECT_TRUE(findingLine(faults[0]).startsWith(u8("错误 UKC ID "))) << findingLine(faults[0]).toStdString();
    EXPECT_TRUE(findingLine(faults[0]).endsWith(u8("，应为 ") + before.toString() + u8("，实为 12.5")));
}

// Some deletes and corrections may take stock below zero: a warning where the store forbids
// negative stock, nothing where it allows it; neither fails the book.
TEST(BookCheck, NegativeStockWarnsOnlyWhereTheStoreForbidsIt)
{
    Book b;
    b.t.s.session.options.AllowNegative = true;
    TradeDocument sale = b.t.document(DocKind::Sales);
    sale.lines[1].quantity = QStringLiteral("50");
    b.t.saved(DocKind::Sales, sale);
    BookCheck check = checkBook(b.db());
    EXPECT_TRUE(check.sound());
    ASSERT_EQ(check.count(FindingLevel::Warning), 1) << Book::lines(check.findings).toStdString();
    EXPECT_EQ(check.findings[0].table, QStringLiteral("UKC"));
    EXPECT_TRUE(check.findings[0].row.contains(u8("LS01 螺丝")));

    b.db().exec(QStringLiteral("UPDATE SDept SET theFKC = 1"));
    check = checkBook(b.db());
    EXPECT_TRUE(check.findings.empty()) << Book::lines(check.findings).toStdString();
}

// A partner with no recorded opening (entered before the book kept one) cannot be checked:
// a note names it, and the book is not failed for it.
TEST(BookCheck, PartnersWithoutAnOpeningAreNotedNotFailed)
{
    Book b;
    Database &db = b.db();
    db.exec(QStringLiteral("INSERT INTO SUnits (theName, theState, theDel, theType, theYS, theYF) "
                           "VALUES ('旧客户', '启用', '否', '客户', 500000, 0)"));
    BookCheck check = checkBook(db);
    EXPECT_TRUE(check.sound());
    ASSERT_EQ(check.count(FindingLevel::Note), 1);
    EXPECT_TRUE(check.findings.back().row.contains(u8("旧客户")));
    EXPECT_FALSE(check.findings.back().row.contains(u8("甲商行")));
}

// A book made before the baseline table existed: the note says so, the other rules run.
TEST(BookCheck, ABookFromBeforeTheBaselineTableIsCheckedWithoutBalances)
{
    test::TestStore s;
    Database &db = *s.db;
    db.exec(QStringLiteral("DROP TABLE QBaseline"));
    db.exec(QStringLiteral("INSERT INTO SUnits (theName, theState, theDel, theType, theYS, theYF) "
                           "VALUES ('旧客户', '启用', '否', '客户', 500000, 0)"));
    BookCheck check = checkBook(db);
    EXPECT_TRUE(check.sound());
    ASSERT_EQ(check.count(FindingLevel::Note), 1);
    EXPECT_TRUE(check.findings.back().finding.contains(QStringLiteral("QBaseline")));
    EXPECT_TRUE(check.findings.back().row.contains(u8("旧客户")));

    // The other rules still run; every stock starts from zero.
    KC_Up(db, u8("商品仓库"), 1, money("1"));
    check = checkBook(db);
    EXPECT_FALSE(check.sound());
    EXPECT_EQ(check.findings.front().table, QStringLiteral("UKC"));
    s.skipBookCheck("stock posted without its movement record");
}
