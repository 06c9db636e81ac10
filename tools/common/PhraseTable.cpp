/*
 * Loads replacement pairs and banned words from text, then either rewrites a text or lists what is
 * wrong in it. Both walk the text from the left through the same longest-first lookup and jump
 * past each match, so they agree on where an entry applies. Parsing adds to what the table already
 * holds, and the lines before a rejected one stay loaded.
 */
#include "common/PhraseTable.h"

#include <algorithm>

#include "common/Text.h"

namespace tools {

bool PhraseTable::parse(const std::string& text, std::string& error) {
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '!') {
            const std::string word = trim(line.substr(1));
            if (word.empty() || word.find_first_of(" \t") != std::string::npos) {
                error = "line " + std::to_string(lineNo) + ": \"!\" takes one word";
                return false;
            }
            banned_.push_back(word);
            continue;
        }
        const size_t gap = line.find_first_of(" \t");
        const std::string to = gap == std::string::npos ? "" : trim(line.substr(gap));
        if (gap == std::string::npos || to.empty() || to.find_first_of(" \t") != std::string::npos) {
            error = "line " + std::to_string(lineNo) + ": expected \"FROM TO\"";
            return false;
        }
        const std::string from = line.substr(0, gap);
        // emplace leaves an existing entry alone and reports it, so a second FROM is an error even
        // when its TO is the same.
        if (!replace_.emplace(from, to).second) {
            error = "line " + std::to_string(lineNo) + ": " + from + " is listed twice";
            return false;
        }
        longest_ = std::max(longest_, from.size());
    }
    return true;
}

const std::pair<const std::string, std::string>* PhraseTable::match(const std::string& text,
                                                                    size_t at) const {
    // Lengths are in bytes, and at must not lie past the end of the text or the subtraction would
    // wrap round.
    for (size_t n = std::min(longest_, text.size() - at); n > 0; --n) {
        auto it = replace_.find(text.substr(at, n));
        if (it != replace_.end()) return &*it;
    }
    return nullptr;
}

std::string PhraseTable::apply(const std::string& text) const {
    if (replace_.empty()) return text;
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        if (const auto* entry = match(text, at)) {
            // A written TO is not scanned again. With the entries "ab x" and "abc y", the text
            // "abcab" becomes "yx".
            out += entry->second;
            at += entry->first.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

std::vector<std::string> PhraseTable::findings(const std::string& text) const {
    std::vector<std::string> found;
    auto note = [&found](const std::string& word) {
        if (std::find(found.begin(), found.end(), word) == found.end()) found.push_back(word);
    };
    size_t at = 0;
    while (at < text.size()) {
        if (const auto* entry = match(text, at)) {
            // A kept word maps to itself: it is no finding, but the jump over it hides the banned
            // words that start inside it.
            if (entry->first != entry->second) note(entry->first);
            at += entry->first.size();
            continue;
        }
        for (const auto& word : banned_)
            if (text.compare(at, word.size(), word) == 0) note(word);
        ++at;
    }
    return found;
}

}  // namespace tools
