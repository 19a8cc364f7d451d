#include "masterfixture.h"
#include "workbookcorpus.h"
#include "workbookfixture.h"

#include "masterdata/workbookreader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using test::u8;

namespace {

QStringList texts(std::initializer_list<const char *> cells)
{
    QStringList out;
    for (const char *c : cells)
        out << QString::fromUtf8(c);
    return out;
}

// Every cell of every record, with the record's row number in front.
QStringList records(const WorkbookSheet &s)
{
    QStringList out;
    for (const SheetRow &r : s.rows) {
        QStringList cells = r.cells;
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        out << QString::number(r.sheetRow) + u':' + cells.join(u'|');
    }
    return out;
}

const test::XRows kinds = {
    {"商品编码", "商品名称", "采购单价", "库存数量", "日期", "合计"},
    {"000123", "螺丝", 12.5, 3.0, QDateTime(QDate(2024, 3, 5), QTime()), test::Formula{"=C2*D2", 37.5}},
    {},
    {"A-2", "垫圈 M8 & \"双\"", 0.1 + 0.2, 1234567890123.0, QDateTime(QDate(2024, 12, 31), QTime(13, 30)),
     test::Formula{"=C4*2", 0.6000000000000001}},
};

} // namespace

// The text a person sees: numbers without float noise, codes keeping their zeros, dates as
// yyyy-mm-dd, formulas as their stored result, empty rows left out but counted.
// Streaming writers put text in inline strings, which orcus alone would lose.
TEST(WorkbookReader, ReadsXlsxCellsAsTheTextShown)
{
    for (const bool inlineStrings : {false, true}) {
        SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
        QTemporaryDir dir;
        const QString path = test::writeXlsx(dir.path(), u8("商品.xlsx"), kinds, {.inlineStrings = inlineStrings});
        const Result<WorkbookSheet> read = readWorkbook(path);
        ASSERT_TRUE(read.ok()) << read.refusal().message.toStdString();
        EXPECT_EQ(read->sheetName, u8("Sheet1"));
        EXPECT_EQ(read->fileName, u8("商品.xlsx"));
        EXPECT_EQ(read->headings, texts({"商品编码", "商品名称", "采购单价", "库存数量", "日期", "合计"}));
        EXPECT_EQ(records(*read), texts({"2:000123|螺丝|12.5|3|2024-03-05|37.5",
                                         "4:A-2|垫圈 M8 & \"双\"|0.3|1234567890123|2024-12-31 13:30:00|0.6"}));
    }
}

