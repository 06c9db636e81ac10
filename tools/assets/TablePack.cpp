/*
 * Turns CSV text into the bytes of a data file. The main text and its parts are normalised one by
 * one and joined; enciphering is a separate last step.
 */
#include "assets/TablePack.h"

#include "data/DataCipher.h"

namespace assets {

std::string normaliseCsv(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    size_t start = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    std::string line;
    auto endLine = [&] {
        // A line of only spaces and tabs is dropped; a kept line keeps its outer blanks.
        if (line.find_first_not_of(" \t") != std::string::npos) out += line + "\r\n";
        line.clear();
    };
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            endLine();
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            endLine();
        } else {
            line += c;
        }
    }
    // Ends a last line without a line end; otherwise the buffer is empty and nothing is added.
    endLine();
    return out;
}

std::string joinTableParts(const std::string& mainText, const std::vector<std::string>& partTexts) {
    std::string out = normaliseCsv(mainText);
    for (const auto& part : partTexts) out += normaliseCsv(part);
    return out;
}

std::string packTable(const std::string& plainCsv, const std::string& key) {
    return DataCipher::encipher(plainCsv, key);
}

}  // namespace assets
