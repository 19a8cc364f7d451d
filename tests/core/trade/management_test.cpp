/*
 * Tests the trade management list and its lower grids. The first test saves four sales documents,
 * deletes one, and checks which document numbers each filter returns and what the footer says. The
 * second test saves one document of each kind and checks its lines and money rows. It then checks
 * that a deleted document leaves the list.
 */
#include "tradefixture.h"

#include "trade/management.h"
#include "trade/tradedelete.h"

using namespace qv;
using test::TradeStore;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// Keeps the row order, so the comparisons also check the newest-first sort.
QStringList numbers(const RowSet &rows)
{
    QStringList out;
    for (int r = 0; r < rows.size(); ++r)
        out << rows.text(r, QStringLiteral("theNum"));
    return out;
}

} // namespace

// The sales management list on a small day's trade: live documents newest first unless
// "已删除" is ticked, the filters in their order, and the footer over the listed documents.
TEST(ManagementList, FiltersPickTheDocumentsAndTheFooterSumsThem)
{
    TradeStore t;
    t.s.session.options.AllowNegative = true;
    // Gives the partner the initials JSH so that the lower-case "jsh" filter below can match by
    // pinyin initials.
    t.s.db->exec(QStringLiteral("UPDATE SUnits SET thePY = 'JSH' WHERE ID = ?"), {t.partner});
    TradeDocument paid = t.document(DocKind::Sales); // 24.5, all received
    TradeDocument owed = t.document(DocKind::Sales);
    // Receiving 4.5 of the 24.5 leaves 20 outstanding, which only this document contributes to the
    // due filter and the receivable footer.
    owed.header.received = QStringLiteral("4.5"); // 20 still owed
    // The % and _ in the remark make the "50%_" filter fail to single this document out if it were
    // treated as LIKE wildcards.
    owed.header.remark = QStringLiteral("50%_赊");
    TradeDocument stored = t.document(DocKind::Sales);
    stored.header.preSave = true;
    const QString first = t.saved(DocKind::Sales, paid).number;
    const QString second = t.saved(DocKind::Sales, owed).number;
    const QString third = t.saved(DocKind::Sales, stored).number;
    // Saving the paid document again gives it a new number. It is deleted at once, so only the
    // deleted filter shows it.
    const QString fourth = t.saved(DocKind::Sales, paid).number;
    ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, DocKind::Sales, fourth, BelowZeroConsent::NotGiven).ok());

    const ListDef list = managementListDef(DocKind::Sales);
    struct Case {
        const char *name;
        std::map<QString, FilterValue> ticked;
        QStringList numbers;
        QStringList footer;
    };
    // With nothing ticked the footer covers the three live documents, the pre-saved one included:
    // 3 × 24.5 = 73.5 in all, and 24.5 + 4.5 + 24.5 = 53.5 received.
    const Case cases[] = {
        {"nothing ticked: live ones, newest first", {}, {third, second, first},
         {"销售数量：3", "合计金额：73.5", "收款金额：53.5", "应收金额：20"}},
        {"deleted only", {{"theDel", FilterValue()}}, {fourth}, {"销售数量：1", "合计金额：24.5", "收款金额：24.5", "应收金额：0"}},
        {"amounts owed", {{"due", FilterValue()}}, {second}, {"销售数量：1", "合计金额：24.5", "收款金额：4.5", "应收金额：20"}},
        {"pre-saved", {{"theYC", FilterValue()}}, {third}, {"销售数量：1", "合计金额：24.5", "收款金额：24.5", "应收金额：0"}},
        {"customer by pinyin initials, remark taken literally",
         {{"theName", "jsh"}, {"Remark", "50%_"}}, {second}, {"销售数量：1", "合计金额：24.5", "收款金额：4.5", "应收金额：20"}},
        {"nothing matches: the sums stay empty", {{"WName", "无此仓"}}, {}, {"销售数量：0", "合计金额：", "收款金额：", "应收金额："}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ListResult r = runList(*t.s.db, list, listCondition(list, c.ticked));
        EXPECT_EQ(numbers(r.rows), c.numbers);
        EXPECT_EQ(footerTexts(list, r.rows.size(), r.sums), c.footer);
    }
}

// The lower grids: the lines of the selected document in their order, and every money row.
TEST(ManagementList, LinesAndMoneyRowsOfOneDocument)
{
    TradeStore t;
    // One store serves all four kinds. Each lookup goes by the number just saved, so earlier
    // kinds' documents do not disturb it.
    for (DocKind kind : {DocKind::Sales, DocKind::Purchase, DocKind::PurchaseReturn, DocKind::SalesReturn}) {
        SCOPED_TRACE(docKind(kind).title.toStdString());
        t.s.session.options.AllowNegative = true;
        const QString number = t.saved(kind, t.document(kind)).number;
        const RowSet lines = managementLines(*t.s.db, kind, number);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines.text(0, QStringLiteral("theName")), u8("螺丝"));
        EXPECT_EQ(lines.text(0, QStringLiteral("theCount")), QStringLiteral("2"));
        EXPECT_EQ(lines.text(1, QStringLiteral("theSum")), QStringLiteral("4.5"));
        const RowSet money = managementMoneyRows(*t.s.db, kind, number);
        ASSERT_EQ(money.size(), 1);
        // Purchase and return documents have no discount column, so the screws come to 25 and the
        // total to 29.5 instead of 24.5.
        EXPECT_EQ(money.text(0, QStringLiteral("theMoney")), kind == DocKind::Sales ? u8("24.5") : u8("29.5"));
        EXPECT_EQ(money.text(0, QStringLiteral("theDate")), t.s.session.WorkDate);
        // A return's list leaves deleted documents out by its own statement.
        const ListDef list = managementListDef(kind);
        ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, kind, number, BelowZeroConsent::NotGiven).ok());
        EXPECT_FALSE(numbers(runList(*t.s.db, list, listCondition(list, {})).rows).contains(number));
    }
}
