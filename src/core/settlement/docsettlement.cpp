/*
 * Settles a trade document's outstanding amount after the fact. settleForm picks the kind's
 * wording, and readDocument and check load and validate the document inside one transaction.
 * settleDocument then writes the settlement row and, in the same transaction, moves the partner's
 * balance, the money flow and the document's outstanding and settled columns. settlementQueryDef
 * builds the list of settlement rows joined to their documents and partners. Every table and
 * column name comes from the kind's DocKindDef row, so one path serves all four kinds.
 */
#include "settlement/docsettlement.h"

#include "app/login.h"
#include "app/session.h"
#include "common/numberfield.h"
#include "db/database.h"
#include "lists/listfilters.h"
#include "services/ledgers.h"
#include "services/numbering.h"
#include "services/postings.h"
#include "settlement/moneychecks.h"
#include "trade/tradelists.h"

namespace qv {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

SettleForm form(DocKind kind, const char *className, bool in, const char *queryClass, const char *queryCaption,
                const char *countLabel, const char *exportSuffix)
{
    SettleForm f{.kind = kind};
    f.className = u8(className);
    // `in` marks money received (收款); otherwise every label uses 付款.
    f.word = in ? u8("收款") : u8("付款");
    f.dateLabel = in ? u8("收款日期：") : u8("付款日期：");
    f.amountLabel = in ? u8("收款金额：") : u8("付款金额：");
    f.accountLabel = in ? u8("收款方式：") : u8("付款方式：");
    f.personLabel = in ? u8("收  款  人：") : u8("付  款  人：");
    f.tooHigh = in ? u8("收款金额 大于 应收金额，请重新录入！") : u8("付款金额 大于 应付金额，请重新录入！");
    f.queryClass = u8(queryClass);
    f.queryCaption = u8(queryCaption);
    f.countLabel = u8(countLabel);
    f.sumLabel = f.word + u8("金额：");
    f.exportSuffix = u8(exportSuffix);
    return f;
}

// The document as the settlement finds it inside its transaction.
struct Document {
    QString number;
    int partner = 0;
    Money outstanding;
    // posted stays true for kinds that cannot be pre-saved, since they have no theYC column to say
    // otherwise.
    bool live = false, posted = true;
};

bool readDocument(Database &db, const DocKindDef &d, int id, Document &out)
{
    // theYC is selected only for kinds that can pre-save, so index 4 exists exactly when
    // canPreSave holds and is read only then.
    QSqlQuery q = db.exec(QStringLiteral("SELECT theNum, UID, %1, theDel%2 FROM %3 WHERE ID = ?")
                              .arg(d.outstandingColumn, d.canPreSave ? QStringLiteral(", theYC") : QString(), d.header),
                          {id});
    if (!q.next())
        return false;
    out.number = q.value(0).toString();
    out.partner = q.value(1).toInt();
    out.outstanding = Money::fromDb(q.value(2));
    out.live = q.value(3).toString() != QStringLiteral("是");
    out.posted = !d.canPreSave || q.value(4).toString() != QStringLiteral("是");
    return true;
}

Done check(Database &db, const DocKindDef &d, const SettleForm &f, const DocumentSettlement &s, const Document &doc,
           Money &amount)
{
    // Deleted and pre-saved documents are refused before any entry is looked at, with an empty
    // field name.
    if (!doc.live)
        return Refusal{QStringLiteral("单据 %1 已经删除，不能%2！").arg(doc.number, f.word), QString()};
    if (!doc.posted)
        return Refusal{QStringLiteral("单据 %1 是预存单据，不能%2！").arg(doc.number, f.word), QString()};
    if (s.amount.trimmed().isEmpty())
        return Refusal{d.amountEmpty, SettleField::Amount};
    if (!isListedName(db, QStringLiteral("SAccount"), s.account))
        return Refusal{d.noAccount, SettleField::Account};
    if (!isListedName(db, QStringLiteral("SStaff"), s.person))
        return Refusal{d.noPerson, SettleField::Person};
    const Result<Money> read = readNumberField(s.amount, d.amountName, SettleField::Amount, false);
    if (!read)
        return read.refusal();
    // Zero and negative amounts are refused here, e.g. "0" or "-5".
    if (!(*read > Money()))
        return Refusal{QStringLiteral("%1 必须大于零，请重新录入 %1！").arg(d.amountName), SettleField::Amount};
    // The amount is compared with the outstanding amount read in this transaction: with 100
    // outstanding, 120 is refused and 100 passes, leaving 0.
    if (*read > doc.outstanding)
        return Refusal{f.tooHigh, SettleField::Amount};
    if (!s.date.isValid())
        return Refusal{QStringLiteral("请选择 %1日期！").arg(f.word), SettleField::Date};
    amount = *read;
    return {};
}

} // namespace

