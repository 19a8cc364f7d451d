#include "stockfixture.h"

#include "text/numtochar.h"

using namespace qv;
using test::money;
using test::StockStore;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

QStringList u8s(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *s : list)
        out << u8(s);
    return out;
}

} // namespace

// Each member posts its lines in row order: the stock of every warehouse it moves and a
// movement row per warehouse and line carrying the stock after it; the header holds the
// number, both warehouses where there are two, the totals and their words.
TEST(StockSave, PostsEachMemberOfTheFamily)
{
    struct Case {
        DocKind kind;
        const char *number;
        std::initializer_list<const char *> moves;
        const char *mainScrews, *mainNuts, *secondScrews, *secondNuts;
        PrintRoutine print;
    };
    const Case cases[] = {
        {DocKind::Transfer, "DB240315-0001",
         {"调拨出库|商品仓库|screws|0|2|8", "调拨入库|二号库|screws|2|0|2", "调拨出库|商品仓库|nuts|0|1.5|8.5",
          "调拨入库|二号库|nuts|1.5|0|1.5"},
         "8", "8.5", "2", "1.5", PrintRoutine::PrintDB},
        {DocKind::Loss, "BS240315-0001", {"商品报损|商品仓库|screws|0|2|8", "商品报损|商品仓库|nuts|0|1.5|8.5"},
         "8", "8.5", "0", "0", PrintRoutine::PrintBS},
        {DocKind::Surplus, "BY240315-0001", {"商品报溢|商品仓库|screws|2|0|12", "商品报溢|商品仓库|nuts|1.5|0|11.5"},
         "12", "11.5", "0", "0", PrintRoutine::PrintBY},
    };
    for (const Case &c : cases) {
        const DocKindDef &def = docKind(c.kind);
        SCOPED_TRACE(def.title.toStdString());
        StockStore t;
        const StockSaved saved = t.saved(c.kind, t.document(c.kind));
        EXPECT_EQ(saved.number, u8(c.number));
        EXPECT_EQ(saved.print, c.print);
        EXPECT_EQ(t.movesSince(0), u8s(c.moves));
        EXPECT_EQ(t.stock(t.screws, t.main), money(c.mainScrews));
        EXPECT_EQ(t.stock(t.nuts, t.main), money(c.mainNuts));
        EXPECT_EQ(t.stock(t.screws, t.second), money(c.secondScrews));
        EXPECT_EQ(t.stock(t.nuts, t.second), money(c.secondNuts));

        QSqlQuery h = t.s.db->exec(QStringLiteral("SELECT theDate, theDel, WName, UName, IName, Remark, myDate, theSum, "
                                                  "theDX, theCount FROM %1 WHERE theNum = ?").arg(def.header),
                                   {saved.number});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(h.value(0).toString(), QStringLiteral("2024-03-15"));
        EXPECT_EQ(h.value(1).toString(), u8("否"));
        EXPECT_EQ(h.value(2).toString(), c.kind == DocKind::Transfer ? t.second : t.main);
        EXPECT_EQ(h.value(3).toString(), u8("店小二"));
        EXPECT_EQ(h.value(4).toString(), t.s.session.CurUser);
        EXPECT_EQ(h.value(5).toString(), u8("它's 备注"));
        EXPECT_EQ(h.value(6).toString(), QStringLiteral("2024-03-10"));
        EXPECT_EQ(Money::fromDb(h.value(7)), money("9.8"));
        EXPECT_EQ(h.value(8).toString(), NumToChar(money("9.8")));
        EXPECT_EQ(Money::fromDb(h.value(9)), money("3.5"));
        if (c.kind == DocKind::Transfer)
            EXPECT_EQ(t.value(QStringLiteral("SELECT DName FROM UDB")).toString(), t.main);

        // Lines in row order, numbered from 1, amounts computed exactly.
        QSqlQuery l = t.s.db->exec(QStringLiteral("SELECT SID, thePrice, theCount, theSum, theBH FROM %1 ORDER BY ID")
                                       .arg(def.lineTable));
        QStringList lines;
        while (l.next())
            lines << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(l.value(0).toInt() == t.screws ? "screws" : "nuts",
                              Money::fromDb(l.value(1)).toString(), Money::fromDb(l.value(2)).toString(),
                              Money::fromDb(l.value(3)).toString(), l.value(4).toString());
        EXPECT_EQ(lines, QStringList({"screws|4|2|8|1", "nuts|1.2|1.5|1.8|2"}));

        // The next one of the business date counts on, whatever date the window picked.
        StockDocument again = t.document(c.kind);
        again.header.date = QDate(2023, 1, 1);
        EXPECT_EQ(t.saved(c.kind, again).number, u8(c.number).replace(QStringLiteral("0001"), QStringLiteral("0002")));
    }
}

