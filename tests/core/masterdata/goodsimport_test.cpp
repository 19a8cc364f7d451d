#include "masterfixture.h"
#include "workbookcorpus.h"
#include "workbookfixture.h"

#include "masterdata/goods.h"
#include "masterdata/imports.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qv;
using test::u8;

namespace {

// The thirteen headings in another order than the window's label, and a column the import
// does not read.
const test::XRow goodsHeadings = {"备注", "商品名称", "商品编码", "单位", "其他", "商品分类", "规格型号", "参数一",
                                  "参数二", "参数三", "采购单价", "销售单价", "库存数量", "供应商"};

test::XRows goodsSheet(std::vector<test::XRow> rows)
{
    test::XRows all{goodsHeadings};
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

WorkbookSheet read(const QString &path)
{
    const Result<WorkbookSheet> sheet = readWorkbook(path);
    EXPECT_TRUE(sheet.ok()) << sheet.refusal().message.toStdString();
    return sheet.valueOr(WorkbookSheet{});
}

// Goods by number: the columns the import writes.
QString goodsLine(Database &db, const QString &number)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT theType, theName, theStand, theUnit, theJH, theXS, theCB, theZK, "
                                         "thePY, MName, Remark, theCS1, theCS2, theCS3, theKCMin, theKCMax, theDate, "
                                         "theState, theDel FROM SShop WHERE theNum = ?"),
                          {number});
    if (!q.next())
        return QStringLiteral("(none)");
    QStringList cells;
    for (int i = 0; i < 19; ++i)
        cells << (i >= 4 && i <= 6 || i >= 14 && i <= 15 ? Money::fromDb(q.value(i)).toString() : q.value(i).toString());
    return cells.join(u'|');
}

QStringList movements(Database &db)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT s.theNum, l.theType, l.theNum, l.WName, l.ICount, l.OCount, l.SPrice, "
                                         "l.WCount FROM SList l JOIN SShop s ON s.ID = l.SID ORDER BY l.ID"));
    while (q.next())
        out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           Money::fromDb(q.value(4)).toString(), Money::fromDb(q.value(5)).toString(),
                           Money::fromDb(q.value(6)).toString(), Money::fromDb(q.value(7)).toString()}
                   .join(u'|');
    return out;
}

QString stock(Database &db, const QString &number)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT k.WName, k.theCount, k.theCB FROM UKC k JOIN SShop s ON s.ID = k.SID "
                                         "WHERE s.theNum = ?"),
                          {number});
    return q.next() ? q.value(0).toString() + u'|' + Money::fromDb(q.value(1)).toString() + u'|' +
                          Money::fromDb(q.value(2)).toString()
                    : QStringLiteral("(none)");
}

} // namespace

