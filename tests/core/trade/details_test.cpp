#include "tradefixture.h"

#include "trade/details.h"
#include "trade/tradedelete.h"

using namespace qv;
using test::TradeStore;

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }
}

// Every line of every live sales issue, pre-saved ones too, newest first; each line's cost is
// its quantity times the unit cost kept at saving, its profit the amount less that, and the
// footer sums them exactly. Deleted documents' lines never show.
TEST(DetailQuery, SalesLinesWithCostProfitAndTotals)
{
    TradeStore t;
    t.s.session.options.AllowNegative = true;
    // Screws held at cost 3, nuts at 1: 2 screws at 12.5 less 20% = 20, 1.5 nuts at 3 = 4.5.
    const QString posted = t.saved(DocKind::Sales, t.document(DocKind::Sales)).number;
    TradeDocument stored = t.document(DocKind::Sales);
    stored.header.preSave = true;
    stored.lines.resize(1); // the nuts only
    stored.lines[0].quantity = QStringLiteral("0.3333");
    stored.header.received = QStringLiteral("0");
    const QString preSaved = t.saved(DocKind::Sales, stored).number;
    const QString gone = t.saved(DocKind::Sales, t.document(DocKind::Sales)).number;
    ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, DocKind::Sales, gone, BelowZeroConsent::NotGiven).ok());

    const ListDef list = detailListDef(DocKind::Sales);
    const ListResult all = runList(*t.s.db, list, listCondition(list, {}));
    QStringList lines;
    for (int r = 0; r < all.rows.size(); ++r)
        lines << all.rows.text(r, "theNum") + u' ' + all.rows.text(r, "goods") + u' ' + all.rows.text(r, "theSum") + u' ' +
                     all.rows.text(r, "cost") + u' ' + all.rows.text(r, "profit");
    EXPECT_EQ(lines, QStringList({preSaved + u8(" 螺母 0.9999 0.3333 0.6666"), posted + u8(" 螺母 4.5 1.5 3"),
                                  posted + u8(" 螺丝 20 6 14")}));
    EXPECT_EQ(footerTexts(list, all.rows.size(), all.sums),
              QStringList({u8("销售出库明细数量：3"), u8("数量合计：3.8333"), u8("金额合计：25.4999"), u8("成本合计：7.8333"),
                           u8("利润合计：17.6666")}));

    // Goods by pinyin or name, and the line remark, as the boxes say.
    const ListResult screws = runList(*t.s.db, list, listCondition(list, {{"goods", "螺丝"}}));
    ASSERT_EQ(screws.rows.size(), 1);
    EXPECT_EQ(screws.rows.text(0, "theNum"), posted);
}

// The other three members list their own lines, without cost and profit, in their filter order.
TEST(DetailQuery, EachMemberListsItsOwnLines)
{
    for (DocKind kind : {DocKind::Purchase, DocKind::PurchaseReturn, DocKind::SalesReturn}) {
        SCOPED_TRACE(docKind(kind).title.toStdString());
        TradeStore t;
        t.s.session.options.AllowNegative = true;
        const QString number = t.saved(kind, t.document(kind)).number;
        const ListDef list = detailListDef(kind);
        EXPECT_EQ(list.columnIndex("cost"), -1);
        EXPECT_EQ(list.filters.size(), 14u);
        const ListResult r = runList(*t.s.db, list, listCondition(list, {{"code", "LS01"}}));
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.rows.text(0, "theNum"), number);
        EXPECT_EQ(r.rows.text(0, "theSum"), "25");
        EXPECT_EQ(footerTexts(list, r.rows.size(), r.sums).mid(1), QStringList({u8("数量合计：2"), u8("金额合计：25")}));
    }
}
