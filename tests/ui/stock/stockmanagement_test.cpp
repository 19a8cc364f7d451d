/*
 * Drives the stock management lists of transfers, assemblies and surpluses over documents saved
 * straight through saveStockDocument. The fixture adds two goods and a second warehouse, and its
 * save() helper fills a fixed header and returns the new document number. Each test opens a
 * StockManagementWindow and calls query() before checking the grid. It selects a row by its number
 * column and triggers menu items by their captions. Delete answers are scripted beforehand in
 * messages.answers, and each question takes the next answer in order.
 */
#include "../masterdata/masterdatafixture.h"
#include "printrecorder.h"
#include "stock/stocksave.h"
#include "stock/stockmanagementwindow.h"
#include "widgets/rowsetview.h"

#include <QLabel>
#include <QPushButton>

using namespace qv;
using test::gridColumn;
using test::menuItem;

namespace {

// Column of the list grid holding the document number, used both to read the listed order and to
// select a row.
constexpr int NumberColumn = 1;

struct Fixture : test::MasterFixture {
    int apple = 0, pear = 0;
    Fixture()
    {
        // Negative stock is allowed while the documents are saved; the last test turns it off only
        // afterwards, to reach the below-zero question on delete.
        ctx.session.options.AllowNegative = true;
        apple = addGoods("A001", "苹果", "PG");
        pear = addGoods("A002", "梨", "L");
        db().exec("INSERT INTO SWare (theName, theState) VALUES ('二号库', '启用')");
    }
    TradeLine line(int row, int goods, const char *quantity)
    {
        TradeLine l;
        l.row = row;
        l.goodsId = goods;
        l.price = "2";
        l.quantity = QString::fromUtf8(quantity);
        return l;
    }
    // The header holds the date, a first and a second warehouse, the operator and an empty last
    // field. For a loss both warehouses are 商品仓库; for any other kind the second is 二号库. A refusal
    // fails the test with its message and returns an empty number.
    QString save(DocKind kind, std::vector<TradeLine> lines, std::vector<TradeLine> in = {})
    {
        StockDocument doc;
        doc.header = {QDate(2024, 3, 15), "商品仓库", kind == DocKind::Loss ? "商品仓库" : "二号库", "店小二", ""};
        doc.lines = std::move(lines);
        doc.linesIn = std::move(in);
        const Result<StockSaved> r = saveStockDocument(db(), ctx.session, kind, doc);
        EXPECT_TRUE(r.ok()) << (r ? "" : r.refusal().message.toStdString());
        return r ? r->number : QString();
    }
};

} // namespace

// Transfers listed newest first with the lines of the selected one below; printing through the
// seam; delete asks, then reverses, and the list comes back without the document.
TEST(StockManagement, TransferListPrintAndDelete)
{
    Fixture f;
    test::PrintRecorder printer;
    const QString first = f.save(DocKind::Transfer, {f.line(1, f.apple, "2"), f.line(2, f.pear, "1")});
    const QString second = f.save(DocKind::Transfer, {f.line(1, f.pear, "4")});
    StockManagementWindow w(f.ctx, DocKind::Transfer);
    w.show();
    EXPECT_EQ(w.objectName(), "TfrmDB_M");
    EXPECT_EQ(w.windowTitle(), "商品调拨管理");
    w.query();
    // first was saved before second, so newest first puts second on top.
    EXPECT_EQ(gridColumn(w.grid, NumberColumn), QStringList({second, first}));
    EXPECT_EQ(w.statusLine->text(), "调拨数量：2");
    test::selectRow(w.grid, NumberColumn, first);
    ASSERT_EQ(w.linesGrids.size(), 1u);
    EXPECT_EQ(w.linesGrids[0]->rows().size(), 2);

    menuItem(w.menu, "打印商品调拨单 &P")->trigger();
    EXPECT_EQ(printer.jobs, QList<PrintJob>({{PrintRoutine::PrintDB, first}}));

    // The first delete is answered No and leaves both rows; the second is answered Yes.
    f.messages.answers = {false, true};
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(w.rows().size(), 2) << "No deletes nothing";
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(f.messages.shown.last().text, "确认要删除吗？该删除将不可恢复！");
    EXPECT_EQ(gridColumn(w.grid, NumberColumn), QStringList({second}));
    // Deleting first reverses its transfer, so the 2 apples it moved into 二号库 are gone and the
    // count there is back to 0.
    EXPECT_EQ(f.count("SELECT theCount FROM UKC WHERE WName = '二号库' AND SID = ?", {f.apple}), 0);

    // Without the right, delete says and does nothing.
    f.ctx.session.CanDelete = "否";
    // Counting the shown messages beforehand proves that no question or notice is raised without
    // the right.
    const int shown = int(f.messages.shown.size());
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(int(f.messages.shown.size()), shown);
    EXPECT_EQ(w.rows().size(), 1);
}

