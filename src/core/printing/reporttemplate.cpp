/*
 * Reads report templates from JSON into ReportTemplate values, and loads the built-in ones from
 * this library's Qt resources, keeping each parsed template for the program's life.
 * parseReportTemplate fills in the page size and margins with defaults (210 by 297 mm, 10 mm
 * margins) and the template font, then reads the bands in file order. Each object's font starts
 * from the template font. builtInTemplate caches templates by name and throws when a resource is
 * missing or does not parse.
 */
#include "printing/reporttemplate.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <stdexcept>

// The templates are resources of this static library: they must be registered by name.
static void initTemplateResources() { Q_INIT_RESOURCE(reporttemplates); }

namespace qv {

namespace {

// Each key that is absent or of the wrong type keeps the base value, so a partial font object
// overrides only what it names.
ReportFont readFont(const QJsonObject &o, const ReportFont &base)
{
    ReportFont f = base;
    f.family = o.value(u"family").toString(f.family);
    f.size = o.value(u"size").toDouble(f.size);
    f.bold = o.value(u"bold").toBool(f.bold);
    return f;
}

// Any other value, including an empty or absent one, aligns left.
Qt::Alignment readAlign(const QString &a)
{
    if (a == u"center")
        return Qt::AlignHCenter;
    if (a == u"right")
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// An absent type means text, and an unknown type fails the whole template. Position and width
// default to 0, height to 5 mm and the bar ratio to 2.
bool readObject(const QJsonObject &o, const ReportFont &base, ReportObject &out, QString &error)
{
    static const QHash<QString, ReportObject::Type> types{{QStringLiteral("text"), ReportObject::Type::Text},
                                                          {QStringLiteral("line"), ReportObject::Type::Line},
                                                          {QStringLiteral("box"), ReportObject::Type::Box},
                                                          {QStringLiteral("barcode"), ReportObject::Type::Barcode}};
    const QString type = o.value(u"type").toString(QStringLiteral("text"));
    if (!types.contains(type)) {
        error = QStringLiteral("unknown object type ") + type;
        return false;
    }
    out.type = types.value(type);
    out.x = o.value(u"x").toDouble();
    out.y = o.value(u"y").toDouble();
    out.w = o.value(u"w").toDouble();
    out.h = o.value(u"h").toDouble(5);
    out.text = o.value(u"text").toString();
    out.align = readAlign(o.value(u"align").toString());
    out.format = o.value(u"format").toString();
    out.frame = o.value(u"frame").toString();
    out.barRatio = o.value(u"ratio").toDouble(2);
    // Without a font key the object's font stays empty, and the renderer falls back to the
    // template font when drawing.
    if (o.contains(u"font"))
        out.font = readFont(o.value(u"font").toObject(), base);
    return true;
}

} // namespace

const ReportBand *ReportTemplate::band(ReportBand::Kind kind) const
{
    // Only the first band of a kind is returned, so startPage draws only the first page header.
    for (const ReportBand &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

std::optional<ReportTemplate> parseReportTemplate(const QByteArray &json, QString *error)
{
    QString why;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    const auto fail = [&](const QString &reason) -> std::optional<ReportTemplate> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (!doc.isObject())
        return fail(parseError.errorString());
    const QJsonObject root = doc.object();
    ReportTemplate t;
    t.name = root.value(u"name").toString();
    t.fileName = root.value(u"file").toString();
    const QJsonObject page = root.value(u"page").toObject();
    t.pageWidth = page.value(u"width").toDouble(210);
    t.pageHeight = page.value(u"height").toDouble(297);
    t.left = page.value(u"left").toDouble(10);
    t.top = page.value(u"top").toDouble(10);
    t.right = page.value(u"right").toDouble(10);
    t.bottom = page.value(u"bottom").toDouble(10);
    // A template without a font uses 宋体 at 9 points, not bold.
    t.font = readFont(root.value(u"font").toObject(), ReportFont{QStringLiteral("宋体"), 9, false});
    static const QHash<QString, ReportBand::Kind> kinds{{QStringLiteral("pageHeader"), ReportBand::Kind::PageHeader},
                                                        {QStringLiteral("data"), ReportBand::Kind::Data},
                                                        {QStringLiteral("summary"), ReportBand::Kind::Summary}};
    // An absent "bands" array gives a template with no bands. An unknown kind or a height of zero
    // or less rejects the whole template.
    for (const QJsonValue &bv : root.value(u"bands").toArray()) {
        const QJsonObject b = bv.toObject();
        const QString kind = b.value(u"kind").toString();
        if (!kinds.contains(kind))
            return fail(QStringLiteral("unknown band kind ") + kind);
        ReportBand band;
        band.kind = kinds.value(kind);
        band.dataset = b.value(u"dataset").toString();
        band.height = b.value(u"height").toDouble();
        band.pageBreak = b.value(u"pageBreak").toBool();
        if (band.height <= 0)
            return fail(QStringLiteral("band without height"));
        // One bad object rejects the whole template, with readObject's reason.
        for (const QJsonValue &ov : b.value(u"objects").toArray()) {
            ReportObject o;
            if (!readObject(ov.toObject(), t.font, o, why))
                return fail(why);
            band.objects.push_back(o);
        }
        t.bands.push_back(std::move(band));
    }
    return t;
}

const ReportTemplate &builtInTemplate(const QString &name)
{
    // Node-based: a template handed out stays where it is while others are loaded.
    static std::map<QString, ReportTemplate> loaded;
    const auto found = loaded.find(name);
    if (found != loaded.end())
        return found->second;
    // The resources are registered before a name not yet cached is opened.
    initTemplateResources();
    QFile file(QStringLiteral(":/printing/templates/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no built-in template " + name.toStdString());
    QString error;
    std::optional<ReportTemplate> t = parseReportTemplate(file.readAll(), &error);
    if (!t)
        throw std::runtime_error("built-in template " + name.toStdString() + ": " + error.toStdString());
    // The cached entry stays at the same address, so the returned reference outlives later loads.
    return loaded.emplace(name, std::move(*t)).first->second;
}

} // namespace qv
