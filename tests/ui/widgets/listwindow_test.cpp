/*
 * Exercises the list window base through two subclasses: PartnerList adds its filters, menu item
 * and fetch in code, while LedgerList is built from a ListDef descriptor and binds one menu item.
 * Each test builds a Fixture, whose store supplies the database and session and whose message
 * recorder answers confirmations from its queued answers. Filters only tick their boxes; query()
 * assembles their conditions in registration order, hands them to fetch, and then lays out columns
 * and the footer. Sorting, menu items, "Excel", incremental reading of long lists and column
 * widths are checked against that loaded row set.
 */
#include "widgets/appcontext.h"
#include "db/database.h"
#include "exportrecorder.h"
#include "messagerecorder.h"
#include "testdb.h"
#include "widgets/listwindow.h"
#include "widgets/rowsetview.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// A small member of the family: the partner table with two text filters and a kind choice.
class PartnerList : public ListWindow {
public:
    // The second and third arguments become the window's object name and title, as the descriptor
    // version checks for its own.
    explicit PartnerList(AppContext &ctx) : ListWindow(ctx, "TestList", "测试列表")
    {
        // Name or pinyin code, with both placeholders fed the same pattern; containsPattern and
        // LikeEscaped make typed % and ' literal, e.g. "100%" becomes "%100\%%".
        nameEdit = addTextFilter("单位名称", [](const QString &t) {
            return Condition().add(" AND (theName" + LikeEscaped + " OR thePY" + LikeEscaped + ")",
                                   {containsPattern(t), containsPattern(t)});
        });
        kindBox = addChoiceFilter("单位类型", {"供应商", "客户"},
                                  [](const QString &t) { return Condition().add(" AND (theType = ?)", {t}); });
        // Registered after the choice filter, so its clause comes last in the condition even when
        // its box is ticked first.
        phoneEdit = addTextFilter("联系电话", [](const QString &t) {
            return Condition().add(" AND (thePho" + LikeEscaped + ")", {containsPattern(t)});
        });
        // Only counts triggers; the base runs it only when rows are listed.
        deleteItem = addMenuItem("删除 &D", [this] { ++deletes; });
    }
    // where.sql is appended after a fixed WHERE, so every filter clause begins with " AND"; ORDER
    // BY ID keeps the rows in insert order (乙, 甲, 丙).
    RowSet fetch(const Condition &where) override
    {
        ++fetches;
        return fetchRows(*context().db,
                         "SELECT theName AS 单位名称, theYS AS 应收, ID FROM SUnits WHERE theDel='否'" + where.sql +
                             " ORDER BY ID",
                         where.values, {"应收"});
    }
    // Runs after a query: the first test finds width 200 and the ID column (index 2) hidden only
    // once rows are loaded.
    void arrangeColumns() override
    {
        setColumnWidth("单位名称", 200);
        hideColumn("ID");
    }
    QString statusText() const override { return QStringLiteral("往来单位数量：%1").arg(rows().size()); }

    QLineEdit *nameEdit;
    QComboBox *kindBox;
    QLineEdit *phoneEdit;
    QAction *deleteItem;
    // Lets the sort test prove that title clicks never query again.
    int fetches = 0;
    int deletes = 0;
};

struct Fixture {
    test::TestStore store;
    test::MessageRecorder messages;
    AppContext ctx;
    Fixture()
    {
        ctx.db = store.db.get();
        ctx.session = store.session;
        // Rows chosen for the filters: an apostrophe and a % in one name, phones where "12"
        // matches 123 and 1234 but not 555, and balances 30, 5.5 and -2 that sort differently as
        // numbers than as text.
        const char *rows[][5] = {{"乙公司", "YGS", "客户", "555", "30"},
                                 {"甲's 100%商行", "JSSH", "供应商", "123", "5.5"},
                                 {"丙店", "BD", "客户", "1234", "-2"}};
        for (auto &r : rows)
            ctx.db->exec("INSERT INTO SUnits (theName, thePY, theType, thePho, theYS, theDel, theState) "
                         "VALUES (?, ?, ?, ?, ?, '否', '启用')",
                         {QString(r[0]), QString(r[1]), QString(r[2]), QString(r[3]), Money::parse(r[4])->toDb()});
    }
};

