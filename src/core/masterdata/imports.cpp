/*
 * Holds the column lists of both imports and the helpers they share: finding headings, cutting
 * text, reading text and number cells, reporting a faulty row, and pacing progress calls. Every
 * refusal built here names the file and ends by saying nothing was imported. A caller can
 * therefore return the first refusal it meets unchanged.
 */
#include "masterdata/imports.h"

#include <cmath>

namespace qv {

const std::vector<ImportColumn> &goodsImportColumns()
{
    // The order must match the GoodsColumn enum of the goods import, which indexes this list by
    // position.
    static const std::vector<ImportColumn> columns = {
        {"商品编码", 16}, {"商品分类", 20}, {"商品名称", 50}, {"规格型号", 20}, {"参数一", 0},
        {"参数二", 0},   {"参数三", 0},    {"单位", 10},     {"采购单价", 0}, {"销售单价", 0},
        {"库存数量", 0}, {"供应商", 50},   {"备注", 100},
    };
    return columns;
}

const std::vector<ImportColumn> &partnerImportColumns()
{
    static const std::vector<ImportColumn> columns = {
        {"单位类型", 10}, {"单位名称", 50}, {"联系人", 20}, {"联系电话", 30}, {"地址", 60}, {"备注", 100},
    };
    return columns;
}

QString importPreviewCaption(int rows)
{
    return QStringLiteral("EXCEL数据  共有 %1 条数据").arg(rows);
}

Done checkImportSheet(const WorkbookSheet &sheet)
{
    // The comparison is exact and case-sensitive, so "sheet1" is refused.
    if (sheet.sheetName != u"Sheet1")
        return Refusal{QStringLiteral("文件“%1”的第一个工作表不是 Sheet1（而是“%2”），没有导入任何数据。")
                           .arg(sheet.fileName, sheet.sheetName),
                       QString()};
    return {};
}

QString goodsImportedMessage(int count)
{
    return QStringLiteral("成功导入数据 %1 条！").arg(count);
}

QString skippedPartnersMessage(const PartnerImport &result)
{
    if (result.emptyNameRows.isEmpty())
        return QString();
    QStringList rows;
    for (int r : result.emptyNameRows)
        rows << QString::number(r);
    return QStringLiteral("有 %1 行没有单位名称，没有导入：第 %2 行。")
        .arg(result.emptyNameRows.size())
        .arg(rows.join(QStringLiteral("、")));
}

namespace importing {

Result<Columns> findColumns(const WorkbookSheet &sheet, const std::vector<ImportColumn> &columns)
{
    Columns found;
    QStringList missing;
    // Every heading is looked up before refusing, so one message lists all the missing headings.
    // found.index keeps the import's order.
    for (const ImportColumn &c : columns) {
        const QString heading = QString::fromUtf8(c.heading);
        const int at = sheet.column(heading);
        if (at < 0)
            missing << QStringLiteral("“") + heading + QStringLiteral("”");
        found.index.push_back(at);
    }
    if (!missing.isEmpty())
        return Refusal{QStringLiteral("文件“%1”的 Sheet1 缺少表头 %2，没有导入任何数据。")
                           .arg(sheet.fileName, missing.join(QStringLiteral("、"))),
                       QString()};
    return found;
}

QString cut(const QString &text, int maxLength)
{
    // size() counts UTF-16 units, which are never fewer than characters. Text within the limit in
    // units therefore needs no conversion.
    if (maxLength <= 0 || text.size() <= maxLength)
        return text;
    // Characters, not UTF-16 units: a rare character outside the basic plane is one.
    const QList<uint> points = text.toUcs4();
    // Example: a 51-unit text holding one surrogate pair is 50 characters, so at limit 50 it is
    // kept whole.
    if (points.size() <= maxLength)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), maxLength);
}

Refusal rowRefusal(const WorkbookSheet &sheet, int sheetRow, const char *heading, const QString &what)
{
    return Refusal{QStringLiteral("文件“%1”第 %2 行“%3”%4，没有导入任何数据。")
                       .arg(sheet.fileName)
                       .arg(sheetRow)
                       .arg(QString::fromUtf8(heading), what),
                   QString()};
}

Result<QString> textCell(const WorkbookSheet &sheet, const SheetRow &row, int column, const char *heading)
{
    if (!sheet.hasResult(row, column)) {
        Refusal refusal = rowRefusal(sheet, row.sheetRow, heading, QStringLiteral("是公式，但文件里没有它的计算结果"));
        refusal.message += QStringLiteral("请用表格软件打开并保存该文件（公式会算出结果），再导入。");
        return refusal;
    }
    return WorkbookSheet::cell(row, column);
}

Result<Money> numberCell(const WorkbookSheet &sheet, const SheetRow &row, int column, const char *heading)
{
    const Result<QString> cell = textCell(sheet, row, column, heading);
    if (!cell)
        return cell.refusal();
    const QString text = cell->trimmed();
    Money m;
    Money::Reading reading = Money::read(text, m);
    // Example: "1e+15" is rewritten with six decimals as "1000000000000000.000000" and read again.
    // Text that is not a finite double stays NotANumber and is refused below.
    if (reading == Money::Reading::NotANumber) {
        // A number the reader could only show with an exponent ("1e+15", "1e-10").
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (ok && std::isfinite(value))
            reading = Money::read(QString::number(value, 'f', 6), m);
    }
    switch (reading) {
    case Money::Reading::Number:
        // Zero passes; only values below zero are refused.
        if (m.isNegative())
            return rowRefusal(sheet, row.sheetRow, heading, QStringLiteral("的值“%1”不能是负数").arg(text));
        return m;
    case Money::Reading::Empty:
        return Money();
    case Money::Reading::OutOfRange:
        return rowRefusal(sheet, row.sheetRow, heading, QStringLiteral("的值“%1”超出范围").arg(text));
    case Money::Reading::NotANumber:
        break;
    }
    return rowRefusal(sheet, row.sheetRow, heading, QStringLiteral("的值“%1”不是数字").arg(text));
}

bool goOn(const ImportProgress &progress, int done, int total)
{
    if (!progress)
        return true;
    // Example: with 450 rows, progress is asked at 200, 400 and 450. Without a callback the import
    // always goes on.
    if (done % 200 != 0 && done != total)
        return true;
    return progress(done, total);
}

} // namespace importing

} // namespace qv
