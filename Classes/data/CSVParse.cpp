/*
 * Turns an enciphered data file into lines, and a line into cells. openFile fetches the text and
 * gives it to openText, which deciphers it with key_ and lets splitLines cut it; the caller then
 * runs cells on the lines it wants. A different key must be set before opening, since deciphering
 * happens there.
 */
#include "data/CSVParse.h"

#include <algorithm>

#include "base/Log.h"
#include "data/DataCipher.h"
#include "platform/FileUtils.h"

CSVParse::CSVParse(std::istream* /*stream*/, const std::string& separator)
    : separator_(separator), key_(DataCipher::defaultKey()) {}

bool CSVParse::openFile(const std::string& name) {
    lines.clear();
    std::string text;
    if (!eng::FileUtils::instance().getContents(name, text)) return false;  // logged "missing file NAME"
    return openText(text, name);
}

bool CSVParse::openText(const std::string& fileText, const std::string& nameForLog) {
    lines.clear();
    endedInsideLine = false;
    std::string plain;
    if (!DataCipher::decipher(fileText, key_, plain)) {
        eng::log("data file %s is not valid Base64; no lines read", nameForLog.c_str());
        return false;
    }
    lines = splitLines(plain);
    // Without a zero byte, find returns npos, the largest size_t, and min then picks the full
    // length.
    const size_t end = std::min(plain.find('\0'), plain.size());
    // Example: "a\rb" gives true, "a\rb\r" false. The test end > 0 comes first, so an empty text
    // never reads index -1.
    endedInsideLine = end > 0 && plain[end - 1] != '\r' && plain[end - 1] != '\n';
    return true;
}

StringArray CSVParse::splitLines(const std::string& plain) {
    StringArray out;
    size_t end = plain.find('\0');
    if (end == std::string::npos) end = plain.size();
    size_t start = 0;
    while (start < end) {
        size_t cr = plain.find('\r', start);
        // A CR behind the first zero byte belongs to the dropped tail, so the line stops at end.
        if (cr == std::string::npos || cr > end) cr = end;
        // A line feed left alone after a CR LF line end is no line either.
        bool blank = cr == start || (cr == start + 1 && plain[start] == '\n');
        // Example: "a\r\nb\r\n" gives "a" and "\nb"; the last "\n" stands alone and is dropped.
        if (!blank) out.push_back(plain.substr(start, cr - start));
        start = cr + 1;
    }
    return out;
}

// Gives one cell more than there are commas: "a,,b," becomes "a", "", "b", "", and an empty line
// becomes one empty cell, so the result is never empty.
StringArray CSVParse::cells(const std::string& line) {
    StringArray pieces;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(line.substr(start));
            return pieces;
        }
        pieces.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}