// Delete: stock as before the save, and each line's movements reversed with the "…删除" words.
TEST(StockDelete, ReversesEachMember)
{
    struct Case {
        DocKind kind;
        std::initializer_list<const char *> moves;
    };
    const Case cases[] = {
        {DocKind::Transfer,
         {"调拨出库删除|商品仓库|screws|2|0|10", "调拨入库删除|二号库|screws|0|2|0", "调拨出库删除|商品仓库|nuts|1.5|0|10",
          "调拨入库删除|二号库|nuts|0|1.5|0"}},
        {DocKind::Loss, {"商品报损删除|商品仓库|screws|2|0|10", "商品报损删除|商品仓库|nuts|1.5|0|10"}},
        {DocKind::Surplus, {"商品报溢删除|商品仓库|screws|0|2|10", "商品报溢删除|商品仓库|nuts|0|1.5|10"}},
        {DocKind::Assembly,
         {"拆装出库删除|商品仓库|screws|2|0|10", "拆装出库删除|商品仓库|nuts|1.5|0|10", "拆装入库删除|二号库|nuts|0|1|0"}},
    };
    for (const Case &c : cases) {
        const DocKindDef &def = docKind(c.kind);
        SCOPED_TRACE(def.title.toStdString());
        StockStore t;
        const QString number = t.saved(c.kind, t.document(c.kind)).number;
        const qint64 moves = t.count(QStringLiteral("SList"));
        const Result<int> deleted = deleteStockDocument(*t.s.db, t.s.session, c.kind, number, BelowZeroConsent::NotGiven);
        ASSERT_TRUE(deleted.ok()) << deleted.refusal().message.toStdString();
        EXPECT_EQ(t.movesSince(moves), u8s(c.moves));
        EXPECT_EQ(t.stock(t.screws, t.main), money("10"));
        EXPECT_EQ(t.stock(t.nuts, t.main), money("10"));
        EXPECT_EQ(t.stock(t.nuts, t.second), money("0"));
        EXPECT_EQ(t.value(QStringLiteral("SELECT theDel FROM %1").arg(def.header)).toString(), u8("是"));
        EXPECT_GT(t.count(def.lineTable), 0); // lines stay with their deleted header
    }
}

// Goods going out are checked against the stock of the warehouse they leave, unless negative
// stock is allowed; a surplus never checks. A goods on two lines counts with both.
TEST(StockSave, SufficiencyCheckAllowedOrRefused)
{
    for (DocKind kind : {DocKind::Transfer, DocKind::Loss, DocKind::Assembly, DocKind::Surplus}) {
        SCOPED_TRACE(docKind(kind).title.toStdString());
        const bool checks = kind != DocKind::Surplus;
        StockStore t;
        StockDocument doc = t.document(kind);
        doc.lines = {t.line(1, t.screws, "4", "10.0001")};
        const QString before = t.book(StockStore::StockTables);
        if (checks) {
            const Refusal r = t.refused(kind, doc);
            EXPECT_EQ(r.message, u8("商品 LS01 螺丝 库存不足，不能出库！\n商品仓库 现有 10"));
            EXPECT_EQ(r.field, StockField::Grid);
            EXPECT_EQ(t.book(StockStore::StockTables), before);
            // Two lines of the same goods, together one more than is there.
            doc.lines = {t.line(1, t.screws, "4", "6"), t.line(2, t.screws, "4", "4.0001")};
            EXPECT_EQ(t.refused(kind, doc).message, u8("商品 LS01 螺丝 库存不足，不能出库！\n商品仓库 现有 10"));
            // All there is may go.
            doc.lines = {t.line(1, t.screws, "4", "10")};
            t.saved(kind, doc);
            EXPECT_EQ(t.stock(t.screws, t.main), money("0"));
            doc.lines = {t.line(1, t.screws, "4", "1")};
            EXPECT_TRUE(t.refused(kind, doc).message.contains(u8("库存不足")));
        }
        t.s.session.options.AllowNegative = true;
        t.saved(kind, doc);
        if (checks)
            EXPECT_TRUE(t.stock(t.screws, t.main).isNegative());
    }
}

