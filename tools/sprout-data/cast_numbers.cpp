// cast-numbers DIR [--write CAST.md]: the numbers table of CAST.md from a built pack's reward.csv.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "CastNumbers.h"
#include "Command.h"
#include "common/Files.h"
#include "common/Text.h"
#include "data/CSVParse.h"
#include "data/DataCipher.h"
#include "platform/FileUtils.h"

namespace sproutdata {
namespace {

const char* const kBegin = "<!-- numbers: begin (written by sprout-data cast-numbers; do not edit) -->";
const char* const kEnd = "<!-- numbers: end -->";
const int kBlockDays = 10;
const int kCoinRate = 2;

std::vector<std::string> pieces(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, sep)) out.push_back(tools::trim(piece));
    return out;
}

// "a|b" or "a" as the pair low..high (each times `scale`); false for an empty cell.
bool range(const std::string& cell, long long scale, long long& low, long long& high) {
    const std::vector<std::string> parts = pieces(cell, '|');
    if (parts.empty() || parts[0].empty()) return false;
    low = std::strtoll(parts[0].c_str(), nullptr, 10) * scale;
    high = parts.size() > 1 ? std::strtoll(parts[1].c_str(), nullptr, 10) * scale : low;
    if (low > high) std::swap(low, high);
    return true;
}

std::string signedText(long long v) {
    return v > 0 ? "+" + std::to_string(v) : std::to_string(v);
}

std::string rangeText(long long low, long long high) {
    return low == high ? signedText(low) : signedText(low) + "…" + signedText(high);
}

}  // namespace

std::string castNumbersTable(const std::vector<std::string>& lines) {
    std::ostringstream out;
    out << "| row | course | money per block | tiredness | attributes and favour per block |\n"
        << "|---|---|---|---|---|\n";
    if (lines.size() < 2) return out.str();
    const std::vector<std::string> header = CSVParse::cells(lines[1]);
    for (size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string> cells = CSVParse::cells(lines[i]);
        if (cells.empty()) continue;
        const int id = std::atoi(tools::trim(cells[0]).c_str());
        if (id < 1 || id > 53) continue;
        std::string name, money = "0", tired = "", changes;
        for (size_t c = 1; c < cells.size() && c < header.size(); ++c) {
            const std::string key = tools::trim(header[c]);
            const std::string cell = tools::trim(cells[c]);
            if (key == "name") {
                name = cell;
                continue;
            }
            long long low = 0, high = 0;
            if (key == "coins") {
                // A trip's cost is paid once; a day's money every day of the block, earnings at the rate.
                if (!range(cell, id == 53 ? 1 : kBlockDays, low, high)) continue;
                if (low > 0) low *= kCoinRate;
                if (high > 0) high *= kCoinRate;
                money = rangeText(low, high);
            } else if (range(cell, 1, low, high) && !(low == 0 && high == 0)) {
                if (key == "tired")
                    tired = rangeText(low, high);
                else
                    changes += (changes.empty() ? "" : ", ") + key + " " + rangeText(low, high);
            }
        }
        out << "| " << id << " | " << name << " | " << money << " | " << tired << " | " << changes << " |\n";
    }
    return out.str();
}

bool castNumbersSection(const std::string& cast, std::string& section) {
    const size_t begin = cast.find(kBegin);
    const size_t end = cast.find(kEnd);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return false;
    const size_t from = begin + std::string(kBegin).size() + 1;
    section = from <= end ? cast.substr(from, end - from) : std::string();
    return true;
}

bool replaceCastNumbers(std::string& cast, const std::string& table) {
    std::string old;
    if (!castNumbersSection(cast, old)) return false;
    const size_t from = cast.find(kBegin) + std::string(kBegin).size() + 1;
    cast.replace(from, old.size(), table);
    return true;
}

bool readRewardLines(const std::string& packDir, const std::string& key, std::vector<std::string>& lines,
                     std::string& error) {
    std::string text, plain;
    const std::string path = packDir + "/reward.csv";
    if (!eng::FileUtils::readFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    if (!DataCipher::decipher(text, key, plain)) {
        error = path + " does not decipher with the data key";
        return false;
    }
    lines.clear();
    for (std::string line : pieces(plain, '\n'))
        if (!line.empty()) lines.push_back(line);
    return true;
}

namespace {

int castNumbers(const Invocation& inv) {
    std::string dir, write;
    bool bad = false;
    for (size_t i = 0; i < inv.args.size(); ++i) {
        if (inv.args[i] == "--write") {
            write = i + 1 < inv.args.size() ? inv.args[++i] : "";
            bad = bad || write.empty();
        } else if (dir.empty()) {
            dir = inv.args[i];
        } else {
            bad = true;
        }
    }
    if (bad || dir.empty()) {
        std::fprintf(stderr, "usage: sprout-data cast-numbers DIR [--write CAST.md]\n");
        return 2;
    }
    std::vector<std::string> lines;
    std::string error;
    if (!readRewardLines(dir, inv.key, lines, error)) {
        std::fprintf(stderr, "sprout-data cast-numbers: %s\n", error.c_str());
        return 1;
    }
    const std::string table = castNumbersTable(lines);
    if (write.empty()) {
        std::fputs(table.c_str(), stdout);
        return 0;
    }
    std::ifstream in(write, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string cast = text.str();
    if (!in || !replaceCastNumbers(cast, table)) {
        std::fprintf(stderr, "sprout-data cast-numbers: %s has no numbers table between \"%s\" and \"%s\"\n",
                     write.c_str(), kBegin, kEnd);
        return 1;
    }
    if (!tools::writeFileAtomically(write, cast)) {
        std::fprintf(stderr, "sprout-data cast-numbers: cannot write %s\n", write.c_str());
        return 1;
    }
    return 0;
}

RegisterCommand registerCastNumbers(
    "cast-numbers", "cast-numbers DIR [--write CAST.md]  the numbers table of CAST.md from reward.csv",
    castNumbers);

}  // namespace
}  // namespace sproutdata
