/*
 * Turns UTF-8 text into lines in three stages: wrap cuts it at newlines, balancedParagraph tries
 * widths for one paragraph, and wrapParagraph fills the lines greedily with the pieces that split
 * makes. Widths come from the caller's Measure alone, so nothing here depends on a font. Positions
 * are byte offsets, moved from character to character by decode. The kept-together words are one
 * set shared by all callers and held without a lock; replacing it affects later calls, not lines
 * already returned.
 */
#include "text/TextLayout.h"

#include <algorithm>
#include <set>

namespace eng {

// `pos` must lie inside the text. Each path moves it by at least one byte, which is what ends the
// loops built on this method.
unsigned TextLayout::decode(const std::string& s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned c = byte(pos);
    int extra = 0;
    unsigned cp = 0;
    if (c < 0x80) {
        ++pos;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // `pos + extra` is the index of the sequence's last byte. A three-byte lead at 4 in a text of
    // 6 bytes needs index 6, so the lead alone reads as U+FFFD and decoding resumes at 5.
    if (pos + static_cast<size_t>(extra) >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned b = byte(pos + i);
        // Only the lead byte is given up here; the byte that broke the sequence is decoded afresh,
        // so a letter after a cut-off character survives.
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        // Each following byte adds six bits: E4 B8 80 goes 0x4, 0x138, 0x4E00, which is 一.
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

size_t TextLayout::length(const std::string& s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) decode(s, pos);
    return n;
}

// A `count` beyond the end gives the whole text.
std::string TextLayout::prefix(const std::string& s, size_t count) {
    size_t pos = 0;
    for (size_t n = 0; n < count && pos < s.size(); ++n) decode(s, pos);
    return s.substr(0, pos);
}

// Counts from the front because decode only goes forward. The empty case is handled first, since
// `n - 1` would wrap round.
std::string TextLayout::dropLast(const std::string& s) {
    size_t n = length(s);
    return n == 0 ? s : prefix(s, n - 1);
}

// The ranges take in full-width punctuation such as U+3001, but not the curly quotes or U+2026,
// which count as narrow in split.
bool TextLayout::isWide(unsigned c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool TextLayout::isClosingPunctuation(unsigned c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0x201D:
        case 0x2019:
        case 0xFF09:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x2026:
        case 0xFF5E:
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case ')':
            return true;
        default:
            return false;
    }
}

bool TextLayout::isOpeningPunctuation(unsigned c) {
    switch (c) {
        case 0x300C:  // 「
        case 0x300E:  // 『
        case 0xFF08:  // （
        case 0x300A:  // 《
        case 0x3010:  // 【
        case 0x201C:  // “
        case 0x2018:  // ‘
        case '(':
            return true;
        default:
            return false;
    }
}

bool TextLayout::breaksLineRules(const std::string& line) {
    if (line.empty()) return false;
    size_t pos = 0;
    // `last` starts as `first` so that a line of one character is tested both ways: a lone "（"
    // breaks the rules.
    unsigned first = decode(line, pos), last = first;
    while (pos < line.size()) last = decode(line, pos);
    return isClosingPunctuation(first) || isOpeningPunctuation(last);
}

namespace {

struct KeptWords {
    std::set<std::string> words;
    // Limits how far wordAt looks; 0 with no words, so its loop does not run.
    size_t longest = 0;  // in bytes
};

KeptWords& keptWords() {
    static KeptWords kept;
    return kept;
}

// Byte length of the kept-together word starting at `pos` (the longest one), or 0.
size_t wordAt(const std::string& s, size_t pos) {
    const KeptWords& kept = keptWords();
    // Longest first: with "ab" and "abc" kept, "abcd" gives 3. `pos` may not pass the end, as the
    // subtraction is unsigned.
    for (size_t len = std::min(kept.longest, s.size() - pos); len > 0; --len)
        if (kept.words.count(s.substr(pos, len))) return len;
    return 0;
}

// The kept-together words of `s` as [start, end) byte ranges, found from the left.
std::vector<std::pair<size_t, size_t>> wordSpans(const std::string& s) {
    std::vector<std::pair<size_t, size_t>> spans;
    if (keptWords().words.empty()) return spans;
    // Jumping past each word found keeps the ranges sorted and apart, which split relies on: with
    // "ab" and "bc" kept, "abc" gives only [0, 2).
    for (size_t pos = 0; pos < s.size();) {
        if (size_t len = wordAt(s, pos)) {
            spans.emplace_back(pos, pos + len);
            pos += len;
        } else {
            TextLayout::decode(s, pos);
        }
    }
    return spans;
}

}  // namespace

void TextLayout::setKeepTogether(const std::vector<std::string>& words) {
    KeptWords& kept = keptWords();
    kept = KeptWords();
    for (const std::string& w : words) {
        if (length(w) < 2) continue;  // a single character never breaks
        kept.words.insert(w);
        kept.longest = std::max(kept.longest, w.size());
    }
}

std::string TextLayout::wordSplitAt(const std::string& text, size_t pos) {
    // Both comparisons are strict because a break at a word's edge cuts nothing: for a word at [3,
    // 9), 3 and 9 give "", 4 to 8 give the word.
    for (const auto& [start, end] : wordSpans(text))
        if (start < pos && pos < end) return text.substr(start, end - start);
    return "";
}

std::vector<std::pair<size_t, size_t>> TextLayout::keptWordSpans(const std::string& text) {
    return wordSpans(text);
}

// An empty result can only mean no split, since setKeepTogether takes no word shorter than two
// characters.
bool TextLayout::splitsWord(const std::string& text, size_t pos) {
    return !wordSplitAt(text, pos).empty();
}

namespace {

// Pieces that a line may not be broken inside: a word, a run of spaces, one wide character (with any
// opening punctuation before it and any closing punctuation after it), a kept-together word.
struct Piece {
    std::string text;
    bool space = false;
};

bool endsOpening(const std::string& text) {
    size_t p = 0;
    unsigned last = 0;
    while (p < text.size()) last = TextLayout::decode(text, p);
    return TextLayout::isOpeningPunctuation(last);
}

// Takes one character or kept word at a time and either adds it to the last piece or starts a new
// one. Nothing is dropped: the pieces joined together give `s` again.
std::vector<Piece> split(const std::string& s) {
    std::vector<Piece> pieces;
    const auto spans = wordSpans(s);
    size_t span = 0;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t start = pos;
        while (span < spans.size() && spans[span].first < start) ++span;
        unsigned c = TextLayout::decode(s, pos);
        // A kept word is taken whole, but `c` stays its first character and decides how the word
        // is treated below.
        if (span < spans.size() && spans[span].first == start) pos = spans[span].second;
        bool wide = TextLayout::isWide(c);
        bool space = c == ' ' || c == '\t';
        // After a space there is nothing to hold on to, so the punctuation then starts a piece of
        // its own.
        if (TextLayout::isClosingPunctuation(c) && !pieces.empty() && !pieces.back().space) {
            pieces.back().text += s.substr(start, pos - start);
            continue;
        }
        // For "（中）文", 中 joins "（" here and "）" joined above, giving the pieces "（中）" and "文".
        if (!space && !pieces.empty() && !pieces.back().space && endsOpening(pieces.back().text)) {
            pieces.back().text += s.substr(start, pos - start);
            continue;
        }
        if (!wide && !space && !pieces.empty() && !pieces.back().space) {
            // Latin continues a Latin word (not a wide character).
            const std::string& prev = pieces.back().text;
            size_t p = 0;
            unsigned lastCp = 0;
            while (p < prev.size()) lastCp = TextLayout::decode(prev, p);
            // After a wide character or closing punctuation a line may break, so "a中b" gives three
            // pieces and "ok,go" gives "ok," and "go".
            if (!TextLayout::isWide(lastCp) && !TextLayout::isClosingPunctuation(lastCp)) {
                pieces.back().text += s.substr(start, pos - start);
                continue;
            }
        }
        if (space && !pieces.empty() && pieces.back().space) {
            pieces.back().text += s.substr(start, pos - start);
            continue;
        }
        pieces.push_back(Piece{s.substr(start, pos - start), space});
    }
    return pieces;
}

void trimRight(std::string& line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
}

// Breaks a piece wider than the line by characters.
void breakLongPiece(const std::string& text, int maxWidth, const TextLayout::Measure& measure,
                    std::vector<std::string>& lines, std::string& current) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = pos;
        TextLayout::decode(text, pos);
        std::string ch = text.substr(start, pos - start);
        // The test for an empty line lets a character wider than `maxWidth` stand alone instead of
        // pushing blank lines. The last part stays in `current`, so the next piece can follow it.
        if (!current.empty() && measure(current + ch) > maxWidth) {
            lines.push_back(current);
            current.clear();
        }
        current += ch;
    }
}

}  // namespace

