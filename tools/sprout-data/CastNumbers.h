#pragma once
// The numbers table of content/CAST.md, written from the course rows of reward.csv, so the writers'
// summary of what a block gives and costs cannot drift from the table the game reads.
#include <string>
#include <vector>

namespace sproutdata {

// The Markdown table of course rows 1..53 of reward.csv (`lines`: its deciphered lines, the free line
// and the header first): per row the money of a block (ten days; earnings count twice, at the world's
// coin rate), its tiredness and the attributes and favours it changes.
std::string castNumbersTable(const std::vector<std::string>& lines);

// The text between the table's markers in a CAST.md, and the same text with it replaced; false when
// the markers are missing.
bool castNumbersSection(const std::string& cast, std::string& section);
bool replaceCastNumbers(std::string& cast, const std::string& table);

// reward.csv of a built pack, deciphered into lines; false (with `error`) when it cannot be read.
bool readRewardLines(const std::string& packDir, const std::string& key, std::vector<std::string>& lines,
                     std::string& error);

}  // namespace sproutdata