// Date formats of every sort are dates; number formats are not.
TEST(WorkbookReader, TellsDatesByTheirFormat)
{
    struct Case {
        const char *format, *expected;
    };
    const Case cases[] = {
        {"yyyy\"年\"m\"月\"d\"日\"", "2024-03-05"},
        {"[$-804]dd/mm/yy;@", "2024-03-05"},
        {"hh:mm", "00:00:00"},
        {"0.00", "45356"},
        {"\"d\"0", "45356"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        QTemporaryDir dir;
        const QString path = test::writeXlsx(dir.path(), u8("d.xlsx"), {{"日期"}, {QDateTime(QDate(2024, 3, 5), QTime())}},
                                             {.dateFormat = c.format});
        const Result<WorkbookSheet> read = readWorkbook(path);
        ASSERT_TRUE(read.ok());
        ASSERT_EQ(read->rows.size(), 1u);
        EXPECT_EQ(read->rows[0].cells.value(0), u8(c.expected));
    }
}

// Workbooks as other programs write them (tests/files), every cell against its table: empty
// text (LibreOffice's shared "", an empty string in an .xls), formulas giving numbers, text
// and "" (stored results, in every format), formulas openpyxl stores without a result, an
// absolute part name, inline strings, dates, date-times and times, codes with leading zeros,
// long texts, runs of blanks and line breaks; and a package made by hand the way the format
// allows (prefixed elements, part names in other case, "../" and "%20" in targets, the 1904
// date system, escaped characters, phonetic guides).
TEST(WorkbookReader, ReadsEveryCellOfWorkbooksOtherProgramsWrote)
{
    for (const test::CorpusFile &c : test::corpusFiles) {
        SCOPED_TRACE(c.file);
        const test::CellTable expected = test::expectedCells(c.cells);
        ASSERT_FALSE(expected.empty());
        const Result<WorkbookSheet> read = readWorkbook(test::testFile(c.file));
        ASSERT_TRUE(read.ok()) << read.refusal().message.toStdString();
        EXPECT_EQ(read->sheetName, u8("Sheet1"));
        const test::CellTable cells = test::sheetCells(*read);
        ASSERT_EQ(cells.size(), expected.size());
        for (size_t r = 0; r < expected.size(); ++r)
            EXPECT_EQ(cells[r], expected[r]) << "row " << r + 1;
    }
}

// The kind of file goes by its extension in any case; what cannot be read is refused by name.
TEST(WorkbookReader, OpensByExtensionInAnyCaseAndRefusesWhatItCannotRead)
{
    QTemporaryDir dir;
    const QString upper = test::writeXlsx(dir.path(), u8("GOODS.XLSX"), {{"商品名称"}, {"螺丝"}}, {.sheetName = "货品"});
    const Result<WorkbookSheet> read = readWorkbook(upper);
    ASSERT_TRUE(read.ok()) << read.refusal().message.toStdString();
    EXPECT_EQ(read->sheetName, u8("货品"));
    EXPECT_EQ(records(*read), texts({"2:螺丝"}));

    QFile bad(QDir(dir.path()).filePath(u8("坏.xlsx")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a workbook");
    bad.close();
    QFile::copy(bad.fileName(), QDir(dir.path()).filePath(u8("坏.ods")));
    QFile::copy(bad.fileName(), QDir(dir.path()).filePath(u8("坏.xls")));
    QFile::copy(bad.fileName(), QDir(dir.path()).filePath(u8("坏.csv")));
    // A zip that is no workbook, an .xls without its sheets' stream.
    QFile::copy(test::testFile("lo-goods.cells.tsv"), QDir(dir.path()).filePath(u8("表.xls")));
    for (const char *name : {"坏.xlsx", "坏.ods", "坏.xls", "表.xls"}) {
        SCOPED_TRACE(name);
        const Result<WorkbookSheet> r = readWorkbook(QDir(dir.path()).filePath(u8(name)));
        ASSERT_FALSE(r.ok());
        const QString message = r.refusal().message;
        EXPECT_TRUE(message.startsWith(u8("无法打开文件“") + u8(name) + u8("”："))) << message.toStdString();
        // Words the person can act on, none of a library's own.
        EXPECT_TRUE(message.endsWith(u8("请用表格软件打开它，另存为 .xlsx 文件后再导入。"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QRegularExpression(QStringLiteral("[A-Za-z]{5,}")))) << message.toStdString();
    }
    for (const char *name : {"坏.csv", "没有.xlsx"}) {
        SCOPED_TRACE(name);
        const Result<WorkbookSheet> r = readWorkbook(QDir(dir.path()).filePath(u8(name)));
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.refusal().message.startsWith(u8("无法打开文件“") + u8(name) + u8("”："))) << r.refusal().message.toStdString();
    }

    // A workbook saved under the other extension reads by what it holds.
    for (const auto &[from, to] : {std::pair{"openpyxl-goods.xlsx", "其实是xlsx.xls"}, {"lo-goods.xls", "其实是xls.xlsx"},
                                   {"lo-goods.ods", "其实是ods.xlsx"}}) {
        SCOPED_TRACE(to);
        const QString path = QDir(dir.path()).filePath(u8(to));
        ASSERT_TRUE(QFile::copy(test::testFile(from), path));
        const Result<WorkbookSheet> r = readWorkbook(path);
        ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
        EXPECT_EQ(r->headings.value(0), u8("商品编码"));
    }
}

TEST(WorkbookReader, GeneralNumberText)
{
    const std::pair<double, const char *> cases[] = {
        {12.5, "12.5"}, {0.1 + 0.2, "0.3"}, {3, "3"}, {-250, "-250"}, {1234567890123, "1234567890123"},
        {0.0001, "0.0001"}, {0.00001, "0.00001"}, {100000000000000, "100000000000000"}, {1e20, "1e+20"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(generalNumberText(value), QString::fromLatin1(text)) << value;
}