// Headings found by name in any order; texts cut to their lengths; rows without a name
// skipped; rows without a number numbered in turn; a new category made with discount 100, a
// known one giving its discount; opening stock booked as "商品导入" movements.
TEST(GoodsImport, CreatesGoodsWithTheirCategoriesNumbersAndOpeningStock)
{
    test::TestStore s;
    test::addCategory(*s.db, u8("五金"), 80);
    const QString longName = QString(60, QChar(u'螺'));
    const QString path = test::writeXlsx(
        s.dir.path(), u8("GOODS.XLSX"),
        goodsSheet({
            {"一号", "螺丝 M8", "000123", "个", "x", "五金", "M8", "a", "b", "c", 12.5, 20.0, 100.0, "甲厂"},
            {"", "", "999", "个", "", "", "", "", "", "", 1.0, 1.0, 1.0, ""},      // no name: skipped
            {"", longName, "", "", "", "新分类名称新分类名称新分类名称新分类名称超长", "", "", "", "", "", "", "", ""},
            {QString(120, QChar(u'备')), "垫圈", "", "只", "", "新分类名称新分类名称新分类名称新分类名称", "", "", "", "",
             0.35, "", 2.0, ""},
        }));
    const Result<int> created = importGoods(*s.db, s.session, read(path), true, u8("商品仓库"));
    ASSERT_TRUE(created.ok()) << created.refusal().message.toStdString();
    EXPECT_EQ(*created, 3);
    EXPECT_EQ(goodsImportedMessage(*created), u8("成功导入数据 3 条！"));

    EXPECT_EQ(goodsLine(*s.db, u8("000123")),
              u8("五金|螺丝 M8|M8|个|12.5|20|12.5|80|LSM8|甲厂|一号|a|b|c|0|1000|2024-03-15|启用|否"));
    const QString newCategory = u8("新分类名称新分类名称新分类名称新分类名称");
    EXPECT_EQ(goodsLine(*s.db, u8("2403150002")),
              newCategory + u8("|") + QString(50, QChar(u'螺')) + u8("|||0|0|0|100|") + QString(50, u'L') +
                  u8("||||||0|1000|2024-03-15|启用|否"));
    EXPECT_EQ(goodsLine(*s.db, u8("2403150003")),
              newCategory + u8("|垫圈||只|0.35|0|0.35|100|DQ||") + QString(100, QChar(u'备')) +
                  u8("||||0|1000|2024-03-15|启用|否"));
    EXPECT_EQ(goodsLine(*s.db, u8("999")), u8("(none)"));
    EXPECT_EQ(s.db->texts(QStringLiteral("SELECT theName || '|' || theZK || '|' || theState FROM SType ORDER BY ID")),
              (QStringList{u8("五金|80|启用"), newCategory + u8("|100|启用")}));

    EXPECT_EQ(stock(*s.db, u8("000123")), u8("商品仓库|100|12.5"));
    EXPECT_EQ(stock(*s.db, u8("2403150002")), u8("商品仓库|0|0"));
    EXPECT_EQ(stock(*s.db, u8("2403150003")), u8("商品仓库|2|0.35"));
    EXPECT_EQ(movements(*s.db), (QStringList{u8("000123|商品导入||商品仓库|100|0|12.5|100"),
                                             u8("2403150002|商品导入||商品仓库|0|0|0|0"),
                                             u8("2403150003|商品导入||商品仓库|2|0|0.35|2")}));
}

// The same file twice with "保存库存": the goods once, the stock twice (the second time at the
// goods' own purchase price), and a count of 0 the second time. Numbered rows only: a row
// without a number is new goods every time.
TEST(GoodsImport, SecondImportOfTheSameFileAddsStockOnly)
{
    test::TestStore s;
    const QString path = test::writeXlsx(s.dir.path(), u8("goods.xlsx"),
                                         goodsSheet({{"", "螺丝", "LS01", "个", "", "", "", "", "", "", 2.0, 3.0, 10.0, ""},
                                                     {"", "螺母", "LM01", "个", "", "", "", "", "", "", 1.0, 2.0, 5.0, ""}}),
                                         {.inlineStrings = true});
    const WorkbookSheet sheet = read(path);
    EXPECT_EQ(importGoods(*s.db, s.session, sheet, true, u8("商品仓库")).valueOr(-1), 2);
    // Meanwhile the purchase price of the screws changed.
    s.db->exec(QStringLiteral("UPDATE SShop SET theJH = ? WHERE theNum = 'LS01'"), {test::amount("2.2").toDb()});
    EXPECT_EQ(importGoods(*s.db, s.session, sheet, true, u8("商品仓库")).valueOr(-1), 0);
    EXPECT_EQ(test::rowCount(*s.db, "SShop"), 2);
    EXPECT_EQ(stock(*s.db, u8("LS01")), u8("商品仓库|20|2"));
    EXPECT_EQ(movements(*s.db), (QStringList{u8("LS01|商品导入||商品仓库|10|0|2|10"), u8("LM01|商品导入||商品仓库|5|0|1|5"),
                                             u8("LS01|商品导入||商品仓库|10|0|2.2|20"),
                                             u8("LM01|商品导入||商品仓库|5|0|1|10")}));
    // Without "保存库存" nothing is booked at all.
    EXPECT_EQ(importGoods(*s.db, s.session, sheet, false, QString()).valueOr(-1), 0);
    EXPECT_EQ(test::rowCount(*s.db, "SList"), 4);
}

