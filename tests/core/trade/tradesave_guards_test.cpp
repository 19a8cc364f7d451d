#include "tradefixture.h"

#include "trade/tradesave.h"

#include <QThread>
#include <thread>

using namespace qv;
using test::TradeStore;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

TradeDocument screws(TradeStore &t, const char *quantity)
{
    TradeDocument doc = t.document(DocKind::Sales);
    doc.lines = {t.line(1, t.screws, "12.5", quantity)};
    doc.header.received = QStringLiteral("0");
    return doc;
}

// A second program on the same book: its own connection, in its own thread, saving while this
// one holds a save open. Its answer is what it got once this one committed.
struct OtherProgram {
    Result<TradeSaved> answer = Refusal{QStringLiteral("not run"), QString()};
    std::thread thread;

    OtherProgram(const TradeStore &t, const TradeDocument &doc)
    {
        const Session session = t.s.session;
        thread = std::thread([this, &t, session, doc] {
            Database db = t.s.openAgain();
            answer = saveSalesIssue(db, session, doc);
        });
    }
    Result<TradeSaved> join()
    {
        thread.join();
        return answer;
    }
};

} // namespace

// Names a window's drop-downs would never offer are refused by the save itself, with the
// window's message, so that imports and stale windows cannot write them either.
TEST(TradeSave, NamesThatLeadNowhereAreRefused)
{
    struct Case {
        const char *name;
        std::function<void(TradeDocument &)> spoil;
        const char *message;
    };
    const Case cases[] = {
        {"unknown warehouse", [](TradeDocument &d) { d.header.warehouse = u8("无此仓"); }, "请选择 仓库名称！"},
        {"unknown handler", [](TradeDocument &d) { d.header.handler = u8("无此人"); }, "请选择 经手人！"},
        {"unknown account", [](TradeDocument &d) { d.header.account = u8("无此户"); }, "请选择 收款方式！"},
        {"unknown payee", [](TradeDocument &d) { d.header.person = u8("无此人"); }, "请选择 收款人！"},
        {"partner that is gone", [](TradeDocument &d) { d.header.partnerId += 100; },
         "客户名称不能为空！ 请在单位名称处 按回车 选择 单位名称！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TradeStore t;
        TradeDocument doc = t.document(DocKind::Sales);
        c.spoil(doc);
        const QString before = t.book();
        EXPECT_EQ(t.refused(DocKind::Sales, doc).message, u8(c.message));
        EXPECT_EQ(t.book(), before);
    }
}

// Two programs on one book sold 101 of 100 with negative stock forbidden: the stock check ran
// before the save's transaction. It now runs inside it, after the other program's sale.
TEST(TradeSave, TwoProgramsCannotSellTheLastUnitsTwice)
{
    TradeStore t;
    t.setStock(t.screws, "100", "3");
    Database &db = *t.s.db;
    Transaction held(db);
    ASSERT_TRUE(saveSalesIssue(db, t.s.session, screws(t, "100")));
    OtherProgram other(t, screws(t, "1"));
    QThread::msleep(300); // the other program is at its save by now
    held.commit();
    const Result<TradeSaved> late = other.join();
    ASSERT_FALSE(late.ok());
    EXPECT_EQ(late.refusal().message, u8("商品 LS01 螺丝 库存不足，不能出库！\n商品仓库 现有 0"));
    EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT theCount FROM UKC WHERE SID = ?"), {t.screws}), test::money("0"));
    EXPECT_EQ(t.count(QStringLiteral("UXS")), 1);
}

// One pre-saved sales issue was posted twice by two programs (stock out twice, two receipt
// rows): only a document still pre-saved inside the transaction is posted.
TEST(TradeSave, TwoProgramsCannotPostOnePreSavedDocumentTwice)
{
    TradeStore t;
    TradeDocument doc = t.document(DocKind::Sales);
    doc.header.preSave = true;
    const QString number = t.saved(DocKind::Sales, doc).number;
    doc.header.preSave = false;
    doc.header.myNum = number;

    Database &db = *t.s.db;
    Transaction held(db);
    ASSERT_TRUE(saveSalesIssue(db, t.s.session, doc));
    OtherProgram other(t, doc);
    QThread::msleep(300);
    held.commit();
    const Result<TradeSaved> late = other.join();
    ASSERT_FALSE(late.ok());
    EXPECT_EQ(late.refusal().message, u8("单据 %1 不是可修改的预存单据，不能保存！").arg(number));
    EXPECT_EQ(t.count(QStringLiteral("UXS_SK")), 1);
    EXPECT_EQ(t.count(QStringLiteral("SList")), 2);
    EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT theCount FROM UKC WHERE SID = ?"), {t.screws}), test::money("8"));
}

// A sale that would take the customer's receivable beyond what a money column holds is
// refused with the out-of-range message and writes nothing: no document, no stock moved.
TEST(TradeSave, AReceivableBeyondTheMoneyRangeIsRefused)
{
    TradeStore t;
    Database &db = *t.s.db;
    const Money near = Money::fromRaw(Money::MaxRaw - 10);
    db.exec(QStringLiteral("UPDATE SUnits SET theYS = ? WHERE ID = ?"), {near.toDb(), t.partner});
    recordPartnerBaseline(db, t.partner);
    const QString before = t.book();
    EXPECT_THROW(saveSalesIssue(db, t.s.session, screws(t, "1")), MoneyOverflow);
    EXPECT_EQ(t.book(), before);
    if (!db.onServer()) // a server's column holds whole numbers only
        EXPECT_EQ(t.value(QStringLiteral("SELECT typeof(theYS) FROM SUnits WHERE ID = ?"), {t.partner}).toString(),
                  QStringLiteral("integer"));
    EXPECT_EQ(t.moneyAt(QStringLiteral("SELECT theYS FROM SUnits WHERE ID = ?"), {t.partner}), near);
}
