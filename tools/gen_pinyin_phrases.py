#!/usr/bin/env python3
"""Writes src/core/text/pinyinphrases.inc: common words whose usual reading gives other initials
than their characters read one by one (重庆 CQ, not ZQ), for the search code to read as a whole.

The words and readings come from pinyin_simp.dict.yaml of the Debian package
rime-data-pinyin-simp (Apache License 2.0; the word list derives from the Android Pinyin IME):

    apt-get install rime-data-pinyin-simp
    python3 tools/gen_pinyin_phrases.py [--dict FILE] [--version TEXT] [--out FILE]

The reading of a character alone is taken from the committed src/core/text/pinyintable.inc, so
the list holds exactly the words the character table alone gets wrong. Only this script needs
the package; the build compiles the committed output.

Which words are kept:
- 2 to 4 characters, each a GBK character the character table reads;
- weight (how common the word is in the list) at least --min-weight;
- the heaviest reading's initials differ from the characters' own, and that reading is at least
  twice as heavy as any reading with other initials (给予 ji yu / gei yu is left alone), or the
  word holds a character read as in goods names (GOODS_READINGS of gen_pinyin_table.py);
- and also a longer word whose reading agrees with its characters but which holds one of the
  words above (人行道 holds 人行): without it the shorter word would misread the longer one.

Goods words the dictionary lacks (藏红花, 阿胶, 白术) come from tools/pinyin_goods_words.txt, our
own list, and are kept on the same terms. Before writing, every word of the dictionary whose
reading is clear, and every goods word, is read the way the program reads it (the longest listed
word from the left, else character by character): the script stops if one reads wrong, so a
change of the character table never loses a word that read right.
"""

import argparse
import os
import re
import subprocess
import sys

from gen_pinyin_table import GOODS_READINGS

DEFAULT_DICT = "/usr/share/rime-data/pinyin_simp.dict.yaml"
PACKAGE = "rime-data-pinyin-simp"


def read_character_table(path):
    """The initial (upper-case letter) each GBK character gets from the committed table."""
    src = open(path, encoding="utf-8").read()
    syllables = re.findall(r'"([a-z]*)"', src.split("kSyllables[405] = {")[1].split("};")[0])
    digits = re.search(r'kReadingDigits\[\] = "([^"]+)"', src).group(1)
    rows = []
    for line in src.split("kReadingRows[126] = {")[1].split("};")[0].splitlines():
        line = line.strip()
        if line.startswith('""') or line.startswith("// 0x"):
            rows.append("")
        elif line.startswith('"'):
            rows[-1] += line.rstrip(",").strip('"')
    assert len(syllables) == 405 and len(rows) == 126

    def initial(ch):
        try:
            b = ch.encode("gbk")
        except UnicodeEncodeError:
            return None
        if len(b) != 2 or 0xA1 <= b[0] <= 0xA9:
            return None
        row, at = rows[b[0] - 0x81], 2 * (b[1] - 0x40)
        if at + 1 >= len(row):
            return None
        n = digits.index(row[at]) * 64 + digits.index(row[at + 1])
        return syllables[n - 1][0].upper() if n else None
    return initial


def read_words(path):
    """Each word of the list with its readings as (weight, syllables), heaviest first."""
    words = {}
    in_body = False
    for line in open(path, encoding="utf-8"):
        if line.startswith("..."):
            in_body = True
            continue
        parts = line.rstrip("\n").split("\t")
        if not in_body or len(parts) != 3 or not parts[2].isdigit():
            continue
        words.setdefault(parts[0], []).append((int(parts[2]), parts[1].split()))
    for readings in words.values():
        readings.sort(key=lambda r: -r[0])
    return words


def goods_read(word):
    """Whether the word holds a character the table reads as in goods names (长 chang): such a
    word keeps its heaviest reading even when another comes close (长的 zhang de / chang de),
    since the table no longer gives the reading it had before."""
    return any(c in GOODS_READINGS for c in word)


def initials(syllables):
    return "".join(s[0].upper() for s in syllables)


def select(words, initial, min_weight):
    differing, agreeing = {}, {}
    for word, readings in words.items():
        if not 2 <= len(word) <= 4 or readings[0][0] < min_weight:
            continue
        own = [initial(c) for c in word]
        if None in own or any(len(s) != len(word) for _, s in readings):
            continue
        own = "".join(own)
        usual = initials(readings[0][1])
        if usual == own:
            agreeing[word] = usual
            continue
        rival = max((w for w, s in readings if initials(s) != usual), default=0)
        if readings[0][0] >= 2 * rival or goods_read(word):
            differing[word] = usual
    holders = {w: r for w, r in agreeing.items() if any(d in w for d in differing if len(d) < len(w))}
    return differing, holders


