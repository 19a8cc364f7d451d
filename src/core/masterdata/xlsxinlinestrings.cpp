// Cells written as inline strings (t="inlineStr", the way streaming writers such as our own
// export write text) never reach orcus's import interface: orcus 0.17 skips them without a
// word. They are read here from the first sheet's XML, with orcus's own zip and XML parsers.
#include "masterdata/workbookcells.h"

#include <orcus/sax_parser.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <QFile>

#include <stdexcept>
#include <string>

namespace qv::workbook {

namespace {

std::string entry(const orcus::zip_archive &zip, std::string_view name)
{
    std::vector<unsigned char> buffer;
    if (!zip.read_file_entry(name, buffer))
        return std::string();
    return std::string(buffer.begin(), buffer.end());
}

// workbook.xml: the relationship id of the first <sheet>.
struct FirstSheetId : orcus::sax_handler {
    std::string id, pending;
    void attribute(const orcus::sax::parser_attribute &a)
    {
        if (a.name == "id" && !a.ns.empty())
            pending = std::string(a.value);
    }
    void start_element(const orcus::sax::parser_element &e)
    {
        if (e.name == "sheet" && id.empty())
            id = pending;
        pending.clear();
    }
};

// workbook.xml.rels: the target of one relationship id.
struct RelationshipTarget : orcus::sax_handler {
    explicit RelationshipTarget(std::string wanted) : wanted(std::move(wanted)) {}
    std::string wanted, target, id, pendingTarget;
    void attribute(const orcus::sax::parser_attribute &a)
    {
        if (a.name == "Id")
            id = std::string(a.value);
        else if (a.name == "Target")
            pendingTarget = std::string(a.value);
    }
    void start_element(const orcus::sax::parser_element &e)
    {
        if (e.name == "Relationship" && id == wanted && target.empty())
            target = pendingTarget;
        id.clear(), pendingTarget.clear();
    }
};

// "AB12" as column 27, row 11 (both from 0).
bool cellPosition(std::string_view ref, int &row, int &column)
{
    std::size_t i = 0;
    int col = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z')
        col = col * 26 + (ref[i++] - 'A' + 1);
    int r = 0;
    const std::size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9')
        r = r * 10 + (ref[i++] - '0');
    if (col == 0 || i == digits || i != ref.size())
        return false;
    row = r - 1, column = col - 1;
    return true;
}

// The sheet: the text of each inline-string cell, phonetic runs left out.
struct InlineCells : orcus::sax_handler {
    explicit InlineCells(CellGrid &cells) : cells(cells) {}
    CellGrid &cells;
    // Attributes arrive before their element starts.
    std::string ref, type, rowNumber;
    int row = -1, column = -1;
    bool inlineCell = false, inText = false;
    int phonetic = 0;
    std::string text;

    void attribute(const orcus::sax::parser_attribute &a)
    {
        if (a.name == "r")
            ref = std::string(a.value);
        else if (a.name == "t")
            type = std::string(a.value);
    }
    void start_element(const orcus::sax::parser_element &e)
    {
        if (e.name == "row") {
            if (!ref.empty())
                row = std::stoi(ref) - 1;
            else
                ++row;
            column = -1;
        } else if (e.name == "c") {
            int r = row, c = column + 1;
            if (!ref.empty() && !cellPosition(ref, r, c))
                r = row, c = column + 1;
            row = r, column = c;
            inlineCell = type == "inlineStr";
            text.clear();
        } else if (e.name == "rPh") {
            ++phonetic;
        } else if (e.name == "t") {
            inText = inlineCell && phonetic == 0;
        }
        ref.clear(), type.clear();
    }
    void end_element(const orcus::sax::parser_element &e)
    {
        if (e.name == "t") {
            inText = false;
        } else if (e.name == "rPh") {
            --phonetic;
        } else if (e.name == "c" && inlineCell) {
            cells.set(row, column, QString::fromStdString(text));
            inlineCell = false;
        }
    }
    void characters(std::string_view value, bool)
    {
        if (inText)
            text.append(value);
    }
};

template <typename Handler>
void parse(const std::string &xml, Handler &handler)
{
    orcus::sax_parser<Handler> parser(xml.data(), xml.size(), handler);
    parser.parse();
}

} // namespace

void readXlsxInlineStrings(const QString &path, CellGrid &cells)
{
    orcus::zip_archive_stream_fd stream(QFile::encodeName(path).constData());
    orcus::zip_archive zip(&stream);
    zip.load();

    FirstSheetId first;
    parse(entry(zip, "xl/workbook.xml"), first);
    RelationshipTarget rel(first.id);
    parse(entry(zip, "xl/_rels/workbook.xml.rels"), rel);
    if (rel.target.empty())
        return;
    // Targets are relative to xl/, or absolute within the package.
    const std::string sheetPath = rel.target.front() == '/' ? rel.target.substr(1) : "xl/" + rel.target;
    const std::string xml = entry(zip, sheetPath);
    // Most files have none: the quick test spares them the second reading.
    if (xml.find("inlineStr") == std::string::npos)
        return;
    InlineCells handler(cells);
    parse(xml, handler);
}

} // namespace qv::workbook