// The checks in each member's order, each naming its field; nothing is written.
TEST(StockSave, ChecksInTheirOrder)
{
    StockStore t;
    const QString before = t.book(StockStore::StockTables);
    struct Case {
        DocKind kind;
        std::function<void(StockDocument &)> change;
        const char *message;
        QString field;
    };
    const auto noLines = [](StockDocument &d) { d.lines.clear(); };
    const Case cases[] = {
        {DocKind::Transfer, noLines, "商品信息 不能为空！ 请重新选择！", StockField::Grid},
        {DocKind::Transfer, [](StockDocument &d) { d.header.source.clear(); }, "请选择 调出仓库！", StockField::Source},
        {DocKind::Transfer, [](StockDocument &d) { d.header.warehouse = "无此库"; }, "请选择 调入仓库！",
         StockField::Warehouse},
        {DocKind::Transfer, [&](StockDocument &d) { d.header.warehouse = t.main; }, "不能在同一仓库里进行商品调拨！",
         StockField::Warehouse},
        {DocKind::Transfer, [](StockDocument &d) { d.header.handler.clear(); }, "请选择 经手人！", StockField::Handler},
        {DocKind::Loss, noLines, "商品信息 不能为空！ 请重新选择！", StockField::Grid},
        {DocKind::Loss, [](StockDocument &d) { d.header.warehouse.clear(); }, "请选择 仓库名称！", StockField::Warehouse},
        {DocKind::Surplus, [](StockDocument &d) { d.header.handler = "路人"; }, "请选择 经手人！", StockField::Handler},
        {DocKind::Assembly, noLines, "出库商品信息 不能为空！ 请重新选择！", StockField::Grid},
        // Stock before the warehouses: with no out warehouse there is no stock.
        {DocKind::Assembly, [](StockDocument &d) { d.header.source.clear(); }, "商品 LS01 螺丝 库存不足，不能出库！",
         StockField::Grid},
        {DocKind::Assembly, [](StockDocument &d) { d.linesIn.clear(); }, "入库商品信息 不能为空！ 请重新选择！",
         StockField::GridIn},
        {DocKind::Assembly, [](StockDocument &d) { d.header.warehouse.clear(); }, "请选择 入库名称！",
         StockField::Warehouse},
        {DocKind::Assembly, [](StockDocument &d) { d.header.handler.clear(); }, "请选择 经手人！", StockField::Handler},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        StockDocument doc = t.document(c.kind);
        c.change(doc);
        const Refusal r = t.refused(c.kind, doc);
        EXPECT_EQ(r.message, u8(c.message));
        EXPECT_EQ(r.field, c.field);
    }
    // With negative stock allowed the assembly's missing out warehouse is named.
    t.s.session.options.AllowNegative = true;
    StockDocument doc = t.document(DocKind::Assembly);
    doc.header.source.clear();
    EXPECT_EQ(t.refused(DocKind::Assembly, doc).message, u8("请选择 出库仓库！"));
    EXPECT_EQ(t.book(StockStore::StockTables), before);
}

// A price or quantity that is no number is refused naming its line and column, in either grid.
TEST(StockSave, NonNumbersAreRefusedNamingTheField)
{
    StockStore t;
    const QString before = t.book(StockStore::StockTables);
    for (const char *text : {"1-2", ".", "1.2.3", "", "-1"}) {
        SCOPED_TRACE(text);
        const bool negative = QString::fromUtf8(text) == u"-1";
        const QString problem = negative ? u8(" 不能小于零，请重新录入！") : u8(" 必须是数字，请重新录入！");
        for (DocKind kind : {DocKind::Transfer, DocKind::Loss, DocKind::Surplus, DocKind::Assembly}) {
            StockDocument doc = t.document(kind);
            doc.lines[1].quantity = u8(text);
            EXPECT_EQ(t.refused(kind, doc).message, u8("第 2 行 数量") + problem);
            doc = t.document(kind);
            doc.lines[0].price = u8(text);
            EXPECT_EQ(t.refused(kind, doc).message, u8("第 5 行 单价") + problem);
        }
        StockDocument doc = t.document(DocKind::Assembly);
        doc.linesIn[0].quantity = u8(text);
        const Refusal r = t.refused(DocKind::Assembly, doc);
        EXPECT_EQ(r.message, u8("第 1 行 数量") + problem);
        EXPECT_EQ(r.field, StockField::GridIn);
    }
    EXPECT_EQ(t.book(StockStore::StockTables), before);
}

