#include "../stock/stockfixture.h"
#include "guiapp.h"
#include "pdftext.h"
#include "printing/printroutines.h"
#include "printing/reportrenderer.h"

#include <QDir>

using namespace qv;
using namespace qv::test;

// The assembly form, in the transfer's layout: the two warehouses in its header, the goods out
// under "出库商品信息" and the goods in under "入库商品信息", each grid in its own order.
TEST(AssemblyPrint, ShowsTheGoodsOutThenTheGoodsIn)
{
    ensureGuiApplication();
    StockStore t;
    StockDocument doc = t.document(DocKind::Assembly);
    doc.linesIn = {t.line(2, t.screws, "2.5", "4"), t.line(1, t.nuts, "6", "1")};
    const QString number = t.saved(DocKind::Assembly, doc).number;
    ASSERT_EQ(docKind(DocKind::Assembly).print, PrintRoutine::PrintCZ);

    const Result<ReportData> data = documentPrintData(*t.s.db, PrintRoutine::PrintCZ, number, "2024-03-15 10:20:30");
    ASSERT_TRUE(data);
    const QString keep = qEnvironmentVariable("QORVAN_KEEP_PDF"); // DIR: keep the form to look at
    const QString file = QDir(keep.isEmpty() ? t.s.dir.path() : keep).filePath("cz.pdf");
    ASSERT_EQ(renderReportToPdf(builtInTemplate("cz"), *data, file), 1);
    const QStringList text = pdfText(file).split(u'\n', Qt::SkipEmptyParts);
    const auto at = [&](const QString &pattern) {
        const QRegularExpression re(pattern);
        for (qsizetype i = 0; i < text.size(); ++i)
            if (re.match(text[i]).hasMatch())
                return int(i);
        ADD_FAILURE() << pattern.toStdString() << " not in\n" << text.join(u'\n').toStdString();
        return -1;
    };
    const int title = at("Qorvan商贸商品拆装单");
    const int head = at("拆装日期：2024-03-10\\s+出库仓库：商品仓库\\s+入库仓库：二号库\\s+单号：" + number);
    const int out = at("出库商品信息");
    const int outFirst = at("^\\s*1\\s+LS01\\s+螺丝\\s+M6\\s+个\\s+4.00\\s+2\\s+8.00");
    const int outSecond = at("^\\s*2\\s+LM02\\s+螺母\\s+M6\\s+个\\s+1.20\\s+1.5\\s+1.80");
    const int in = at("入库商品信息");
    const int inFirst = at("^\\s*1\\s+LM02\\s+螺母.*6.00\\s+1\\s+6.00");
    const int inSecond = at("^\\s*2\\s+LS01\\s+螺丝.*2.50\\s+4\\s+10.00");
    const int footer = at("经手人：店小二\\s+录单人：系统管理员\\s+打印：2024-03-15 10:20:30");
    EXPECT_TRUE(title < head && head < out && out < outFirst && outFirst < outSecond && outSecond < in &&
                in < inFirst && inFirst < inSecond && inSecond < footer)
        << pdfText(file).toStdString();
    at("备注：它's 备注");
}

// Each form of one document proposes a file of its own name: the settlement history of a sale
// used to propose the sale form's file, and accepting it wrote over that one.
TEST(AssemblyPrint, EachRoutineProposesItsOwnFileName)
{
    QSet<QString> names;
    for (PrintRoutine r : {PrintRoutine::PrintIn_CG, PrintRoutine::PrintIn_CT, PrintRoutine::PrintIn_FK,
                           PrintRoutine::PrintOut_XS, PrintRoutine::PrintOut_XS1, PrintRoutine::PrintOut_XSP,
                           PrintRoutine::PrintOut_XT, PrintRoutine::PrintOut_SK, PrintRoutine::XSSK, PrintRoutine::CGFK,
                           PrintRoutine::PrintDB, PrintRoutine::PrintBS, PrintRoutine::PrintBY, PrintRoutine::PrintCZ}) {
        const QString name = printFileName(r, "XS240315-0001");
        EXPECT_TRUE(name.startsWith("XS240315-0001 ")) << name.toStdString();
        EXPECT_GT(name.size(), 14) << name.toStdString();
        names << name;
    }
    EXPECT_EQ(names.size(), 14);
    EXPECT_EQ(printFileName(PrintRoutine::XSSK, "XS240315-0001"), "XS240315-0001 销售收款单");
    EXPECT_EQ(printFileName(PrintRoutine::PrintOut_XS, "XS240315-0001"), "XS240315-0001 销售出库单");
}
