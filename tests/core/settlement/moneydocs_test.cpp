#include "settlefixture.h"

#include "lists/listdef.h"
#include "text/numtochar.h"

#include <functional>

using namespace qv;
using test::money;
using test::SettleStore;
using test::u8;

namespace {

const DocKind MoneyKinds[] = {DocKind::Receipt, DocKind::Payment};

// The money flow rows of a number as "kind|in|out".
QStringList flows(SettleStore &t, const QString &number)
{
    QStringList out;
    QSqlQuery q = t.s.db->exec(QStringLiteral("SELECT theType, theIn, theOut FROM UList WHERE theNum = ? ORDER BY ID"),
                               {number});
    while (q.next())
        out << QStringLiteral("%1|%2|%3")
                   .arg(q.value(0).toString(), Money::fromDb(q.value(1)).toString(), Money::fromDb(q.value(2)).toString());
    return out;
}

} // namespace

// The window's checks in their order, each with its message, on both members; the first that
// fails is the answer and nothing is written. An amount that is no number is refused naming
// the field; "-" and ".-" read as zero.
TEST(MoneyDocs, ChecksInOrderWithTheirMessages)
{
    struct Case {
        const char *name;
        std::function<void(MoneyDocument &)> spoil;
        const char *receipt, *payment;
    };
    const Case cases[] = {
        {"everything wrong: the partner first",
         [](MoneyDocument &m) { m.partnerId = 0; m.amount = "0"; m.account.clear(); m.handler.clear(); },
         "客户名称 不能为空！ 请在 客户名称 处 按回车 选择 客户名称！", "供应商 不能为空！ 请在 供应商 处 按回车 选择 供应商！"},
        {"a partner that was deleted", [](MoneyDocument &m) { m.partnerId += 100; },
         "客户名称 不能为空！ 请在 客户名称 处 按回车 选择 客户名称！", "供应商 不能为空！ 请在 供应商 处 按回车 选择 供应商！"},
        {"zero, then the account", [](MoneyDocument &m) { m.amount = "0"; m.account.clear(); },
         "收款金额 不能等于零！", "付款金额 不能等于零！"},
        {"a lone minus is zero", [](MoneyDocument &m) { m.amount = "-"; }, "收款金额 不能等于零！", "付款金额 不能等于零！"},
        {"point minus is zero", [](MoneyDocument &m) { m.amount = ".-"; }, "收款金额 不能等于零！", "付款金额 不能等于零！"},
        {"a point alone", [](MoneyDocument &m) { m.amount = "."; },
         "收款金额 必须是数字，请重新录入！", "付款金额 必须是数字，请重新录入！"},
        {"a minus inside", [](MoneyDocument &m) { m.amount = "1-2"; },
         "收款金额 必须是数字，请重新录入！", "付款金额 必须是数字，请重新录入！"},
        {"empty", [](MoneyDocument &m) { m.amount.clear(); },
         "收款金额 必须是数字，请重新录入！", "付款金额 必须是数字，请重新录入！"},
        {"no account, then the handler", [](MoneyDocument &m) { m.account.clear(); m.handler.clear(); },
         "请选择 收款方式！", "请选择 付款方式！"},
        {"an account no list holds", [](MoneyDocument &m) { m.account = "无此户"; }, "请选择 收款方式！", "请选择 付款方式！"},
        {"no handler", [](MoneyDocument &m) { m.handler.clear(); }, "请选择 经手人！", "请选择 经手人！"},
    };
    for (DocKind kind : MoneyKinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            SettleStore t;
            MoneyDocument m = t.moneyDoc("30");
            c.spoil(m);
            const QString before = t.moneyBook();
            const Result<QString> r = saveMoneyDocument(*t.s.db, t.s.session, kind, m);
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.refusal().message, u8(kind == DocKind::Receipt ? c.receipt : c.payment));
            EXPECT_EQ(t.moneyBook(), before);
        }
    }
}

