/*
 * Handles receipt and payment documents, which record money taken from or paid to a partner
 * against the running balance. Two forms hold each kind's wording, and check validates the entry
 * inside the save's transaction. saveMoneyDocument numbers and writes the document, moves the
 * partner's balance and logs the money flow; deleteMoneyDocument marks a document deleted and
 * reverses both. moneyListDef builds the list of live documents, and currentBalance reads the
 * balance the entry window shows. Table and column names come from the kind's DocKindDef row.
 */
#include "settlement/moneydocs.h"

#include "app/login.h"
#include "app/session.h"
#include "common/numberfield.h"
#include "db/database.h"
#include "lists/listfilters.h"
#include "services/ledgers.h"
#include "services/numbering.h"
#include "services/postings.h"
#include "settlement/moneychecks.h"
#include "text/numtochar.h"

namespace qv {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

MoneyDocForm receiptForm()
{
    // Receipts deal with customers: the partner list leaves out 供应商 and the balance shown is 当前应收.
    MoneyDocForm f{.kind = DocKind::Receipt};
    f.entryClass = QStringLiteral("TfrmSK_In");
    f.listClass = QStringLiteral("TfrmSK_M1");
    f.listCaption = QStringLiteral("收款管理");
    f.callerCode = QStringLiteral("sk");
    f.fromMark = QStringLiteral("ys");
    f.excludedPartnerType = QStringLiteral("供应商");
    f.partnerLabel = QStringLiteral("客户名称：");
    f.partnerHint = QStringLiteral("录入客户名称的拼音首字母，按回车...");
    f.partnerTitle = QStringLiteral("客户名称");
    f.amountName = QStringLiteral("收款金额");
    f.group = QStringLiteral("收款信息");
    f.dateName = QStringLiteral("收款日期");
    f.dateLabel = QStringLiteral("收款日期：");
    f.amountLabel = QStringLiteral("收款金额：");
    f.accountLabel = QStringLiteral("收款方式：");
    f.accountName = QStringLiteral("收款方式");
    f.noPartner = QStringLiteral("客户名称 不能为空！ 请在 客户名称 处 按回车 选择 客户名称！");
    f.amountZero = QStringLiteral("收款金额 不能等于零！");
    f.noAccount = QStringLiteral("请选择 收款方式！");
    f.countLabel = QStringLiteral("收款数量：");
    f.sumLabel = QStringLiteral("收款合计：");
    f.printItem = QStringLiteral("打印收款单 &P");
    f.exportSuffix = QStringLiteral("收款表");
    f.balanceLabel = QStringLiteral("当前应收：");
    return f;
}

MoneyDocForm paymentForm()
{
    MoneyDocForm f{.kind = DocKind::Payment};
    f.entryClass = QStringLiteral("TfrmFK_In");
    f.listClass = QStringLiteral("TfrmFK_M1");
    f.listCaption = QStringLiteral("付款管理");
    f.callerCode = QStringLiteral("fk");
    f.fromMark = QStringLiteral("yf");
    f.excludedPartnerType = QStringLiteral("客户");
    f.partnerLabel = QStringLiteral("供  应  商：");
    f.partnerHint = QStringLiteral("录入供应商的拼音首字母，按回车...");
    f.partnerTitle = QStringLiteral("供应商");
    f.amountName = QStringLiteral("付款金额");
    // Only the payment form sets a maximum amount length; the receipt keeps the struct's default.
    f.amountMaxLength = 10;
    f.group = QStringLiteral("付款信息");
    f.dateName = QStringLiteral("付款日期");
    f.dateLabel = QStringLiteral("付款日期：");
    f.amountLabel = QStringLiteral("付款金额：");
    f.accountLabel = QStringLiteral("付款方式：");
    f.accountName = QStringLiteral("付款方式");
    f.noPartner = QStringLiteral("供应商 不能为空！ 请在 供应商 处 按回车 选择 供应商！");
    f.amountZero = QStringLiteral("付款金额 不能等于零！");
    f.noAccount = QStringLiteral("请选择 付款方式！");
    f.countLabel = QStringLiteral("付款数量：");
    f.sumLabel = QStringLiteral("付款合计：");
    f.printItem = QStringLiteral("打印付款单 &P");
    f.exportSuffix = QStringLiteral("付款表");
    f.balanceLabel = QStringLiteral("当前应付：");
    return f;
}

// The amount as typed: "-" and ".-" (a sign typed before any digit) read as zero.
Result<Money> readAmount(const MoneyDocForm &f, const QString &text)
{
    const QString t = text.trimmed();
    // These strings become zero, which check then refuses with the amount-zero message rather than
    // a parse error.
    if (t == u"-" || t == u".-")
        return Money();
    return readNumberField(t, f.amountName, MoneyField::Amount, false);
}

Done check(Database &db, const MoneyDocForm &f, const MoneyDocument &doc, Money &amount)
{
    // Checks run in the order partner, amount, account, handler, date, and the first failure is
    // returned with its field; partner id 0 counts as no partner.
    if (!isLivePartner(db, doc.partnerId))
        return Refusal{f.noPartner, MoneyField::Partner};
    const Result<Money> read = readAmount(f, doc.amount);
    if (!read)
        return read.refusal();
    // Only zero is refused: a negative amount passes and moves the balance and the money flow by
    // that signed amount.
    if (read->isZero())
        return Refusal{f.amountZero, MoneyField::Amount};
    // amount is set before the account, handler and date checks, but a later refusal still
    // returns, and the caller writes nothing.
    amount = *read;
    if (!isListedName(db, QStringLiteral("SAccount"), doc.account))
        return Refusal{f.noAccount, MoneyField::Account};
    if (!isListedName(db, QStringLiteral("SStaff"), doc.handler))
        return Refusal{QStringLiteral("请选择 经手人！"), MoneyField::Handler};
    if (!doc.date.isValid())
        return Refusal{QStringLiteral("请选择 %1！").arg(f.dateName), MoneyField::Date};
    return {};
}

// Money in on a receipt, out on a payment; the reversal the other way.
void logMoney(Database &db, const Session &session, const DocKindDef &d, const QString &kindWord,
              const QString &number, Money amount, bool reversal, const QString &account, const QString &handler)
{
    // `in` flips with reversal: a kind whose moneyIn() holds logs a save as money in and its
    // reversal as money out, and the other kind does the opposite.
    const bool in = d.moneyIn() != reversal;
    SaveList(db, session, kindWord, number, in ? amount : Money(), in ? Money() : amount, account, handler,
             session.CurUser);
}

} // namespace

