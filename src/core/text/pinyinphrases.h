#pragma once

#include <span>
#include <string_view>

namespace qv::pinyin {

// A common word whose usual reading gives other initials than its characters read one by one
// (重庆 is CQ, though 重 alone reads zhong): the word in UTF-8 and the initials, upper case.
struct Phrase {
    const char *text;
    const char *initials;
};

// The words read as a whole, 2-4 characters each.
std::span<const Phrase> phrases();

struct PhraseMatch {
    int bytes = 0;                // GBK bytes the word takes; 0 when no word starts here
    const char *initials = "";
};

// The longest listed word that the GBK text starts with.
PhraseMatch matchPhrase(std::string_view gbk);

} // namespace qv::pinyin