// A workbook that is not right imports nothing and says what and where; so does a stock
// import without a warehouse.
TEST(GoodsImport, RefusedWorkbooksImportNothing)
{
    test::TestStore s;
    const test::XRow good = {"", "螺丝", "LS01", "个", "", "", "", "", "", "", 2.0, 3.0, 10.0, ""};
    std::vector<test::XRow> badPrice(6, good);
    badPrice[4] = {"", "螺母", "", "个", "", "", "", "", "", "", "1.2.3", 3.0, 10.0, ""}; // sheet row 6
    badPrice.insert(badPrice.begin() + 2, test::XRow{}); // an empty row still counts in the sheet: row 7
    const auto withNumbers = [&](test::XCell purchase, test::XCell sales, test::XCell quantity) {
        test::XRow row = good;
        row[10] = purchase, row[11] = sales, row[12] = quantity;
        return goodsSheet({good, row});
    };
    test::XRows noRemark = goodsSheet({good});
    noRemark[0][0] = "备忘";
    noRemark[0][5] = "分类";
    struct Case {
        const char *what;
        QString file;
        test::XRows rows;
        test::XlsxOptions options;
        bool saveStock;
        const char *warehouse, *message;
    };
    const Case cases[] = {
        {"other sheet", u8("货品.xlsx"), goodsSheet({good}), {.sheetName = "货品"}, false, "",
         "文件“货品.xlsx”的第一个工作表不是 Sheet1（而是“货品”），没有导入任何数据。"},
        {"missing headings", u8("缺.xlsx"), noRemark, {}, false, "",
         "文件“缺.xlsx”的 Sheet1 缺少表头 “商品分类”、“备注”，没有导入任何数据。"},
        {"price not a number", u8("价.xlsx"), goodsSheet(badPrice), {}, true, "商品仓库",
         "文件“价.xlsx”第 7 行“采购单价”的值“1.2.3”不是数字，没有导入任何数据。"},
        // The entry windows take no negative price or quantity, and neither does the import.
        {"negative quantity", u8("负.xlsx"), withNumbers(2.0, 3.0, -3.0), {}, true, "商品仓库",
         "文件“负.xlsx”第 3 行“库存数量”的值“-3”不能是负数，没有导入任何数据。"},
        {"negative price", u8("负.xlsx"), withNumbers(-5.0, 3.0, 1.0), {}, false, "",
         "文件“负.xlsx”第 3 行“采购单价”的值“-5”不能是负数，没有导入任何数据。"},
        {"negative price as text", u8("负.xlsx"), withNumbers(2.0, "-0.5", 1.0), {}, false, "",
         "文件“负.xlsx”第 3 行“销售单价”的值“-0.5”不能是负数，没有导入任何数据。"},
        // A number shown with an exponent is a number, too large for a price.
        {"too large", u8("大.xlsx"), withNumbers(1e15, 3.0, 1.0), {}, false, "",
         "文件“大.xlsx”第 3 行“采购单价”的值“1e+15”超出范围，没有导入任何数据。"},
        {"no warehouse", u8("好.xlsx"), goodsSheet({good}), {}, true, "", "请选择 仓库名称！"},
        {"unknown warehouse", u8("好.xlsx"), goodsSheet({good}), {}, true, "别处", "请选择 仓库名称！"},
    };
    const std::string before = test::masterSnapshot(*s.db);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const WorkbookSheet sheet = read(test::writeXlsx(dir.path(), c.file, c.rows, c.options));
        const Result<int> r = importGoods(*s.db, s.session, sheet, c.saveStock, u8(c.warehouse));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.refusal().message, u8(c.message));
        EXPECT_EQ(test::masterSnapshot(*s.db), before);
        EXPECT_EQ(test::rowCount(*s.db, "SList"), 0);
    }
}