// Reads the model's display text row by row, so it reflects whatever sort order the grid's model
// currently presents.
QStringList column(const QTableView *grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, col).data().toString();
    return out;
}

} // namespace

// Before any query the grid is empty, nothing is fetched, Excel is disabled and there is no
// context menu; one click on the query button turns all of these on.
TEST(ListWindowBase, EmptyAndInertUntilTheFirstQuery)
{
    Fixture f;
    PartnerList w(f.ctx);
    w.show();
    EXPECT_EQ(w.grid->model()->rowCount(), 0);
    EXPECT_EQ(w.fetches, 0);
    EXPECT_FALSE(w.excelButton->isEnabled());
    EXPECT_EQ(w.grid->contextMenuPolicy(), Qt::NoContextMenu);
    QTest::mouseClick(w.queryButton, Qt::LeftButton);
    EXPECT_EQ(w.grid->model()->rowCount(), 3);
    EXPECT_TRUE(w.excelButton->isEnabled());
    EXPECT_EQ(w.grid->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(w.statusLine->text(), "往来单位数量：3");
    EXPECT_TRUE(w.grid->isColumnHidden(2));
    EXPECT_EQ(w.grid->columnWidth(0), 200);
    EXPECT_EQ(column(w.grid, 1), QStringList({"30", "5.5", "-2"}));
}

// Typing into a text box ticks its filter; the combo's activated signal is emitted by hand because
// setCurrentIndex alone is not a user choice.
TEST(ListWindowBase, ControlsTickTheirBoxesAndTheConditionFollowsTheFilterOrder)
{
    Fixture f;
    PartnerList w(f.ctx);
    w.show();
    QTest::keyClicks(w.phoneEdit, "12");
    EXPECT_TRUE(w.filterBox("联系电话")->isChecked());
    EXPECT_FALSE(w.filterBox("单位名称")->isChecked());
    w.kindBox->setCurrentIndex(0);
    emit w.kindBox->activated(0);
    EXPECT_TRUE(w.filterBox("单位类型")->isChecked());
    QTest::keyClicks(w.nameEdit, "100%");
    w.query();
    // Trace: name "100%", kind 供应商 (index 0), phone "12"; only 甲's row has all three.
    EXPECT_EQ(w.Lab_where.sql, " AND (theName LIKE ? ESCAPE '\\' OR thePY LIKE ? ESCAPE '\\')"
                               " AND (theType = ?) AND (thePho LIKE ? ESCAPE '\\')");
    EXPECT_EQ(w.Lab_where.values, QVariantList({"%100\\%%", "%100\\%%", "供应商", "%12%"}));
    EXPECT_EQ(column(w.grid, 0), QStringList({"甲's 100%商行"}));

    // Unticking drops the clause; typed text is taken literally, pinyin codes match too.
    w.filterBox("单位类型")->setChecked(false);
    w.filterBox("联系电话")->setChecked(false);
    // A bare "%" is matched literally, so only the name that contains a percent sign is listed.
    w.nameEdit->setText("%");
    w.query();
    EXPECT_EQ(column(w.grid, 0), QStringList({"甲's 100%商行"}));
    // Lowercase "bd" finds 丙店 through its pinyin code BD.
    w.nameEdit->setText("bd");
    w.query();
    EXPECT_EQ(column(w.grid, 0), QStringList({"丙店"}));
}

TEST(ListWindowBase, TitleClicksSortTheLoadedRowsAscendingThenDescending)
{
    Fixture f;
    PartnerList w(f.ctx);
    w.show();
    w.query();
    const int fetches = w.fetches;
    QHeaderView *header = w.grid->horizontalHeader();
    // Clicks 5 pixels inside the section's left edge at mid-height, so the press lands on column
    // `col`.
    const auto clickTitle = [&](int col) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    };
    // The first click sorts ascending as numbers (-2, 5.5, 30) with a red bold title; the second
    // sorts descending with a blue title; a click on another column clears column 1's title font.
    clickTitle(1);
    EXPECT_EQ(column(w.grid, 1), QStringList({"-2", "5.5", "30"}));
    EXPECT_EQ(w.grid->model()->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    EXPECT_TRUE(w.grid->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    clickTitle(1);
    EXPECT_EQ(column(w.grid, 1), QStringList({"30", "5.5", "-2"}));
    EXPECT_EQ(w.grid->model()->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::blue));
    clickTitle(0);
    EXPECT_FALSE(w.grid->model()->headerData(1, Qt::Horizontal, Qt::FontRole).isValid());
    EXPECT_EQ(w.fetches, fetches) << "sorting never queries again";
}

// With no rows the delete item is skipped; once rows are listed it runs, and confirmDelete asks
// with No preselected, returning false on that answer.
TEST(ListWindowBase, MenuItemsDoNothingOnAnEmptyListAndDeleteAsksWithNoPreselected)
{
    Fixture f;
    PartnerList w(f.ctx);
    w.show();
    w.nameEdit->setText("没有的名字");
    w.query();
    w.deleteItem->trigger();
    EXPECT_EQ(w.deletes, 0);
    w.nameEdit->clear();
    w.query();
    w.deleteItem->trigger();
    EXPECT_EQ(w.deletes, 1);
    f.messages.answers = {false};
    EXPECT_FALSE(w.confirmDelete());
    EXPECT_EQ(f.messages.last(), "确认要删除吗？该删除将不可恢复！");
    EXPECT_EQ(f.messages.shown.last().caption, "删除");
    EXPECT_TRUE(f.messages.askedDefaultNo.last());
}

namespace {

// A list built from a descriptor: a money ledger with a period and a kind box, a footer of
// sums, and two pop-up items of which the window binds one (also run by a double click).
ListDef ledgerList()
{
    // The source already has WHERE, so each filter's " AND" clause chains onto it.
    ListDef l;
    l.windowClass = "TestLedger";
    l.caption = "测试日志";
    l.source = "FROM UList WHERE (ID > 0)";
    l.orderBy = "ID";
    l.filters = {
        {"theDate", "营业日期", ListFilter::Kind::Period, {},
         [](const FilterValue &v) {
             return Condition().add(" AND (theDate BETWEEN ? AND ?)",
                                    {v.from.toString("yyyy-MM-dd"), v.to.toString("yyyy-MM-dd")});
         }},
        {"theType", "日志类型", ListFilter::Kind::Choice,
         [](Database &) { return QStringList({"收款", "付款"}); },
         [](const FilterValue &v) { return Condition().add(" AND (theType = ?)", {v.text}); }},
    };
    // The hidden ID column sits at index 3, after date, type and income.
    l.columns = {{"theDate", "营业日期", {}, 90}, {"theType", "日志类型"}, {"theIn", "收入金额", {}, 80, false, true},
                 hiddenColumn("ID")};
    l.countLabel = "日志数量：";
    l.sums = {{"theIn", "收入合计：", true}};
    l.menuItems = {"查看 &V", "打印 &P"};
    // Naming the item here makes a double click on a row run the same handler as that pop-up item.
    l.doubleClickItem = "查看 &V";
    ExportLayout x;
    x.titleSuffix = "测试日志表";
    x.columns = {{"营业日期", 10, "theDate", true}, {"收入金额", 12, "theIn"}};
    l.exportLayout = x;
    return l;
}

class LedgerList : public ListWindow {
public:
    explicit LedgerList(AppContext &ctx) : ListWindow(ctx, ledgerList())
    {
        // Only 查看 is bound; 打印 stays unbound and must do nothing, not even show a message.
        onMenuItem("查看 &V", [this] { viewed << currentValue("ID").toInt(); });
    }
    QList<int> viewed;
};

} // namespace

TEST(ListWindowBase, BuiltFromADescriptorItShowsItsFiltersColumnsFooterAndItems)
{
    Fixture f;
    f.store.skipBookCheck("money-log rows without their documents: the list is shown, nothing is posted");
    const QDate today = QDate::currentDate();
    const struct {
        QDate date;
        const char *type, *in;
    } rows[] = {{today.addDays(-40), "收款", "100"}, {today.addDays(-3), "收款", "0.1"}, {today, "付款", "0.2"}};
    for (const auto &r : rows)
        f.ctx.db->exec("INSERT INTO UList (theDate, theType, theIn) VALUES (?, ?, ?)",
                       {r.date.toString("yyyy-MM-dd"), QString(r.type), Money::parse(r.in)->toDb()});

    LedgerList w(f.ctx);
    w.show();
    EXPECT_EQ(w.objectName(), "TestLedger");
    EXPECT_EQ(w.windowTitle(), "测试日志");
    // The period's default runs from one month back to today, so the 40-day-old row lies outside
    // it once the box is ticked.
    const auto [from, to] = w.periodFilter("theDate");
    ASSERT_TRUE(from && to);
    EXPECT_EQ(from->date(), today.addMonths(-1));
    EXPECT_EQ(to->date(), today);
    EXPECT_EQ(w.choiceFilter("theType")->count(), 2);
    QStringList captions;
    for (QAction *a : w.menu->actions())
        captions << a->text();
    EXPECT_EQ(captions, QStringList({"查看 &V", "打印 &P"}));

    w.query();
    EXPECT_EQ(w.statusLine->text(), "日志数量：3    收入合计：100.3");
    EXPECT_EQ(w.grid->columnWidth(0), 90);
    EXPECT_TRUE(w.grid->isColumnHidden(3));

    // Touching a date ticks the period box; the kind box joins after it.
    from->setDate(today.addDays(-10));
    EXPECT_TRUE(w.filterBox("营业日期")->isChecked());
    w.query();
    EXPECT_EQ(column(w.grid, 2), QStringList({"0.1", "0.2"}));
    EXPECT_EQ(w.statusLine->text(), "日志数量：2    收入合计：0.3");
    w.choiceFilter("theType")->setCurrentIndex(1);
    emit w.choiceFilter("theType")->activated(1);
    w.query();
    EXPECT_EQ(column(w.grid, 1), QStringList({"付款"}));

    // The bound item and the double click act on the selected row; the unbound one does nothing.
    w.grid->selectRow(0);
    const QPoint at = w.grid->visualRect(w.grid->currentIndex()).center();
    // A single click first makes row 0 current, then the double click runs 查看, and the menu item
    // runs it again: two entries of ID 3.
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, at);
    w.menu->actions().at(0)->trigger();
    EXPECT_EQ(w.viewed, QList<int>({3, 3}));
    w.menu->actions().at(1)->trigger();
    EXPECT_EQ(w.viewed.size(), 2);
    EXPECT_TRUE(f.messages.shown.isEmpty());

    // Today's only row is 付款, so 收款 from today yields no rows and the footer must still print the
    // sum as 0.
    w.choiceFilter("theType")->setCurrentIndex(0);
    from->setDate(today);
    w.query();
    EXPECT_EQ(w.statusLine->text(), "日志数量：0    收入合计：0") << "an empty sum reads 0 where the list says so";
}

