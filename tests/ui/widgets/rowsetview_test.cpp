#include "widgets/pickerdialog.h"
#include "widgets/rowsetview.h"

#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// A list as a shop sees it: a document number, a long customer name, text of little
// importance laid out wide, and the amount last.
RowSet shopRows()
{
    RowSet r;
    r.columns = {{"单号", RowSet::Kind::Text, "theNum"},
                 {"客户名称", RowSet::Kind::Text, "theName"},
                 {"地址", RowSet::Kind::Text, "theAdd"},
                 {"备注", RowSet::Kind::Text, "Remark"},
                 {"金额", RowSet::Kind::Money, "theSum"}};
    for (int i = 0; i < 3; ++i)
        r.rows.push_back({QStringLiteral("XS261213-000%1").arg(i + 1), QStringLiteral("城东幸福里社区便利店有限公司"),
                          QStringLiteral("东街"), QString(), Money::parse("18072345.125")->toDb()});
    return r;
}

struct Shown {
    RowSetView view;
    explicit Shown(int width)
    {
        view.resize(width, 200);
        view.show();
        view.load(shopRows());
        // As a window lays out its widths right after loading.
        const int laidOut[] = {60, 160, 300, 300, 60};
        for (int c = 0; c < 5; ++c)
            view.setColumnWidth(c, laidOut[c]);
        QTest::qWait(20);
    }
    int need(int c) const
    {
        return std::max(static_cast<const QAbstractItemView &>(view).sizeHintForColumn(c),
                        view.horizontalHeader()->sectionSizeHint(c));
    }
    int total() const
    {
        int t = 0;
        for (int c = 0; c < 5; ++c)
            t += view.columnWidth(c);
        return t;
    }
};

} // namespace

// Too narrow for what was laid out: the address and remark give up their width, so the
// number and the amount show whole and nothing hides behind the sideways scroll.
TEST(ColumnFit, ANarrowListGivesUpTheUnimportantTextFirst)
{
    Shown s(640);
    EXPECT_GE(s.view.columnWidth(0), s.need(0)) << "the document number is never cut";
    EXPECT_GE(s.view.columnWidth(4), s.need(4)) << "the amount is never cut";
    EXPECT_LE(s.total(), s.view.viewport()->width()) << "the amount lies within the view";
    EXPECT_LT(s.view.columnWidth(2), 300);
    EXPECT_LT(s.view.columnWidth(3), 300);
    EXPECT_GE(s.view.columnWidth(1), 100) << "a name keeps a few characters";
}

// Room to spare: the name grows to show itself whole, the rest stays as laid out.
TEST(ColumnFit, AWideListShowsTheNamesWhole)
{
    Shown s(1260);
    EXPECT_GE(s.view.columnWidth(1), s.need(1));
    EXPECT_EQ(s.view.columnWidth(2), 300);
    EXPECT_EQ(s.view.columnWidth(3), 300);
    // Wider still after a resize: nothing shrinks.
    s.view.resize(1400, 200);
    QTest::qWait(20);
    EXPECT_EQ(s.view.columnWidth(2), 300);
}

// A picker whose names need more than its laid-out size grows to show them whole.
TEST(ColumnFit, APickerWidensForALongName)
{
    RowSet rows;
    rows.columns = {{"商品编码", RowSet::Kind::Text, "theNum"},
                    {"商品名称", RowSet::Kind::Text, "theName"},
                    {"单位", RowSet::Kind::Text, "theUnit"}};
    rows.rows = {{"SG001", QStringLiteral("红富士苹果（山东烟台栖霞一级果，礼盒装十二个）"), QStringLiteral("盒")},
                 {"SG002", QStringLiteral("香蕉"), QStringLiteral("斤")}};
    PickerDialog picker("TfrmFindShop", "商品查找 上下键选择 回车键确认", "xs", std::move(rows), QSize(400, 270), true);
    picker.setColumnWidth("商品名称", 160);
    int width = 0, need = 0;
    QTimer::singleShot(100, &picker, [&] {
        RowSetView *g = picker.grid();
        width = g->columnWidth(1);
        need = std::max(static_cast<const QAbstractItemView *>(g)->sizeHintForColumn(1),
                        g->horizontalHeader()->sectionSizeHint(1));
        picker.reject();
    });
    picker.exec();
    EXPECT_GT(need, 160);
    EXPECT_GE(width, need) << "the name shows whole";
}
