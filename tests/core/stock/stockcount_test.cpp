#include "stockfixture.h"

#include "stock/stockcount.h"

using namespace qv;
using test::money;
using test::StockStore;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// The sheet of 商品仓库 with the counted quantities typed in sheet order.
StockCount counted(StockStore &t, std::initializer_list<const char *> quantities)
{
    StockCount c;
    c.date = QDate(2024, 3, 15);
    c.warehouse = t.main;
    c.handler = u8("店小二");
    const RowSet sheet = stockCountSheet(*t.s.db, t.main, QString());
    int row = 0;
    for (const char *q : quantities) {
        StockCountLine l;
        l.row = row + 1;
        l.goodsId = sheet.value(row, "SID").toInt();
        l.code = sheet.text(row, "code");
        l.name = sheet.text(row, "theName");
        l.price = sheet.text(row, "thePrice");
        l.counted = u8(q);
        c.lines.push_back(l);
        ++row;
    }
    return c;
}

} // namespace

// The sheet lists the goods held in the warehouse with their book quantity; the differences
// become one loss and one surplus with their numbers, movement words and prices, and the
// sheet is kept with both numbers.
TEST(StockCount, DifferencesBecomeALossAndASurplus)
{
    StockStore t;
    const RowSet sheet = stockCountSheet(*t.s.db, t.main, QString());
    ASSERT_EQ(sheet.size(), 2);
    EXPECT_EQ(sheet.text(0, "theName"), u8("螺丝")); // by category, then name
    EXPECT_EQ(sheet.text(1, "theBook"), u8("10"));
    EXPECT_EQ(stockCountSheet(*t.s.db, t.second, QString()).size(), 0);

    // Screws counted 8 (2 missing), nuts 12.5 (2.5 found).
    const Result<StockCountSaved> r = postStockCount(*t.s.db, t.s.session, counted(t, {"8", "12.5"}));
    ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
    EXPECT_EQ(r->lossNumber, QStringLiteral("BS240315-0001"));
    EXPECT_EQ(r->surplusNumber, QStringLiteral("BY240315-0001"));
    EXPECT_EQ(t.stock(t.screws), money("8"));
    EXPECT_EQ(t.stock(t.nuts), money("12.5"));
    EXPECT_EQ(t.movesSince(0), QStringList({u8("商品报损|商品仓库|screws|0|2|8"), u8("商品报溢|商品仓库|nuts|2.5|0|12.5")}));
    EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT thePrice FROM UBS_List")), money("4")); // the purchase price
    EXPECT_EQ(t.value(QStringLiteral("SELECT Remark FROM UBS")).toString(), u8("库存盘点"));
    EXPECT_EQ(t.value(QStringLiteral("SELECT WName || '|' || BSNum || '|' || BYNum FROM QStockCount")).toString(),
              u8("商品仓库|BS240315-0001|BY240315-0001"));
    const ListResult lines = runList(*t.s.db, stockCountLinesDef(), Condition().add(QString(), {r->id}));
    ASSERT_EQ(lines.rows.size(), 2);
    EXPECT_EQ(lines.rows.text(0, "difference"), u8("-2"));
    EXPECT_EQ(lines.rows.text(1, "difference"), u8("2.5"));
    EXPECT_EQ(runList(*t.s.db, stockCountListDef()).rows.size(), 1);
}

// A count with no difference keeps its sheet and writes no document; lines left empty are
// not counted; what is no number or below zero is refused with its row; nothing counted is
// refused; an engine error half-way leaves nothing, the documents included.
TEST(StockCount, RefusalsAndNothingHalfWritten)
{
    StockStore t;
    const QString before = t.book(StockStore::StockTables);
    for (const char *text : {"1-2", ".", "-1"}) {
        SCOPED_TRACE(text);
        const Result<StockCountSaved> r = postStockCount(*t.s.db, t.s.session, counted(t, {"8", text}));
        ASSERT_TRUE(r.refused());
        EXPECT_TRUE(r.refusal().message.startsWith(u8("第 2 行 实盘数量 ")));
    }
    EXPECT_EQ(postStockCount(*t.s.db, t.s.session, counted(t, {"", ""})).refusal().message,
              u8("实盘数量 不能为空，请录入盘点数量！"));
    // A user without the right to the loss document may not book one through a count.
    t.s.db->exec(QStringLiteral("DELETE FROM SLevel WHERE UID = ? AND MNum = '310'"), {t.s.session.UserId});
    EXPECT_EQ(postStockCount(*t.s.db, t.s.session, counted(t, {"8", "11"})).refusal().message,
              u8("没有 商品报损单 的权限，不能盘点过账！"));
    t.s.db->exec(QStringLiteral("INSERT INTO SLevel (UID, MNum) VALUES (?, '310')"), {t.s.session.UserId});
    test::failWrites(*t.s.db, "fail", "INSERT ON QStockCountLine");
    EXPECT_THROW((void)postStockCount(*t.s.db, t.s.session, counted(t, {"9", "11"})), DbError);
    test::stopFailing(*t.s.db, "fail");
    EXPECT_EQ(t.book(StockStore::StockTables), before);
    EXPECT_EQ(t.count(QStringLiteral("QStockCount")), 0);

    const Result<StockCountSaved> same = postStockCount(*t.s.db, t.s.session, counted(t, {"10", ""}));
    ASSERT_TRUE(same.ok());
    EXPECT_TRUE(same->lossNumber.isEmpty() && same->surplusNumber.isEmpty());
    EXPECT_EQ(t.book(StockStore::StockTables), before);
    EXPECT_EQ(t.count(QStringLiteral("QStockCountLine")), 1);
}