// A long list shows its first rows at once and reads the rest between events; the footer
// comes when the last row is in. Sorting, "Excel" and a save made meanwhile all act on the
// whole list as it stood when it was asked for.
TEST(ListWindowBase, ALongListShowsItsFirstRowsAtOnceAndTheRestAsItReads)
{
    Fixture f;
    f.store.skipBookCheck("money-log rows without their documents: the list is shown, nothing is posted");
    test::ExportRecorder exports;
    f.ctx.session.options.StoreName = "测试店";
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    {
        Transaction t(*f.ctx.db);
        // One transaction around the 45000 inserts; raw amounts 1..45000.
        for (int i = 1; i <= 45000; ++i)
            f.ctx.db->exec("INSERT INTO UList (theDate, theType, theIn) VALUES (?, '收款', ?)",
                           {day, Money::fromRaw(i).toDb()});
        t.commit();
    }
    // The expected sum is n(n+1)/2 in raw units: 45000 × 45001 / 2 = 1012522500.
    const QString total = "收入合计：" + Money::fromRaw(qint64(45000) * 45001 / 2).toString();

    LedgerList w(f.ctx);
    w.show();
    w.query();
    // query() returns while reading continues: some but not all rows are shown and the sum is
    // withheld.
    EXPECT_TRUE(w.isReading());
    const int first = w.grid->model()->rowCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 45000);
    EXPECT_FALSE(w.statusLine->text().contains("收入合计")) << "no sum before every row is read";
    QTRY_VERIFY_WITH_TIMEOUT(!w.isReading(), 20000);
    EXPECT_EQ(w.grid->model()->rowCount(), 45000);
    EXPECT_EQ(w.statusLine->text(), "日志数量：45000    " + total);

    // A title click while reading sorts every row, not the first ones.
    w.query();
    ASSERT_TRUE(w.isReading());
    // Two title clicks give descending order; sorting during a read finishes it first, so the top
    // row is the largest raw amount, 45000.
    w.grid->horizontalHeader()->sectionClicked(2);
    w.grid->horizontalHeader()->sectionClicked(2);
    EXPECT_FALSE(w.isReading());
    EXPECT_EQ(w.grid->model()->index(0, 2).data().toString(), Money::fromRaw(45000).toString());
    EXPECT_EQ(w.statusLine->text(), "日志数量：45000    " + total);

    // A write while reading: the list keeps the rows of its query; "Excel" hands over all of them.
    w.query();
    ASSERT_TRUE(w.isReading());
    // Deleted mid-read: the list and its export keep the 45000 rows of the running query, and only
    // the next query sees 40000.
    f.ctx.db->exec("DELETE FROM UList WHERE ID > 40000");
    w.excelButton->click();
    ASSERT_EQ(exports.jobs.size(), 1);
    EXPECT_EQ(exports.jobs[0].rows.size(), 45000);
    EXPECT_EQ(w.statusLine->text(), "日志数量：45000    " + total);
    w.query();
    QTRY_VERIFY_WITH_TIMEOUT(!w.isReading(), 20000);
    EXPECT_EQ(w.grid->model()->rowCount(), 40000);
}

