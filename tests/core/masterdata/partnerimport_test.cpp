#include "masterfixture.h"
#include "workbookcorpus.h"
#include "workbookfixture.h"

#include "masterdata/imports.h"
#include "masterdata/partners.h"

#include <gtest/gtest.h>

using namespace qv;
using test::u8;

namespace {

WorkbookSheet read(const QString &path)
{
    const Result<WorkbookSheet> sheet = readWorkbook(path);
    EXPECT_TRUE(sheet.ok()) << sheet.refusal().message.toStdString();
    return sheet.valueOr(WorkbookSheet{});
}

QStringList partners(Database &db)
{
    return db.texts(QStringLiteral("SELECT theType || '|' || theName || '|' || thePro || '|' || thePho || '|' || "
                                   "theAdd || '|' || Remark || '|' || thePY || '|' || theState || '|' || theDel || "
                                   "'|' || theYS || '|' || theYF FROM SUnits ORDER BY ID"));
}

} // namespace

// Rows without a name are skipped and named afterwards, the import going on; a live partner
// of the same name and contact is skipped silently; texts are cut; the balances start at zero
// as the partners' recorded opening (the book check at the end).
TEST(PartnerImport, ImportsEveryNamedRowOnce)
{
    test::TestStore s;
    PartnerFields old;
    old.name = u8("老客户");
    old.contact = u8("王");
    old.receivable = u8("50");
    ASSERT_TRUE(savePartner(*s.db, s.session, 0, old).ok());
    const QString path = test::writeXlsx(
        s.dir.path(), u8("units.xlsx"),
        {{"联系人", "单位名称", "单位类型", "备注", "地址", "联系电话"},
         {"张", "甲公司", "客户", "", "北京", "010-1"},
         {"王", "老客户", "客户", "", "", ""},
         {"李", "", "客户", "", "", ""},
         {QString(25, u'x'), "乙'公司", "供应商", QString(120, u'r'), QString(70, u'a'), QString(40, u'9')},
         {"赵", "甲公司", "两者皆是", "", "", ""},
         {"张", "甲公司", "客户", "", "", ""}});
    const Result<PartnerImport> r = importPartners(*s.db, s.session, read(path));
    ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
    EXPECT_EQ(r->created, 3);
    EXPECT_EQ(r->emptyNameRows, QList<int>{4});
    EXPECT_EQ(skippedPartnersMessage(*r), u8("有 1 行没有单位名称，没有导入：第 4 行。"));
    EXPECT_EQ(partners(*s.db), (QStringList{u8("两者皆是|老客户|王||||LKH|启用|否|500000|0"),
                                            u8("客户|甲公司|张|010-1|北京||JGS|启用|否|0|0"),
                                            u8("供应商|乙'公司|") + QString(20, u'x') + u'|' + QString(30, u'9') + u'|' +
                                                QString(60, u'a') + u'|' + QString(100, u'r') + u8("|YGS|启用|否|0|0"),
                                            u8("两者皆是|甲公司|赵||||JGS|启用|否|0|0")}));
    EXPECT_EQ(test::rowCount(*s.db, "QBaseline"), 8);

    PartnerImport none;
    EXPECT_EQ(skippedPartnersMessage(none), QString());
}

// A type that is not a partner kind, a missing heading or another sheet: nothing imported.
TEST(PartnerImport, RefusedWorkbooksImportNothing)
{
    test::TestStore s;
    const test::XRow headings = {"单位类型", "单位名称", "联系人", "联系电话", "地址", "备注"};
    struct Case {
        const char *what;
        test::XRows rows;
        test::XlsxOptions options;
        const char *message;
    };
    const Case cases[] = {
        {"unknown type",
         {headings, {"客户", "甲", "", "", "", ""}, {"", "空", "", "", "", ""}, {"客户", "丙", "", "", "", ""}},
         {},
         "文件“u.xlsx”第 3 行“单位类型”的值“”不是单位类型（两者皆是、供应商、客户），没有导入任何数据。"},
        {"missing heading", {{"单位类型", "单位名称", "联系人", "地址", "备注"}, {"客户", "甲", "", "", ""}}, {},
         "文件“u.xlsx”的 Sheet1 缺少表头 “联系电话”，没有导入任何数据。"},
        {"other sheet", {headings, {"客户", "甲", "", "", "", ""}}, {.sheetName = "Sheet2"},
         "文件“u.xlsx”的第一个工作表不是 Sheet1（而是“Sheet2”），没有导入任何数据。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const Result<PartnerImport> r =
            importPartners(*s.db, s.session, read(test::writeXlsx(dir.path(), u8("u.xlsx"), c.rows, c.options)));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.refusal().message, u8(c.message));
        EXPECT_EQ(test::rowCount(*s.db, "SUnits"), 0);
    }
}

// The partner sheet LibreOffice wrote, in its three kinds of file: mostly empty remarks (empty
// text cells), a telephone number typed as a number. Every partner is stored as the table
// says: an empty remark stays empty.
TEST(PartnerImport, ImportsWorkbooksOtherProgramsWroteAsTheirTablesSay)
{
    for (const test::CorpusFile &c : test::corpusFiles) {
        if (!QByteArray(c.file).contains("partners"))
            continue;
        SCOPED_TRACE(c.file);
        test::TestStore s;
        const Result<PartnerImport> r = importPartners(*s.db, s.session, read(test::testFile(c.file)));
        ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
        const test::CellTable table = test::expectedCells(c.cells);
        QStringList expected;
        for (size_t row = 1; row < table.size(); ++row) {
            QStringList fields;
            for (const char *heading : {"单位类型", "单位名称", "联系人", "联系电话", "地址", "备注"})
                fields << table[row].value(int(table[0].indexOf(u8(heading))));
            expected << fields.join(u'|');
        }
        EXPECT_EQ(r->created, int(expected.size()));
        EXPECT_EQ(s.db->texts(QStringLiteral("SELECT theType || '|' || theName || '|' || thePro || '|' || thePho || "
                                             "'|' || theAdd || '|' || Remark FROM SUnits ORDER BY ID")),
                  expected);
        EXPECT_EQ(s.db->texts(QStringLiteral("SELECT Remark FROM SUnits WHERE Remark <> ''")),
                  (QStringList{u8("1"), u8("月结")}));
    }
}
