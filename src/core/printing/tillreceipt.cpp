/*
 * Builds the till receipt of a sales issue as plain text lines. It reads the same header and line
 * sets the sales form prints, then writes the store and document fields, three lines per goods
 * line with right-aligned number columns, the totals, and the footer. All header fields come from
 * row 0 of the header set.
 */
#include "printing/tillreceipt.h"

#include "app/session.h"
#include "db/database.h"
#include "db/rowset.h"
#include "printing/printroutines.h"
#include "printing/reportformat.h"

namespace qv {

// rightJustified is called without truncation, so a longer text comes back whole and pushes the
// following columns right. For example, "1,234.50" at width 9 becomes " 1,234.50", with one blank
// in front.
QString receiptColumn(const QString &formatted, int width) { return formatted.rightJustified(width, u' '); }

Result<QStringList> tillReceiptLines(Database &db, const Session &session, const QString &number, const QTime &now,
                                     const ReceiptFooter &footer)
{
    // The same header and discounted lines as the sales form.
    Result<ReportData> data = documentPrintData(db, PrintRoutine::PrintOut_XS, number, QString());
    // A refusal from documentPrintData is passed on as it is, and no line is built.
    if (!data)
        return data.refusal();
    const RowSet &h = data->sets.at("header");
    const RowSet &lines = data->sets.at("lines");
    const auto text = [&h](const char *field) { return h.text(0, QString::fromLatin1(field)); };
    const auto money = [&h](const char *field) { return groupedTwoDecimals(h.money(0, QString::fromLatin1(field))); };
    // The rule is 28 characters wide, the sum of the three column widths 9 + 9 + 10, so each goods
    // line's number line spans exactly the rule.
    const QString rule(28, u'-');

    QStringList out;
    out << QStringLiteral("  ") + session.options.StoreName << QStringLiteral("        销售出库单") << rule
        << QStringLiteral("日期：") + text("myDate") << QStringLiteral("单号：") + text("theNum")
        << QStringLiteral("客户：") + text("theName") << QStringLiteral("仓库：") + text("WName")
        << QStringLiteral("----") + session.WorkDate + QStringLiteral("--") + now.toString(QStringLiteral("hh:mm:ss")) +
               QStringLiteral("----")
        << QStringLiteral("品名单价      数量      金额") << rule;
    // Each goods line gives three receipt lines: its index joined to its number by "、", its name,
    // then price, quantity and amount padded to their columns.
    for (int r = 0; r < lines.size(); ++r) {
        out << lines.text(r, QStringLiteral("theBH")) + QStringLiteral("、") + lines.text(r, QStringLiteral("theNum"));
        out << lines.text(r, QStringLiteral("theName"));
        out << receiptColumn(groupedTwoDecimals(lines.money(r, QStringLiteral("thePrice"))), 9) +
                   receiptColumn(groupedTwoDecimals(lines.money(r, QStringLiteral("theCount"))), 9) +
                   receiptColumn(groupedTwoDecimals(lines.money(r, QStringLiteral("theSum"))), 10);
    }
    // The total quantity with two decimals, ungrouped.
    const QString count = groupedTwoDecimals(h.money(0, QStringLiteral("theCount"))).remove(u',');
    // The two empty strings before the maker's line print as two blank lines at the foot.
    out << rule << QStringLiteral("数量：") + count
        << QStringLiteral("金额：") + money("theHJ") << QStringLiteral("大写：") + text("theDX")
        // Nothing received reads "已收：0.00", and the whole total stands under "应收：".
        << QStringLiteral("已收：") + money("theSJ") << QStringLiteral("收款：") + text("AName")
        << QStringLiteral("应收：") + money("theYS") << QStringLiteral("经手：") + text("UName")
        << QStringLiteral("录入：") + text("IName") << QString() << QString()
        << QStringLiteral("Qorvan软件  ") + footer.telephone << footer.web;
    return out;
}

} // namespace qv
