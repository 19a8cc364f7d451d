#include "settlefixture.h"

#include "lists/listdef.h"
#include "trade/tradedelete.h"

#include <QThread>
#include <functional>
#include <thread>

using namespace qv;
using test::money;
using test::SettleStore;
using test::u8;

namespace {

const DocKind TradeKinds[] = {DocKind::Sales, DocKind::Purchase, DocKind::PurchaseReturn, DocKind::SalesReturn};

QString lastFlow(SettleStore &t)
{
    QSqlQuery q = t.s.db->exec(QStringLiteral("SELECT theType, theIn, theOut, MName, UName, theDate FROM UList "
                                              "ORDER BY ID DESC LIMIT 1"));
    if (!q.next())
        return {};
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(q.value(0).toString(), Money::fromDb(q.value(1)).toString(), Money::fromDb(q.value(2)).toString(),
             q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
}

} // namespace

// The checks of the four windows in their order with their messages; nothing is written by a
// refused settlement. Zero or less is refused naming the field; so is what is no number.
TEST(DocumentSettlement, ChecksInOrderWithTheirMessages)
{
    struct Case {
        const char *name;
        std::function<void(DocumentSettlement &)> spoil;
        const char *in, *out; // the message on a receiving member, on a paying one
    };
    const Case cases[] = {
        {"empty amount first", [](DocumentSettlement &s) { s.amount = " "; s.account.clear(); },
         "收款金额 不能为空，请录入 收款金额！", "付款金额 不能为空，请录入 付款金额！"},
        {"no account, then the person", [](DocumentSettlement &s) { s.account.clear(); s.person.clear(); },
         "请选择 收款方式！", "请选择 付款方式！"},
        {"no person", [](DocumentSettlement &s) { s.person = "无此人"; }, "请选择 收款人！", "请选择 付款人！"},
        {"a point alone", [](DocumentSettlement &s) { s.amount = "."; },
         "收款金额 必须是数字，请重新录入！", "付款金额 必须是数字，请重新录入！"},
        {"zero", [](DocumentSettlement &s) { s.amount = "0"; },
         "收款金额 必须大于零，请重新录入 收款金额！", "付款金额 必须大于零，请重新录入 付款金额！"},
        {"below zero", [](DocumentSettlement &s) { s.amount = "-5"; },
         "收款金额 必须大于零，请重新录入 收款金额！", "付款金额 必须大于零，请重新录入 付款金额！"},
        {"one cent more than outstanding", [](DocumentSettlement &s) { s.amount = "20.01"; },
         "收款金额 大于 应收金额，请重新录入！", "付款金额 大于 应付金额，请重新录入！"},
    };
    for (DocKind kind : TradeKinds) {
        SCOPED_TRACE(docKind(kind).title.toStdString());
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            SettleStore t;
            const int id = t.openDocument(kind);
            DocumentSettlement s = t.settlement(id, "20");
            c.spoil(s);
            const QString before = t.moneyBook();
            const Result<Money> r = settleDocument(*t.s.db, t.s.session, kind, s);
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.refusal().message, u8(docKind(kind).moneyIn() ? c.in : c.out));
            EXPECT_EQ(t.moneyBook(), before);
        }
    }
}