// A row without a number never lands on goods that already carry the number it would get;
// the number taken by hand is passed over.
TEST(GoodsImport, GeneratedNumbersPassOverNumbersInUse)
{
    test::TestStore s;
    GoodsFields f;
    f.number = u8("2403150002"); // what the next goods of the day would be numbered
    f.name = u8("手编号");
    f.unit = u8("个");
    ASSERT_TRUE(saveGoods(*s.db, s.session, 0, f).ok());
    const QString path = test::writeXlsx(s.dir.path(), u8("g.xlsx"),
                                         goodsSheet({{"", "甲", "", "个", "", "", "", "", "", "", "", "", 4.0, ""},
                                                     {"", "乙", "", "个", "", "", "", "", "", "", "", "", 5.0, ""}}));
    EXPECT_EQ(importGoods(*s.db, s.session, read(path), true, u8("商品仓库")).valueOr(-1), 2);
    EXPECT_EQ(s.db->texts(QStringLiteral("SELECT theNum || ' ' || theName FROM SShop ORDER BY ID")),
              (QStringList{u8("2403150002 手编号"), u8("2403150003 甲"), u8("2403150004 乙")}));
    EXPECT_EQ(stock(*s.db, u8("2403150002")), u8("(none)"));
}

// Cancelling from the progress report leaves the book as it was.
TEST(GoodsImport, CancelImportsNothing)
{
    test::TestStore s;
    std::vector<test::XRow> rows;
    for (int i = 0; i < 450; ++i)
        rows.push_back({"", QStringLiteral("商品%1").arg(i), "", "个", "", "", "", "", "", "", 1.0, 2.0, 3.0, ""});
    const WorkbookSheet sheet = read(test::writeXlsx(s.dir.path(), u8("g.xlsx"), goodsSheet(rows)));
    QList<int> reported;
    const Result<int> r = importGoods(*s.db, s.session, sheet, true, u8("商品仓库"), [&](int done, int total) {
        EXPECT_EQ(total, 450);
        reported << done;
        return done < 400;
    });
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.refusal().message, ImportCancelled);
    EXPECT_EQ(reported, (QList<int>{200, 400}));
    EXPECT_EQ(test::rowCount(*s.db, "SShop"), 0);
    EXPECT_EQ(test::rowCount(*s.db, "SList"), 0);
    EXPECT_EQ(test::rowCount(*s.db, "UKC"), 0);
}

// A number repeated in one file: the first row makes the goods, the later one only adds its
// quantity to them, at their purchase price, and is not counted.
TEST(GoodsImport, RepeatedNumberInOneFileAddsStockToTheFirst)
{
    test::TestStore s;
    const QString path = test::writeXlsx(s.dir.path(), u8("g.xlsx"),
                                         goodsSheet({{"", "螺丝", "LS01", "个", "", "", "", "", "", "", 2.0, 3.0, 10.0, ""},
                                                     {"", "别名", "LS01", "盒", "", "", "", "", "", "", 9.0, 9.0, 4.0, ""}}));
    EXPECT_EQ(importGoods(*s.db, s.session, read(path), true, u8("商品仓库")).valueOr(-1), 1);
    EXPECT_EQ(s.db->texts(QStringLiteral("SELECT theName || ' ' || theUnit FROM SShop")), QStringList{u8("螺丝 个")});
    EXPECT_EQ(stock(*s.db, u8("LS01")), u8("商品仓库|14|2"));
    EXPECT_EQ(movements(*s.db), (QStringList{u8("LS01|商品导入||商品仓库|10|0|2|10"), u8("LS01|商品导入||商品仓库|4|0|2|14")}));
}

// A tiny number shown with an exponent is read as the number it is (0 at four decimals).
TEST(GoodsImport, NumbersShownWithAnExponentAreNumbers)
{
    test::TestStore s;
    const QString path = test::writeXlsx(s.dir.path(), u8("g.xlsx"),
                                         goodsSheet({{"", "螺丝", "LS01", "个", "", "", "", "", "", "", 1e-10, 3e5, 2.0, ""}}));
    ASSERT_EQ(importGoods(*s.db, s.session, read(path), false, QString()).valueOr(-1), 1);
    EXPECT_EQ(s.db->texts(QStringLiteral("SELECT theJH || '|' || theXS FROM SShop")), QStringList{u8("0|3000000000")});
}