// A save writes the row, moves the balance by the signed amount and logs the money; a
// delete moves it back and logs the reversal. Signs per member: a receipt of 30 lowers the
// receivable and brings money in, a payment of 30 lowers the payable and pays money out.
TEST(MoneyDocs, SaveAndDeletePostBalanceAndLedger)
{
    struct Case {
        DocKind kind;
        const char *prefix, *balance, *after, *entered, *deleted;
    };
    const Case cases[] = {
        {DocKind::Receipt, "SK240315-0001", "theYS", "70", "收款单录入|30|0", "收款单删除|0|30"},
        {DocKind::Payment, "FK240315-0001", "theYF", "170", "付款单录入|0|30", "付款单删除|30|0"},
    };
    for (const Case &c : cases) {
        const DocKindDef &d = docKind(c.kind);
        SCOPED_TRACE(d.title.toStdString());
        SettleStore t;
        const Money start = t.balance(c.balance);
        const QString number = t.savedMoney(c.kind, t.moneyDoc("30"));
        EXPECT_EQ(number, u8(c.prefix));
        QSqlQuery row = t.s.db->exec(
            QStringLiteral("SELECT theDate, UID, theDel, %1, AName, UName, IName, Remark, theDX, myDate, MName FROM %2")
                .arg(d.settledColumn, d.header));
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.value(0).toString(), "2024-03-15");
        EXPECT_EQ(row.value(1).toInt(), t.partner);
        EXPECT_EQ(row.value(2).toString(), u8("否"));
        EXPECT_EQ(Money::fromDb(row.value(3)), money("30"));
        EXPECT_EQ(row.value(4).toString(), u8("现金"));
        EXPECT_EQ(row.value(5).toString(), u8("店小二"));
        EXPECT_EQ(row.value(6).toString(), t.s.session.CurUser);
        EXPECT_EQ(row.value(7).toString(), u8("三月货款"));
        EXPECT_EQ(row.value(8).toString(), NumToChar(money("30")));
        EXPECT_EQ(row.value(9).toString(), "2024-03-12");
        EXPECT_EQ(row.value(10).toString(), u8("甲商行"));
        row.finish();
        EXPECT_EQ(t.balance(c.balance), money(c.after));
        EXPECT_EQ(flows(t, number), QStringList({u8(c.entered)}));
        // The other balance stays.
        EXPECT_EQ(t.balance(c.kind == DocKind::Receipt ? "theYF" : "theYS"), money(c.kind == DocKind::Receipt ? "200" : "100"));

        const Result<QString> deleted = deleteMoneyDocument(*t.s.db, t.s.session, c.kind, t.moneyId(c.kind, number));
        ASSERT_TRUE(deleted.ok()) << deleted.refusal().message.toStdString();
        EXPECT_EQ(*deleted, number);
        EXPECT_EQ(t.balance(c.balance), start);
        EXPECT_EQ(flows(t, number), QStringList({u8(c.entered), u8(c.deleted)}));
        EXPECT_EQ(t.value(QStringLiteral("SELECT theDel FROM %1").arg(d.header)).toString(), u8("是"));
        // The number sequence counts deleted rows too.
        EXPECT_EQ(t.savedMoney(c.kind, t.moneyDoc("5")).right(4), "0002");
    }
}

// A customer who paid more than was owed has a negative receivable; the receivables query
// offers a receipt of that negative amount, and saving it brings the balance to zero. The
// receipt stays signed: -20 in the row and the ledger, and its words say so (负贰拾元整).
TEST(MoneyDocs, ANegativeReceiptBringsAnOverpaidCustomerBackToZero)
{
    SettleStore t;
    t.savedMoney(DocKind::Receipt, t.moneyDoc("120"));
    ASSERT_EQ(t.balance("theYS"), money("-20"));
    const QString number = t.savedMoney(DocKind::Receipt, t.moneyDoc("-20"));
    EXPECT_EQ(t.balance("theYS"), Money());
    EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT theSK FROM USK WHERE theNum = ?"), {number}), money("-20"));
    EXPECT_EQ(t.value(QStringLiteral("SELECT theDX FROM USK WHERE theNum = ?"), {number}).toString(),
              QStringLiteral("负贰拾元整"));
    EXPECT_EQ(flows(t, number), QStringList({u8("收款单录入|-20|0")}));
}

// Exact money: receipts of 0.1 and 0.2 against a receivable of 0.3 leave exactly zero.
TEST(MoneyDocs, TenthsAddUpExactly)
{
    SettleStore t;
    t.savedMoney(DocKind::Receipt, t.moneyDoc("99.7"));
    t.savedMoney(DocKind::Receipt, t.moneyDoc("0.1"));
    t.savedMoney(DocKind::Receipt, t.moneyDoc("0.2"));
    EXPECT_TRUE(t.balance("theYS").isZero());
    EXPECT_EQ(t.value(QStringLiteral("SELECT theYS FROM SUnits WHERE ID = ?"), {t.partner}).toLongLong(), 0);
}

