/*
 * Builds, once, the five balance ledgers of the book check as SQL text. Each ledger's rows query
 * unions one SELECT of what the book holds (UKC, a SUnits column, SList or UList) with SELECTs of
 * what each document kind posts, generated from docKinds(). Summing those rows per key sets held
 * against posted. Each ledger also carries the row text and joins that name an offending key.
 * bookLedgers caches the list, bookLedger finds one by baseline kind, and baselineSource gives the
 * FROM source for openings.
 */
#include "maintenance/bookledgers.h"

#include "db/schema.h"

namespace qv {

namespace {

// Prefixes the header alias h and negates it for a negative sign: signedColumn(-1, "c") gives
// "-h.c", and any other sign gives "h.c".
QString signedColumn(int sign, const QString &column)
{
    return sign < 0 ? QStringLiteral("-h.") + column : QStringLiteral("h.") + column;
}

// Only a kind that can be pre-saved adds the theYC test, so its pre-saved headers post nothing.
// Other kinds add no condition.
QString postedOnly(const DocKindDef &d)
{
    return d.canPreSave ? QStringLiteral(" AND ") + PostedHeader : QString();
}

// What live documents put into a partner's balance column, beside the balance itself.
// A deleted document has been reversed: its outstanding amount was taken back off.
QString partnerRows(const QString &column)
{
    // The partner row itself supplies the held side, with posted 0. Each matching kind then adds
    // its live headers' signed amount as posted, with held 0.
    QStringList parts{QStringLiteral("SELECT ID AS UID, 0 AS posted, %1 AS held FROM SUnits").arg(column)};
    for (const DocKindDef &d : docKinds()) {
        // A kind posts only to the balance column it names, which keeps receivable and payable
        // rows apart.
        if (d.balanceColumn != column)
            continue;
        parts << QStringLiteral("SELECT h.UID, %1, 0 FROM %2 h WHERE %3%4")
                     .arg(signedColumn(d.balanceSign, d.balanceAmount), d.header, LiveHeader, postedOnly(d));
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Each line of a live, posted document moves its warehouse's stock once; a deleted one has
// moved it back.
QString documentStockRows()
{
    // Movement rows whose number is empty or null (the comparison fails on null) belong to no
    // document and are left out.
    QStringList parts{QStringLiteral("SELECT theNum, WName, SID, 0 AS posted, ICount - OCount AS held FROM SList "
                                     "WHERE theNum <> ''")};
    // Every side of every kind contributes, and the sign turns a line count into the ICount -
    // OCount it should produce. For example, an outgoing side with sign -1 and count 3 posts -3,
    // against held -3 from OCount 3.
    for (const DocKindDef &d : docKinds())
        for (const LineSide &side : d.sides)
            parts << QStringLiteral("SELECT l.theNum, h.%1, l.SID, %2l.theCount, 0 FROM %3 l JOIN %4 h ON h.theNum = "
                                    "l.theNum WHERE %5%6")
                         .arg(side.wareColumn, side.sign < 0 ? QStringLiteral("-") : QString(), side.table, d.header,
                              LiveHeader, postedOnly(d));
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The money log of a live, posted document nets to what was settled on it; a deleted one
// has given every settlement back.
QString documentMoneyRows()
{
    // Each UList row holds theIn - theOut for its number. Kinds with moneySign 0 post nothing
    // here.
    QStringList parts{QStringLiteral("SELECT theNum, 0 AS posted, theIn - theOut AS held FROM UList")};
    for (const DocKindDef &d : docKinds()) {
        if (d.moneySign == 0)
            continue;
        parts << QStringLiteral("SELECT h.theNum, %1, 0 FROM %2 h WHERE %3%4")
                     .arg(signedColumn(d.moneySign, d.settledColumn), d.header, LiveHeader, postedOnly(d));
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Appended to another row text: names the goods ID, then its SShop number and name when the LEFT
// JOIN finds a row; COALESCE drops that part otherwise.
const QString GoodsName = QStringLiteral("'，商品 ' || g.SID || COALESCE(' ' || s.theNum || ' ' || s.theName, '')");
const QString GoodsJoin = QStringLiteral(" LEFT JOIN SShop s ON s.ID = g.SID");

std::vector<BookLedger> makeLedgers()
{
    std::vector<BookLedger> l;
    // The row text names the UKC row ID, or a fixed text when the warehouse and goods pair has no
    // stock row.
    l.push_back({.kind = BaselineKind::Stock,
                 .keys = {"WName", "SID"},
                 // Summed per pair first: the movement index holds the pairs in order.
                 .rows = "SELECT WName, SID, SUM(ICount - OCount) AS posted, 0 AS held FROM SList GROUP BY SID, WName "
                         "UNION ALL SELECT WName, SID, 0, theCount FROM UKC",
                 .table = "UKC",
                 .rowText = "COALESCE('ID ' || k.ID, '无库存行') || '，' || g.WName || " + GoodsName,
                 .rowJoins = " LEFT JOIN UKC k ON k.WName = g.WName AND k.SID = g.SID" + GoodsJoin,
                 .finding = "库存数量不等于期初库存加出入库记录"});
    const QString partnerName = QStringLiteral("'ID ' || g.UID || COALESCE(' ' || u.theName, '')");
    const QString partnerJoin = QStringLiteral(" LEFT JOIN SUnits u ON u.ID = g.UID");
    // Receivable and payable share one row text and join; only the balance column differs.
    l.push_back({.kind = BaselineKind::Receivable,
                 .keys = {"UID"},
                 .rows = partnerRows("theYS"),
                 .needsOpening = true,
                 .table = "SUnits",
                 .rowText = partnerName,
                 .rowJoins = partnerJoin,
                 .finding = "应收余额不等于期初应收加单据与收款"});
    l.push_back({.kind = BaselineKind::Payable,
                 .keys = {"UID"},
                 .rows = partnerRows("theYF"),
                 .needsOpening = true,
                 .table = "SUnits",
                 .rowText = partnerName,
                 .rowJoins = partnerJoin,
                 .finding = "应付余额不等于期初应付加单据与付款"});
    l.push_back({.kind = BaselineKind::DocumentStock,
                 .keys = {"theNum", "WName", "SID"},
                 .rows = documentStockRows(),
                 .table = "SList",
                 .rowText = "'单号 ' || g.theNum || '，' || g.WName || " + GoodsName,
                 .rowJoins = GoodsJoin,
                 .finding = "单据的出入库记录不等于其明细数量"});
    l.push_back({.kind = BaselineKind::DocumentMoney,
                 .keys = {"theNum"},
                 .rows = documentMoneyRows(),
                 .table = "UList",
                 .rowText = "'单号 ' || g.theNum",
                 .finding = "单据的资金流水不等于其已收付金额"});
    return l;
}

} // namespace

const std::vector<BookLedger> &bookLedgers()
{
    // Built on first use and kept for the process; C++ initializes a function-local static once,
    // even across threads.
    static const std::vector<BookLedger> ledgers = makeLedgers();
    return ledgers;
}

const BookLedger &bookLedger(const QString &kind)
{
    for (const BookLedger &l : bookLedgers())
        if (l.kind == kind)
            return l;
    // An unknown kind falls back to the first ledger, the stock one.
    return bookLedgers().front();
}

QString baselineSource(Database &db)
{
    if (hasTable(db, QStringLiteral("QBaseline")))
        return QStringLiteral("QBaseline");
    // Has the same columns QBaseline is read with, but WHERE 1 = 0 yields no rows, so anything
    // joined to it finds no opening.
    return QStringLiteral("(SELECT '' AS theKind, 0 AS UID, '' AS WName, 0 AS SID, '' AS theNum, 0 AS theOpen, "
                          "0 AS theBook WHERE 1 = 0)");
}

} // namespace qv