// What a settlement posts, per member: the settlement row with the picked date, the
// partner's balance in the member's direction, the money flow row (business date, in or out),
// and the document's outstanding amount down, its settled amount up. The whole outstanding
// amount is accepted and leaves exactly zero.
TEST(DocumentSettlement, PostsRowBalanceLedgerAndDocument)
{
    struct Case {
        DocKind kind;
        const char *balance, *balanceAfter, *flow;
    };
    // The partner owes 100 and is owed 200 before the document; the document leaves 20
    // outstanding, then 15 of it is settled.
    const Case cases[] = {
        {DocKind::Sales, "theYS", "105", "销售出库收款|15|0|现金|掌柜|2024-03-15"},
        {DocKind::Purchase, "theYF", "205", "采购入库付款|0|15|现金|掌柜|2024-03-15"},
        // A return's unrefunded amount was netted off the balance; refunding puts it back on.
        {DocKind::PurchaseReturn, "theYF", "195", "采购退货收款|15|0|现金|掌柜|2024-03-15"},
        {DocKind::SalesReturn, "theYS", "95", "销售退货付款|0|15|现金|掌柜|2024-03-15"},
    };
    for (const Case &c : cases) {
        const DocKindDef &d = docKind(c.kind);
        SCOPED_TRACE(d.title.toStdString());
        SettleStore t;
        const int id = t.openDocument(c.kind);
        const Money settledBefore = t.moneyAt(QStringLiteral("SELECT theSJ FROM %1 WHERE ID = ?").arg(d.header), {id});
        const Result<Money> left = settleDocument(*t.s.db, t.s.session, c.kind, t.settlement(id, "15"));
        ASSERT_TRUE(left.ok()) << left.refusal().message.toStdString();
        EXPECT_EQ(*left, money("5"));
        EXPECT_EQ(t.outstanding(c.kind, id), money("5"));
        EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT theSJ FROM %1 WHERE ID = ?").arg(d.header), {id}),
                  settledBefore + money("15"));
        EXPECT_EQ(t.balance(c.balance), money(c.balanceAfter));
        EXPECT_EQ(lastFlow(t), u8(c.flow));
        QSqlQuery row = t.s.db->exec(QStringLiteral("SELECT theMoney, AName, %1, %2, Remark FROM %3 ORDER BY ID DESC")
                                         .arg(d.settlementPerson, d.settlementDate, d.settlement));
        ASSERT_TRUE(row.next());
        EXPECT_EQ(Money::fromDb(row.value(0)), money("15"));
        EXPECT_EQ(row.value(2).toString(), u8("掌柜"));
        EXPECT_EQ(row.value(3).toString(), "2024-03-20");
        EXPECT_EQ(row.value(4).toString(), u8("尾款"));
        row.finish();

        // The rest, exactly: accepted, and nothing is left to settle.
        ASSERT_TRUE(settleDocument(*t.s.db, t.s.session, c.kind, t.settlement(id, "5")).ok());
        EXPECT_TRUE(t.outstanding(c.kind, id).isZero());
        EXPECT_TRUE(settleDocument(*t.s.db, t.s.session, c.kind, t.settlement(id, "0.01")).refused());
        // Deleting the settled document gives every settlement back (the book check at the end).
        ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, c.kind, t.value(QStringLiteral("SELECT theNum FROM %1 "
                                                                                                "WHERE ID = ?")
                                                                                     .arg(d.header),
                                                                                 {id})
                                                                           .toString(), BelowZeroConsent::NotGiven)
                        .ok());
    }
}

// Exact money: 0.1 and then 0.2 against 0.3 outstanding leave exactly zero, on the document
// and on the partner.
TEST(DocumentSettlement, TenthsSettleExactly)
{
    SettleStore t;
    t.s.db->exec(QStringLiteral("UPDATE SUnits SET theYS = 0 WHERE ID = ?"), {t.partner});
    recordPartnerBaseline(*t.s.db, t.partner);
    const int id = t.openDocument(DocKind::Sales, "24.2");
    ASSERT_EQ(t.outstanding(DocKind::Sales, id), money("0.3"));
    ASSERT_TRUE(settleDocument(*t.s.db, t.s.session, DocKind::Sales, t.settlement(id, "0.1")).ok());
    ASSERT_TRUE(settleDocument(*t.s.db, t.s.session, DocKind::Sales, t.settlement(id, "0.2")).ok());
    EXPECT_EQ(t.value(QStringLiteral("SELECT theYS FROM UXS WHERE ID = ?"), {id}).toLongLong(), 0);
    EXPECT_EQ(t.value(QStringLiteral("SELECT theYS FROM SUnits WHERE ID = ?"), {t.partner}).toLongLong(), 0);
}

// Two windows opened on one document with 20 outstanding each settle 15: the second is
// refused, whether it comes after the first or waits for it on the engine's lock, because
// the outstanding amount is read inside its own transaction.
TEST(DocumentSettlement, TwoSettlementsRacingOnOneDocumentCannotOverdrawIt)
{
    SettleStore t;
    const int id = t.openDocument(DocKind::Sales);
    const Session session = t.s.session;
    const DocumentSettlement s = t.settlement(id, "15");

    Result<Money> late = Refusal{QStringLiteral("not run"), QString()};
    {
        Transaction held(*t.s.db);
        ASSERT_TRUE(settleDocument(*t.s.db, t.s.session, DocKind::Sales, s).ok());
        std::thread other([&] {
            Database db = t.s.openAgain();
            late = settleDocument(db, session, DocKind::Sales, s);
        });
        QThread::msleep(300); // the other program waits on the lock by now
        held.commit();
        other.join();
    }
    ASSERT_FALSE(late.ok());
    EXPECT_EQ(late.refusal().message, u8("收款金额 大于 应收金额，请重新录入！"));
    EXPECT_EQ(t.outstanding(DocKind::Sales, id), money("5"));
    EXPECT_EQ(t.count(QStringLiteral("UXS_SK")), 2); // the one taken with the document, and one settlement
}