// A formula stored without its result (openpyxl's "合计") is no value: in a column the import
// reads, the row is refused with what to do, a name included (it is not skipped as empty).
TEST(GoodsImport, FormulasWithoutResultAreRefused)
{
    test::TestStore s;
    const WorkbookSheet sheet = read(test::testFile("openpyxl-goods.xlsx"));
    const int total = sheet.column(u8("合计"));
    ASSERT_GE(total, 0);
    struct Case {
        const char *heading, *message;
    };
    const Case cases[] = {
        {"销售单价", "文件“openpyxl-goods.xlsx”第 2 行“销售单价”是公式，但文件里没有它的计算结果，没有导入任何数据。"
                     "请用表格软件打开并保存该文件（公式会算出结果），再导入。"},
        {"商品名称", "文件“openpyxl-goods.xlsx”第 2 行“商品名称”是公式，但文件里没有它的计算结果，没有导入任何数据。"
                     "请用表格软件打开并保存该文件（公式会算出结果），再导入。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        WorkbookSheet swapped = sheet;
        swapped.headings[sheet.column(u8(c.heading))] = u8("原来的");
        swapped.headings[total] = u8(c.heading);
        const Result<int> r = importGoods(*s.db, s.session, swapped, true, u8("商品仓库"));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.refusal().message, u8(c.message));
        EXPECT_EQ(test::rowCount(*s.db, "SShop"), 0);
    }
}

// Every goods workbook another program wrote, imported with its stock: the goods stored are
// the rows of its table, as a person sees them (texts cut to their columns, a new number
// where the code is empty), each with its quantity in stock.
TEST(GoodsImport, ImportsWorkbooksOtherProgramsWroteAsTheirTablesSay)
{
    for (const test::CorpusFile &c : test::corpusFiles) {
        if (!QByteArray(c.file).contains("goods"))
            continue;
        SCOPED_TRACE(c.file);
        test::TestStore s;
        const Result<int> created = importGoods(*s.db, s.session, read(test::testFile(c.file)), true, u8("商品仓库"));
        ASSERT_TRUE(created.ok()) << created.refusal().message.toStdString();

        const test::CellTable table = test::expectedCells(c.cells);
        QStringList expected;
        for (size_t r = 1; r < table.size(); ++r) {
            QStringList fields;
            for (const ImportColumn &column : goodsImportColumns()) {
                const QString text = table[r].value(int(table[0].indexOf(u8(column.heading))));
                const bool number = QByteArray(column.heading).endsWith("单价") || QByteArray(column.heading) == "库存数量";
                fields << (number ? Money::parse(text.isEmpty() ? u8("0") : text).value_or(Money()).toString()
                                  : importing::cut(text, column.maxLength));
            }
            if (fields[2].trimmed().isEmpty())
                continue;
            if (fields[0].isEmpty())
                fields[0] = u8("(新编号)");
            expected << fields.join(u'|');
        }
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(*created, expected.size());

        QStringList stored;
        QSqlQuery q = s.db->exec(QStringLiteral(
            "SELECT s.theNum, s.theType, s.theName, s.theStand, s.theCS1, s.theCS2, s.theCS3, s.theUnit, s.theJH, "
            "s.theXS, k.theCount, s.MName, s.Remark FROM SShop s JOIN UKC k ON k.SID = s.ID ORDER BY s.ID"));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < 13; ++i)
                fields << (i >= 8 && i <= 10 ? Money::fromDb(q.value(i)).toString() : q.value(i).toString());
            if (QRegularExpression(QStringLiteral("^240315\\d{4}$")).match(fields[0]).hasMatch() &&
                !expected.join(u'\n').contains(fields[0]))
                fields[0] = u8("(新编号)");
            stored << fields.join(u'|');
        }
        EXPECT_EQ(stored, expected);
    }
}
