#include "text/pinyinphrases.h"

#include "text/pinyintable.h"

#include <QStringEncoder>

#include <algorithm>
#include <bitset>
#include <string>
#include <utility>
#include <vector>

namespace qv::pinyin {
namespace {

#include "text/pinyinphrases.inc"

constexpr int MaxPhraseChars = 4;
constexpr int Cells = (LeadLast - LeadFirst + 1) * (TrailLast - TrailFirst + 1);

int cellOf(char lead, char trail)
{
    return (static_cast<unsigned char>(lead) - LeadFirst) * (TrailLast - TrailFirst + 1)
           + (static_cast<unsigned char>(trail) - TrailFirst);
}

// The words in GBK, sorted for binary search, and the characters that start one: most
// characters of a name start none, and a name is coded on every save and every imported row.
struct Index {
    std::vector<std::pair<std::string, const char *>> words;
    std::bitset<Cells> starts;

    Index()
    {
        QStringEncoder toGbk("GBK");
        words.reserve(std::size(kPhrases));
        for (const Phrase &p : kPhrases) {
            const QByteArray gbk = toGbk.encode(QString::fromUtf8(p.text));
            words.emplace_back(gbk.toStdString(), p.initials);
            starts.set(cellOf(gbk[0], gbk[1]));
        }
        std::sort(words.begin(), words.end());
    }

    const char *find(std::string_view gbk) const
    {
        const auto at = std::lower_bound(words.begin(), words.end(), gbk,
                                         [](const auto &w, std::string_view key) { return w.first < key; });
        return at != words.end() && at->first == gbk ? at->second : nullptr;
    }
};

const Index &phraseIndex()
{
    static const Index built;
    return built;
}

bool isPair(std::string_view gbk, std::size_t at)
{
    return at + 1 < gbk.size() && static_cast<unsigned char>(gbk[at]) >= LeadFirst
           && static_cast<unsigned char>(gbk[at]) <= LeadLast
           && static_cast<unsigned char>(gbk[at + 1]) >= TrailFirst
           && static_cast<unsigned char>(gbk[at + 1]) <= TrailLast;
}

} // namespace

std::span<const Phrase> phrases()
{
    return kPhrases;
}

PhraseMatch matchPhrase(std::string_view gbk)
{
    if (!isPair(gbk, 0))
        return {};
    const Index &ix = phraseIndex();
    if (!ix.starts.test(cellOf(gbk[0], gbk[1])))
        return {};
    // The words hold only two-byte characters, so count how many follow before trying lengths.
    int chars = 1;
    while (chars < MaxPhraseChars && isPair(gbk, 2 * chars))
        ++chars;
    for (; chars >= 2; --chars)
        if (const char *initials = ix.find(gbk.substr(0, 2 * chars)))
            return {2 * chars, initials};
    return {};
}

} // namespace qv::pinyin
