#pragma once
// Text helpers of the content tools.
#include <string>

namespace tools {

// `s` without the spaces, tabs and line ends at either end.
std::string trim(const std::string& s);
// Text safe inside an XML element or a double-quoted attribute (& < > " escaped).
std::string xmlEscape(const std::string& text);
// A number for SVG markup: `decimals` places at most, trailing zeros dropped, never "-0".
std::string svgNumber(double v, int decimals);

}  // namespace tools