// An amount wider than its column widens the column rather than show cut short; a column
// wide enough keeps its laid-out width.
TEST(ListWindowBase, AmountsAreNeverShownCutShort)
{
    Fixture f;
    f.store.skipBookCheck("money-log rows without their documents: the list is shown, nothing is posted");
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    f.ctx.db->exec("INSERT INTO UList (theDate, theType, theIn) VALUES (?, '收款', ?)",
                   {day, Money::parse("123456789012.3456")->toDb()});
    ListDef narrow = ledgerList();
    // Column 2 (income) is laid out at 30 pixels, far narrower than the amount; the date column's
    // 90 must stay as laid out.
    narrow.columns[2].width = 30;
    ListWindow w(f.ctx, narrow);
    w.show();
    w.query();
    const int amount = w.grid->fontMetrics().horizontalAdvance("123456789012.3456");
    EXPECT_GT(w.grid->columnWidth(2), amount);
    EXPECT_EQ(w.grid->columnWidth(0), 90);
}

// A drop-down in the third place of a row of filters is as wide as its longest choice, and never
// a sliver beside the wider text boxes.
TEST(ListWindowBase, ChoiceFiltersShowTheirChoicesWhole)
{
    Fixture f;
    // The base window used directly: period, text, then choice, so the drop-down is the third
    // filter in the row.
    ListWindow w(f.ctx, "TestList", "测试列表");
    w.addPeriodFilter("收款日期", [](const QDate &, const QDate &) { return Condition(); });
    w.addTextFilter("单位名称", [](const QString &) { return Condition(); });
    QComboBox *account = w.addChoiceFilter("收款方式", {"现金", "中国农业银行卡"}, [](const QString &) { return Condition(); });
    w.resize(1270, 400);
    w.show();
    // Lets the layout settle before widths are read.
    QTest::qWait(20);
    account->setCurrentIndex(1);
    EXPECT_GE(account->width(), account->sizeHint().width());
    EXPECT_GE(account->width(), account->fontMetrics().horizontalAdvance("中国农业银行卡"));
    EXPECT_GE(account->width(), 120);
}