const MoneyDocForm &moneyDocForm(DocKind kind)
{
    static const MoneyDocForm receipt = receiptForm();
    static const MoneyDocForm payment = paymentForm();
    // Any kind other than Payment gets the receipt form.
    return kind == DocKind::Payment ? payment : receipt;
}

Money currentBalance(Database &db, DocKind kind, int partnerId)
{
    // Likewise, any kind other than Payment reads theYS.
    const QString column = kind == DocKind::Payment ? QStringLiteral("theYF") : QStringLiteral("theYS");
    return Money::fromDb(db.scalar(QStringLiteral("SELECT %1 FROM SUnits WHERE ID = ?").arg(column), {partnerId}));
}

Result<QString> saveMoneyDocument(Database &db, const Session &session, DocKind kind, const MoneyDocument &doc)
{
    const DocKindDef &d = docKind(kind);
    const MoneyDocForm &f = moneyDocForm(kind);
    // The checks read the partner and the name lists inside the transaction they guard.
    Transaction tx(db);
    Money amount;
    // A refusal returns before commit() and before a number is drawn.
    if (const Done checked = check(db, f, doc, amount); !checked)
        return checked.refusal();
    // The number is drawn for the session's work date only after all checks pass; a numbering
    // refusal also returns before commit().
    const Result<QString> number = NewDJNum(db, session.WorkDate, kind);
    if (!number)
        return number.refusal();
    // theDate is the session's work date and myDate the picked date. The remark is cut to 100
    // characters, MName keeps the partner name as entered cut to 50, and theDX gets NumToChar of
    // the amount.
    db.exec(QStringLiteral("INSERT INTO %1 (theDate, theNum, UID, theDel, %2, AName, UName, IName, Remark, theDX, "
                           "myDate, MName) VALUES (?, ?, ?, '否', ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(d.header, d.settledColumn),
            {session.WorkDate, *number, doc.partnerId, amount.toDb(), doc.account, doc.handler, session.CurUser,
             doc.remark.left(100), NumToChar(amount),
             doc.date.toString(QStringLiteral("yyyy-MM-dd")), doc.partnerName.left(50)});
    // A receipt lowers what the customer owes, a payment what the store owes, by the signed amount.
    movePartnerBalance(db, d.balanceColumn, d.balanceSign, doc.partnerId, amount);
    // The flow row uses the kind's flow word with the new number, the chosen account and the
    // handler.
    logMoney(db, session, d, d.flowKind, *number, amount, false, doc.account, doc.handler);
    tx.commit();
    return *number;
}

Result<QString> deleteMoneyDocument(Database &db, const Session &session, DocKind kind, int id)
{
    const DocKindDef &d = docKind(kind);
    // Permission is checked before the transaction opens and before anything is read.
    if (!session.mayDelete())
        return Refusal::notAllowed();
    Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("SELECT theNum, UID, %1, AName, UName, theDel FROM %2 WHERE ID = ?")
                              .arg(d.settledColumn, d.header),
                          {id});
    if (!q.next())
        return Refusal{QStringLiteral("单据不存在，不能删除！"), QString()};
    const QString number = q.value(0).toString();
    const int partner = q.value(1).toInt();
    const Money amount = Money::fromDb(q.value(2));
    const QString account = q.value(3).toString();
    const QString handler = q.value(4).toString();
    const bool deleted = q.value(5).toString() == QStringLiteral("是");
    // The query is finished before the balance and flow statements run on the same connection.
    q.finish();
    // A second delete is refused, so a document's balance and flow are reversed only once.
    if (deleted)
        return Refusal{QStringLiteral("单据 %1 已经删除，不能再次删除！").arg(number), QString()};

    // The reversal uses the stored amount, account and handler, not a new entry, and moves the
    // balance against the save: a receipt of 50 that moved it by balanceSign × 50 now moves it by
    // -balanceSign × 50.
    movePartnerBalance(db, d.balanceColumn, -d.balanceSign, partner, amount);
    logMoney(db, session, d, d.flowDeletedKind, number, amount, true, account, handler);
    // The row is kept and only marked 是; the check above reads this mark on a second delete, and
    // the list filters on 否.
    db.exec(QStringLiteral("UPDATE %1 SET theDel = '是' WHERE ID = ?").arg(d.header), {id});
    tx.commit();
    return number;
}

