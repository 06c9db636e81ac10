#pragma once
// Tables and event scripts: plain UTF-8 CSV sources to the game's enciphered data files.
#include <string>
#include <vector>

namespace assets {

// Line ends to CR LF (LF, CR LF and lone CR alike), a UTF-8 byte-order mark dropped, blank lines
// dropped, and a final CR LF added when missing.
std::string normaliseCsv(const std::string& text);

// The main file's text followed by the data rows of its extra parts, each normalised.
std::string joinTableParts(const std::string& mainText, const std::vector<std::string>& partTexts);

// The enciphered data file of a CSV text.
std::string packTable(const std::string& plainCsv, const std::string& key);

}  // namespace assets