// The assembly list shows goods in and goods out of the selected document, and prints it as
// the other stock lists print theirs.
TEST(StockManagement, AssemblyShowsBothSides)
{
    Fixture f;
    // Two lines go out (apple 2, pear 1) and one comes in (pear 1).
    const QString number = f.save(DocKind::Assembly, {f.line(1, f.apple, "2"), f.line(2, f.pear, "1")},
                                  {f.line(1, f.pear, "1")});
    StockManagementWindow w(f.ctx, DocKind::Assembly);
    w.show();
    EXPECT_EQ(w.windowTitle(), "商品拆装管理");
    w.query();
    // The first lines grid shows the goods in and the second the goods out, the reverse of the
    // order they were saved in.
    ASSERT_EQ(w.linesGrids.size(), 2u);
    EXPECT_EQ(gridColumn(w.linesGrids[0], 2), QStringList({"梨"}));
    EXPECT_EQ(gridColumn(w.linesGrids[1], 2), QStringList({"苹果", "梨"}));
    EXPECT_EQ(test::gridTitles(w.linesGrids[0])[2], "入库商品名称");
    {
        // Created inside this block, just around the one print it checks.
        test::PrintRecorder prints;
        ASSERT_NE(menuItem(w.menu, "打印商品拆装单 &P"), nullptr);
        menuItem(w.menu, "打印商品拆装单 &P")->trigger();
        ASSERT_EQ(prints.jobs.size(), 1);
        EXPECT_EQ(prints.jobs[0].routine, PrintRoutine::PrintCZ);
        EXPECT_EQ(prints.jobs[0].number, number);
    }
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(w.rows().size(), 0);
    // The expected 3 equals the document's two out lines plus its one in line.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM SList WHERE theType LIKE '%删除'"), 3);
}

// Where the store forbids negative stock, a delete that would leave a warehouse below zero asks
// once more, naming the goods, the warehouse and the stock left; No changes nothing.
TEST(StockManagement, DeleteLeavingStockBelowZeroAsksFirst)
{
    Fixture f;
    // The surplus puts 10 apples into 二号库; the loss below takes 4 of them, leaving 6.
    const QString surplus = f.save(DocKind::Surplus, {f.line(1, f.apple, "10"), f.line(2, f.pear, "1")});
    StockDocument loss;
    // The loss takes from the header's second warehouse, here 二号库, as the 6 checked after the
    // refused delete shows.
    loss.header = {QDate(2024, 3, 15), "", "二号库", "店小二", ""};
    loss.lines = {f.line(1, f.apple, "4")};
    ASSERT_TRUE(saveStockDocument(f.db(), f.ctx.session, DocKind::Loss, loss).ok());
    // Forbidden only now, so both saves passed; deleting the surplus takes 10 from 6 and would
    // leave -4.
    f.ctx.session.options.AllowNegative = false;
    StockManagementWindow w(f.ctx, DocKind::Surplus);
    w.show();
    w.query();
    test::selectRow(w.grid, NumberColumn, surplus);

    // Yes to the usual confirmation, then No to the below-zero question that follows it, which
    // defaults to No.
    f.messages.answers = {true, false};
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(f.messages.shown.last().kind, "ask");
    EXPECT_EQ(f.messages.shown.last().text, "删除后 苹果 在 二号库 的库存将为 -4，确定删除吗？");
    EXPECT_EQ(f.messages.askedDefaultNo.last(), true);
    EXPECT_EQ(gridColumn(w.grid, NumberColumn), QStringList({surplus}));
    EXPECT_EQ(Money::fromDb(f.db().scalar("SELECT theCount FROM UKC WHERE WName = '二号库' AND SID = ?", {f.apple})).toString(), "6");

    f.messages.answers = {true, true};
    const int shown = int(f.messages.shown.size());
    menuItem(w.menu, "删除 &D")->trigger();
    // Both questions are asked again, and the -4 below confirms the delete went through.
    EXPECT_EQ(int(f.messages.shown.size()), shown + 2); // the two questions, no message after them
    EXPECT_EQ(gridColumn(w.grid, NumberColumn), QStringList());
    EXPECT_EQ(Money::fromDb(f.db().scalar("SELECT theCount FROM UKC WHERE WName = '二号库' AND SID = ?", {f.apple})).toString(), "-4");
}