const SettleForm &settleForm(DocKind kind)
{
    static const std::vector<SettleForm> forms{
        form(DocKind::Purchase, "TfrmJH_FK", false, "TfrmJH_FKQ", "采购入库付款查询", "采购入库付款数量：",
             "采购入库付款表"),
        form(DocKind::PurchaseReturn, "TfrmCG_O_SK", true, "TfrmCG_O_SKQ", "采购退货收款查询", "采购退货收款数量：",
             "采购退货收款表"),
        form(DocKind::Sales, "TfrmXS_SK", true, "TfrmXS_SKQ", "销售出库收款查询", "销售出库收款数量：",
             "销售出库收款表"),
        form(DocKind::SalesReturn, "TfrmXS_O_FK", false, "TfrmXS_O_FKQ", "销售退货付款查询", "销售退货付款数量：",
             "销售退货付款表"),
    };
    // The vector is indexed by the kind's numeric value, so the four entries must stay in the
    // order of Purchase, PurchaseReturn, Sales and SalesReturn as DocKind values 0 to 3.
    return forms[static_cast<size_t>(kind)];
}

Result<Money> settleDocument(Database &db, const Session &session, DocKind kind, const DocumentSettlement &s)
{
    const DocKindDef &d = docKind(kind);
    const SettleForm &f = settleForm(kind);
    // The outstanding amount is read here, inside the transaction, not taken from the window:
    // another settlement of the same document may have been saved since the window opened.
    Transaction tx(db);
    Document doc;
    // A missing document, and any refusal below, returns before commit(), so nothing of this
    // settlement is committed.
    if (!readDocument(db, d, s.documentId, doc))
        return Refusal{QStringLiteral("单据不存在，不能%1！").arg(f.word), QString()};
    Money amount;
    if (const Done checked = check(db, d, f, s, doc, amount); !checked)
        return checked.refusal();

    // The remark is cut to 50 characters and the date is stored as yyyy-MM-dd text.
    db.exec(QStringLiteral("INSERT INTO %1 (theNum, theMoney, AName, %2, %3, Remark) VALUES (?, ?, ?, ?, ?, ?)")
                .arg(d.settlement, d.settlementPerson, d.settlementDate),
            {doc.number, amount.toDb(), s.account, s.person, s.date.toString(QStringLiteral("yyyy-MM-dd")),
             s.remark.left(50)});
    // The partner's balance moves against the way the document's outstanding amount moved it.
    movePartnerBalance(db, d.balanceColumn, -d.balanceSign, doc.partner, amount);
    // The amount goes into the first money argument when the kind's moneyIn() holds and into the
    // second otherwise; the other argument gets zero.
    SaveList(db, session, d.flowSettleKind, doc.number, d.moneyIn() ? amount : Money(),
             d.moneyIn() ? Money() : amount, s.account, s.person, session.CurUser);
    // Both columns move by the same amount: outstanding 300 and settled 200, with a settlement of
    // 120, become 180 and 320.
    db.exec(QStringLiteral("UPDATE %1 SET %2 = %2 - ?, theSJ = theSJ + ? WHERE ID = ?").arg(d.header, d.outstandingColumn),
            {amount.toDb(), amount.toDb(), s.documentId});
    tx.commit();
    // The result is computed from the value read before the UPDATE, so it equals the new
    // outstanding amount, 180 in the example above.
    return doc.outstanding - amount;
}

