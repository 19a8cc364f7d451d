/*
 * Exercises ExportList, which writes a RowSet through an ExportLayout into an xlsx workbook that
 * test::readBook reads back cell by cell. A job carries the title, the layout, the rows, totals
 * per field, fields whose columns are hidden and, optionally, a goods block. The outcome tells
 * apart Written, Nothing (an empty list that exports nothing), Cancelled and Failed, and the last
 * three leave no file in the folder. exportFileName and exactNumberText are checked on their own:
 * the first turns any title into a usable file name, the second turns stored float text into the
 * amount's decimal text.
 */
#include "export/exactnumbers.h"
#include "export/exportlist.h"
#include "workbookreader.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using test::readBook;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }
// Parses decimal text and converts it to the stored database form, the way the windows hand
// amounts over. The optional is dereferenced, so the text must parse.
QVariant money(const char *text) { return Money::parse(QString::fromLatin1(text))->toDb(); }

// A list as the windows hand it over: a goods number and a telephone that must stay text, a
// date, amounts whose float forms are not their decimals, and a hidden key the sheet leaves out.
RowSet sampleRows()
{
    // Columns are {heading, kind, field}. Only fields named by the layout reach the sheet, so the
    // ID column is left out.
    RowSet r;
    using K = RowSet::Kind;
    // The phone column is a Text kind without asText in the layout, yet its cells come out as
    // text, as the type checks below show.
    r.columns = {{u8("商品编码"), K::Text, "theNum"}, {u8("商品名称"), K::Text, "theName"},
                 {u8("联系电话"), K::Text, "thePho"}, {u8("日期"), K::Text, "myDate"},
                 {u8("采购单价"), K::Money, "theJH"}, {u8("数量"), K::Money, "theCount"},
                 {"ID", K::Integer, "ID"}};
    // "2024-02-30" is not a real date, so it stays text while the valid "2024-03-15" becomes a
    // date. The null phone in the third row gives an empty cell, and -0.3 checks a negative
    // amount.
    r.rows = {{"0012", u8("苹果"), "0755-8888", "2024-03-15", money("12.50"), money("3"), 7},
              {"000123", u8("O'Brien & <x>"), "13800000000", "2024-02-30", money("9.95"), money("1.25"), 8},
              {"A1", "", QVariant(), "", money("-0.3"), money("3.25"), 9}};
    return r;
}

ExportLayout sampleLayout()
{
    // Six layout columns, so with the serial column the sheet spans A to G. Only 商品编码 is asText,
    // and 数量 has width 0, which leaves column G at the default width.
    ExportLayout x;
    x.titleSuffix = u8("商品表");
    x.columns = {{u8("商品编码"), 16, "theNum", true}, {u8("商品名称"), 30, "theName"}, {u8("联系电话"), 20, "thePho"},
                 {u8("日期"), 10, "myDate"},          {u8("采购单价"), 8, "theJH"},  {u8("数量"), 0, "theCount"}};
    // Totals are {heading, field}; the heading places the value under its column in the "合计" row.
    x.totals = {{u8("数量"), "theCount"}};
    return x;
}

// QTemporaryDir removes the folder when the fixture goes out of scope; files() lists only files,
// so a leftover working file would show up.
struct ExportDir {
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("list.xlsx")) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
};

} // namespace

