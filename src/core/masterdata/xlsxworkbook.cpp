// The .xlsx reader: the package's parts read with orcus's zip and XML parsers, following the
// relationships from the package root to the first sheet as the package format says
// (targets relative to their part's folder, or absolute).
#include "masterdata/workbookcells.h"
#include "masterdata/workbookpackage.h"

#include <charconv>
#include <map>

namespace qv::workbook {

namespace {

// Text as the file format escapes it: a character the XML cannot hold is written "_xHHHH_"
// ("_x000D_" for a carriage return), and a literal "_x" is escaped as "_x005F_x".
QString unescaped(std::string_view raw)
{
    // Fast path: text with no "_x" anywhere is returned as decoded, with no character-by-character
    // copy.
    QString s = utf8(raw);
    if (!s.contains(QStringLiteral("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // An escape takes seven characters ("_x", four more and a closing "_"), so i + 6 must
        // still be inside the string. The four are read as hex; if they are not hex, the "_" is
        // copied as plain text. For "A_x000D_B" the loop yields 'A', a carriage return and 'B'.
        // For "_x005F_x" it yields "_" and then copies "x" plainly, giving "_x".
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const ushort code = s.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                // Skips the rest of the escape, so with the loop's ++i the next character read is
                // the one after the closing "_".
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// One non-external relationship, its target as written and not yet resolved against any part.
struct Relationship {
    std::string type, target;
};

// A .rels part: relationships by id, external ones left out.
struct Relationships : orcus::sax_handler {
    // Keyed by the Id attribute; when an Id repeats, the last relationship read wins.
    std::map<std::string, Relationship> byId;
    std::string id, type, target, mode;
    // Attributes are reported before the start of the element that carries them, so they are held
    // here until start_element sees whether they belong to a <Relationship>.
    void attribute(const orcus::sax::parser_attribute &a)
    {
        if (a.name == "Id")
            id = a.value;
        else if (a.name == "Type")
            type = a.value;
        else if (a.name == "Target")
            target = a.value;
        else if (a.name == "TargetMode")
            mode = a.value;
    }
    void start_element(const orcus::sax::parser_element &e)
    {
        if (e.name == "Relationship" && mode != "External")
            byId[id] = Relationship{type, target};
        // Cleared at every element start, so one element's attributes never carry over to the
        // next.
        id.clear(), type.clear(), target.clear(), mode.clear();
    }
    // The target of the first relationship whose type ends with `kind` ("/styles").
    std::string targetOf(std::string_view kind) const
    {
        // The map iterates in the string order of the ids, so "first" means by id text, not by
        // place in the file: "rId10" comes before "rId2".
        for (const auto &[id, r] : byId)
            if (r.type.size() >= kind.size() && r.type.compare(r.type.size() - kind.size(), kind.size(), kind) == 0)
                return r.target;
        return std::string();
    }
};

// The .rels part listing a part's relationships. "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels", and a part at the package root, "workbook.xml", gives
// "_rels/workbook.xml.rels".
std::string relsPartOf(std::string_view part)
{
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
    const std::string file(slash == std::string_view::npos ? part : part.substr(slash + 1));
    return folder + "_rels/" + file + ".rels";
}

// workbook.xml: the first sheet's name and relationship, and the date system.
struct WorkbookPart : orcus::sax_handler {
    std::string name, relId, pendingName, pendingId;
    bool date1904 = false, pending1904 = false, found = false;
    void attribute(const orcus::sax::parser_attribute &a)
    {
        // Only an "id" with a namespace counts as the sheet's relationship id; a plain "id"
        // attribute is ignored.
        if (a.name == "name")
            pendingName = a.value;
        else if (a.name == "id" && !a.ns.empty())
            pendingId = a.value;
        else if (a.name == "date1904")
            pending1904 = a.value == "1" || a.value == "true";
    }
    void start_element(const orcus::sax::parser_element &e)
    {
        // found keeps the first <sheet>; the attributes of later sheets are read and dropped.
        if (e.name == "sheet" && !found) {
            name = pendingName, relId = pendingId, found = true;
        } else if (e.name == "workbookPr") {
            // A <workbookPr> without date1904 sets it to false, because pending1904 is reset at
            // every element start.
            date1904 = pending1904;
        }
        pendingName.clear(), pendingId.clear(), pending1904 = false;
    }
};

// The text of an <si> or <is>: its runs joined, phonetic guides (<rPh>) left out.
struct RichText {
    std::string text;
    // A depth count rather than a flag, so nested <rPh> elements keep text out until the outermost
    // one closes.
    int phonetic = 0;
    bool inText = false;
    // Each <t> opened outside every <rPh> collects text, and all runs add to the same string, so
    // "a" and "b" in two runs read as "ab".
    void start(std::string_view name)
    {
        if (name == "rPh")
            ++phonetic;
        else if (name == "t")
            inText = phonetic == 0;
    }
    void end(std::string_view name)
    {
        if (name == "rPh")
            --phonetic;
        else if (name == "t")
            inText = false;
    }
    void characters(std::string_view value)
    {
        if (inText)
            text.append(value);
    }
};

// sharedStrings.xml: every <si> in order, an empty one as empty text.
struct SharedStrings : orcus::sax_handler {
    // Entry i holds the i-th <si>, the number an "s" cell stores. Pushing an empty string for an
    // empty item keeps every later index in step.
    std::vector<QString> strings;
    RichText current;
    bool inItem = false;
    void start_element(const orcus::sax::parser_element &e)
    {
        // Each <si> starts a fresh RichText, so no run text or phonetic depth carries over from
        // the item before.
        if (e.name == "si")
            current = RichText{}, inItem = true;
        else if (inItem)
            current.start(e.name);
    }
    void end_element(const orcus::sax::parser_element &e)
    {
        if (e.name == "si") {
            // Escapes are undone only after the whole item is joined, so an "_xHHHH_" split across
            // two runs is still decoded.
            strings.push_back(unescaped(current.text));
            inItem = false;
        } else if (inItem) {
            current.end(e.name);
        }
    }
    void characters(std::string_view value, bool)
    {
        if (inItem)
            current.characters(value);
    }
};

// styles.xml: what each cell format (<cellXfs>) shows a number as.
struct Styles : orcus::sax_handler {
    // formatOfXf[i] is the numFmtId of the i-th <xf> inside <cellXfs>. <xf> elements outside it
    // are not counted, so a cell's s attribute indexes this vector directly.
    std::vector<std::size_t> formatOfXf;
    // Format codes of the <numFmt> entries, by their id.
    std::map<std::size_t, std::string> customFormats;
    bool inCellXfs = false, inNumFmts = false;
    std::size_t numFmtId = 0;
    std::string formatCode;
    void attribute(const orcus::sax::parser_attribute &a)
    {
        // strtoul gives 0 for an id that is not a number.
        if (a.name == "numFmtId")
            numFmtId = std::size_t(std::strtoul(std::string(a.value).c_str(), nullptr, 10));
        else if (a.name == "formatCode")
            formatCode = a.value;
    }
    void start_element(const orcus::sax::parser_element &e)
    {
        if (e.name == "cellXfs")
            inCellXfs = true;
        else if (e.name == "numFmts")
            inNumFmts = true;
        else if (e.name == "xf" && inCellXfs)
            formatOfXf.push_back(numFmtId);
        else if (e.name == "numFmt" && inNumFmts)
            customFormats[numFmtId] = formatCode;
        // An element without numFmtId reads as id 0, since the id is reset at every element start.
        numFmtId = 0, formatCode.clear();
    }
    void end_element(const orcus::sax::parser_element &e)
    {
        if (e.name == "cellXfs")
            inCellXfs = false;
        else if (e.name == "numFmts")
            inNumFmts = false;
    }
    // An xf index past the table falls back to id 0, and so does a cell with no style. A custom
    // format wins over a built-in one with the same id. Example: xf 3 with numFmtId 164 and a
    // <numFmt numFmtId="164"> uses that code, while numFmtId 14 with no custom entry goes to
    // builtinFormat(14).
    Shown shown(std::size_t xf) const
    {
        const std::size_t id = xf < formatOfXf.size() ? formatOfXf[xf] : 0;
        const auto custom = customFormats.find(id);
        if (custom != customFormats.end())
            return customFormat(custom->second);
        return builtinFormat(id);
    }
};

// The sheet: every cell by its reference (or by counting, for writers that leave it out).
struct SheetPart : orcus::sax_handler {
    // strings and styles are held by reference, so both must be fully parsed before the sheet and
    // must outlive this handler.
    SheetPart(CellGrid &cells, const std::vector<QString> &strings, const Styles &styles, bool date1904)
        : cells(cells), strings(strings), styles(styles), date1904(date1904)
    {
    }
    CellGrid &cells;
    const std::vector<QString> &strings;
    const Styles &styles;
    bool date1904;

    // Attributes arrive before their element starts.
    std::string ref, type, style;
    // Row and column are 0-based and start at -1, so the first unnumbered row is 0 and the first
    // unreferenced cell in a row is column 0.
    int row = -1, column = -1;
    // The cell being read.
    std::string cellType, value;
    std::size_t xf = 0;
    // hasValue and hasFormula let finishCell tell an empty <v> from no <v> at all, and a stored
    // result from a formula never calculated.
    bool inCell = false, inValue = false, inInline = false, hasValue = false, hasFormula = false;
    RichText inlineText;

    void attribute(const orcus::sax::parser_attribute &a)
    {
        if (a.name == "r")
            ref = a.value;
        else if (a.name == "t")
            type = a.value;
        else if (a.name == "s")
            style = a.value;
    }
    void start_element(const orcus::sax::parser_element &e)
    {
        if (e.name == "row") {
            // A row's r attribute is 1-based, so r="5" gives row 4. Without one, or when it does
            // not begin with digits, the row is the one after the last.
            int r = row + 1;
            if (!ref.empty() && std::from_chars(ref.data(), ref.data() + ref.size(), r).ec == std::errc())
                --r;
            // Resetting the column restarts counting at column 0 in each row.
            row = r, column = -1;
        } else if (e.name == "c") {
            int r = row, c = column + 1;
            // An unreadable reference, such as lower-case "a1" or "A" with no row, falls back to
            // the next column of the current row. A readable one also moves the current row, so
            // later cells without a reference count on from it.
            if (!ref.empty() && !cellPosition(ref, r, c))
                r = row, c = column + 1;
            row = r, column = c;
            // The type is copied because the pending attributes are cleared at the end of this
            // call.
            cellType = type, value.clear(), xf = 0;
            if (!style.empty())
                xf = std::size_t(std::strtoul(style.c_str(), nullptr, 10));
            inCell = true, hasValue = hasFormula = inInline = false;
            inlineText = RichText{};
        } else if (inCell && e.name == "v") {
            inValue = hasValue = true;
        } else if (inCell && e.name == "f") {
            hasFormula = true;
        } else if (inCell && e.name == "is") {
            inInline = true;
        } else if (inInline) {
            inlineText.start(e.name);
        }
        ref.clear(), type.clear(), style.clear();
    }
    void end_element(const orcus::sax::parser_element &e)
    {
        if (e.name == "v") {
            inValue = false;
        } else if (e.name == "is") {
            inInline = false;
        } else if (inInline) {
            inlineText.end(e.name);
        } else if (e.name == "c" && inCell) {
            // inCell is cleared before finishCell, which may throw.
            inCell = false;
            finishCell();
        }
    }
    void characters(std::string_view text, bool)
    {
        // Text inside <f> is never stored; only the value and inline text are.
        if (inValue)
            value.append(text);
        else if (inInline)
            inlineText.characters(text);
    }

    void finishCell()
    {
        // The type is tested first, so a formula cell typed "s" or "str" is read as its result.
        // Only other types with a formula and an empty value count as uncalculated.
        if (cellType == "inlineStr") {
            cells.set(row, column, unescaped(inlineText.text));
        } else if (cellType == "s") {
            std::size_t index = 0;
            // A shared-string cell with no index leaves the grid cell unset rather than failing.
            if (!hasValue || value.empty())
                return;
            // A non-numeric index fails here, and so does one past the last <si>. When the
            // workbook has no shared-strings part, every index fails.
            if (std::from_chars(value.data(), value.data() + value.size(), index).ec != std::errc() ||
                index >= strings.size())
                throw WorkbookError("文件已损坏（单元格引用了不存在的文本）");
            cells.set(row, column, strings[index]);
        } else if (cellType == "str") {
            // A formula's text result; "" is a result too.
            cells.set(row, column, unescaped(value));
        } else if (hasFormula && value.empty()) {
            // The writer stored the formula without calculating it.
            cells.setWithoutResult(row, column);
        } else if (cellType == "b") {
            // Any value but "1" reads as FALSE, an empty one included.
            cells.set(row, column, value == "1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        } else if (cellType == "e") {
            cells.set(row, column, utf8(value));
        } else if (cellType == "d") {
            cells.set(row, column, isoDateText(utf8(value)));
        } else if (!value.empty()) {
            // Reached only with a non-empty value; an empty cell with no formula leaves the grid
            // untouched. The whole value must parse: "1.5E3" does, while "12abc" or a leading
            // space throws. from_chars ignores the locale, so "." is always the decimal point.
            double number = 0;
            const char *end = value.data() + value.size();
            if (std::from_chars(value.data(), end, number).ptr != end)
                throw WorkbookError("文件已损坏（单元格的数字无法读取）");
            cells.set(row, column, shownNumber(number, styles.shown(xf), date1904));
        }
    }
};

} // namespace

void readXlsx(const QString &path, QString &sheetName, CellGrid &cells)
{
    const Package package(path);
    Relationships root;
    // The package root's relationships name the workbook part. Without an officeDocument
    // relationship, "xl/workbook.xml" is assumed; otherwise the target is resolved from the
    // package root.
    parseXml(package.read("_rels/.rels"), root);
    std::string workbookPart = root.targetOf("/officeDocument");
    workbookPart = workbookPart.empty() ? std::string("xl/workbook.xml") : resolvePart("", workbookPart);
    if (!package.has(workbookPart))
        throw WorkbookError("文件已损坏，或者不是 .xlsx 表格文件");

    WorkbookPart workbook;
    parseXml(package.read(workbookPart), workbook);
    Relationships rels;
    // The workbook's own .rels, beside it, maps the first sheet's relationship id to its part.
    parseXml(package.read(relsPartOf(workbookPart)), rels);
    const auto sheet = rels.byId.find(workbook.relId);
    // The read ends with an error either when there is no <sheet> at all or when the first sheet's
    // id has no non-external relationship.
    if (!workbook.found || sheet == rels.byId.end())
        throw WorkbookError("文件里没有工作表");
    sheetName = utf8(workbook.name);

    SharedStrings strings;
    // Shared strings and styles are optional. With no shared-strings part any "s" cell fails as
    // corrupt, and with no styles every number is shown with built-in format 0.
    if (const std::string target = rels.targetOf("/sharedStrings"); !target.empty())
        parseXml(package.read(resolvePart(workbookPart, target)), strings);
    Styles styles;
    if (const std::string target = rels.targetOf("/styles"); !target.empty())
        parseXml(package.read(resolvePart(workbookPart, target)), styles);

    // Sheet targets are resolved against the workbook part, not the package root.
    const std::string sheetPart = resolvePart(workbookPart, sheet->second.target);
    if (!package.has(sheetPart))
        throw WorkbookError("文件已损坏（找不到第一个工作表的内容）");
    // Parsed last, because the handler reads the strings and styles while it parses.
    SheetPart handler(cells, strings.strings, styles, workbook.date1904);
    parseXml(package.read(sheetPart), handler);
}

} // namespace qv::workbook
