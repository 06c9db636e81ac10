// split-words [--words PLIST [--unkept]] [--language 1|2] DIR: lays out every text of a built pack at the
// line widths the game's labels and narration use and lists what the breaks split. With --words, the listed
// words that a break splits (none once the layout keeps them together); without, the two characters on
// each side of every break between Chinese characters, most frequent first, to pick words from.
// --unkept lays out without keeping the words together: the splits the list mends.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Command.h"
#include "data/DataCipher.h"
#include "platform/FileUtils.h"
#include "platform/Plist.h"
#include "text/TextLayout.h"

namespace {

namespace fs = std::filesystem;
using eng::TextLayout;

// Widths in characters: the narration's 15 and the label boxes of the screens (8 to 20 characters).
constexpr int kNarrowestLine = 8;
constexpr int kWidestLine = 20;

// A wide character counts 2, any other 1.
int halfWidths(const std::string& s) {
    int w = 0;
    for (size_t pos = 0; pos < s.size();) w += TextLayout::isWide(TextLayout::decode(s, pos)) ? 2 : 1;
    return w;
}

bool isHan(unsigned c) {
    return c >= 0x4E00 && c <= 0x9FFF;
}

bool hasWide(const std::string& s) {
    for (size_t pos = 0; pos < s.size();)
        if (TextLayout::isWide(TextLayout::decode(s, pos))) return true;
    return false;
}

void collectStrings(const eng::PlistValue& v, std::vector<std::string>& out) {
    if (v.isString()) out.push_back(v.asString());
    if (v.isArray())
        for (const auto& item : v.asArray()) collectStrings(item, out);
    if (v.isDict())
        for (const auto& entry : v.asDict()) collectStrings(entry.second, out);
}

void collectCells(const std::string& plain, std::vector<std::string>& out) {
    size_t start = 0;
    while (start <= plain.size()) {
        size_t end = plain.find_first_of(",\r\n", start);
        if (end == std::string::npos) end = plain.size();
        out.push_back(plain.substr(start, end - start));
        start = end + 1;
    }
}

// The last or first `n` code points.
std::string tail(const std::string& s, size_t n) {
    size_t len = TextLayout::length(s);
    std::string rest = s;
    size_t pos = 0;
    for (size_t k = 0; k + n < len; ++k) TextLayout::decode(rest, pos);
    return rest.substr(pos);
}

int splitWords(const sproutdata::Invocation& inv) {
    std::string dir, wordsFile, suffix;
    bool unkept = false;  // lay out as if the words were not kept together (to see what keeping them mends)
    for (size_t i = 0; i < inv.args.size(); ++i) {
        const std::string& a = inv.args[i];
        if (a == "--words" && i + 1 < inv.args.size())
            wordsFile = inv.args[++i];
        else if (a == "--unkept")
            unkept = true;
        else if (a == "--language" && i + 1 < inv.args.size())
            suffix = inv.args[++i] == "2" ? "_ft" : "";
        else
            dir = a;
    }
    if (dir.empty()) {
        std::fprintf(stderr,
                     "usage: sprout-data split-words [--words PLIST [--unkept]] [--language 1|2] DIR\n");
        return 2;
    }
    std::vector<std::string> words;
    if (!wordsFile.empty()) {
        std::string data;
        if (!eng::FileUtils::readFile(wordsFile, data)) {
            std::fprintf(stderr, "sprout-data split-words: cannot read %s\n", wordsFile.c_str());
            return 1;
        }
        collectStrings(eng::PlistValue::parse(data, wordsFile), words);
    }
    TextLayout::setKeepTogether(words);

    std::vector<std::string> texts;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        const std::string ext = e.path().extension().string();
        const std::string stem = e.path().stem().string();
        const bool ft = stem.size() > 3 && stem.compare(stem.size() - 3, 3, "_ft") == 0;
        if (ft != (suffix == "_ft")) continue;
        std::string data;
        if ((ext != ".csv" && ext != ".plist") || !eng::FileUtils::readFile(e.path().string(), data))
            continue;
        if (ext == ".plist") {
            collectStrings(eng::PlistValue::parse(data, name), texts);
        } else {
            std::string plain;
            if (DataCipher::decipher(data, inv.key, plain)) collectCells(plain, texts);
        }
    }
    if (ec) {
        std::fprintf(stderr, "sprout-data split-words: cannot list %s\n", dir.c_str());
        return 1;
    }

    std::map<std::string, int> counts;
    size_t laidOut = 0, breaks = 0;
    for (const std::string& text : texts) {
        if (!hasWide(text)) continue;
        ++laidOut;
        for (int chars = kNarrowestLine; chars <= kWidestLine; ++chars) {
            if (unkept) TextLayout::setKeepTogether({});
            const auto lines = TextLayout::wrap(text, chars * 2, halfWidths);
            if (unkept) TextLayout::setKeepTogether(words);
            for (size_t i = 0; i + 1 < lines.size(); ++i) {
                const std::string& before = lines[i];
                const std::string& after = lines[i + 1];
                if (before.empty() || after.empty()) continue;
                ++breaks;
                if (!words.empty()) {
                    const std::string joined = before + after;
                    std::string word = TextLayout::wordSplitAt(joined, before.size());
                    if (!word.empty()) ++counts[word];
                    continue;
                }
                std::string left = tail(before, 2), right = TextLayout::prefix(after, 2);
                size_t p = 0;
                unsigned a = 0;
                while (p < before.size()) a = TextLayout::decode(before, p);
                p = 0;
                unsigned b = TextLayout::decode(after, p);
                if (isHan(a) && isHan(b)) ++counts[left + "/" + right];
            }
        }
    }
    std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& x, const auto& y) { return x.second > y.second; });
    int total = 0;
    for (const auto& [what, n] : sorted) {
        std::printf("%6d %s\n", n, what.c_str());
        total += n;
    }
    std::printf("%zu texts, %zu breaks, %d %s\n", laidOut, breaks, total,
                words.empty() ? "breaks between Chinese characters" : "listed words split");
    return 0;
}

sproutdata::RegisterCommand registerSplitWords(
    "split-words",
    "split-words [--words PLIST [--unkept]] [--language 1|2] DIR  words that line breaks split", splitWords);

}  // namespace