ListDef settlementQueryDef(DocKind kind)
{
    const DocKindDef &d = docKind(kind);
    const SettleForm &f = settleForm(kind);
    const QString k = QStringLiteral("K.");
    ListDef l;
    l.windowClass = f.queryClass;
    l.caption = f.queryCaption;
    // There is one list row per settlement row: the inner join drops documents with no settlement
    // and repeats a document once for each of its settlements. The theYC test is added only for
    // kinds that can pre-save.
    l.source = QStringLiteral("FROM (%1 H INNER JOIN SUnits U ON H.UID = U.ID) INNER JOIN %2 K ON H.theNum = K.theNum "
                              "WHERE (H.theDel = '否')%3")
                   .arg(d.header, d.settlement, d.canPreSave ? QStringLiteral(" AND (H.theYC = '否')") : QString());
    l.orderBy = QStringLiteral("H.theNum DESC, K.ID DESC");

    const DocumentFilters df = documentFilters(kind, QStringLiteral("theName"), k + QStringLiteral("Remark"));
    ListFilter settled = periodFilter(f.word + u8("日期"), k + d.settlementDate);
    // Each key is set to the bare column name, without the K. prefix its field carries.
    settled.key = d.settlementDate;
    ListFilter account = equalsChoiceFilter(f.word + u8("方式"), k + QStringLiteral("AName"), &DBComAccount);
    account.key = QStringLiteral("AName");
    // chopped(1) drops the trailing full-width colon, so "收  款  人：" becomes "收  款  人"; the column
    // title below also removes the spaces, giving "收款人".
    ListFilter person = equalsChoiceFilter(f.personLabel.chopped(1), k + d.settlementPerson, &DBComStaff);
    person.key = d.settlementPerson;
    l.filters = {df.period, df.number, df.partner, df.contact, df.phone, df.address, df.ware,
                 df.handler, df.user, settled, account, person, df.remark};

    l.columns = documentColumns(kind, "theName");
    l.columns.insert(l.columns.end(), {
        listColumn("WName", "仓库名称", QStringLiteral("H.WName"), 80),
        listColumn("UName", "经手人", QStringLiteral("H.UName"), 70),
        listColumn("IName", "录入人", QStringLiteral("H.IName"), 70),
        {d.settlementDate, f.word + u8("日期"), k + d.settlementDate, 80},
        {QStringLiteral("theMoney"), f.word + u8("金额"), k + QStringLiteral("theMoney"), 80, false, true},
        {QStringLiteral("AName"), f.word + u8("方式"), k + QStringLiteral("AName"), 80},
        {d.settlementPerson, f.personLabel.chopped(1).remove(u' '), k + d.settlementPerson, 70},
        listColumn("Remark", "备注", k + QStringLiteral("Remark"), 140),
    });
    l.countLabel = f.countLabel;
    l.sums = {{QStringLiteral("theMoney"), f.sumLabel}};

    ExportLayout x;
    x.titleSuffix = f.exportSuffix;
    // There is one width per list column, by position, so the list must not have more than these
    // 14 columns.
    const int widths[] = {10, 12, 18, 12, 12, 18, 8, 8, 8, 8, 8, 8, 8, 8};
    for (size_t i = 0; i < l.columns.size(); ++i) {
        const ListColumn &c = l.columns[i];
        // The two dates stay as the list shows them.
        const bool text = c.field == u"myDate" || c.field == d.settlementDate;
        x.columns.push_back({c.title, widths[i], c.field, text});
    }
    x.totals = {{f.word + u8("金额"), QStringLiteral("theMoney")}};
    l.exportLayout = x;
    return l;
}

} // namespace qv
