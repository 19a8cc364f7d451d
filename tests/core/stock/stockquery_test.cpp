#include "stockfixture.h"

#include "stock/stockquery.h"

using namespace qv;
using test::money;
using test::StockStore;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

int stockId(StockStore &t, int goods, const QString &warehouse)
{
    return t.value(QStringLiteral("SELECT ID FROM UKC WHERE WName = ? AND SID = ?"), {warehouse, goods}).toInt();
}

// The last movement row as "kind|number|in|out|balance|price".
QString lastMove(StockStore &t)
{
    QSqlQuery q = t.s.db->exec(QStringLiteral("SELECT theType, theNum, ICount, OCount, WCount, SPrice FROM SList "
                                              "ORDER BY ID DESC LIMIT 1"));
    if (!q.next())
        return {};
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(q.value(0).toString(), q.value(1).toString(), Money::fromDb(q.value(2)).toString(),
             Money::fromDb(q.value(3)).toString(), Money::fromDb(q.value(4)).toString(),
             Money::fromDb(q.value(5)).toString());
}

} // namespace

// A quantity correction writes its "修改库存" movement: the difference in or out, the new
// quantity as the balance, the row's cost as the price, no number.
TEST(StockQuery, QuantityCorrectionWritesItsMovement)
{
    StockStore t;
    t.setStock(t.screws, "5", "3");
    const int id = stockId(t, t.screws, t.main);
    struct Case {
        const char *to, *move;
    };
    const Case cases[] = {{"8", "修改库存||3|0|8|3"}, {"2", "修改库存||0|6|2|3"}, {"2", "修改库存||0|0|2|3"},
                          {"-1.5", "修改库存||0|3.5|-1.5|3"}, {"", "修改库存||1.5|0|0|3"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        ASSERT_TRUE(correctStockCount(*t.s.db, t.s.session, id, u8(c.to)).ok());
        EXPECT_EQ(lastMove(t), u8(c.move));
        EXPECT_EQ(t.stock(t.screws), Money::parse(u8(c.to)).value_or(Money()));
    }
}

// What is no number is refused naming the field, and nothing is written; without the right
// nothing happens.
TEST(StockQuery, CorrectionsRefuseWhatIsNoNumber)
{
    StockStore t;
    const int id = stockId(t, t.screws, t.main);
    const QString before = t.book(StockStore::StockTables);
    for (const char *text : {"1-2", ".", "1.2.3", "abc"}) {
        SCOPED_TRACE(text);
        const Done count = correctStockCount(*t.s.db, t.s.session, id, u8(text));
        ASSERT_TRUE(count.refused());
        EXPECT_EQ(count.refusal().message, u8("库存数量 必须是数字，请重新录入！"));
        EXPECT_EQ(correctStockCost(*t.s.db, t.s.session, id, u8(text)).refusal().message,
                  u8("成本单价 必须是数字，请重新录入！"));
        EXPECT_EQ(setCategoryStockLimits(*t.s.db, u8("五金"), u8(text), u8("9")).refusal().message,
                  u8("最低库存 必须是数字，请重新录入！"));
    }
    EXPECT_EQ(correctStockCost(*t.s.db, t.s.session, id, u8("-1")).refusal().message,
              u8("成本单价 不能小于零，请重新录入！"));
    Session clerk = t.s.session;
    clerk.CanModify = u8("否");
    clerk.CanDelete = u8("否");
    EXPECT_TRUE(correctStockCount(*t.s.db, clerk, id, u8("3")).notAllowed());
    EXPECT_TRUE(correctStockCost(*t.s.db, clerk, id, u8("3")).notAllowed());
    EXPECT_TRUE(deleteStockRow(*t.s.db, clerk, id).notAllowed());
    EXPECT_EQ(t.book(StockStore::StockTables), before);
}

// A cost correction changes the row's cost and value only; no movement, the goods' cost kept.
TEST(StockQuery, CostCorrectionChangesTheValue)
{
    StockStore t;
    t.setStock(t.screws, "2.5", "3");
    const int id = stockId(t, t.screws, t.main);
    const qint64 moves = t.count(QStringLiteral("SList"));
    ASSERT_TRUE(correctStockCost(*t.s.db, t.s.session, id, u8("4.4")).ok());
    EXPECT_EQ(t.count(QStringLiteral("SList")), moves);
    EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT theCB FROM SShop WHERE ID = ?"), {t.screws}), money("4"));
    const ListDef def = stockQueryListDef(t.s.session.options);
    const ListResult r = runList(*t.s.db, def, listCondition(def, {{"theNum", FilterValue("LS01")}}));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows.text(0, "value"), u8("11"));
    EXPECT_EQ(footerTexts(def, r.rows.size(), r.sums), QStringList({u8("记录：1"), u8("数量：2.5"), u8("金额：11")}));
}

// Deleting a row that still holds stock first writes the movement of its correction to zero,
// so the movement record and the stock agree (the book check at the end shows it).
TEST(StockQuery, DeletingARowThatHoldsStockRecordsWhereItWent)
{
    StockStore t;
    t.setStock(t.screws, "2.5", "3");
    ASSERT_TRUE(deleteStockRow(*t.s.db, t.s.session, stockId(t, t.screws, t.main)).ok());
    EXPECT_EQ(lastMove(t), u8("修改库存||0|2.5|0|3"));
    EXPECT_EQ(stockId(t, t.screws, t.main), 0);
    // An empty row goes without a movement; a row already gone is refused.
    t.setStock(t.nuts, "0", "1");
    const int nuts = stockId(t, t.nuts, t.main);
    const qint64 moves = t.count(QStringLiteral("SList"));
    ASSERT_TRUE(deleteStockRow(*t.s.db, t.s.session, nuts).ok());
    EXPECT_EQ(t.count(QStringLiteral("SList")), moves);
    EXPECT_TRUE(deleteStockRow(*t.s.db, t.s.session, nuts).refused());
}

