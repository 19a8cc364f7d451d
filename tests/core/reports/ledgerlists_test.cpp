/*
 * Tests the goods movement list and the money flow log against ReportStore's known documents. Each
 * test builds a fresh store and runs a list definition through runList with a condition. The
 * movement tests check row order, filtering to one warehouse, the goods header block and a manual
 * stock correction. The money flow tests check whole-word type filtering, footer totals and the
 * income-minus-expense balance, including an empty result and exact decimal arithmetic.
 */
#include "reportfixture.h"

#include "reports/ledgerlists.h"
#include "stock/stockquery.h"

namespace qv::test {
namespace {

// Collects one field's text from every row, in row order, so a whole column can be compared with
// an expected list in one check.
QStringList column(const RowSet &rows, const char *field)
{
    QStringList out;
    for (int i = 0; i < rows.size(); ++i)
        out << rows.text(i, QString::fromLatin1(field));
    return out;
}

TEST(MovementRecord, ListsOneGoodsInRecordingOrderInAllWarehousesOrOne)
{
    ReportStore r;
    Database &db = *r.s.db;
    const ListDef def = movementListDef();
    // With only the goods given, the condition spans every warehouse, so all nine movements of
    // r.screws are expected, in the order they were recorded.
    const RowSet all = runList(db, def, movementCondition(r.screws)).rows;
    EXPECT_EQ(column(all, "theType"), (QStringList{u8("销售出库"), u8("采购入库"), u8("采购入库"), u8("采购入库删除"),
                                                   u8("采购退货"), u8("销售出库"), u8("商品报损"), u8("销售退货"),
                                                   u8("商品报溢")}));
    EXPECT_EQ(all.columns[3].name, u8("操作事件"));
    // Row 1 is the first purchase receipt, whose ICount is expected to read 2.
    EXPECT_EQ(all.text(1, QStringLiteral("ICount")), QStringLiteral("2"));

    // Only the purchase return and the surplus were saved into 二号库. WCount is expected to go to -2
    // after the return, which the fixture's AllowNegative permits, and back to 0 after the
    // surplus.
    const RowSet second = runList(db, def, movementCondition(r.screws, u8("二号库"))).rows;
    EXPECT_EQ(column(second, "theType"), (QStringList{u8("采购退货"), u8("商品报溢")}));
    EXPECT_EQ(column(second, "WCount"), (QStringList{QStringLiteral("-2"), QStringLiteral("0")}));

    // A manual correction is listed last, without a number.
    const int row = r.value(QStringLiteral("SELECT ID FROM UKC WHERE SID = ? AND WName = ?"), {r.screws, r.main}).toInt();
    ASSERT_TRUE(correctStockCount(db, r.s.session, row, QStringLiteral("100")).ok());
    // The list is read again for the main warehouse only, so the correction's count of 100 must
    // show as the last row's WCount.
    const RowSet after = runList(db, def, movementCondition(r.screws, r.main)).rows;
    EXPECT_EQ(after.text(after.size() - 1, QStringLiteral("theType")), u8("修改库存"));
    EXPECT_EQ(after.text(after.size() - 1, QStringLiteral("theNum")), QString());
    EXPECT_EQ(after.text(after.size() - 1, QStringLiteral("WCount")), QStringLiteral("100"));
}

TEST(MovementRecord, GoodsBlockShowsTheGoodsDeletedOrNot)
{
    ReportStore r;
    Database &db = *r.s.db;
    // Marking the goods deleted in SShop must not hide them: movementGoods still returns every
    // header field, including the new remark.
    db.exec(QStringLiteral("UPDATE SShop SET theDel = '是', Remark = '停产' WHERE ID = ?"), {r.screws});
    const std::optional<ExportGoods> g = movementGoods(db, r.screws);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->code, QStringLiteral("LS01"));
    EXPECT_EQ(g->name, u8("螺丝"));
    EXPECT_EQ(g->model, QStringLiteral("M6"));
    EXPECT_EQ(g->unit, u8("个"));
    EXPECT_EQ(g->purchasePrice.toString(), QStringLiteral("4"));
    EXPECT_EQ(g->salesPrice.toString(), QStringLiteral("12.5"));
    EXPECT_EQ(g->remark, u8("停产"));
    // An unknown goods id gives no header at all, not an empty one.
    EXPECT_FALSE(movementGoods(db, 9999));
    // No movements: an empty list, which exports nothing.
    EXPECT_EQ(runList(db, movementListDef(), movementCondition(9999)).rows.size(), 0);
    // This flag is what makes the empty list above export nothing.
    EXPECT_TRUE(movementListDef().exportLayout->nothingWhenEmpty);
}

TEST(MoneyFlowLog, FiltersTotalsAndBalance)
{
    ReportStore r;
    Database &db = *r.s.db;
    const ListDef def = moneyFlowListDef();
    // listed turns a map of ticked filter boxes into a condition for the money-flow list; an empty
    // map ticks none.
    const auto listed = [&](const std::map<QString, FilterValue> &ticked) { return runList(db, def, listCondition(def, ticked)); };

    const ListResult all = listed({});
    // With no filter, every UList row is listed.
    EXPECT_EQ(all.rows.size(), r.count(QStringLiteral("UList")));
    // Newest first.
    EXPECT_EQ(all.rows.text(0, QStringLiteral("theType")), u8("收款单录入"));

    // The type compares the whole word.
    for (const QString &type : moneyFlowTypes()) {
        // Each known type is tried as a filter, and every returned row must carry exactly that
        // type, so a shorter type cannot pull in a longer one that contains it.
        const RowSet rows = listed({{QStringLiteral("theType"), type}}).rows;
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows.text(i, QStringLiteral("theType")), type);
    }
    // A type that is not among the money-flow types matches no row.
    EXPECT_EQ(listed({{QStringLiteral("theType"), u8("销售出库")}}).rows.size(), 0);
    EXPECT_EQ(moneyFlowTypes().size(), 16);
    EXPECT_FALSE(moneyFlowTypes().contains(u8("销售收款录入")));

