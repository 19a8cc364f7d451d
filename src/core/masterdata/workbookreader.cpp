#include "masterdata/workbookreader.h"

#include "masterdata/workbookcells.h"
#include "masterdata/workbookpackage.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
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
    for (const auto &[row, column] : withoutResult_)
        s.withoutResult.push_back({row + 1, column});
    std::sort(s.withoutResult.begin(), s.withoutResult.end());
    return s;
}

Shown builtinFormat(std::size_t id)
{
    // Dates and times by built-in id, with the East Asian ones a Chinese Excel uses.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58))
        return Shown::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47))
        return Shown::Time;
    return Shown::Number;
}

// A format code shows a date when it has a year or day part outside quotes, escapes and
// brackets ("[$-804]", colours); a time when it has only hours or seconds.
Shown customFormat(std::string_view code)
{
    bool date = false, time = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            i = code.find('"', i + 1);
            if (i == std::string_view::npos)
                break;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t end = code.find(']', i);
            const std::string_view inside = code.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1);
            // Elapsed hours and seconds are a time; everything else in brackets is not a part.
            if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 's' || inside[0] == 'S'))
                time = true;
            if (end == std::string_view::npos)
                break;
            i = end;
        } else if (c == 'y' || c == 'Y' || c == 'd' || c == 'D') {
            date = true;
        } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
            time = true;
        } else if (c == ';') {
            break; // the first section decides
        }
    }
    return date ? Shown::Date : time ? Shown::Time : Shown::Number;
}

QString shownNumber(double value, Shown shown, bool from1904)
{
    switch (shown) {
    case Shown::Date:
        return from1904 ? serialDateText(value, 1904, 1, 1) : serialDateText(value);
    case Shown::Time: {
        const QString text = serialDateText(value).mid(11);
        return text.isEmpty() ? QStringLiteral("00:00:00") : text;
    }
    case Shown::Number:
        break;
    }
    return generalNumberText(value);
}

QString isoDateText(const QString &value)
{
    QDateTime at = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime(QDate::fromString(value, Qt::ISODate), QTime(0, 0));
    if (!at.isValid())
        return value;
    QString text = at.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (at.time() != QTime(0, 0))
        text += u' ' + at.time().toString(QStringLiteral("hh:mm:ss"));
    return text;
}

bool cellPosition(std::string_view ref, int &row, int &column)
{
    std::size_t i = 0;
    int col = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && col <= MaxColumns)
        col = col * 26 + (ref[i++] - 'A' + 1);
    int r = 0;
    const std::size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && r <= MaxRows)
        r = r * 10 + (ref[i++] - '0');
    if (col == 0 || r == 0 || i == digits || i != ref.size())
        return false;
    row = r - 1, column = col - 1;
    return true;
}

} // namespace workbook

bool WorkbookSheet::hasResult(const SheetRow &row, int column) const
{
    return !std::binary_search(withoutResult.begin(), withoutResult.end(), std::pair{row.sheetRow, column});
}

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

namespace {

enum class Kind { Xlsx, Ods, Xls, Unknown };

// The kind of a file by its content: a zip package (an OpenDocument spreadsheet names its
// kind in the part "mimetype") or an OLE compound file.
Kind kindOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Kind::Unknown;
    const QByteArray head = file.read(8);
    if (head.startsWith("PK\x03\x04"))
        return workbook::Package(path).read("mimetype").starts_with("application/vnd.oasis.opendocument.spreadsheet")
                   ? Kind::Ods
                   : Kind::Xlsx;
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Kind::Xls;
    return Kind::Unknown;
}

} // namespace

Result<WorkbookSheet> readWorkbook(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    const auto refuse = [&](const QString &why) {
        return Refusal{QStringLiteral("无法打开文件“%1”：%2").arg(info.fileName(), why), QString()};
    };
    // What to do about a file that cannot be read: what every spreadsheet program can make.
    const QString advice = QStringLiteral("请用表格软件打开它，另存为 .xlsx 文件后再导入。");
    if (!info.isFile())
        return refuse(QStringLiteral("文件不存在。"));
    if (suffix != u"xlsx" && suffix != u"xlsm" && suffix != u"ods" && suffix != u"xls")
        return refuse(QStringLiteral("只能打开 .xls、.xlsx 或 .ods 文件。"));
    if (!QFileInfo(path).isReadable())
        return refuse(QStringLiteral("没有读取它的权限，或者它正被其他程序占用。"));
    workbook::CellGrid cells;
    QString sheetName;
    try {
        switch (kindOf(path)) {
        case Kind::Xlsx:
            workbook::readXlsx(path, sheetName, cells);
            break;
        case Kind::Ods:
            workbook::readOds(path, sheetName, cells);
            break;
        case Kind::Xls:
            workbook::readXls(path, sheetName, cells);
            break;
        case Kind::Unknown:
            return refuse(QStringLiteral("它不是表格文件，或者已经损坏。") + advice);
        }
    } catch (const workbook::WorkbookError &e) {
        return refuse(QString::fromUtf8(e.what()) + QStringLiteral("。") + advice);
    } catch (const std::exception &) {
        // The parsers' own words (a damaged zip or XML part) mean nothing to the person.
        return refuse(QStringLiteral("文件已损坏，无法读取。") + advice);
    }
    return cells.toSheet(info.fileName(), sheetName);
}

} // namespace qv
