/*
 * Opens a zip package through orcus and reads its parts by name whatever their case. It also turns
 * relationship targets into part names. The constructor loads the archive and indexes every entry
 * under its lower-case name, and has and read look names up only in that index. resolvePart stands
 * alone: it decodes percent escapes, anchors the target at the root or at the source part's
 * folder, and folds "." and ".." segments.
 */
#include "masterdata/workbookpackage.h"

#include "masterdata/workbookcells.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <QFile>

#include <algorithm>
#include <vector>

namespace qv::workbook {

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Package::Package(const QString &path)
{
    try {
        stream_ = std::make_unique<orcus::zip_archive_stream_fd>(QFile::encodeName(path).constData());
        // The archive gets the stream's raw pointer. Because stream_ is declared before zip_, the
        // archive is destroyed first.
        zip_ = std::make_unique<orcus::zip_archive>(stream_.get());
        zip_->load();
    } catch (const std::exception &) {
        // Any orcus failure here, such as an unreadable or non-zip file, becomes this one message.
        throw WorkbookError("文件已损坏，或者不是它的扩展名所说的表格文件");
    }
    for (std::size_t i = 0; i < zip_->get_file_entry_count(); ++i) {
        const std::string_view name = zip_->get_file_entry_name(i);
        // emplace keeps the first entry when two stored names differ only in case.
        names_.emplace(lower(name), std::string(name));
    }
}

Package::~Package() = default;

bool Package::has(std::string_view part) const
{
    return names_.count(lower(part)) > 0;
}

std::string Package::read(std::string_view part) const
{
    const auto it = names_.find(lower(part));
    if (it == names_.end())
        return std::string();
    std::vector<unsigned char> buffer;
    // A failed read gives empty bytes, the same as a part that does not exist.
    if (!zip_->read_file_entry(it->second, buffer))
        return std::string();
    return std::string(buffer.begin(), buffer.end());
}

std::string resolvePart(std::string_view sourcePart, std::string_view target)
{
    std::string decoded;
    for (std::size_t i = 0; i < target.size(); ++i) {
        // A '%' is decoded only when two hex digits follow it, so "a%20b" becomes "a b" while
        // "a%2" and "%zz" stay as written.
        if (target[i] == '%' && i + 2 < target.size() && hexDigit(target[i + 1]) >= 0 && hexDigit(target[i + 2]) >= 0) {
            decoded += char(hexDigit(target[i + 1]) * 16 + hexDigit(target[i + 2]));
            i += 2;
        } else {
            decoded += target[i];
        }
    }
    std::string joined;
    // A leading slash means the target starts at the package root, and part names carry no leading
    // slash.
    if (!decoded.empty() && decoded.front() == '/') {
        joined = decoded.substr(1);
    } else {
        const std::size_t slash = sourcePart.rfind('/');
        // For example, source "xl/workbook.xml" with target "worksheets/sheet1.xml" gives
        // "xl/worksheets/sheet1.xml".
        joined = (slash == std::string_view::npos ? std::string() : std::string(sourcePart.substr(0, slash + 1))) + decoded;
    }
    // "." and ".." segments.
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The "<=" also takes the segment after the last slash. Empty segments from doubled or
    // trailing slashes are dropped.
    while (start <= joined.size()) {
        const std::size_t end = std::min(joined.find('/', start), joined.size());
        const std::string segment = joined.substr(start, end - start);
        // A ".." at the root is dropped rather than climbing out of the package, so "xl/../../a"
        // gives "a".
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string &s : segments)
        out += (out.empty() ? "" : "/") + s;
    return out;
}

} // namespace qv::workbook
