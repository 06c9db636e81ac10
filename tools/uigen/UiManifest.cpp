/*
 * Turns the text of the picture manifest into checked entries. Each data row is cut into cells,
 * copied into an entry and tested for name, size, kind and repetition in that order; the first
 * failed test adds one message and drops the row. Parsing then goes on, so a single run reports
 * the problems of many rows.
 */
#include "uigen/UiManifest.h"

#include <cstdlib>
#include <set>
#include <sstream>

namespace uigen {

namespace {

// There is no quoting, so a comma cannot be part of a cell. Empty cells are kept: "a,,b" gives
// three cells.
std::vector<std::string> splitCells(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return cells;
}

// The whole text must be a number: "12px" fails at *end. A value too large for long comes back as
// LONG_MAX and fails the range check. On failure out is left unchanged.
bool parseSize(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < 1 || v > 4096) return false;
    out = static_cast<int>(v);
    return true;
}

// The length test refuses a bare ".png", and the suffix match is case-sensitive. Barring "/" and
// ".." keeps the name a plain file name without a directory part.
bool validName(const std::string& name) {
    const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    const bool jpg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
    return (png || jpg) && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

std::vector<UiEntry> parseManifest(const std::string& text, std::vector<std::string>& problems) {
    std::vector<UiEntry> entries;
    std::set<std::string> names;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool header = true;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so messages give the line as an editor shows it.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // The first line that is neither blank nor a comment is taken as the header, whatever it
        // holds.
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string> cells = splitCells(line);
        auto problem = [&](const std::string& what) {
            problems.push_back("line " + std::to_string(lineNo) + ": " + what);
        };
        if (cells.size() < 6 || cells.size() > 7) {
            problem("needs name,width,height,kind,label,scheme[,symbol]");
            continue;
        }
        UiEntry e;
        e.name = cells[0];
        e.kind = cells[3];
        e.label = cells[4];
        e.scheme = cells[5];
        e.symbol = cells.size() > 6 ? cells[6] : "";
        e.line = lineNo;
        if (!validName(e.name)) {
            problem("bad picture name '" + e.name + "'");
            continue;
        }
        if (!parseSize(cells[1], e.width) || !parseSize(cells[2], e.height)) {
            problem(e.name + ": width and height must be whole numbers 1..4096");
            continue;
        }
        if (e.kind.empty()) {
            problem(e.name + ": no kind");
            continue;
        }
        // Tested last, so a row refused for another reason does not reserve its name for a later,
        // correct row.
        if (!names.insert(e.name).second) {
            problem(e.name + ": listed twice");
            continue;
        }
        entries.push_back(e);
    }
    return entries;
}

}  // namespace uigen
