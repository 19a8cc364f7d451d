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
    static const QSet<QString> set{"thePrice", "theCount", "theSum", "theHJ", "theSJ", "theYS", "theYF", "UYS",
                                   "UYF", "theMoney", "theSK", "theFK", "theXS", "theJH", "theCB", "theKC",
                                   "theKCMin", "theKCMax", "theJJ"};
    return set;
}

QString tradeHeader(const QString &table, const QString &due, bool withTotalDue)
{
    QString sql = QStringLiteral("select myDate,theNum,theName,thePro,thePho,theAdd,theHJ,theSJ,%1.%2 as %2,WName,UName,"
                                 "IName,%1.Remark as Remark,theYC,AName,theDX,MName,theCount")
                      .arg(table, due);
    if (withTotalDue)
        sql += QStringLiteral(",SUnits.%1 as U%2").arg(due, due.right(2));
    return sql + QStringLiteral(" from %1 INNER JOIN SUnits ON %1.UID=SUnits.ID Where theNum=?").arg(table);
}

// The lines of every goods document have one shape; the sales lines price the discount in
// (rounded to the money column's places) or, for the form that shows the price before the
// discount, leave it out.
enum class Price { Plain, Discounted, DiscountedWithParams };
QString lines(const QString &t, Price price = Price::Plain)
{
    QString cols = QStringLiteral("theName,theStand,theUnit,theCount,");
    if (price == Price::Plain)
        cols += QStringLiteral("thePrice,");
    else
        cols += QStringLiteral("CAST(ROUND(%1.thePrice*%1.theZK/100.0) AS INTEGER) as thePrice,").arg(t);
    cols += QStringLiteral("theSum,theBH,%1.Remark as Remark,SShop.theNum as theNum").arg(t);
    if (price != Price::Plain)
        cols += QStringLiteral(",%1.theZK as theZK").arg(t);
    if (price == Price::DiscountedWithParams)
        cols += QStringLiteral(",theCS1,theCS2,theCS3");
    return QStringLiteral("select %1 from %2 INNER JOIN SShop ON %2.SID = SShop.ID Where %2.theNum=? order by theBH")
        .arg(cols, t);
}

std::vector<PrintRoutineDef> buildRoutines()
{
    using P = PrintRoutine;
    const QString salesHeader = tradeHeader(QStringLiteral("UXS"), QStringLiteral("theYS"), true);
    const QString salesLines = lines(QStringLiteral("UXS_List"), Price::Discounted);
    return {
        {P::PrintIn_CG, "cg", 1, tradeHeader(QStringLiteral("UJH"), QStringLiteral("theYF"), true), lines("UJH_List")},
        {P::PrintIn_CT, "ct", 2, "select * from UCG_O Where theNum=?", lines("UCG_O_List")},
        {P::PrintIn_FK, "fk", 3, "select * from UFK Where theNum=?", {}, false, "theFK"},
        {P::PrintOut_XS, "xs", 4, salesHeader, salesLines},
        {P::PrintOut_XS1, "xs1", 4,
         "select myDate,theNum,theName,thePro,thePho,theAdd,theHJ,theSJ,WName,AName,UName,IName,UXS.Remark as Remark,"
         "theDX,theCount from UXS INNER JOIN SUnits ON UXS.UID=SUnits.ID Where (UXS.theDel='否') AND (theNum=?)",
         lines("UXS_List"), true},
        {P::PrintOut_XSP, "xsp", 4, salesHeader, lines(QStringLiteral("UXS_List"), Price::DiscountedWithParams)},
        {P::PrintOut_XT, "xt", 5, "select * from UXS_O Where theNum=?", lines("UXS_O_List")},
        {P::PrintOut_SK, "sk", 6, "select * from USK Where theNum=?", {}, false, "theSK"},
        {P::PrintBS, "bs", 7, "select * from UBS Where theNum=?", lines("UBS_List"), false, "theSum"},
        {P::PrintBY, "by", 8, "select * from UBY Where theNum=?", lines("UBY_List"), false, "theSum"},
        {P::PrintDB, "db", 9, "select * from UDB Where theNum=?", lines("UDB_List"), false, "theSum"},
        {P::XSSK, "xssk", 6, tradeHeader(QStringLiteral("UXS"), QStringLiteral("theYS"), false),
         "SELECT * FROM UXS_SK Where theNum=?"},
        {P::CGFK, "cgfk", 3, tradeHeader(QStringLiteral("UJH"), QStringLiteral("theYF"), false),
         "SELECT * FROM UJH_FK Where theNum=?"},
    };
}

} // namespace

const PrintRoutineDef *printRoutineDef(PrintRoutine routine)
{
    static const std::vector<PrintRoutineDef> routines = buildRoutines();
    for (const PrintRoutineDef &d : routines)
        if (d.routine == routine)
            return &d;
    return nullptr;
}

QString missingDocumentMessage(const QString &number)
{
    return QStringLiteral("单号 %1 不存在，没有打印！").arg(number);
}

Result<ReportData> documentPrintData(Database &db, PrintRoutine routine, const QString &number,
                                     const QString &printTime)
{
    const PrintRoutineDef *d = printRoutineDef(routine);
    if (!d)
        return Refusal{missingDocumentMessage(number), {}};
    ReportData data;
    data.printTime = printTime;
    data.sets["store"] = fetchRows(db, QStringLiteral("select * from SDept"), {}, moneyColumns());
    data.sets["title"] = fetchRows(db, QStringLiteral("select * from SDJ WHERE (ID = ?)"), {d->kind});
    RowSet header = fetchRows(db, d->headerSql, {number}, moneyColumns());
    if (header.size() == 0)
        return Refusal{missingDocumentMessage(number), {}};
    if (const int words = header.column(QStringLiteral("theDX")); words >= 0 && header.column(d->wordsOf) >= 0)
        for (int r = 0; r < header.size(); ++r)
            header.rows[r][words] = NumToChar(header.money(r, d->wordsOf));
    data.sets["header"] = std::move(header);
    if (!d->linesSql.isEmpty())
        data.sets["lines"] = fetchRows(db, d->linesSql, {number}, moneyColumns());
    return data;
}

ReportData labelPrintData(Database &db, const Condition &filter, const QString &printTime)
{
    ReportData data;
    data.printTime = printTime;
    data.sets["goods"] = fetchRows(db,
                                   QStringLiteral("select * from SShop Where (theDel='否') ") + filter.sql +
                                       QStringLiteral(" order by theType, theName, theUnit, ID"),
                                   filter.values, moneyColumns());
    return data;
}

QString printTimeNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace qv
