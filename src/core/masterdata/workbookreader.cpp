#include "masterdata/workbookreader.h"

#include "masterdata/workbookcells.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qv {

namespace workbook {

WorkbookSheet CellGrid::toSheet(const QString &fileName, const QString &sheetName) const
{
    WorkbookSheet s;
    s.fileName = fileName;
    s.sheetName = sheetName;
    // The headings are the sheet's first row; an empty first row finds no heading.
    if (!rows_.empty())
        s.headings = rows_.front();
    for (size_t i = 1; i < rows_.size(); ++i) {
        const QStringList &r = rows_[i];
        if (std::any_of(r.begin(), r.end(), [](const QString &c) { return !c.trimmed().isEmpty(); }))
            s.rows.push_back(SheetRow{int(i) + 1, r});
    }
    return s;
}

} // namespace workbook

int WorkbookSheet::column(const QString &heading) const
{
    for (int i = 0; i < headings.size(); ++i)
        if (headings[i].trimmed() == heading)
            return i;
    return -1;
}

QString generalNumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Fifteen significant digits is what a spreadsheet shows of a double: 0.1 + 0.2 is 0.3.
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'e'))
        return text;
    // Large or tiny values in plain digits, as long as they are of a sensible size.
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-9)
        return text;
    const int decimals = std::max(0, 14 - int(std::floor(std::log10(magnitude))));
    text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString serialDateText(double serial, int originYear, int originMonth, int originDay)
{
    // Rounded to the second first, so 0.99999999 of a day is the next midnight.
    const qint64 seconds = qint64(std::llround(serial * 86400.0));
    const qint64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const int secondOfDay = int(seconds - days * 86400);
    const QDate date = QDate(originYear, originMonth, originDay).addDays(days);
    QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (secondOfDay != 0)
        text += u' ' + QTime(0, 0).addSecs(secondOfDay).toString(QStringLiteral("hh:mm:ss"));
    return text;
}

Result<WorkbookSheet> readWorkbook(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    const auto refuse = [&](const QString &why) {
        return Refusal{QStringLiteral("无法打开文件“%1”：%2").arg(info.fileName(), why), QString()};
    };
    if (!info.isFile())
        return refuse(QStringLiteral("文件不存在。"));
    workbook::CellGrid cells;
    QString sheetName;
    try {
        if (suffix == u"xlsx" || suffix == u"xlsm") {
            workbook::readOrcus(path, false, sheetName, cells);
            workbook::readXlsxInlineStrings(path, cells);
        } else if (suffix == u"ods") {
            workbook::readOrcus(path, true, sheetName, cells);
        } else if (suffix == u"xls") {
            workbook::readFreeXL(path, sheetName, cells);
        } else {
            return refuse(QStringLiteral("只能打开 .xls、.xlsx 或 .ods 文件。"));
        }
    } catch (const std::exception &e) {
        return refuse(QStringLiteral("不是可以读取的表格文件（%1）。").arg(QString::fromUtf8(e.what())));
    }
    return cells.toSheet(info.fileName(), sheetName);
}

} // namespace qv
