#include "tradefixture.h"

#include "trade/costedit.h"
#include "trade/details.h"

using namespace qv;
using test::TradeStore;

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }
}

// A line of 2 screws gets the unit cost 2.5: the detail query shows cost 5 and profit 20 − 5,
// and the cost total follows while quantity and amount totals stay; nothing else changes.
// What is not a number is refused by name, and nothing is written.
TEST(CostEdit, ALinesUnitCostMovesItsCostAndProfitOnly)
{
    TradeStore t;
    const QString number = t.saved(DocKind::Sales, t.document(DocKind::Sales)).number;
    const int screwsLine = t.value("SELECT ID FROM UXS_List WHERE theNum = ? AND SID = ?", {number, t.screws}).toInt();
    const ListDef list = detailListDef(DocKind::Sales);
    const auto footer = [&] {
        const ListResult r = runList(*t.s.db, list, listCondition(list, {}));
        return footerTexts(list, r.rows.size(), r.sums);
    };
    EXPECT_EQ(footer(), QStringList({u8("销售出库明细数量：2"), u8("数量合计：3.5"), u8("金额合计：24.5"),
                                     u8("成本合计：7.5"), u8("利润合计：17")}));
    const QString others = t.book(TradeStore::Postings) + t.stockCounts() + t.book({"SShop", "UXS"});

    for (const char *bad : {"", ".", "1.2.3", "922337203685477.9"}) {
        SCOPED_TRACE(bad);
        const Done refused = setSalesLineCost(*t.s.db, screwsLine, u8(bad));
        ASSERT_TRUE(refused.refused());
        EXPECT_EQ(refused.refusal().field, "Edit9");
    }
    EXPECT_EQ(setSalesLineCost(*t.s.db, screwsLine, "").refusal().message, u8("成本单价 不能为空！"));
    EXPECT_EQ(setSalesLineCost(*t.s.db, screwsLine, "1.2.3").refusal().message, u8("成本单价 必须是数字，请重新录入！"));

    ASSERT_TRUE(setSalesLineCost(*t.s.db, screwsLine, "2.5").ok());
    EXPECT_EQ(footer(), QStringList({u8("销售出库明细数量：2"), u8("数量合计：3.5"), u8("金额合计：24.5"),
                                     u8("成本合计：6.5"), u8("利润合计：18")}));
    EXPECT_EQ(t.book(TradeStore::Postings) + t.stockCounts() + t.book({"SShop", "UXS"}), others);
}
