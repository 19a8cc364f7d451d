#pragma once

// The zip package of an .xlsx or .ods file and the XML parts in it, read with orcus's zip and
// XML parsers. Part names are matched without regard to case, as the package format asks.
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <orcus/sax_parser.hpp>

namespace orcus {
class zip_archive;
class zip_archive_stream_fd;
} // namespace orcus

namespace qv::workbook {

class Package {
public:
    // Throws WorkbookError when the file is no zip package.
    explicit Package(const QString &path);
    ~Package();

    bool has(std::string_view part) const;
    // The part's bytes ("xl/workbook.xml", no leading slash); empty when there is none.
    std::string read(std::string_view part) const;

private:
    std::unique_ptr<orcus::zip_archive_stream_fd> stream_;
    std::unique_ptr<orcus::zip_archive> zip_;
    std::map<std::string, std::string> names_; // lower case -> as stored
};

// A relationship's target as a part name: absolute ("/xl/worksheets/sheet1.xml") or relative
// to the folder of the part it belongs to ("worksheets/sheet1.xml", "../media/x.png"),
// percent escapes decoded.
std::string resolvePart(std::string_view sourcePart, std::string_view target);

// Parses one XML part with a handler of orcus's SAX interface. The handler sees local names:
// whatever prefix a writer chose is in `ns`.
template <typename Handler>
void parseXml(const std::string &xml, Handler &handler)
{
    if (xml.empty())
        return;
    orcus::sax_parser<Handler> parser(xml.data(), xml.size(), handler);
    parser.parse();
}

inline QString utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace qv::workbook
