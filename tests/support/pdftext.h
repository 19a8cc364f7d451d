#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace qv::test {

// What an independent reader finds in a printed PDF: the text of one page (1-based) or of
// every page, as poppler's pdftotext extracts it, and the codes zbarimg decodes from a page
// rendered to an image. An empty result with `ok` false means the tool could not be run.
struct ToolOutput {
    bool ok = false;
    QString text;
};

inline ToolOutput runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode() == 0, QString::fromUtf8(p.readAllStandardOutput())};
}

inline QString pdfText(const QString &pdf, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return runTool(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-")).text;
}

inline int pdfPages(const QString &pdf)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf}).text;
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Where the words of one page are, in millimetres from the paper's top left corner.
struct PdfWord {
    QString text;
    double left = 0, top = 0, right = 0;
};
inline QList<PdfWord> pdfWords(const QString &pdf, int page)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                              QString::number(page), QStringLiteral("-l"),
                                                              QString::number(page), pdf, QStringLiteral("-")})
                             .text;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    const double mm = 25.4 / 72;
    QList<PdfWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out << PdfWord{m.captured(4).replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                       m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm, m.captured(3).toDouble() * mm};
    }
    return out;
}

// The codes zbarimg reads on one page rendered at `dpi`, as "CODE-39:XYZ" lines.
inline QStringList decodedBarcodes(const QString &pdf, int page, const QString &pngStem, int dpi = 300)
{
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, pngStem});
    const ToolOutput out = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), pngStem + QStringLiteral(".png")});
    return out.text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace qv::test
