/*
 * Turns a print routine and a document number into the named row sets that a report template is
 * laid out over. buildRoutines composes one SQL statement pair per routine from tradeHeader and
 * lines. printRoutineDef keeps that vector in a function-local static, so every lookup returns a
 * pointer into the same storage. documentPrintData reads the store and title sets, then the header
 * (refusing when it has no row), then rewrites the capital-words column from the header amount. It
 * adds "lines" and "lines2" only where the routine has statements for them, while labelPrintData
 * reads a filtered goods list instead.
 */
#include "printing/printroutines.h"

#include "db/database.h"
#include "text/numtochar.h"

#include <QDateTime>
#include <QSet>

namespace qv {

namespace {

// The columns of the print statements that hold money or quantities.
const QSet<QString> &moneyColumns()
{
    // Built on the first call and kept; fetchRows is handed it on the store, header, lines and
    // goods reads, while the title read passes none.
    static const QSet<QString> set{"thePrice", "theCount", "theSum", "theHJ", "theSJ", "theYS", "theYF", "UYS",
                                   "UYF", "theMoney", "theSK", "theFK", "theXS", "theJH", "theCB", "theKC",
                                   "theKCMin", "theKCMax", "theJJ"};
    return set;
}

// With withTotalDue the unit's column of the same name is added as "U" plus the due column's last
// two characters: due "theYS" gives SUnits.theYS as UYS, and due "theYF" gives UYF, both of which
// are money columns above.
QString tradeHeader(const QString &table, const QString &due, bool withTotalDue)
{
    QString sql = QStringLiteral("select myDate,theNum,theName,thePro,thePho,theAdd,theHJ,theSJ,%1.%2 as %2,WName,UName,"
                                 "IName,%1.Remark as Remark,theYC,AName,theDX,MName,theCount")
                      .arg(table, due);
    if (withTotalDue)
        sql += QStringLiteral(",SUnits.%1 as U%2").arg(due, due.right(2));
    // The join is inner, so a header whose UID has no SUnits row reads as no row, and
    // documentPrintData refuses it as a missing number.
    return sql + QStringLiteral(" from %1 INNER JOIN SUnits ON %1.UID=SUnits.ID Where theNum=?").arg(table);
}

// The lines of every goods document have one shape; the sales lines price the discount in
// (rounded to the money column's places) or, for the form that shows the price before the
// discount, leave it out.
enum class Price { Plain, Discounted, DiscountedWithParams };
// Discounted prices are the stored price times theZK over 100, rounded to a whole raw amount:
// thePrice 1234 with theZK 85 gives 1048.9, stored as 1049.
QString lines(const QString &t, Price price = Price::Plain)
{
    QString cols = QStringLiteral("theName,theStand,theUnit,theCount,");
    if (price == Price::Plain)
        cols += QStringLiteral("thePrice,");
    else
        cols += QStringLiteral("CAST(ROUND(%1.thePrice*%1.theZK/100.0) AS BIGINT) as thePrice,").arg(t);
    // Remark is qualified by the list table, and theNum is taken from SShop and renamed, while the
    // where clause below qualifies the list table's own theNum.
    cols += QStringLiteral("theSum,theBH,%1.Remark as Remark,SShop.theNum as theNum").arg(t);
    // Only discounted forms select theZK, so on a plain form a template's [lines.theZK] prints
    // empty.
    if (price != Price::Plain)
        cols += QStringLiteral(",%1.theZK as theZK").arg(t);
    if (price == Price::DiscountedWithParams)
        cols += QStringLiteral(",theCS1,theCS2,theCS3");
    return QStringLiteral("select %1 from %2 INNER JOIN SShop ON %2.SID = SShop.ID Where %2.theNum=? order by theBH")
        .arg(cols, t);
}

// Several routines share a title kind: XS, XS1 and XSP use 4, XSSK uses 6 like SK, and CGFK uses 3
// like FK. Entries that do not set wordsOf spell out theHJ, the struct default.
std::vector<PrintRoutineDef> buildRoutines()
{
    using P = PrintRoutine;
    // These statements are built once and shared: XS and XSP use the same header, and XSP builds
    // its own lines with the parameter columns.
    const QString salesHeader = tradeHeader(QStringLiteral("UXS"), QStringLiteral("theYS"), true);
    const QString salesLines = lines(QStringLiteral("UXS_List"), Price::Discounted);
    const QString salesPlain = tradeHeader(QStringLiteral("UXS"), QStringLiteral("theYS"), false);
    const QString purchasePlain = tradeHeader(QStringLiteral("UJH"), QStringLiteral("theYF"), false);
    // Routines whose header is "select *" get their capital words rewritten only if that table has
    // a theDX column and the wordsOf column.
    return {
        {.routine = P::PrintIn_CG, .templateName = "cg", .kind = 1,
         .headerSql = tradeHeader(QStringLiteral("UJH"), QStringLiteral("theYF"), true), .linesSql = lines("UJH_List"),
         .fileTitle = "采购入库单"},
        {.routine = P::PrintIn_CT, .templateName = "ct", .kind = 2, .headerSql = "select * from UCG_O Where theNum=?",
         .linesSql = lines("UCG_O_List"), .fileTitle = "采购退货单"},
        {.routine = P::PrintIn_FK, .templateName = "fk", .kind = 3, .headerSql = "select * from UFK Where theNum=?",
         .wordsOf = "theFK", .fileTitle = "付款单"},
        {.routine = P::PrintOut_XS, .templateName = "xs", .kind = 4, .headerSql = salesHeader, .linesSql = salesLines,
         .fileTitle = "销售出库单"},
        {.routine = P::PrintOut_XS1, .templateName = "xs1", .kind = 4,
         .headerSql = "select myDate,theNum,theName,thePro,thePho,theAdd,theHJ,theSJ,WName,AName,UName,IName,"
                      "UXS.Remark as Remark,theDX,theCount from UXS INNER JOIN SUnits ON UXS.UID=SUnits.ID "
                      "Where (UXS.theDel='否') AND (theNum=?)",
         .linesSql = lines("UXS_List"), .straightToPrinter = true, .fileTitle = "销售出库单(原价)"},
        {.routine = P::PrintOut_XSP, .templateName = "xsp", .kind = 4, .headerSql = salesHeader,
         .linesSql = lines(QStringLiteral("UXS_List"), Price::DiscountedWithParams), .fileTitle = "销售出库单(参数)"},
        {.routine = P::PrintOut_XT, .templateName = "xt", .kind = 5, .headerSql = "select * from UXS_O Where theNum=?",
         .linesSql = lines("UXS_O_List"), .fileTitle = "销售退货单"},
        {.routine = P::PrintOut_SK, .templateName = "sk", .kind = 6, .headerSql = "select * from USK Where theNum=?",
         .wordsOf = "theSK", .fileTitle = "收款单"},
        {.routine = P::PrintBS, .templateName = "bs", .kind = 7, .headerSql = "select * from UBS Where theNum=?",
         .linesSql = lines("UBS_List"), .wordsOf = "theSum", .fileTitle = "商品报损单"},
        {.routine = P::PrintBY, .templateName = "by", .kind = 8, .headerSql = "select * from UBY Where theNum=?",
         .linesSql = lines("UBY_List"), .wordsOf = "theSum", .fileTitle = "商品报溢单"},
        {.routine = P::PrintDB, .templateName = "db", .kind = 9, .headerSql = "select * from UDB Where theNum=?",
         .linesSql = lines("UDB_List"), .wordsOf = "theSum", .fileTitle = "商品调拨单"},
        // The goods out, then the goods in, each grid in its own order.
        {.routine = P::PrintCZ, .templateName = "cz", .kind = 10, .headerSql = "select * from UCZ Where theNum=?",
         .linesSql = lines("UCZ_O_List"), .fileTitle = "商品拆装单", .secondLinesSql = lines("UCZ_I_List")},
        {.routine = P::XSSK, .templateName = "xssk", .kind = 6, .headerSql = salesPlain,
         .linesSql = "SELECT * FROM UXS_SK Where theNum=?", .fileTitle = "销售收款单"},
        {.routine = P::CGFK, .templateName = "cgfk", .kind = 3, .headerSql = purchasePlain,
         .linesSql = "SELECT * FROM UJH_FK Where theNum=?", .fileTitle = "采购付款单"},
    };
}

} // namespace

// A linear search over a vector that is built once and never changed, so the returned pointer
// stays valid for the rest of the program; a routine with no entry gives nullptr.
const PrintRoutineDef *printRoutineDef(PrintRoutine routine)
{
    static const std::vector<PrintRoutineDef> routines = buildRoutines();
    for (const PrintRoutineDef &d : routines)
        if (d.routine == routine)
            return &d;
    return nullptr;
}

QString printFileName(PrintRoutine routine, const QString &number)
{
    const PrintRoutineDef *d = printRoutineDef(routine);
    // A routine without a definition proposes the bare number as the name.
    return d ? number + u' ' + d->fileTitle : number;
}

QString missingDocumentMessage(const QString &number)
{
    return QStringLiteral("单号 %1 不存在，没有打印！").arg(number);
}

Result<ReportData> documentPrintData(Database &db, PrintRoutine routine, const QString &number,
                                     const QString &printTime)
{
    const PrintRoutineDef *d = printRoutineDef(routine);
    // A routine with no definition is refused with the same message as an unknown number.
    if (!d)
        return Refusal{missingDocumentMessage(number), {}};
    ReportData data;
    data.printTime = printTime;
    data.sets["store"] = fetchRows(db, QStringLiteral("select * from SDept"), {}, moneyColumns());
    // The title row is picked by the routine's kind.
    data.sets["title"] = fetchRows(db, QStringLiteral("select * from SDJ WHERE (ID = ?)"), {d->kind});
    RowSet header = fetchRows(db, d->headerSql, {number}, moneyColumns());
    // The store and title sets already read are dropped with the refusal.
    if (header.size() == 0)
        return Refusal{missingDocumentMessage(number), {}};
    // Runs only when the header has both theDX and the wordsOf column. Each header row's theDX is
    // replaced by NumToChar of that row's amount, for example theFK for the FK routine.
    if (const int words = header.column(QStringLiteral("theDX")); words >= 0 && header.column(d->wordsOf) >= 0)
        for (int r = 0; r < header.size(); ++r)
            header.rows[r][words] = NumToChar(header.money(r, d->wordsOf));
    data.sets["header"] = std::move(header);
    // FK and SK have no lines statement, so their data has no "lines" set, and a data band over it
    // renders zero rows.
    if (!d->linesSql.isEmpty())
        data.sets["lines"] = fetchRows(db, d->linesSql, {number}, moneyColumns());
    if (!d->secondLinesSql.isEmpty())
        data.sets["lines2"] = fetchRows(db, d->secondLinesSql, {number}, moneyColumns());
    return data;
}

ReportData labelPrintData(Database &db, const Condition &filter, const QString &printTime)
{
    ReportData data;
    data.printTime = printTime;
    // filter.sql is appended after the theDel condition, so it must start with its own connective
    // such as " AND (…)"; filter.values are bound in order.
    data.sets["goods"] = fetchRows(db,
                                   QStringLiteral("select * from SShop Where (theDel='否') ") + filter.sql +
                                       QStringLiteral(" order by theType, theName, theUnit, ID"),
                                   filter.values, moneyColumns());
    return data;
}

QString printTimeNow()
{
    // The same text format that ReportData.printTime carries and that templates print as
    // [print.time].
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace qv
