/*
 * Checks writeSalesStatistics, which writes a customers-by-goods table into a workbook. Five
 * partner columns lead, then one column per goods, then six closing columns, so the sheet is 11 +
 * goods columns wide. The heading row is row 1, with no title above it, and each customer takes
 * one row. The test checks that the headings, values and thin borders grow with the number of
 * goods.
 */
#include "export/statisticsbook.h"
#include "workbookreader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }
// Dereferences the parsed optional, so the text must parse.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Goods get ids from 1 and four-digit zero-padded codes ("0001"). Every customer buys 2 of the
// first goods only, worth 19.9, with 10 received and 9.9 receivable.
SalesStatistics table(int goodsCount, int customers)
{
    SalesStatistics s;
    for (int g = 0; g < goodsCount; ++g)
        s.goods.push_back({g + 1, QString("%1").arg(g + 1, 4, 10, QChar('0')), u8("商品") + QString::number(g + 1), "", u8("个"),
                           m("9.95")});
    for (int c = 0; c < customers; ++c) {
        SalesStatistics::CustomerRow row;
        row.partnerId = c + 1;
        row.name = u8("客户") + QString::number(c + 1);
        row.contact = u8("张三");
        row.phone = "0755-1234";
        row.address = u8("深圳");
        row.warehouse = u8("商品仓库");
        row.handler = u8("店小二");
        row.perGoods.assign(size_t(goodsCount), Money());
        // With no goods, perGoods is empty and index 0 would be out of range.
        if (goodsCount > 0)
            row.perGoods[0] = m("2");
        row.quantity = m("2");
        row.amount = m("19.9");
        row.received = m("10");
        row.receivable = m("9.9");
        s.rows.push_back(row);
    }
    return s;
}

} // namespace

// Three customers and two goods: a heading row and three rows, thirteen columns, bordered from
// A1 to M4. With sixteen goods the table reaches AA, and the borders go with it.
TEST(SalesStatisticsBook, CustomersAgainstGoodsBorderedThroughout)
{
    struct Case {
        int goods;
        const char *lastColumn;
    };
    // Column counts: 2 goods give 13 (M), 16 give 27 (AA), 0 give 11 (K).
    for (const Case c : {Case{2, "M"}, Case{16, "AA"}, Case{0, "K"}}) {
        SCOPED_TRACE(c.goods);
        QTemporaryDir dir;
        const QString path = dir.filePath("stat.xlsx");
        ASSERT_EQ(writeSalesStatistics(path, u8("东街店销售出库统计表"), table(c.goods, 3)), ExportOutcome::Written);
        const auto book = test::readBook(path);
        ASSERT_TRUE(book.ok) << book.error.toStdString();
        const int columns = 11 + c.goods;
        // One heading row and three customer rows.
        EXPECT_EQ(book.maxRow(), 4);
        EXPECT_EQ(book.maxCol(), columns);
        // columnName is zero-based, so the last column's index is columns − 1.
        EXPECT_EQ(test::ReadBook::columnName(columns - 1), c.lastColumn);
        QStringList headings{u8("序号"), u8("客户名称"), u8("联系人"), u8("联系电话"), u8("地址")};
        for (int g = 0; g < c.goods; ++g)
            headings << u8("商品") + QString::number(g + 1);
        headings << u8("合计数量") << u8("合计金额") << u8("收款金额") << u8("应收金额") << u8("仓库名称") << u8("经手人");
        EXPECT_EQ(book.row(1, columns), headings);
        QStringList second{"1", u8("客户1"), u8("张三"), "0755-1234", u8("深圳")};
        for (int g = 0; g < c.goods; ++g)
            second << (g == 0 ? "2" : "0");
        second << "2" << "19.9" << "10" << "9.9" << u8("商品仓库") << u8("店小二");
        EXPECT_EQ(book.row(2, columns), second);
        // The phone is kept as text.
        EXPECT_EQ(book.type("D2"), "text");
        for (int r = 1; r <= 4; ++r)
            for (int col = 0; col < columns; ++col) {
                const QString ref = test::ReadBook::columnName(col) + QString::number(r);
                EXPECT_EQ(book.border(ref), "thin") << ref.toStdString();
                EXPECT_EQ(book.size(ref), 9) << ref.toStdString();
            }
        EXPECT_EQ(int(book.width("B")), 16);
    }
}