def read_goods_words(path, weight):
    """Our own goods words: word, tab, reading (syllables separated by spaces), each taken as
    common as the least common word kept."""
    words = {}
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        word, reading = line.split("\t")
        syllables = reading.split()
        assert len(syllables) == len(word), line
        words[word] = [(weight, syllables)]
    return words


def read_as_program(text, initial, phrases):
    """The initials TextToPY gives: the longest listed word from the left, else one character."""
    out, i = "", 0
    while i < len(text):
        for n in (4, 3, 2):
            if text[i:i + n] in phrases and len(text[i:i + n]) == n:
                out += phrases[text[i:i + n]]
                i += n
                break
        else:
            out += initial(text[i]) or "?"
            i += 1
    return out


def clear_readings(words, initial):
    """Each word of 2-4 readable characters whose heaviest reading is clear, with its initials."""
    clear = {}
    for word, readings in words.items():
        if not 2 <= len(word) <= 4 or any(len(s) != len(word) for _, s in readings):
            continue
        if None in [initial(c) for c in word]:
            continue
        usual = initials(readings[0][1])
        rival = max((w for w, s in readings if initials(s) != usual), default=0)
        if readings[0][0] >= 2 * rival or goods_read(word):
            clear[word] = usual
    return clear


def package_version():
    try:
        return subprocess.run(["dpkg-query", "-W", "-f=${Version}", PACKAGE],
                              capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "?"


def width(text):
    """Columns the text takes in an editor: two for each ideograph."""
    return sum(2 if ord(c) > 0x2E80 else 1 for c in text)


def write_inc(path, phrases, version, counts):
    out = [
        "// Generated by tools/gen_pinyin_phrases.py from pinyin_simp.dict.yaml of the Debian package",
        "// %s %s" % (PACKAGE, version),
        "// (rime-pinyin-simp by GONG Chen, its word list derived from the Android Pinyin IME of the",
        "// Android Open Source Project; Apache License 2.0).",
        "// Do not edit: change the script and run it again.",
        "// Common words of 2-4 characters and the initials of their usual reading: %d whose" % counts[0],
        "// initials differ from their characters read one by one, and %d longer words that hold" % counts[1],
        "// one of those but read as their characters do; %d of them are goods words of our own" % counts[2],
        "// (tools/pinyin_goods_words.txt). Sorted by code point.",
        "",
        "static constexpr Phrase kPhrases[%d] = {" % len(phrases),
    ]
    line = "   "
    for word, code in phrases:
        item = ' {"%s", "%s"},' % (word, code)
        if width(line) + width(item) > 100:
            out.append(line)
            line = "   "
        line += item
    out += [line, "};", ""]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--dict", default=DEFAULT_DICT, help="pinyin_simp.dict.yaml")
    ap.add_argument("--version", help="the package version to name (default: the installed one)")
    ap.add_argument("--min-weight", type=int, default=100, help="least weight of a word kept")
    ap.add_argument("--table", default=os.path.join(root, "src/core/text/pinyintable.inc"))
    ap.add_argument("--goods", default=os.path.join(root, "tools/pinyin_goods_words.txt"))
    ap.add_argument("--out", default=os.path.join(root, "src/core/text/pinyinphrases.inc"))
    args = ap.parse_args()

    if not os.path.exists(args.dict):
        sys.exit("%s not found: install %s or pass --dict" % (args.dict, PACKAGE))
    initial = read_character_table(args.table)
    words = read_words(args.dict)
    goods = read_goods_words(args.goods, args.min_weight)
    clash = [w for w in goods if w in words]
    if clash:
        sys.exit("goods words already in the dictionary: %s" % " ".join(clash))
    differing, holders = select({**words, **goods}, initial, args.min_weight)
    listed = {**differing, **holders}
    wrong = [(w, u, read_as_program(w, initial, listed))
             for w, u in clear_readings({**words, **goods}, initial).items()
             if words.get(w, [(args.min_weight, None)])[0][0] >= args.min_weight
             and read_as_program(w, initial, listed) != u]
    if wrong:
        sys.exit("words read wrong: %s" % " ".join("%s %s(%s)" % x for x in wrong[:50]))
    phrases = sorted(listed.items())
    goods_kept = sum(1 for w in listed if w in goods)
    write_inc(args.out, phrases, args.version or package_version(), (len(differing), len(holders), goods_kept))
    print("%s: %d words (%d read otherwise, %d holding one of them; %d goods words of our own)"
          % (args.out, len(phrases), len(differing), len(holders), goods_kept))


if __name__ == "__main__":
    main()