// An engine error half-way leaves nothing; a deleted or pre-saved document is refused.
TEST(DocumentSettlement, FailingHalfWayOrOnADocumentNotPostedChangesNothing)
{
    SettleStore t;
    const int id = t.openDocument(DocKind::Purchase);
    const QString before = t.moneyBook();
    test::failWrites(*t.s.db, "fail", "UPDATE ON UJH");
    EXPECT_THROW((void)settleDocument(*t.s.db, t.s.session, DocKind::Purchase, t.settlement(id, "5")), DbError);
    test::stopFailing(*t.s.db, "fail");
    EXPECT_EQ(t.moneyBook(), before);

    TradeDocument stored = t.document(DocKind::Purchase);
    stored.header.received = u8("0");
    stored.header.preSave = true;
    const QString storedNumber = t.saved(DocKind::Purchase, stored).number;
    const int storedId = t.value(QStringLiteral("SELECT ID FROM UJH WHERE theNum = ?"), {storedNumber}).toInt();
    const QString number = t.value(QStringLiteral("SELECT theNum FROM UJH WHERE ID = ?"), {id}).toString();
    ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, DocKind::Purchase, number, BelowZeroConsent::NotGiven).ok());
    const QString after = t.moneyBook();
    Result<Money> r = settleDocument(*t.s.db, t.s.session, DocKind::Purchase, t.settlement(id, "5"));
    EXPECT_EQ(r.refusal().message, u8("单据 %1 已经删除，不能付款！").arg(number));
    r = settleDocument(*t.s.db, t.s.session, DocKind::Purchase, t.settlement(storedId, "5"));
    EXPECT_EQ(r.refusal().message, u8("单据 %1 是预存单据，不能付款！").arg(storedNumber));
    EXPECT_EQ(t.moneyBook(), after);
}

// The settlement query lists a document once per settlement row, the one taken with the
// document included; deleted and pre-saved documents are left out; by settlement date.
TEST(DocumentSettlement, TheQueryListsEachSettlementRow)
{
    SettleStore t;
    const int id = t.openDocument(DocKind::Sales);
    const QString number = t.value(QStringLiteral("SELECT theNum FROM UXS WHERE ID = ?"), {id}).toString();
    ASSERT_TRUE(settleDocument(*t.s.db, t.s.session, DocKind::Sales, t.settlement(id, "8")).ok());
    const int gone = t.openDocument(DocKind::Sales);
    ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, DocKind::Sales,
                                    t.value(QStringLiteral("SELECT theNum FROM UXS WHERE ID = ?"), {gone}).toString(), BelowZeroConsent::NotGiven)
                    .ok());

    const ListDef l = settlementQueryDef(DocKind::Sales);
    EXPECT_EQ(l.windowClass, "TfrmXS_SKQ");
    EXPECT_EQ(l.columns.size(), 14u);
    ListResult r = runList(*t.s.db, l);
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows.text(0, l.columnIndex("theNum")), number);
    EXPECT_EQ(footerTexts(l, r.rows.size(), r.sums),
              QStringList({u8("销售出库收款数量：2"), u8("收款金额：12.5")}));
    r = runList(*t.s.db, l, listCondition(l, {{"SKDate", FilterValue(QDate(2024, 3, 20), QDate(2024, 3, 31))}}));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows.text(0, l.columnIndex("theMoney")), "8");
    EXPECT_EQ(r.rows.text(0, l.columnIndex("theSKR")), u8("掌柜"));
    EXPECT_EQ(l.exportLayout->titleSuffix, u8("销售出库收款表"));
    EXPECT_EQ(settlementQueryDef(DocKind::SalesReturn).columns[10].title, u8("付款金额"));
}
