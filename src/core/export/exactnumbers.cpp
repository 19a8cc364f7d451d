/*
 * Undoes the float noise the spreadsheet library leaves in stored numbers. exactNumberText rounds
 * one number's text to four decimals. writeExactNumbers copies a finished .xlsx into a new archive
 * beside it. Each worksheet entry passes through a SheetStream that rewrites the text between
 * every "<v>" and "</v>" as libzip pulls it, and the other entries are copied. The input archive
 * and the streams must outlive the closing of the output archive, since only then is any sheet
 * read.
 */
#include "export/exactnumbers.h"

#include <QFile>
#include <cstring>
#include <memory>
#include <vector>
#include <zip.h>

namespace qv {

std::string exactNumberText(std::string_view stored)
{
    // Only plain decimal text with more than four decimals is touched: "12", "9.95" and anything
    // with an exponent such as "1E-05" (the E fails the character check) come back unchanged.
    const size_t dot = stored.find('.');
    if (dot == std::string_view::npos || stored.size() - dot - 1 <= 4 ||
        stored.find_first_not_of("-0123456789.") != std::string_view::npos)
        return std::string(stored);
    const bool negative = !stored.empty() && stored.front() == '-';
    // The digits become one integer in ten-thousandths, with the sign set aside: for
    // "9.949999999999999" the whole part gives 9 and the first four decimals 9499, so raw is
    // 99499.
    __int128 raw = 0;
    for (size_t i = negative ? 1 : 0; i < dot; ++i)
        raw = raw * 10 + (stored[i] - '0');
    for (size_t i = dot + 1; i <= dot + 4; ++i)
        raw = raw * 10 + (stored[i] - '0');
    // The fifth decimal decides, and the magnitude is rounded, so -9.94995 goes to -9.95; above,
    // the 9 lifts raw to 99500.
    if (stored[dot + 5] >= '5') // half away from zero, as amounts are rounded everywhere
        ++raw;
    std::string whole;
    __int128 units = raw / 10000;
    do {
        whole.insert(whole.begin(), char('0' + int(units % 10)));
        units /= 10;
    } while (units > 0);
    std::string fraction;
    // Four fraction digits are built from the right, zero-padded, and then lose their trailing
    // zeros: 9500 gives "95", so the result is "9.95"; 0 gives no fraction and no dot.
    for (int f = int(raw % 10000), i = 0; i < 4; ++i, f /= 10)
        fraction.insert(fraction.begin(), char('0' + f % 10));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // A value that rounds to zero, such as "-0.00001", loses its sign and comes out as "0".
    std::string text = (negative && raw != 0 ? "-" : "") + whole;
    if (!fraction.empty())
        text += '.' + fraction;
    return text;
}

namespace {

// Hands the archive writer a worksheet with its numbers put right, a piece at a time.
struct SheetStream {
    zip_t *archive = nullptr;
    zip_uint64_t index = 0;
    zip_file_t *in = nullptr;
    std::string carry, out;
    size_t outPos = 0;
    bool eof = false;
    zip_error_t error{};
    const std::function<bool()> *keepGoing = nullptr;
    bool stopped = false;

    // Reads the next chunk of up to 64 KiB into carry and moves into out everything that can be
    // rewritten now; returns false, with the error set, when keepGoing says stop or the read
    // fails.
    bool fill()
    {
        if (keepGoing && *keepGoing && !(*keepGoing)()) {
            stopped = true;
            zip_error_set(&error, ZIP_ER_CANCELLED, 0);
            return false;
        }
        char buffer[1 << 16];
        const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
        if (n < 0) {
            zip_error_set(&error, ZIP_ER_READ, 0);
            return false;
        }
        eof = n == 0;
        carry.append(buffer, size_t(n));
        out.clear();
        outPos = 0;
        size_t pos = 0;
        for (;;) {
            const size_t open = carry.find("<v>", pos);
            if (open == std::string::npos) {
                // Keep what may be the start of the next "<v>".
                const size_t keep = eof ? 0 : std::min<size_t>(2, carry.size() - pos);
                // With input ending "...<v", those two characters stay in carry, so the tag is
                // found whole once the next chunk arrives.
                out.append(carry, pos, carry.size() - pos - keep);
                pos = carry.size() - keep;
                break;
            }
            const size_t close = carry.find("</v>", open + 3);
            // An opened value whose "</v>" has not arrived stays in carry from its "<v>" on, to be
            // rewritten whole after the next read; at the end of the entry it goes out untouched.
            if (close == std::string::npos) {
                const size_t upTo = eof ? carry.size() : open;
                out.append(carry, pos, upTo - pos);
                pos = upTo;
                break;
            }
            out.append(carry, pos, open + 3 - pos);
            out += exactNumberText(std::string_view(carry).substr(open + 3, close - open - 3));
            out += "</v>";
            pos = close + 4;
        }
        carry.erase(0, pos);
        return true;
    }