// The filters, the radio choices (never sold means from any warehouse), the totals following
// the same filter, deleted goods never shown, and the alert per warehouse row.
TEST(StockQuery, FiltersStatesTotalsAndTheAlert)
{
    StockStore t;
    t.setStock(t.screws, "4", "3", t.second);
    t.setStock(t.nuts, "0", "1", t.second);
    const int bolts = t.addGoods(QStringLiteral("LB03"), QStringLiteral("螺栓"), "1", "2");
    t.setStock(bolts, "-2", "1");
    // Screws are sold (2 from 商品仓库), nuts never.
    TradeDocument sale = t.TradeStore::document(DocKind::Sales);
    sale.lines = {sale.lines[1]};
    sale.header.received = QStringLiteral("20");
    t.TradeStore::saved(DocKind::Sales, sale);
    const ListDef def = stockQueryListDef(t.s.session.options);
    const auto rows = [&](const Condition &c) {
        QStringList out;
        const RowSet r = runList(*t.s.db, def, c).rows;
        for (int i = 0; i < r.size(); ++i)
            out << r.text(i, "WName") + u'|' + r.text(i, "theNum") + u'|' + r.text(i, "theCount");
        out.sort();
        return out;
    };
    const Condition none;
    EXPECT_EQ(rows(none).size(), 5);
    EXPECT_EQ(rows(stockStateClause(StockState::Negative)), QStringList({u8("商品仓库|LB03|-2")}));
    EXPECT_EQ(rows(stockStateClause(StockState::Zero)), QStringList({u8("二号库|LM02|0")}));
    EXPECT_EQ(rows(stockStateClause(StockState::Positive)).size(), 3);
    Condition neverSold = listCondition(def, {{"WName", FilterValue(t.second)}});
    neverSold.add(stockStateClause(StockState::NeverSold));
    EXPECT_EQ(rows(neverSold), QStringList({u8("二号库|LM02|0")}));
    EXPECT_EQ(rows(listCondition(def, {{"theName", FilterValue("lm")}})).size(), 0); // no pinyin stored
    EXPECT_EQ(rows(listCondition(def, {{"theName", FilterValue("螺母")}})).size(), 2);

    const ListResult second = runList(*t.s.db, def, listCondition(def, {{"WName", FilterValue(t.second)}}));
    EXPECT_EQ(footerTexts(def, second.rows.size(), second.sums),
              QStringList({u8("记录：2"), u8("数量：4"), u8("金额：12")}));
    const ListResult empty = runList(*t.s.db, def, listCondition(def, {{"theNum", FilterValue("无")}}));
    EXPECT_EQ(footerTexts(def, 0, empty.sums), QStringList({u8("记录：0"), u8("数量：0"), u8("金额：0")}));

    // Limits 0 to 5: the 8 screws in 商品仓库 are over, the 4 in 二号库 are not, though the
    // total is 12; the bolts below zero are under their minimum.
    t.s.db->exec(QStringLiteral("UPDATE SShop SET theKCMin = 0, theKCMax = ?"), {money("5").toDb()});
    EXPECT_EQ(rows(stockAlertCondition()),
              QStringList({u8("商品仓库|LB03|-2"), u8("商品仓库|LM02|10"), u8("商品仓库|LS01|8")}));
    t.s.db->exec(QStringLiteral("UPDATE SShop SET theDel = '是' WHERE ID = ?"), {bolts});
    EXPECT_EQ(rows(none).size(), 4);
}

// The category limits reach every goods item of the category, deleted ones too.
TEST(StockQuery, CategoryLimits)
{
    StockStore t;
    t.s.db->exec(QStringLiteral("UPDATE SShop SET theType = '五金'"));
    t.s.db->exec(QStringLiteral("UPDATE SShop SET theDel = '是' WHERE ID = ?"), {t.nuts});
    ASSERT_TRUE(setCategoryStockLimits(*t.s.db, u8("五金"), u8("2"), u8("")).ok());
    EXPECT_EQ(t.s.db->texts(QStringLiteral("SELECT theKCMin || '|' || theKCMax FROM SShop ORDER BY ID")),
              QStringList({"20000|0", "20000|0"}));
}

// The sheet "Excel" makes of the stock query: its columns read the list's, the quantity and
// value totals close it, and the page footer names the software.
TEST(StockQuery, ExportLayout)
{
    StockStore t;
    const ListDef def = stockQueryListDef(t.s.session.options);
    ASSERT_TRUE(def.exportLayout);
    QStringList headings;
    for (const ExportColumn &x : def.exportLayout->columns) {
        headings << x.heading + u' ' + QString::number(x.width);
        EXPECT_GE(def.columnIndex(x.source), 0) << x.source.toStdString();
    }
    EXPECT_EQ(headings, QStringList({u8("仓库名称 8"), u8("商品编码 12"), u8("商品分类 10"), u8("商品名称 26"),
                                     u8("规格型号 10"), u8("单位 6"), u8("库存数量 8"), u8("成本单价 6"), u8("金额 8"),
                                     u8("供应商 10"), u8("备注 6")}));
    EXPECT_TRUE(def.exportLayout->columns[1].asText);
    EXPECT_EQ(def.exportLayout->totals.size(), 2u);
    EXPECT_TRUE(def.exportLayout->softwareFooter);
}
