#pragma once

#include "../trade/tradefixture.h"
#include "settlement/docsettlement.h"
#include "settlement/moneydocs.h"

namespace qv::test {

inline QString u8(const char *s) { return QString::fromUtf8(s); }

// The trade store with the money windows' inputs: a receipt or payment for its partner (甲商行,
// of both types, owing 100 and owed 200), and trade documents left partly unsettled.
struct SettleStore : TradeStore {
    MoneyDocument moneyDoc(const char *amount)
    {
        MoneyDocument m;
        m.partnerId = partner;
        m.partnerName = u8("甲商行");
        m.date = QDate(2024, 3, 12);
        m.amount = u8(amount);
        m.account = u8("现金");
        m.handler = u8("店小二");
        m.remark = u8("三月货款");
        return m;
    }
    QString savedMoney(DocKind kind, const MoneyDocument &m)
    {
        const Result<QString> r = saveMoneyDocument(*s.db, s.session, kind, m);
        if (!r) {
            ADD_FAILURE() << "refused: " << r.refusal().message.toStdString();
            return {};
        }
        return *r;
    }
    int moneyId(DocKind kind, const QString &number)
    {
        return value(QStringLiteral("SELECT ID FROM %1 WHERE theNum = ?").arg(docKind(kind).header), {number}).toInt();
    }

    // A trade document of the kind with 20 left outstanding (its total less what was paid now).
    int openDocument(DocKind kind, const char *received = nullptr)
    {
        TradeDocument doc = document(kind);
        doc.header.received = received ? u8(received) : kind == DocKind::Sales ? u8("4.5") : u8("9.5");
        s.session.options.AllowNegative = true;
        const QString number = saved(kind, doc).number;
        return value(QStringLiteral("SELECT ID FROM %1 WHERE theNum = ?").arg(docKind(kind).header), {number}).toInt();
    }
    DocumentSettlement settlement(int documentId, const char *amount)
    {
        DocumentSettlement d;
        d.documentId = documentId;
        d.date = QDate(2024, 3, 20);
        d.amount = u8(amount);
        d.account = u8("现金");
        d.person = u8("掌柜");
        d.remark = u8("尾款");
        return d;
    }
    Money outstanding(DocKind kind, int id)
    {
        const DocKindDef &d = docKind(kind);
        return moneyAt(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(d.outstandingColumn, d.header), {id});
    }
    Money balance(const char *column)
    {
        return moneyAt(QStringLiteral("SELECT %1 FROM SUnits WHERE ID = ?").arg(QString::fromLatin1(column)), {partner});
    }
    // Everything a receipt, payment or settlement may write.
    QString moneyBook()
    {
        return book(AllTables + QStringList{QStringLiteral("USK"), QStringLiteral("UFK")});
    }
};

} // namespace qv::test