ListDef moneyListDef(DocKind kind)
{
    const DocKindDef &d = docKind(kind);
    const MoneyDocForm &f = moneyDocForm(kind);
    const QString amount = QStringLiteral("H.") + d.settledColumn;
    ListDef l;
    l.windowClass = f.listClass;
    l.caption = f.listCaption;
    // The partner's current name: a renamed partner shows under its new name (MName keeps the old).
    l.source = QStringLiteral("FROM %1 H INNER JOIN SUnits U ON H.UID = U.ID WHERE (H.theDel = '否')").arg(d.header);
    l.orderBy = QStringLiteral("H.ID DESC");
    l.filters = {
        periodFilter(f.dateName, QStringLiteral("H.myDate")),
        nameOrPinyinFilterOn(QStringLiteral("单位名称"), QStringLiteral("theName"), QStringLiteral("U")),
        equalsChoiceFilter(f.accountName, QStringLiteral("H.AName"), &DBComAccount),
        equalsChoiceFilter(QStringLiteral("经  手  人"), QStringLiteral("H.UName"), &DBComStaff),
        equalsChoiceFilter(QStringLiteral("录  入  人"), QStringLiteral("H.IName"), &DBComUser),
    };
    // The keys follow the filters' positions above: 0 date, 2 account, 3 handler, 4 user. The name
    // filter at 1 keeps whatever key its builder gave it.
    l.filters[0].key = QStringLiteral("myDate");
    l.filters[2].key = QStringLiteral("AName");
    l.filters[3].key = QStringLiteral("UName");
    l.filters[4].key = QStringLiteral("IName");
    l.columns = {
        {QStringLiteral("myDate"), f.dateName, QStringLiteral("H.myDate"), 80},
        listColumn("theNum", "单号", QStringLiteral("H.theNum"), 110),
        {QStringLiteral("theName"), f.partnerTitle, QStringLiteral("U.theName"), 180},
        {d.settledColumn, f.amountName, amount, 80, false, true},
        {QStringLiteral("AName"), f.accountName, QStringLiteral("H.AName"), 80},
        listColumn("UName", "经手人", QStringLiteral("H.UName"), 80),
        listColumn("IName", "录入人", QStringLiteral("H.IName"), 80),
        listColumn("Remark", "备注", QStringLiteral("H.Remark"), 200),
        {QStringLiteral("UID"), QStringLiteral("UID"), QStringLiteral("H.UID"), -1, true},
        {QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("H.ID"), -1, true},
    };
    l.countLabel = f.countLabel;
    // The sum adds up the same amount column the list shows, under 收款合计： or 付款合计：.
    l.sums = {{d.settledColumn, f.sumLabel}};

    ExportLayout x;
    x.titleSuffix = f.exportSuffix;
    x.columns = {{f.dateName, 10, QStringLiteral("myDate")},
                 {QStringLiteral("单号"), 12, QStringLiteral("theNum")},
                 {f.partnerTitle, 30, QStringLiteral("theName")},
                 {f.amountName, 10, d.settledColumn},
                 {f.accountName, 10, QStringLiteral("AName")},
                 {QStringLiteral("经手人"), 10, QStringLiteral("UName")},
                 {QStringLiteral("录入人"), 10, QStringLiteral("IName")},
                 {QStringLiteral("备注"), 20, QStringLiteral("Remark")}};
    x.totals = {{f.amountName, d.settledColumn}};
    l.exportLayout = x;
    // The pop-up has two items: the kind's print item, then delete.
    l.menuItems = {f.printItem, u8("删除 &D")};
    return l;
}

} // namespace qv