TEST(ExportList, WritesTheListLaidOutForPrinting)
{
    ExportDir d;
    // The totals handed over are written as given; the rows' counts 3 + 1.25 + 3.25 happen to add
    // up to the same 7.5.
    const ExportJob job{u8("样本店商品表"), sampleLayout(), sampleRows(), {{"theCount", *Money::parse("7.5")}}, {}};
    ASSERT_EQ(ExportList(d.path(), job), ExportOutcome::Written);
    EXPECT_EQ(d.files(), QStringList({"list.xlsx"})); // no working file left beside it
    const auto book = readBook(d.path());
    ASSERT_TRUE(book.ok) << book.error.toStdString();

    // Title merged over the layout's columns, in the title font.
    EXPECT_EQ(book.value("A1"), u8("样本店商品表"));
    // The title merges over all seven columns: six layout columns plus the serial.
    EXPECT_EQ(book.merged(), QStringList({"A1:G1"}));
    EXPECT_EQ(book.cell("A1")["font"].toString(), u8("宋体"));
    EXPECT_EQ(book.size("A1"), 16);
    EXPECT_TRUE(book.bold("A1"));
    EXPECT_EQ(book.align("A1"), "center");

    // Headings sit on row 2, directly under the title, with 序号 first.
    EXPECT_EQ(book.row(2, 7), QStringList({u8("序号"), u8("商品编码"), u8("商品名称"), u8("联系电话"), u8("日期"),
                                           u8("采购单价"), u8("数量")}));
    EXPECT_TRUE(book.bold("C2"));
    EXPECT_FALSE(book.bold("C3"));

    // Serial numbers, centred; leading zeros kept; amounts exact; dates as dates.
    EXPECT_EQ(book.row(3, 7), QStringList({"1", "0012", u8("苹果"), "0755-8888", "2024-03-15", "12.5", "3"}));
    EXPECT_EQ(book.row(4, 7), QStringList({"2", "000123", u8("O'Brien & <x>"), "13800000000", "2024-02-30", "9.95", "1.25"}));
    EXPECT_EQ(book.row(5, 7), QStringList({"3", "A1", "", "", "", "-0.3", "3.25"}));
    // Serials and amounts are stored as numbers, not as text.
    for (const char *ref : {"A3", "F3", "F4", "F5", "G4"})
        EXPECT_EQ(book.type(ref), "number") << ref;
    // B is text because of asText; D is text although it is not marked; E4 is text because
    // 2024-02-30 does not parse as a date.
    for (const char *ref : {"B3", "B4", "D3", "D4", "E4"})
        EXPECT_EQ(book.type(ref), "text") << ref;
    EXPECT_EQ(book.type("E3"), "date");
    // A valid date becomes a date cell with this number format.
    EXPECT_EQ(book.cell("E3")["fmt"].toString(), "yyyy-mm-dd");
    EXPECT_EQ(book.align("A4"), "center");

    // The totals row under its column, then nothing.
    EXPECT_EQ(book.row(6, 7), QStringList({u8("合计"), "", "", "", "", "", "7.5"}));
    EXPECT_EQ(book.align("A6"), "center");
    EXPECT_EQ(book.maxRow(), 6);

    // Thin borders and size 9 from the headings to the totals, over every column; none on the title.
    for (int r = 2; r <= 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const QString ref = test::ReadBook::columnName(c) + QString::number(r);
            EXPECT_EQ(book.border(ref), "thin") << ref.toStdString();
            EXPECT_EQ(book.size(ref), 9) << ref.toStdString();
        }
    EXPECT_EQ(book.border("A1"), "");

    // Widths in character units (the library adds its padding), the last one left at default.
    const std::pair<const char *, int> widths[] = {{"A", 4}, {"B", 16}, {"C", 30}, {"D", 20}, {"E", 10}, {"F", 8}};
    for (const auto &[column, width] : widths)
        EXPECT_EQ(int(book.width(column)), width) << column;
    // A layout width of 0 leaves the column without a set width.
    EXPECT_EQ(book.width("G"), 0);

    EXPECT_EQ(book.orientation(), "landscape");
    // An Excel header/footer code string: &C puts the text in the centre section, &N is the page
    // count and &P the current page.
    EXPECT_EQ(book.footer(), u8("&CQorvan进销存 www.qorvan.cn 共&N页，第&P页"));
    // Printed: one page wide, as many pages tall as the rows take; the title row tall enough.
    EXPECT_EQ(book.fittedTo(), std::make_pair(1, 0));
    EXPECT_EQ(book.titleHeight(), 24);
}

TEST(ExportList, FollowsTheLayoutsOptions)
{
    ExportDir d;
    ExportLayout x = sampleLayout();
    x.landscape = false;
    x.softwareFooter = true;
    x.centreSerial = false;
    x.centreTotalsLabel = false;
    // The fifth member lists fields whose columns are hidden; thePho and myDate are the sheet's
    // columns D and E.
    const ExportJob job{u8("商品表"), x, sampleRows(), {}, {"thePho", "myDate"}};
    ASSERT_EQ(ExportList(d.path(), job), ExportOutcome::Written);
    const auto book = readBook(d.path());
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_NE(book.orientation(), "landscape");
    EXPECT_EQ(book.footer(), u8("&CQorvan进销存软件 www.qorvan.cn 共&N页，第&P页"));
    // With centreSerial off, the serial cells have no alignment at all, not left alignment.
    EXPECT_EQ(book.align("A3"), "");
    EXPECT_EQ(book.align("A6"), "");
    EXPECT_EQ(book.value("A6"), u8("合计"));
    // The footer total comes only from the totals handed over; the rows' counts are not added up
    // in its place.
    EXPECT_EQ(book.value("G6"), ""); // no totals handed over: the cell stays empty
    EXPECT_EQ(book.border("G6"), "thin");
    // Columns kept in place but not seen.
    EXPECT_TRUE(book.hidden("D") && book.hidden("E"));
    EXPECT_FALSE(book.hidden("C"));
    EXPECT_EQ(book.value("D3"), "0755-8888");
}

