/*
 * Rebuilds a stored, pre-saved trade document as TradeDocument so the entry window can edit it.
 * One query reads the header joined to its partner, a second reads the lines joined to their
 * goods, and the lines' stored amounts are summed into the received box. The result feeds the
 * save, which recomputes every amount itself.
 */
#include "trade/tradeload.h"

#include "db/database.h"
#include "db/values.h"
#include "documents/dockinds.h"

namespace qv {

std::optional<TradeDocument> loadTradeDocument(Database &db, DocKind kind, const QString &number)
{
    const DocKindDef &def = docKind(kind);
    // The returns cannot be pre-saved, so they are never loaded for editing.
    if (!def.canPreSave)
        return std::nullopt;

    TradeDocument doc;
    TradeHeader &h = doc.header;
    {
        // The INNER JOIN drops a header whose partner row no longer exists. The partner's own
        // deleted mark is not checked here.
        QSqlQuery q = db.exec(QStringLiteral("SELECT H.myDate, U.theName, H.WName, H.UName, H.AName, H.Remark, H.UID "
                                             "FROM %1 H INNER JOIN SUnits U ON H.UID = U.ID "
                                             "WHERE H.theNum = ? AND H.theDel = '否' AND H.theYC = '是'")
                                  .arg(def.header),
                              {number});
        if (!q.next())
            return std::nullopt;
        // Text not in yyyy-MM-dd gives an invalid QDate, which the save refuses with its "请选择"
        // date message.
        h.date = QDate::fromString(textOf(q, QStringLiteral("myDate")), QStringLiteral("yyyy-MM-dd"));
        h.partnerName = textOf(q, QStringLiteral("theName"));
        h.warehouse = textOf(q, QStringLiteral("WName"));
        h.handler = textOf(q, QStringLiteral("UName"));
        h.account = textOf(q, QStringLiteral("AName"));
        h.remark = textOf(q, QStringLiteral("Remark"));
        h.partnerId = q.value(QStringLiteral("UID")).toInt();
        // Two live documents under one number: the window would not know which to show.
        if (q.next())
            return std::nullopt;
    }
    h.myNum = number;

    // The INNER JOIN skips any line whose goods row is gone. Ordering by theBH, the sequence the
    // save writes, then by ID for equal sequence numbers, restores the saved order.
    QSqlQuery q = db.exec(QStringLiteral("SELECT S.theNum, S.theName, S.theStand, S.theUnit, L.thePrice, L.theCount, "
                                         "L.theSum, L.Remark, L.SID%2 FROM %1 L INNER JOIN SShop S ON L.SID = S.ID "
                                         "WHERE L.theNum = ? ORDER BY L.theBH, L.ID")
                              .arg(def.lineTable, def.hasDiscount ? QStringLiteral(", L.theZK") : QString()),
                          {number});
    Money total;
    int row = 0;
    while (q.next()) {
        TradeLine l;
        // Rows are renumbered 1, 2, 3… whatever the stored theBH values; for example, theBH 1, 3,
        // 7 become rows 1, 2, 3.
        l.row = ++row;
        l.code = textOf(q, QStringLiteral("theNum"));
        l.name = textOf(q, QStringLiteral("theName"));
        l.model = textOf(q, QStringLiteral("theStand"));
        l.unit = textOf(q, QStringLiteral("theUnit"));
        l.price = moneyOf(q, QStringLiteral("thePrice")).toString();
        if (def.hasDiscount)
            l.discount = QString::number(q.value(QStringLiteral("theZK")).toLongLong());
        l.quantity = moneyOf(q, QStringLiteral("theCount")).toString();
        const Money amount = moneyOf(q, QStringLiteral("theSum"));
        l.amount = amount.toString();
        l.remark = textOf(q, QStringLiteral("Remark"));
        l.goodsId = q.value(QStringLiteral("SID")).toInt();
        // The total sums the stored theSum values. Two lines of 30 and 12.5 give a received of
        // 42.5.
        total += amount;
        doc.lines.push_back(l);
    }
    // The window's totals step proposes that everything is received now.
    h.received = total.toString();
    return doc;
}

} // namespace qv