    // Only the receipt of 30 into 银行 uses that account. That gives one row, income 30 and expense
    // 0.
    const ListResult bank = listed({{QStringLiteral("MName"), u8("银行")}});
    ASSERT_EQ(bank.rows.size(), 1);
    EXPECT_EQ(footerTexts(def, bank.rows.size(), bank.sums),
              (QStringList{u8("日志数量：1"), u8("收入合计：30"), u8("支出合计：0")}));
    EXPECT_EQ(moneyFlowBalanceText(bank.sums), u8("结余合计：30"));

    // Nothing listed: every total reads 0.
    const ListResult none = listed({{QStringLiteral("theDate"), FilterValue(QDate(2020, 1, 1), QDate(2020, 1, 2))}});
    // The row count is passed separately from the sums, so an empty result still yields three
    // footer texts, each reading 0.
    EXPECT_EQ(footerTexts(def, 0, none.sums), (QStringList{u8("日志数量：0"), u8("收入合计：0"), u8("支出合计：0")}));
    EXPECT_EQ(moneyFlowBalanceText(none.sums), u8("结余合计：0"));
}

TEST(MoneyFlowLog, BalanceIsIncomeLessExpenseExactly)
{
    // The balance is income minus expense, 1000 − 1250 = −250. The second case must print exactly
    // 0.2, with no floating-point residue.
    const std::vector<std::optional<Money>> sums{money("1000"), money("1250")};
    EXPECT_EQ(moneyFlowBalanceText(sums), u8("结余合计：-250"));
    EXPECT_EQ(moneyFlowBalanceText({money("0.3"), money("0.1")}), u8("结余合计：0.2"));
}

} // namespace
} // namespace qv::test