    zip_int64_t read(void *data, zip_uint64_t len)
    {
        // Loops because a chunk can yield no output when all of it is held back; once eof is set
        // and out is drained, the 0 returned tells libzip the entry has ended.
        while (outPos == out.size() && !eof)
            if (!fill())
                return -1;
        const size_t n = std::min<size_t>(len, out.size() - outPos);
        std::memcpy(data, out.data() + outPos, n);
        outPos += n;
        return zip_int64_t(n);
    }

    static zip_int64_t callback(void *state, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto *s = static_cast<SheetStream *>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            s->in = zip_fopen_index(s->archive, s->index, 0);
            s->eof = false;
            s->carry.clear();
            s->out.clear();
            s->outPos = 0;
            if (!s->in) {
                zip_error_set(&s->error, ZIP_ER_OPEN, 0);
                return -1;
            }
            return 0;
        case ZIP_SOURCE_READ:
            return s->read(data, len);
        case ZIP_SOURCE_CLOSE:
            if (s->in)
                zip_fclose(s->in);
            s->in = nullptr;
            return 0;
        // The stat is left with no field valid, so libzip learns the rewritten length only by
        // reading to the end.
        case ZIP_SOURCE_STAT: {
            auto *st = static_cast<zip_stat_t *>(data);
            zip_stat_init(st);
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->error, data, len);
        // Nothing is freed here: each stream is owned, at a fixed address, by the sheets vector of
        // writeExactNumbers.
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

} // namespace

Rewrite writeExactNumbers(const QString &path, const std::function<bool()> &keepGoing)
{
    const QByteArray from = QFile::encodeName(path);
    const QString rewrittenPath = path + QStringLiteral(".exact");
    const QByteArray to = QFile::encodeName(rewrittenPath);
    int err = 0;
    zip_t *in = zip_open(from.constData(), ZIP_RDONLY, &err);
    if (!in)
        return Rewrite::Failed;
    zip_t *out = zip_open(to.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!out) {
        zip_close(in);
        return Rewrite::Failed;
    }
    const zip_int64_t entries = zip_get_num_entries(in, 0);
    std::vector<std::unique_ptr<SheetStream>> sheets;
    bool ok = entries >= 0;
    // This loop only registers entries with the output; the sheet streams are read when
    // zip_close(out) runs.
    for (zip_int64_t i = 0; ok && i < entries; ++i) {
        const std::string name = zip_get_name(in, zip_uint64_t(i), 0);
        const bool sheet = name.rfind("xl/worksheets/sheet", 0) == 0;
        zip_source_t *source = nullptr;
        if (sheet) {
            auto s = std::make_unique<SheetStream>();
            s->archive = in;
            s->index = zip_uint64_t(i);
            s->keepGoing = &keepGoing;
            zip_error_init(&s->error);
            source = zip_source_function(out, &SheetStream::callback, s.get());
            sheets.push_back(std::move(s));
        } else {
            source = zip_source_zip(out, in, zip_uint64_t(i), 0, 0, -1);
        }
        const zip_int64_t added = source ? zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (added < 0) {
            if (source)
                zip_source_free(source);
            ok = false;
        } else if (sheet) {
            // The quickest deflate: the sheet is most of the file and the user is waiting.
            zip_set_file_compression(out, zip_uint64_t(added), ZIP_CM_DEFLATE, 1);
        }
    }
    // The sheets are streamed and the archive written here; a stop or a read error inside a stream
    // makes this close fail.
    if (ok && zip_close(out) != 0)
        ok = false;
    if (!ok)
        zip_discard(out);
    // The input is closed only after out, because the sheet streams read from it during that
    // close.
    zip_close(in);
    bool stopped = false;
    for (auto &s : sheets) {
        stopped = stopped || s->stopped;
        zip_error_fini(&s->error);
    }
    if (!ok) {
        QFile::remove(rewrittenPath);
        return stopped ? Rewrite::Stopped : Rewrite::Failed;
    }
    QFile::remove(path);
    return QFile::rename(rewrittenPath, path) ? Rewrite::Done : Rewrite::Failed;
}

} // namespace qv
