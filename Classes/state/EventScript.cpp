/*
 * Event scripts are loaded as rows of cells, and their texts are prepared for showing. load reads
 * the lines and parse splits them; the cell accessors tolerate short rows, so callers need no
 * length checks. utf8Characters is the base of both narrationPieces and cutLongText, which is why
 * neither divides a well-formed character.
 */
#include "state/EventScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "data/CSVParse.h"
#include "foundation/BoPoint.h"
#include "foundation/TueUtils.h"
#include "text/TextLayout.h"

bool EventScript::load(int eventId, std::vector<Row>& rows) {
    rows.clear();
    char name[32];
    std::snprintf(name, sizeof name, "%d.csv", eventId);
    CSVParse csv(nullptr, ";");
    if (!csv.openFile(BoPoint::LB(name))) return false;
    rows = parse(csv.lines);
    return true;
}

std::vector<EventScript::Row> EventScript::parse(const StringArray& lines) {
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines) rows.push_back(CSVParse::cells(line));
    return rows;
}

std::string EventScript::cell(const Row& row, size_t i) {
    return i < row.size() ? row[i] : std::string();
}

int EventScript::jump(const Row& row) {
    // Clamped: a cell past the range of int is a jump outside the script, not an overflow.
    return TueUtils::toInt(cell(row, 2));
}

StringArray EventScript::utf8Characters(const std::string& text) {
    StringArray out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        // C0, C1 and bytes above F4 never begin valid UTF-8, so they match no range and keep
        // length 1.
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        // A sequence cut short by the end of the text falls back to one byte, which also keeps the
        // loop below inside the string.
        if (i + length > text.size()) length = 1;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

StringArray EventScript::narrationPieces(const std::string& line, size_t perPiece) {
    if (perPiece == 0) perPiece = 1;
    const StringArray characters = utf8Characters(line);
    std::vector<unsigned> codePoints(characters.size());
    // The extra last entry equals line.size(), so offset[end] is valid when a piece reaches the
    // end of the line.
    std::vector<size_t> offset(characters.size() + 1, 0);  // byte offset of each character in line
    for (size_t k = 0; k < characters.size(); ++k) {
        size_t pos = 0;
        codePoints[k] = eng::TextLayout::decode(characters[k], pos);
        offset[k + 1] = offset[k] + characters[k].size();
    }
    // Which byte offsets fall inside a kept-together word, from one pass over the line.
    std::vector<bool> insideWord(line.size() + 1, false);
    // Marking starts at start + 1 because a break just before a word is allowed; only its inside
    // is closed to breaks.
    for (const auto& [start, end] : eng::TextLayout::keptWordSpans(line))
        for (size_t b = start + 1; b < end && b < insideWord.size(); ++b) insideWord[b] = true;
    StringArray pieces;
    for (size_t start = 0; start < characters.size();) {
        // With perPiece 15 and closing punctuation at index 15, end steps back to 14, provided
        // that break is allowed: the piece gets 14 characters and the next one starts at index 14.
        size_t end = std::min(characters.size(), start + perPiece);
        // No piece starts with closing punctuation, ends with opening punctuation or splits a
        // kept-together word: the character before the break goes down with it.
        while (end < characters.size() && end > start + 1 &&
               (eng::TextLayout::isClosingPunctuation(codePoints[end]) ||
                eng::TextLayout::isOpeningPunctuation(codePoints[end - 1]) || insideWord[offset[end]]))
            --end;
        // The back-off stops at start + 1, so a piece holds at least one character and the loop
        // always advances, even where no permitted break exists.
        pieces.push_back(line.substr(offset[start], offset[end] - offset[start]));
        start = end;
    }
    if (pieces.empty()) pieces.emplace_back();
    return pieces;
}

std::string EventScript::cutLongText(const std::string& text, int scriptId, int row) {
    const StringArray characters = utf8Characters(text);
    // The limit counts characters, not bytes: 4000 three-byte characters pass uncut at 12000
    // bytes.
    if (characters.size() <= kLongestText) return text;
    eng::log("event script %d.csv, row %d: a text of %zu characters is cut to %zu", scriptId, row,
             characters.size(), kLongestText);
    std::string cut;
    for (size_t k = 0; k < kLongestText; ++k) cut += characters[k];
    return cut;
}

std::string EventScript::fillNames(const std::string& text, const std::string& callName,
                                   const std::string& kidName) {
    // m_replace takes the new text before the placeholder. "$myname" is filled first, so the
    // second pass also runs over the inserted call name.
    return TueUtils::m_replace(TueUtils::m_replace(text, callName, "$myname"), kidName, "$kidname");
}