namespace {

std::vector<std::string> wrapParagraph(const std::string& paragraph, int maxWidth,
                                       const TextLayout::Measure& measure) {
    std::vector<std::string> lines;
    std::string current;
    for (const Piece& piece : split(paragraph)) {
        // With one unit a letter and a width of 5, "aaa " fits at 4, "bbb" would make 7, so "aaa"
        // is pushed without its space and "bbb" starts the next line.
        if (measure(current + piece.text) <= maxWidth) {
            current += piece.text;
            continue;
        }
        if (piece.space) {  // a break: the spaces go
            trimRight(current);
            lines.push_back(current);
            current.clear();
            continue;
        }
        std::string trimmed = current;
        trimRight(trimmed);
        // A line that is empty or only spaces is not pushed, so no blank line appears before a
        // long word.
        if (!trimmed.empty()) lines.push_back(trimmed);
        current.clear();
        if (measure(piece.text) <= maxWidth)
            current = piece.text;
        else
            breakLongPiece(piece.text, maxWidth, measure, lines, current);
    }
    trimRight(current);
    // Pushed even when empty, so the result has at least one line; balancedParagraph calls back()
    // on it, and a blank paragraph keeps its height.
    lines.push_back(current);
    return lines;
}

// Characters of a line that are not punctuation.
size_t letters(const std::string& line) {
    // Spaces are left out too: "「好。」" counts 1.
    size_t n = 0;
    for (size_t pos = 0; pos < line.size();) {
        unsigned c = TextLayout::decode(line, pos);
        if (!TextLayout::isClosingPunctuation(c) && !TextLayout::isOpeningPunctuation(c) && c != ' ') ++n;
    }
    return n;
}

// Line breaks that fall inside a kept-together word (one too wide for its line is cut).
size_t splitWords(const std::vector<std::string>& lines) {
    size_t n = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (!TextLayout::wordSplitAt(lines[i] + lines[i + 1], lines[i].size()).empty()) ++n;
    return n;
}

// A paragraph whose last line holds one or two characters is set narrower, a little at a time, so the
// lines before give it some, as long as that takes no more lines and cuts no kept word: the widest setting
// whose last line has three, else the one whose last line has the most.
constexpr size_t kShortestLastLine = 3;

std::vector<std::string> balancedParagraph(const std::string& paragraph, int maxWidth,
                                           const TextLayout::Measure& measure) {
    std::vector<std::string> lines = wrapParagraph(paragraph, maxWidth, measure);
    if (lines.size() < 2 || letters(lines.back()) >= kShortestLastLine) return lines;
    std::vector<std::string> best = lines;
    // At least 1, or the loop below would not advance when the measured width is 0 or 1.
    const int step = std::max(1, measure("一") / 2);
    // With characters 20 wide and `maxWidth` 100, eleven of them wrap as 5, 5, 1. The first try,
    // at 90, gives 4, 4, 3 and ends the search. No width of half `maxWidth` or less is tried.
    for (int width = maxWidth - step; width > maxWidth / 2; width -= step) {
        std::vector<std::string> narrower = wrapParagraph(paragraph, width, measure);
        if (narrower.size() != lines.size()) break;
        // Compared with the full-width setting, so a word already cut there does not rule out
        // every narrower one.
        if (splitWords(narrower) > splitWords(lines)) continue;  // it would cut a word to fit
        // Strictly more, so on a tie the wider setting stays.
        if (letters(narrower.back()) > letters(best.back())) best = narrower;
        if (letters(best.back()) >= kShortestLastLine) break;
    }
    return best;
}

}  // namespace

std::vector<std::string> TextLayout::wrap(const std::string& utf8, int maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string paragraph = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Drops the "\r" of a "\r\n" ending.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            for (std::string& line : balancedParagraph(paragraph, maxWidth, measure))
                lines.push_back(std::move(line));
        }
        if (nl == std::string::npos) break;
        // After a final "\n" this equals the text's size; substr allows that, and the text ends
        // with an empty line.
        start = nl + 1;
    }
    return lines;
}

}  // namespace eng