// The money flow log strikes a balance in its closing row, also with nothing listed.
TEST(ExportList, ClosingRowWithTheBalance)
{
    ExportLayout x;
    x.titleSuffix = u8("资金流动日志表");
    x.columns = {{u8("营业日期"), 10, "theDate", true}, {u8("日志类型"), 30, "theType"}, {u8("单号"), 12, "theNum"},
                 {u8("收入金额"), 12, "theIn"},         {u8("支出金额"), 12, "theOut"}, {u8("收付款方式"), 12, "AName"},
                 {u8("收付款人"), 12, "thePerson"},      {u8("录入人"), 12, "IName"}};
    // With a balance set, the closing row adds the label 结余 and income minus expense after the
    // expense column. For example 100.5 − 30.25 = 70.25, shown in H with the label in G.
    x.balance = ExportLayout::Balance{"theIn", "theOut"};
    // Turned off here so the check on A below shows that the label is not centred.
    x.centreTotalsLabel = false;
    RowSet rows;
    using K = RowSet::Kind;
    rows.columns = {{"theDate", K::Text}, {"theType", K::Text}, {"theNum", K::Text},  {"theIn", K::Money},
                    {"theOut", K::Money}, {"AName", K::Text},   {"thePerson", K::Text}, {"IName", K::Text}};
    rows.rows = {{"2024-03-15", u8("销售收款"), "XS240315-0001", money("100.5"), money("0"), u8("现金"), u8("掌柜"), "admin"},
                 {"2024-03-15", u8("采购付款"), "CG240315-0001", money("0"), money("30.25"), u8("现金"), u8("掌柜"), "admin"}};
    struct Case {
        const char *name;
        bool empty;
        QStringList closing;
    };
    const Case cases[] = {
        {"two rows", false, {u8("合计"), "", "", "", "100.5", "30.25", u8("结余"), "70.25", ""}},
        {"nothing listed: zeros", true, {u8("合计"), "", "", "", "0", "0", u8("结余"), "0", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportDir d;
        // Not const, so the empty case can clear the rows and replace the totals.
        ExportJob job{u8("资金流动日志表"), x, rows, {{"theIn", *Money::parse("100.5")}, {"theOut", *Money::parse("30.25")}}, {}};
        if (c.empty) {
            job.rows.rows.clear();
            // nullopt totals still print "0" in this closing row because the balance is set; in
            // the plain totals row an empty total leaves the cell blank.
            job.totals = {{"theIn", std::nullopt}, {"theOut", std::nullopt}};
        }
        ASSERT_EQ(ExportList(d.path(), job), ExportOutcome::Written);
        const auto book = readBook(d.path());
        ASSERT_TRUE(book.ok) << book.error.toStdString();
        // Title on row 1 and headings on row 2, then two data rows, so the closing row falls on 5,
        // or on 3 when nothing is listed.
        const int row = c.empty ? 3 : 5;
        EXPECT_EQ(book.row(row, 9), c.closing);
        EXPECT_EQ(book.maxRow(), row);
        EXPECT_EQ(book.align(QString("A%1").arg(row)), "");
        // The balance is stored as a number, like the other amounts.
        EXPECT_EQ(book.type(QString("H%1").arg(row)), "number");
        if (!c.empty)
            EXPECT_EQ(book.align("A3"), "center");
    }
}

// The movement record of one goods: the goods above the headings, data from row 6.
TEST(ExportList, GoodsBlockAboveTheHeadings)
{
    ExportLayout x;
    x.titleSuffix = u8("商品流动表");
    for (const char *h : {"营业日期", "录入人", "仓库名称", "操作事件", "单号", "入库数量", "出库数量", "单价", "库存数量"})
        x.columns.push_back({u8(h), 12, u8(h)});
    // The goods block takes rows 2–4, which pushes the headings to row 5 and the data to row 6.
    x.goodsBlock = true;
    x.nothingWhenEmpty = true;
    x.centreSerial = false;
    x.softwareFooter = true;
    RowSet rows;
    // Quantity and price columns are Money so their cells come out as numbers; the rest are Text.
    for (const ExportColumn &c : x.columns)
        rows.columns.push_back({c.source, c.heading.endsWith(u8("数量")) || c.heading == u8("单价") ? RowSet::Kind::Money
                                                                                                   : RowSet::Kind::Text});
    rows.rows = {{"2024-03-15", "admin", u8("商品仓库"), u8("销售出库"), "XS240315-0001", money("0"), money("2"), money("9.95"), money("8")}};
    // Fields in order: code, category, name, specification, unit, purchase price, sale price,
    // note, as placed in rows 2–4 below.
    const ExportGoods goods{"0012", u8("五金"), u8("六角螺丝"), "M6", u8("包"), *Money::parse("7.5"), *Money::parse("9.95"), u8("常用件")};
    ExportDir d;
    // The sixth member of the job is the goods shown above the headings.
    ASSERT_EQ(ExportList(d.path(), {u8("东街店商品流动表"), x, rows, {}, {}, goods}), ExportOutcome::Written);
    const auto book = readBook(d.path());
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    // Labels stand in A (merged over A:B) and values in the next cell, with label and value pairs
    // across the row.
    EXPECT_EQ(book.row(2, 10), QStringList({u8("商品编码"), "", "0012", u8("商品分类"), u8("五金"), u8("商品名称"), u8("六角螺丝"), "", "", ""}));
    EXPECT_EQ(book.row(3, 10), QStringList({u8("规格"), "", "M6", u8("单位"), u8("包"), u8("采购单价"), "7.5", u8("销售单价"), "9.95", ""}));
    EXPECT_EQ(book.row(4, 10), QStringList({u8("备注"), "", u8("常用件"), "", "", "", "", "", "", ""}));
    QStringList merged = book.merged();
    merged.sort();
    // Nine columns plus the serial give ten, so the name, the sale price and the note stretch to
    // J, the last column.
    EXPECT_EQ(merged, QStringList({"A1:J1", "A2:B2", "A3:B3", "A4:B4", "C4:J4", "G2:J2", "I3:J3"}));
    // The code stays text, so a leading zero survives; the price is stored as a number.
    EXPECT_EQ(book.type("C2"), "text");
    EXPECT_EQ(book.type("I3"), "number");
    EXPECT_EQ(book.value("A5"), u8("序号"));
    EXPECT_TRUE(book.bold("B5"));
    EXPECT_EQ(book.align("B5"), "");
    EXPECT_EQ(book.align("A1"), "center");
    EXPECT_EQ(book.row(6, 10), QStringList({"1", "2024-03-15", "admin", u8("商品仓库"), u8("销售出库"), "XS240315-0001", "0", "2", "9.95", "8"}));
    // Serials are not centred here because centreSerial is off.
    EXPECT_EQ(book.align("A6"), "");
    EXPECT_EQ(book.maxRow(), 6);
    // The borders cover the goods block as well as the headings and data.
    for (const char *ref : {"A2", "J2", "C4", "J5", "J6"})
        EXPECT_EQ(book.border(ref), "thin") << ref;
    EXPECT_EQ(book.footer(), u8("&CQorvan进销存软件 www.qorvan.cn 共&N页，第&P页"));
}

TEST(ExportList, EmptyListGivesTitleHeadingsAndTotalsOrNothing)
{
    struct Case {
        const char *name;
        bool totals, nothingWhenEmpty;
        ExportOutcome outcome;
        int lastRow;
    };
    // Title on 1 and headings on 2, so the totals row, if there is one, is row 3.
    const Case cases[] = {
        {"with totals row", true, false, ExportOutcome::Written, 3},
        {"without totals row", false, false, ExportOutcome::Written, 2},
        {"a list that exports nothing when empty", true, true, ExportOutcome::Nothing, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExportDir d;
        ExportLayout x = sampleLayout();
        if (!c.totals)
            x.totals.clear();
        x.nothingWhenEmpty = c.nothingWhenEmpty;
        RowSet rows = sampleRows();
        rows.rows.clear();
        // The total is nullopt, so the 数量 cell in the totals row stays blank; nothingWhenEmpty
        // turns an empty list into no file at all.
        ASSERT_EQ(ExportList(d.path(), {u8("商品表"), x, rows, {{"theCount", std::nullopt}}, {}}), c.outcome);
        if (c.outcome == ExportOutcome::Nothing) {
            // The Nothing outcome creates no file, not even an empty workbook.
            EXPECT_TRUE(d.files().isEmpty());
            continue;
        }
        const auto book = readBook(d.path());
        ASSERT_TRUE(book.ok) << book.error.toStdString();
        EXPECT_EQ(book.value("A1"), u8("商品表"));
        EXPECT_EQ(book.value("G2"), u8("数量"));
        EXPECT_EQ(book.maxRow(), c.lastRow);
        EXPECT_EQ(book.border("G" + QString::number(c.lastRow)), "thin");
        if (c.totals)
            EXPECT_EQ(book.row(3, 7), QStringList({u8("合计"), "", "", "", "", "", ""}));
    }
}

TEST(ExportList, CancelledOrUnwritableLeavesNoFile)
{
    ExportDir d;
    RowSet rows = sampleRows();
    // 2,503 rows in all, enough for the progress callback to be called more than once.
    for (int i = 0; i < 2500; ++i)
        rows.rows.push_back(rows.rows[size_t(i % 3)]);
    int calls = 0;
    // A two-argument callback gets rows written and the total; returning false stops the export.
    // Here the first call goes on and the second stops it.
    const auto stopAtSecond = [&](int written, int total) {
        EXPECT_EQ(total, rows.size());
        EXPECT_LE(written, total);
        return ++calls < 2;
    };
    // Cancelled mid-write: the partial file is removed as well.
    EXPECT_EQ(ExportList(d.path(), {u8("商品表"), sampleLayout(), rows, {}, {}}, stopAtSecond), ExportOutcome::Cancelled);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(d.files().isEmpty());

    // Stopped in the last phase, while the file is put together: every row was told, then
    // the phase itself, and no file is left.
    int rowsTold = 0, finishingTold = 0;
    // The three-argument form also receives the phase. It lets every Rows report through and
    // refuses the first report of any later phase.
    const ExportProgress stopWhileFinishing = [&](ExportProgress::Phase phase, int written, int) {
        if (phase == ExportProgress::Phase::Rows) {
            rowsTold = written;
            return true;
        }
        ++finishingTold;
        return false;
    };
    EXPECT_EQ(ExportList(d.path(), {u8("商品表"), sampleLayout(), rows, {}, {}}, stopWhileFinishing),
              ExportOutcome::Cancelled);
    // The last Rows report equals the full count, so the stop came after all rows were written.
    EXPECT_EQ(rowsTold, rows.size());
    EXPECT_GE(finishingTold, 1);
    EXPECT_TRUE(d.files().isEmpty()) << d.files().join(' ').toStdString();

    // The parent folder does not exist, so the write fails and nothing is created in the temporary
    // folder.
    EXPECT_EQ(ExportList(d.dir.filePath("no such folder/list.xlsx"), {u8("商品表"), sampleLayout(), rows, {}, {}}),
              ExportOutcome::Failed);
    EXPECT_TRUE(d.files().isEmpty());
}

TEST(ExportList, AnyTitleMakesAFile)
{
    const std::pair<const char *, const char *> cases[] = {
        {"商品表", "商品表"},
        {"A/B:店 商品表", "A_B_店 商品表"},
        {"a\\b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"..", "_."},
        {"", "export"},
    };
    for (const auto &[title, name] : cases) {
        EXPECT_EQ(exportFileName(u8(title)), u8(name)) << title;
        ExportDir d;
        const QString path = d.path(exportFileName(u8(title)) + ".xlsx");
        // The file name is cleaned, but A1 still holds the title exactly as given.
        ASSERT_EQ(ExportList(path, {u8(title), sampleLayout(), sampleRows(), {}, {}}), ExportOutcome::Written) << title;
        EXPECT_EQ(readBook(path).value("A1"), u8(title));
    }
}

TEST(ExportList, StoredNumbersAreTheAmounts)
{
    // 99.99999999999999 carries up to 100, and -0.00001 comes out as plain "0" without a sign;
    // whole numbers and longer exact decimals are kept as they are.
    const std::pair<const char *, const char *> cases[] = {
        {"9.949999999999999", "9.95"},  {"-9.949999999999999", "-9.95"}, {"0.3000000000000000444", "0.3"},
        {"12.5", "12.5"},               {"3", "3"},                      {"1234567.8901", "1234567.8901"},
        {"99.99999999999999", "100"},   {"-0.00001", "0"},               {"45366", "45366"},
        {"922337203685477.6", "922337203685477.6"},
    };
    for (const auto &[stored, exact] : cases)
        EXPECT_EQ(exactNumberText(stored), exact) << stored;
}
