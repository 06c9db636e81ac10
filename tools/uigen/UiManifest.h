#pragma once
// The interface picture manifest: one row per picture (name, size, kind, label, colour scheme, symbol).
#include <string>
#include <vector>

namespace uigen {

struct UiEntry {
    std::string name;  // pack file name, e.g. "button_close.png"
    int width = 0;
    int height = 0;
    std::string kind;    // template name
    std::string label;   // text stamped on the picture; "|" breaks lines, "TEXT@X" places a part at x
    std::string scheme;  // colour scheme, optionally with a state suffix ("peach-down", "mint-grey")
    std::string symbol;  // symbol of symbols.svg, or empty
    int line = 0;        // manifest line, for messages
};

// Parses manifest text: a header line, then "name,width,height,kind,label,scheme[,symbol]" rows;
// blank lines and lines starting with "#" are skipped. Rows with problems are left out and described
// in `problems` (with their line numbers); duplicate names are problems too.
std::vector<UiEntry> parseManifest(const std::string& text, std::vector<std::string>& problems);

}  // namespace uigen
