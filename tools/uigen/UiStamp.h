#pragma once
// Turns a manifest entry into SVG text: a template of its kind, filled with the entry's size, colour
// scheme, label and symbol.
#include <map>
#include <string>
#include <vector>

#include "uigen/UiManifest.h"

namespace uigen {

struct UiTheme {
    std::map<std::string, std::string> templates;  // kind -> SVG text with {{VARIABLES}}
    std::map<std::string, std::string> symbols;    // symbol id -> markup drawn in a 100 x 100 box
};

// Colours of a scheme: light and base fill, outline, text, the darker lip under a button.
struct UiScheme {
    std::string light, base, line, text, lip;
};

// The scheme of a name such as "peach", "peach-down" or "mint-grey"; false for an unknown name.
bool schemeColours(const std::string& scheme, UiScheme& out);

// The <symbol id="..."> elements of a symbols file, by id (the markup inside each).
std::map<std::string, std::string> parseSymbols(const std::string& text);

// Replaces every {{NAME}} of `tpl` by vars[NAME]; names without a value are reported in `unknown`.
std::string fillTemplate(const std::string& tpl, const std::map<std::string, std::string>& vars,
                         std::vector<std::string>& unknown);

// Approximate advance of a UTF-8 text in ems (CJK one em, Latin and digits about 0.58).
double textWidthEm(const std::string& utf8);

// The SVG text of one entry; false with `error` set for an unknown kind, scheme or symbol.
bool stampEntry(const UiEntry& entry, const UiTheme& theme, std::string& svg, std::string& error);

}  // namespace uigen