// An engine error half-way through a save or a delete leaves nothing of it; a row deleted
// once is never reversed again; without the delete right nothing happens, silently.
TEST(MoneyDocs, FailingHalfWayTwiceOrWithoutTheRightChangesNothing)
{
    for (DocKind kind : MoneyKinds) {
        SCOPED_TRACE(docKind(kind).title.toStdString());
        SettleStore t;
        const QString before = t.moneyBook();
        test::failWrites(*t.s.db, "fail", "INSERT ON UList");
        EXPECT_THROW((void)saveMoneyDocument(*t.s.db, t.s.session, kind, t.moneyDoc("30")), DbError);
        test::stopFailing(*t.s.db, "fail");
        EXPECT_EQ(t.moneyBook(), before);

        const QString number = t.savedMoney(kind, t.moneyDoc("30"));
        const int id = t.moneyId(kind, number);
        const QString saved = t.moneyBook();
        Session clerk = t.s.session;
        clerk.CanDelete = u8("否");
        EXPECT_TRUE(deleteMoneyDocument(*t.s.db, clerk, kind, id).notAllowed());
        test::failWrites(*t.s.db, "fail", "UPDATE ON " + docKind(kind).header);
        EXPECT_THROW((void)deleteMoneyDocument(*t.s.db, t.s.session, kind, id), DbError);
        test::stopFailing(*t.s.db, "fail");
        EXPECT_EQ(t.moneyBook(), saved);

        ASSERT_TRUE(deleteMoneyDocument(*t.s.db, t.s.session, kind, id).ok());
        const QString deleted = t.moneyBook();
        const Result<QString> again = deleteMoneyDocument(*t.s.db, t.s.session, kind, id);
        ASSERT_TRUE(again.refused());
        EXPECT_EQ(again.refusal().message, u8("单据 %1 已经删除，不能再次删除！").arg(number));
        EXPECT_EQ(t.moneyBook(), deleted);
    }
}

// The management list: live rows newest first under the partner's current name, filtered by
// partner and account (an apostrophe in a name just works), the count and the sum.
TEST(MoneyDocs, TheListShowsLiveRowsUnderTheCurrentName)
{
    SettleStore t;
    const QString first = t.savedMoney(DocKind::Receipt, t.moneyDoc("30"));
    const QString second = t.savedMoney(DocKind::Receipt, t.moneyDoc("12.5"));
    const QString gone = t.savedMoney(DocKind::Receipt, t.moneyDoc("7"));
    ASSERT_TRUE(deleteMoneyDocument(*t.s.db, t.s.session, DocKind::Receipt, t.moneyId(DocKind::Receipt, gone)).ok());
    t.s.db->exec(QStringLiteral("UPDATE SUnits SET theName = 'O''Brien 商行' WHERE ID = ?"), {t.partner});

    const ListDef l = moneyListDef(DocKind::Receipt);
    EXPECT_EQ(l.windowClass, "TfrmSK_M1");
    ListResult r = runList(*t.s.db, l, listCondition(l, {{"theName", "O'Brien"}, {"AName", "现金"}}));
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows.text(0, l.columnIndex("theNum")), second);
    EXPECT_EQ(r.rows.text(1, l.columnIndex("theNum")), first);
    EXPECT_EQ(r.rows.text(0, l.columnIndex("theName")), u8("O'Brien 商行"));
    EXPECT_EQ(footerTexts(l, r.rows.size(), r.sums), QStringList({u8("收款数量：2"), u8("收款合计：42.5")}));
    EXPECT_EQ(t.value(QStringLiteral("SELECT MName FROM USK WHERE theNum = ?"), {first}).toString(), u8("甲商行"));

    r = runList(*t.s.db, l, listCondition(l, {{"AName", "银行"}}));
    EXPECT_EQ(r.rows.size(), 0);
    EXPECT_EQ(footerTexts(l, 0, r.sums), QStringList({u8("收款数量：0"), u8("收款合计：")}));
    const ListDef p = moneyListDef(DocKind::Payment);
    EXPECT_EQ(p.columns[p.columnIndex("theFK")].title, u8("付款金额"));
    EXPECT_EQ(p.menuItems, QStringList({u8("打印付款单 &P"), u8("删除 &D")}));
}
