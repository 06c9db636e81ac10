/*
 * Trims, escapes and formats the strings that go into markup.
 */
#include "common/Text.h"

#include <cstdio>

namespace tools {

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the & of an added entity is not escaped again; an "&lt;" already
    // there becomes "&amp;lt;".
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string svgNumber(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Zeros go only after a point: "2.50" becomes "2.5" and "2.00" becomes "2", but "10" stays.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // -0.001 with two decimals arrives here as "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace tools
