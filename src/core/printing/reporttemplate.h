#pragma once

#include <QString>
#include <qnamespace.h>
#include <optional>
#include <vector>

namespace qv {

// A report template as data: a page, bands and positioned objects, all lengths in millimetres
// from the band's top left corner inside the margins. Templates are JSON files built into the
// program; the renderer lays them out over named data sets.

struct ReportFont {
    QString family; // the name the layout uses: "宋体", "黑体"
    double size = 9; // points
    bool bold = false;
};

struct ReportObject {
    enum class Type { Text, Line, Box, Barcode };
    Type type = Type::Text;
    double x = 0, y = 0, w = 0, h = 0; // a line runs from (x, y) to (x + w, y + h)
    // Text: literal text with field references "[dataset.field]"; Barcode: the reference
    // whose value is encoded.
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
    QString format;   // "%2.2n", "%g" or empty: applied to every field of the text
    QString frame;    // sides ruled around the text box: any of "l", "t", "r", "b"
    std::optional<ReportFont> font; // the template's font unless given
    double barRatio = 2; // Code 39 wide-to-narrow ratio
};

struct ReportBand {
    enum class Kind { PageHeader, Data, Summary };
    Kind kind = Kind::Data;
    QString dataset;  // a data band prints once per row of this set
    double height = 0;
    bool pageBreak = false; // a data band: every row on a page of its own
    std::vector<ReportObject> objects;
};

struct ReportTemplate {
    QString name;     // "cg"
    QString fileName; // where a changed template is saved: "Print/cg.rf3"
    double pageWidth = 210, pageHeight = 297;
    double left = 10, top = 10, right = 10, bottom = 10;
    ReportFont font;
    std::vector<ReportBand> bands;

    const ReportBand *band(ReportBand::Kind kind) const;
};

// Reads a template from its JSON text; nothing (and the reason in `error`) when it is malformed.
std::optional<ReportTemplate> parseReportTemplate(const QByteArray &json, QString *error = nullptr);

// One of the templates built into the program, by name ("cg", "xs", "tm" …). Throws
// std::runtime_error for a name the program does not carry: that is a fault of ours.
const ReportTemplate &builtInTemplate(const QString &name);

} // namespace qv