// An engine error half-way through a save or a delete leaves the book as it was.
TEST(StockSave, FailingHalfWayChangesNothing)
{
    for (DocKind kind : {DocKind::Transfer, DocKind::Loss, DocKind::Surplus, DocKind::Assembly}) {
        SCOPED_TRACE(docKind(kind).title.toStdString());
        StockStore t;
        const QString before = t.book(StockStore::StockTables);
        // The second movement row fails: lines and stock are already half written.
        test::failWrites(*t.s.db, "fail", "INSERT ON SList", "(SELECT COUNT(*) FROM SList) >= 1");
        EXPECT_THROW((void)saveStockDocument(*t.s.db, t.s.session, kind, t.document(kind)), DbError);
        test::stopFailing(*t.s.db, "fail");
        EXPECT_EQ(t.book(StockStore::StockTables), before);

        const QString number = t.saved(kind, t.document(kind)).number;
        const QString saved = t.book(StockStore::StockTables);
        test::failWrites(*t.s.db, "fail", "INSERT ON SList",
                        QStringLiteral("(SELECT COUNT(*) FROM SList) >= %1").arg(t.count(QStringLiteral("SList")) + 1));
        EXPECT_THROW((void)deleteStockDocument(*t.s.db, t.s.session, kind, number, BelowZeroConsent::NotGiven), DbError);
        test::stopFailing(*t.s.db, "fail");
        EXPECT_EQ(t.book(StockStore::StockTables), saved);
    }
}

// Deleted once, a document is never reversed again; without the right nothing happens.
TEST(StockDelete, TwiceOrWithoutTheRightChangesNothing)
{
    StockStore t;
    const QString number = t.saved(DocKind::Transfer, t.document(DocKind::Transfer)).number;
    const QString saved = t.book(StockStore::StockTables);
    Session clerk = t.s.session;
    clerk.CanDelete = u8("否");
    EXPECT_TRUE(deleteStockDocument(*t.s.db, clerk, DocKind::Transfer, number, BelowZeroConsent::NotGiven).notAllowed());
    EXPECT_EQ(t.book(StockStore::StockTables), saved);
    ASSERT_TRUE(deleteStockDocument(*t.s.db, t.s.session, DocKind::Transfer, number, BelowZeroConsent::NotGiven).ok());
    const QString deleted = t.book(StockStore::StockTables);
    const Result<int> again = deleteStockDocument(*t.s.db, t.s.session, DocKind::Transfer, number, BelowZeroConsent::NotGiven);
    ASSERT_TRUE(again.refused());
    EXPECT_EQ(again.refusal().message, u8("单据 %1 已经删除，不能再次删除！").arg(number));
    EXPECT_EQ(t.book(StockStore::StockTables), deleted);
}

// A surplus of goods the warehouse never held creates the stock row; a loss of them, with
// negative stock allowed, creates it below zero; deleting a surplus whose goods have gone
// takes the stock below zero, once the person has agreed to it.
TEST(StockSave, StockRowsAppearAndMayGoBelowZero)
{
    StockStore t;
    StockDocument surplus = t.document(DocKind::Surplus);
    surplus.header.warehouse = t.second;
    const QString number = t.saved(DocKind::Surplus, surplus).number;
    EXPECT_EQ(t.stock(t.screws, t.second), money("2"));
    StockDocument loss = t.document(DocKind::Loss);
    loss.header.warehouse = t.second;
    loss.lines = {t.line(1, t.screws, "4", "2")};
    t.saved(DocKind::Loss, loss);
    ASSERT_TRUE(deleteStockDocument(*t.s.db, t.s.session, DocKind::Surplus, number, BelowZeroConsent::Given).ok());
    EXPECT_EQ(t.stock(t.screws, t.second), money("-2"));
    t.s.session.options.AllowNegative = true;
    loss.lines = {t.line(1, t.nuts, "1", "3")};
    loss.header.warehouse = t.second;
    t.saved(DocKind::Loss, loss);
    EXPECT_EQ(t.stock(t.nuts, t.second), money("-3"));
}

// Goods transferred into a warehouse that never held them arrive with the source's cost, so
// the stock value does not vanish; a row that already has a cost keeps it.
TEST(StockSave, ATransferCarriesTheCostWhereThereIsNone)
{
    StockStore t;
    t.setStock(t.nuts, "1", "0.8", t.second);
    t.saved(DocKind::Transfer, t.document(DocKind::Transfer));
    const auto cost = [&](int goods) {
        return t.moneyAt(QStringLiteral("SELECT theCB FROM UKC WHERE WName = ? AND SID = ?"), {t.second, goods});
    };
    EXPECT_EQ(cost(t.screws), money("3"));
    EXPECT_EQ(cost(t.nuts), money("0.8"));
}
