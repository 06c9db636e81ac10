/*
 * Draws interface pictures as SVG text by filling a template per kind of picture. stampEntry picks
 * the template and colours, then lays out a box for the label and one for the symbol according to
 * the kind. The label, symbol and digit helpers turn these boxes into markup, which goes into a
 * map of named values. fillTemplate finally puts the values into the template, working out simple
 * arithmetic on them where a placeholder asks for it. Problems come back as an error text and a
 * false result.
 */
#include "uigen/UiStamp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "common/SvgWriter.h"
#include "common/Text.h"

namespace uigen {

namespace {

const char* kFont = "WenQuanYi Micro Hei";

// One shared writer makes the elements and formats the numbers, so coordinates in attributes,
// paths and template values are written alike.
const tools::SvgWriter kSvg(1);

std::string num(double v) {
    return kSvg.num(v);
}

// A text element in the interface font, the font size and anchor set.
tools::SvgWriter::Element textElement(double x, double baseline, double size, const std::string& anchor) {
    return kSvg.element("text")
        .num("x", x)
        .num("y", baseline)
        .attr("font-family", kFont)
        .num("font-size", size)
        .attr("text-anchor", anchor);
}

// A box starts empty, and stampEntry draws a label or symbol only if its box has w > 0. Assigning
// {} to a box therefore switches that part off.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

// Keeps empty parts, so "a||b" gives three and an empty string gives one empty part. The result
// has at least one element, which callers that use index 0 rely on.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t p = s.find(sep, start);
        parts.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return parts;
}

// Text centred in a box (lines split at "|"), or placed parts "TEXT@X" (x of the part's centre)
// on the box's middle line. `maxSize` caps the font size.
std::string labelMarkup(const std::string& label, const Box& box, const std::string& colour,
                        const std::string& halo, double maxSize, const std::string& anchor = "middle") {
    if (label.empty()) return "";
    std::ostringstream o;
    // The wide halo goes first so that the coloured text lies over it. At size 30 its stroke is
    // 5.4 wide, of which 2.7 shows outside the glyph edge. The coloured text's own thin stroke
    // makes the glyphs slightly bolder. Each layer starts from a copy of the common element.
    auto text = [&](const std::string& t, double x, double baseline, double fs) {
        const tools::SvgWriter::Element common = textElement(x, baseline, fs, anchor);
        if (!halo.empty())
            o << tools::SvgWriter::Element(common)
                     .attr("fill", halo)
                     .attr("stroke", halo)
                     .num("stroke-width", fs * 0.18)
                     .attr("stroke-linejoin", "round")
                     .text(t);
        o << tools::SvgWriter::Element(common)
                 .attr("fill", colour)
                 .attr("stroke", colour)
                 .num("stroke-width", fs * 0.035)
                 .text(t);
    };
    // A single "@" anywhere switches the whole label to placed parts, and parts without one are
    // then skipped.
    if (label.find('@') != std::string::npos) {
        double fs = std::min(maxSize, box.h * 0.62);
        for (const auto& part : split(label, '|')) {
            // Searches from the right, so the text itself may contain an "@".
            const size_t at = part.rfind('@');
            if (at == std::string::npos) continue;
            // "TEXT@X" sits on the box's middle line; "TEXT@X/Y" is centred on (X, Y); "TEXT@X/Y/S" also
            // sets the font size.
            const std::vector<std::string> at3 = split(part.substr(at + 1), '/');
            const double x = std::atof(at3[0].c_str());
            const double y = at3.size() > 1 ? std::atof(at3[1].c_str()) : box.y + box.h / 2;
            const double size = at3.size() > 2 ? std::atof(at3[2].c_str()) : fs;
            // The baseline lies 0.36 of the size below the wanted centre, which puts the glyphs
            // roughly in the middle: y 50 at size 30 gives baseline 60.8.
            text(part.substr(0, at), x, y + size * 0.36, size);
        }
        return o.str();
    }
    const std::vector<std::string> lines = split(label, '|');
    double widest = 0;
    for (const auto& l : lines) widest = std::max(widest, textWidthEm(l));
    // The size is the smallest of three limits. Two lines in a box 200 wide and 120 high allow 120
    // / 2.6 = 46.2 by height; a cap of 40 lowers that, and a widest line of 6 em lowers it again
    // to 200 / 6 = 33.3.
    double fs = std::min(maxSize, box.h / (lines.size() * 1.3));
    // Lines without characters have width 0, and the test avoids dividing by it.
    if (widest > 0) fs = std::min(fs, box.w / widest);
    const double lineStep = fs * 1.3;
    // The centre of the first line: half the span of all lines above the box's middle. Three lines
    // with step 39 around 100 sit at 61, 100 and 139.
    double first = box.y + box.h / 2 - lineStep * (lines.size() - 1) / 2;
    double x = anchor == "start" ? box.x : box.x + box.w / 2;
    for (size_t i = 0; i < lines.size(); ++i) text(lines[i], x, first + i * lineStep + fs * 0.36, fs);
    return o.str();
}

// Returns empty markup both for no symbol and for an unknown one. Only the second sets error, so
// the caller must look at error and not at the result.
std::string symbolMarkup(const UiTheme& theme, const std::string& symbol, const Box& box, bool grey,
                         const UiScheme& colours, std::string& error) {
    if (symbol.empty()) return "";
    auto it = theme.symbols.find(symbol);
    if (it == theme.symbols.end()) {
        error = "unknown symbol '" + symbol + "'";
        return "";
    }
    // The largest square that fits, centred in the box: a box of 64 by 40 gives size 40, moved 12
    // to the right.
    const double size = std::min(box.w, box.h);
    const double x = box.x + (box.w - size) / 2, y = box.y + (box.h - size) / 2;
    std::vector<std::string> unknown;
    // INK, LINE and BASE are the names a symbol can use, which lets one drawing follow the colours
    // of each scheme.
    const std::string inner = fillTemplate(
        it->second, {{"INK", colours.text}, {"LINE", colours.line}, {"BASE", colours.base}}, unknown);
    // Symbols are drawn in a square of 100 units, so a size of 64 means scale 0.64. The move is
    // written before the scale so that x and y stay in picture units.
    auto g = kSvg.element("g").attr(
        "transform", "translate(" + num(x) + " " + num(y) + ") scale(" + num(size / 100.0) + ")");
    if (grey) g.attr("opacity", "0.45");
    return g.wrap(inner);
}

std::string digitsMarkup(const std::string& chars, int w, int h, const UiScheme& c, double scale) {
    // One glyph per cell; the visible digit keeps a margin inside its cell.
    std::vector<std::string> glyphs;
    // Splits UTF-8 into characters by the lead byte, which tells the length: below 0x80 one byte,
    // below 0xE0 two, below 0xF0 three, otherwise four. Each character gets its own cell, so a
    // strip need not hold digits.
    for (size_t i = 0; i < chars.size();) {
        const unsigned char b = static_cast<unsigned char>(chars[i]);
        const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        glyphs.push_back(chars.substr(i, len));
        i += len;
    }
    if (glyphs.empty()) return "";
    const double cell = double(w) / glyphs.size();
    // Height and cell width both limit the size. A strip 200 wide with 10 glyphs has cells of 20,
    // so the size is at most 29.
    const double fs = std::min(h * scale, cell * 1.45);
    std::ostringstream o;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const double x = cell * i + cell / 2;
        const double y = h / 2.0 + fs * 0.36;
        const tools::SvgWriter::Element common = textElement(x, y, fs, "middle");
        // Three layers, back to front: a wide outline in the line colour moved slightly down, a
        // narrower white rim, and the plain face. At size 50 the outline reaches 4 units out and
        // the rim 2.5, so 1.5 of the outline shows around it, and more below because of the shift
        // of 2.
        o << tools::SvgWriter::Element(common)
                 .attr("fill", c.line)
                 .attr("stroke", c.line)
                 .num("stroke-width", fs * 0.16)
                 .attr("stroke-linejoin", "round")
                 .attr("transform", "translate(0 " + num(fs * 0.04) + ")")
                 .text(glyphs[i]);
        o << tools::SvgWriter::Element(common)
                 .attr("fill", c.light)
                 .attr("stroke", "#ffffff")
                 .num("stroke-width", fs * 0.1)
                 .attr("stroke-linejoin", "round")
                 .attr("paint-order", "stroke")
                 .text(glyphs[i]);
        o << tools::SvgWriter::Element(common).attr("fill", c.base).text(glyphs[i]);
    }
    return o.str();
}

// + - * / over numbers and numeric variables, * and / first, left to right; false on an unknown name.
bool evaluate(const std::string& expr, const std::map<std::string, std::string>& vars, double& result) {
    // The read position, shared by factor and term: each consumes what it understands and leaves i
    // at the next operator.
    size_t i = 0;
    auto factor = [&](double& out) {
        const size_t start = i;
        while (i < expr.size() &&
               (isalnum(static_cast<unsigned char>(expr[i])) || expr[i] == '.' || expr[i] == '_'))
            ++i;
        const std::string token = expr.substr(start, i - start);
        // An empty token means an operator or other character stood where a value was due. Spaces,
        // brackets and a leading minus therefore make the expression fail.
        if (token.empty()) return false;
        if (isdigit(static_cast<unsigned char>(token[0])) || token[0] == '.') {
            out = std::atof(token.c_str());
            return true;
        }
        auto it = vars.find(token);
        if (it == vars.end()) return false;
        out = std::atof(it->second.c_str());
        return true;
    };
    auto term = [&](double& out) {
        if (!factor(out)) return false;
        while (i < expr.size() && (expr[i] == '*' || expr[i] == '/')) {
            const char op = expr[i++];
            double f;
            if (!factor(f)) return false;
            // Division by zero gives 0, so no infinity gets into the markup.
            out = op == '*' ? out * f : (f != 0 ? out / f : 0);
        }
        return true;
    };
    // Terms are worked out before they are added. For W-H*0.75 with W 200 and H 80, the first term
    // is 200, the second 80 * 0.75 = 60, and the result 140.
    if (!term(result)) return false;
    while (i < expr.size() && (expr[i] == '+' || expr[i] == '-')) {
        const char op = expr[i++];
        double t;
        if (!term(t)) return false;
        result = op == '+' ? result + t : result - t;
    }
    // Text left over after the last term makes the whole expression invalid. The result may
    // already have been written by then, so callers must check the return value.
    return i == expr.size();
}

}  // namespace

// Splits a name such as "mint-grey" at its last dash into base and state. An unknown base leaves
// out unchanged, but an unknown state is refused after out was filled, so out counts only when the
// result is true.
bool schemeColours(const std::string& scheme, UiScheme& out) {
    static const std::map<std::string, UiScheme> schemes = {
        {"peach", {"#ffe3cc", "#f9b98e", "#b8714f", "#73433a", "#d98f66"}},
        {"mint", {"#dff5df", "#a8dcae", "#5e9868", "#3f5f45", "#7fbf88"}},
        {"sky", {"#e0f0fb", "#a9d3f1", "#5a8ab3", "#3b5673", "#7eb2dc"}},
        {"rose", {"#ffe0ea", "#f6a9c1", "#b86683", "#7a3a50", "#de86a3"}},
        {"lemon", {"#fff5cc", "#f8dc86", "#b88f3e", "#6e5326", "#e0bb5c"}},
        {"lilac", {"#eee6fa", "#c9b4ec", "#8669ad", "#54406f", "#a88fd3"}},
        {"cream", {"#fffaf1", "#fcebd2", "#c99a74", "#73433a", "#e8c9a6"}},
        {"cocoa", {"#e8c6a8", "#b9805e", "#7a4b36", "#fff6ea", "#94603f"}},
        // Dark enough under white text.
        {"walnut", {"#a87456", "#8a5a44", "#5e3a2c", "#fff6ea", "#74493a"}},
        {"grey", {"#f0eeec", "#d2cdc8", "#9a918a", "#857b73", "#b8b0a9"}},
        {"white", {"#ffffff", "#ffffff", "#d9c2aa", "#73433a", "#eadbcb"}},
        // Digit strips: light face, strong base, outline.
        {"good", {"#fff1c9", "#c8611c", "#7a3416", "#7a3416", "#c8611c"}},
        {"bad", {"#e6eef7", "#6f8fb8", "#2f4866", "#2f4866", "#6f8fb8"}},
        {"brown", {"#fff3e0", "#8a5a44", "#4d2d22", "#4d2d22", "#8a5a44"}},
        {"gold", {"#fff6c2", "#e9a825", "#7d4f0c", "#7d4f0c", "#e9a825"}},
        // Faint digits (days of another month), still readable on the cream paper.
        {"dim", {"#f0eeec", "#8c8279", "#5f5750", "#5f5750", "#8c8279"}},
    };
    std::string base = scheme, state;
    const size_t dash = scheme.rfind('-');
    if (dash != std::string::npos) {
        base = scheme.substr(0, dash);
        state = scheme.substr(dash + 1);
    }
    auto it = schemes.find(base);
    if (it == schemes.end()) return false;
    out = it->second;
    // Grey replaces all colours, so each base looks the same when greyed, though the base must
    // still exist.
    if (state == "grey") {
        out = schemes.at("grey");
    } else if (state == "down") {
        // Pressed: the base colour takes the light's place and the lip shrinks (see the templates).
        out.light = it->second.base;
        out.base = it->second.lip;
    } else if (!state.empty() && state != "on") {
        // "on" is accepted without changing a colour. stampEntry looks for it in the scheme name,
        // to mirror panels and to choose the half of a flap.
        return false;
    }
    return true;
}

// A plain text search, not an XML parser: it needs the id in double quotes and does not handle
// nested symbols. The stored text is what lies between the opening and closing tags.
std::map<std::string, std::string> parseSymbols(const std::string& text) {
    std::map<std::string, std::string> symbols;
    size_t pos = 0;
    while ((pos = text.find("<symbol", pos)) != std::string::npos) {
        const size_t tagEnd = text.find('>', pos);
        const size_t close = text.find("</symbol>", pos);
        // An unfinished symbol ends the search, and the symbols found before it are kept.
        if (tagEnd == std::string::npos || close == std::string::npos || close < tagEnd) break;
        const std::string tag = text.substr(pos, tagEnd - pos);
        const size_t idPos = tag.find("id=\"");
        // A symbol without an id is passed over, since nothing could refer to it. If an id is
        // repeated, the later drawing replaces the earlier one.
        if (idPos != std::string::npos) {
            const size_t idEnd = tag.find('"', idPos + 4);
            symbols[tag.substr(idPos + 4, idEnd - idPos - 4)] = text.substr(tagEnd + 1, close - tagEnd - 1);
        }
        // 9 is the length of "</symbol>".
        pos = close + 9;
    }
    return symbols;
}

// Makes one pass and does not scan inserted values again, so "{{" inside a label is left as it is.
// An unknown name puts nothing in the output and is added to unknown; the caller decides whether
// that is an error.
std::string fillTemplate(const std::string& tpl, const std::map<std::string, std::string>& vars,
                         std::vector<std::string>& unknown) {
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t open = tpl.find("{{", pos);
        if (open == std::string::npos) break;
        const size_t close = tpl.find("}}", open + 2);
        // A "{{" without its "}}" is no placeholder, and the append after the loop copies it as
        // plain text.
        if (close == std::string::npos) break;
        out.append(tpl, pos, open - pos);
        const std::string name = tpl.substr(open + 2, close - open - 2);
        // A variable or an arithmetic expression of variables and numbers: {{W}}, {{W-H*0.75}}.
        double value = 0;
        // The exact name is tried first, so colours and markup go in unchanged. Arithmetic is
        // tried only for names that are not in the map.
        if (vars.count(name))
            out += vars.at(name);
        else if (evaluate(name, vars, value))
            out += num(value);
        else
            unknown.push_back(name);
        pos = close + 2;
    }
    out.append(tpl, pos, std::string::npos);
    return out;
}

// An estimate that needs no font: 0.35 em for a space, 0.58 for other ASCII and 1 for anything
// else. "OK" comes to 1.16 em and two Chinese characters to 2. Label sizes and ribbon widths
// depend on it.
double textWidthEm(const std::string& utf8) {
    double em = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            em += (b == ' ') ? 0.35 : 0.58;
            i += 1;
        } else {
            em += 1.0;
            i += b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        }
    }
    return em;
}

bool stampEntry(const UiEntry& e, const UiTheme& theme, std::string& svg, std::string& error) {
    auto tpl = theme.templates.find(e.kind);
    if (tpl == theme.templates.end()) {
        error = "unknown kind '" + e.kind + "'";
        return false;
    }
    UiScheme c;
    // An empty scheme means peach. The states are tested again below on the name itself, because
    // schemeColours hands back only colours.
    if (!schemeColours(e.scheme.empty() ? "peach" : e.scheme, c)) {
        error = "unknown colour scheme '" + e.scheme + "'";
        return false;
    }
    const bool down = e.scheme.size() > 5 && e.scheme.compare(e.scheme.size() - 5, 5, "-down") == 0;
    const bool grey = e.scheme.size() > 5 && e.scheme.compare(e.scheme.size() - 5, 5, "-grey") == 0;
    // Panels: "panel" and its variants ("panel_choice", ...), which share the ribbon title and placed labels.
    const bool panel = e.kind == "panel" || e.kind.rfind("panel_", 0) == 0;
    const double W = e.width, H = e.height;
    // The lip is 7% of the height, kept within 3 to 8: a height of 80 gives 5.6, 30 gives 3 and
    // 200 gives 8. A pressed picture has a lip of 2, and its face moves down by 3.
    const double lip = down ? 2 : std::max(3.0, std::min(8.0, H * 0.07));
    const double dy = down ? lip + 1 : 0;

    // Holds the names a template may use, with numbers as text so that expressions can read them.
    // Names filled in later start empty, because a missing one would be reported as unknown. For
    // 200 by 80, R is 26 and the strip given by SHX and SHW runs from 20.2 to 179.8, equally far
    // from both sides.
    std::map<std::string, std::string> v = {
        {"W", num(W)},
        {"H", num(H)},
        {"CX", num(W / 2)},
        {"CY", num(H / 2)},
        {"LIGHT", c.light},
        {"BASE", c.base},
        {"LINE", c.line},
        {"TEXT", c.text},
        {"LIP", c.lip},
        {"DY", num(dy)},
        {"LIPH", num(lip)},
        {"FONT", kFont},
        {"R", num(std::min(H / 2 - 2, std::min(W / 2 - 2, 26.0)))},
        {"FACEH", num(H - 4 - lip)},  // button face: from y 2 + DY, lip below it
        {"FACEW", num(W - 4)},
        {"RING", num(std::min(W, H) / 2 - 3)},
        {"FLIP", ""},
        {"SYMBOL", ""},
        {"LABEL", ""},
        {"BODY", ""},
        {"SHX", num(std::min(H / 2 - 2, std::min(W / 2 - 2, 26.0)) * 0.7 + 2)},
        {"SHW", num(std::max(4.0, W - 4 - std::min(H / 2 - 2, std::min(W / 2 - 2, 26.0)) * 1.4))},
        {"SHH", num((H - 4 - lip) * 0.28)},
        {"FACEY", num(2 + dy)},
        {"LIPY", num(2 + lip)},
        {"RIBBON", ""},
        {"FLAPY", "0"},
    };
    std::string symbolError;
    // The label and symbol boxes use the shifted face, so text and symbol move down together with
    // a pressed button.
    const double faceTop = 2 + dy, faceH = H - 4 - lip;
    const double minSide = std::min(W, H);
    Box label{10, faceTop, W - 20, faceH};
    Box sym;
    // "NAME@X" puts the symbol's left edge at X, clear of text the game writes on the picture.
    std::string symbolName = e.symbol;
    // Negative means no x was given; 0 is a valid position at the left edge.
    double symbolX = -1;
    // Digit strips are left out because their symbol column holds a size fraction, not a name.
    if (e.kind != "digits") {
        const size_t at = symbolName.find('@');
        if (at != std::string::npos) {
            char* end = nullptr;
            const std::string xText = symbolName.substr(at + 1);
            symbolX = std::strtod(xText.c_str(), &end);
            // Text after the number, as in "@12px", is refused, and so is an x outside 0 up to but
            // not including W.
            if (xText.empty() || *end != '\0' || symbolX < 0 || symbolX >= W) {
                error = "symbol '" + e.symbol + "': the x after @ must be a number inside the picture";
                return false;
            }
            symbolName.erase(at);
        }
    }
    bool haveSymbol = !symbolName.empty();
    const std::string halo = grey ? "" : c.light;
    double maxFont = 40;

    if (e.kind == "button" || e.kind == "tab" || e.kind == "plate" || e.kind == "cell") {
        if (e.kind == "tab") {
            label = {10, 4 + dy, W - 20, H - 10};
        }
        // A symbol alone is centred on the face. With a label it moves to the left and the label
        // takes the rest: on an unpressed 200 by 80 button the face is 70.4 high, the symbol 54.9
        // wide at x 15.3, and the label starts at 74.2 with width 113.8.
        if (haveSymbol && e.label.empty()) {
            const double s = std::min(faceH, W - 8) * 0.78;
            sym = {(W - s) / 2, faceTop + (faceH - s) / 2, s, s};
        } else if (haveSymbol) {
            const double s = faceH * 0.78;
            sym = {faceH * 0.16 + 4, faceTop + (faceH - s) / 2, s, s};
            label = {sym.x + s + 4, faceTop, W - (sym.x + s + 4) - 12, faceH};
        }
        maxFont = std::min(40.0, faceH * 0.56);
        // Placed parts carry x values of the whole picture, so the box here serves just for the
        // middle line and the font size.
        if (e.label.find('@') != std::string::npos) label = {0, faceTop, W, faceH};
    } else if (e.kind == "round") {
        const bool withLabel = !e.label.empty();
        // A label makes the symbol smaller and moves it up: in a 100 by 100 picture it takes 50
        // from y 12, and the label box runs from 60 to 86.
        const double s = withLabel ? minSide * 0.5 : minSide * 0.62;
        sym = {(W - s) / 2, withLabel ? H * 0.12 + dy : (H - s) / 2 + dy, s, s};
        label = {W * 0.14, H * 0.6 + dy, W * 0.72, H * 0.26};
        maxFont = H * 0.2;
    } else if (e.kind == "card") {
        sym = {W * 0.2, H * 0.08 + dy, W * 0.6, H * 0.52};
        label = {8, H * 0.62 + dy, W - 16, H * 0.3};
        maxFont = H * 0.2;
    } else if (e.kind == "sticker") {
        const double s = H * 0.72;
        sym = {H * 0.2, (H - s) / 2, s, s};
        // The label begins 8 after the symbol and keeps 0.3 of the height free on the right. For
        // 300 by 100 that is x 100 and width 170.
        label = {sym.x + s + 8, H * 0.14, W - (sym.x + s + 8) - H * 0.3, H * 0.72};
        maxFont = H * 0.36;
    } else if (e.kind == "corner") {
        // A mark for the top-right corner of a cell the picture is centred on.
        const double s = minSide * 0.46;
        sym = {W - s - 2, 2, s, s};
        // An empty box, so the general label step further down draws nothing for this kind.
        label = {};
    } else if (e.kind == "icon" || e.kind == "symbol") {
        // A bare symbol keeps a rim clear, so its outline is not cut by the picture's edge.
        const double s = minSide * (e.kind == "icon" ? 0.74 : 0.9);
        sym = {(W - s) / 2, (H - s) / 2, s, s};
        label = {4, H * 0.72, W - 8, H * 0.26};
        maxFont = H * 0.22;
    } else if (e.kind == "attr") {
        // Attribute change icon: badge, name, arrow (scheme "mint" for up, "sky" for down).
        sym = {2, 2, H - 4, H - 4};
        label = {H + 2, 0, W - H - 2 - H * 0.5, H};
        maxFont = H * 0.5;
        const bool up = e.scheme.rfind("mint", 0) == 0 || e.scheme.rfind("peach", 0) == 0;
        const double ax = W - H * 0.3, ay = H / 2, s = H * 0.22;
        // The tip points up or down; the shaft runs the other way.
        const double dir = up ? -1 : 1;
        // The outline starts at the tip and goes round the head and shaft. SVG's y grows
        // downwards, so dir -1 puts the tip above ay. At height 40, s is 8.8 and an upward arrow
        // runs from y 8.6 to 30.6.
        const std::string d = "M" + num(ax) + " " + num(ay + dir * s * 1.3) + " L" + num(ax + s) + " " +
                              num(ay) + " L" + num(ax + s * 0.4) + " " + num(ay) + " L" + num(ax + s * 0.4) +
                              " " + num(ay - dir * s * 1.2) + " L" + num(ax - s * 0.4) + " " +
                              num(ay - dir * s * 1.2) + " L" + num(ax - s * 0.4) + " " + num(ay) + " L" +
                              num(ax - s) + " " + num(ay) + " Z";
        v["BODY"] = kSvg.element("path")
                        .attr("d", d)
                        .attr("fill", c.base)
                        .attr("stroke", c.line)
                        .attr("stroke-width", "2.5")
                        .attr("stroke-linejoin", "round")
                        .close();
    } else if (panel || e.kind == "page") {
        label = {W * 0.22, 12, W * 0.56, 56};
        maxFont = 34;
        if (e.kind == "page") {
            // First line is the title, the others the body, left-aligned.
            std::vector<std::string> lines = split(e.label, '|');
            const std::string title = lines.empty() ? "" : lines[0];
            std::ostringstream body;
            const double fs = 30, step = 58;
            // Each body line gets a box of its own, 58 apart from y 120, so a line that is too
            // long shrinks without changing the others.
            for (size_t i = 1; i < lines.size(); ++i)
                body << labelMarkup(lines[i], Box{56, 120 + (i - 1) * step, W - 112, step}, c.text, "", fs,
                                    "start");
            v["BODY"] = body.str();
            // The title is placed here and the label box emptied afterwards; otherwise the general
            // step would draw the complete label over it.
            v["LABEL"] = labelMarkup(title, label, c.text, c.light, maxFont);
            label = {};
            // A help page's picture of the screen it explains fills the page under its text.
            const double top = 120 + (lines.size() > 1 ? lines.size() - 1 : 0) * step + 10;
            // A title with two body lines puts top at 246, so a page of 800 by 600 leaves min(688,
            // 330) = 330. If the text leaves no room, the size is not positive and the symbol is
            // omitted.
            const double s = std::min(W - 112, H - top - 24);
            if (haveSymbol) sym = {(W - s) / 2, top, s, s};
        } else if (haveSymbol) {
            sym = {W - 92, H - 92, 64, 64};
        }
    } else if (e.kind == "frame" || e.kind == "bubble" || e.kind == "text") {
        label = {W * 0.08, H * 0.12, W * 0.84, H * 0.76};
        maxFont = e.kind == "text" ? H * 0.7 : 34;
        if (haveSymbol) {
            const double s = std::min(H * 0.7, W * 0.3);
            sym = {W * 0.05, (H - s) / 2, s, s};
            label = {sym.x + s + 10, H * 0.12, W - (sym.x + s + 10) - W * 0.05, H * 0.76};
        }
    } else if (e.kind == "backdrop") {
        // Sized by the width and centred at 42% of the height, with the label box starting 10
        // below the symbol.
        const double s = W * 0.42;
        sym = {(W - s) / 2, H * 0.42 - s / 2, s, s};
        label = {W * 0.1, H * 0.42 + s / 2 + 10, W * 0.8, H * 0.16};
        maxFont = W * 0.09;
    } else if (e.kind == "ribbon") {
        label = {H * 0.7, 4, W - H * 1.4, H - 12};
        maxFont = H * 0.56;
    } else if (e.kind == "digits") {
        // The symbol column of a digit strip may give the glyphs' height as a fraction of the cell.
        const double scale = e.symbol.empty() ? 0.86 : std::atof(e.symbol.c_str());
        if (scale <= 0.1 || scale > 1.5) {
            error = "a digit strip's size fraction must be 0.1..1.5";
            return false;
        }
        v["BODY"] = digitsMarkup(e.label, e.width, e.height, c, scale);
        // Prevents the size fraction from being looked up as a symbol name.
        haveSymbol = false;
        label = {};
    } else if (e.kind == "flap") {
        // Split-flap halves: scheme state "on" draws the upper half, otherwise the lower half.
        const bool upper = e.scheme.size() > 3 && e.scheme.compare(e.scheme.size() - 3, 3, "-on") == 0;
        // The glyph is larger than the picture and centred on the edge where the halves meet, so
        // each half shows its part of it. At height 40 the size is 60, with baseline 61.6 for the
        // upper half and 21.6 for the lower.
        const double fs = H * 1.5;
        const double baseline = upper ? H + fs * 0.36 : fs * 0.36;
        v["BODY"] = textElement(W / 2, baseline, fs, "middle").attr("fill", c.text).text(e.label);
        v["FLAPY"] = upper ? "0" : "-8";
        label = {};
    } else if (e.kind == "flip") {
        label = {};
    }
    std::string placed;  // "TEXT@X/Y" parts of a panel's label, drawn where they say
    std::string title = e.label;
    // Separates the title from the placed parts, which need different boxes. "Shop|Gold@40/90"
    // gives the title "Shop" and the placed part "Gold@40/90"; several parts of one sort are
    // joined with "|" again.
    if (panel && e.label.find('@') != std::string::npos) {
        title.clear();
        for (const auto& part : split(e.label, '|'))
            (part.find('@') != std::string::npos ? placed : title) +=
                ((part.find('@') != std::string::npos ? placed : title).empty() ? "" : "|") + part;
    }
    if (panel && !title.empty()) {
        // The ribbon grows with the title at its full size of 34, plus 90 for the ends, and is at
        // least 200 wide. Four Chinese characters give 4 * 34 + 90 = 226.
        const double rw = std::max(200.0, textWidthEm(title) * 34 + 90), rx = (W - rw) / 2;
        const std::string tails =
            "M" + num(rx - 18) + " 18 L" + num(rx + 8) + " 18 L" + num(rx + 8) + " 70 L" + num(rx - 18) +
            " 70 L" + num(rx - 6) + " 44 Z M" + num(rx + rw + 18) + " 18 L" + num(rx + rw - 8) + " 18 L" +
            num(rx + rw - 8) + " 70 L" + num(rx + rw + 18) + " 70 L" + num(rx + rw + 6) + " 44 Z";
        // The tails come first so that the band drawn after them covers their inner ends; the pale
        // stripe goes on top as a highlight.
        v["RIBBON"] = kSvg.element("path")
                          .attr("d", tails)
                          .attr("fill", "#d98f66")
                          .attr("stroke", "#b8714f")
                          .attr("stroke-width", "2.5")
                          .attr("stroke-linejoin", "round")
                          .close() +
                      kSvg.element("rect")
                          .num("x", rx)
                          .num("y", 10)
                          .num("width", rw)
                          .num("height", 60)
                          .num("rx", 14)
                          .attr("fill", "#f9b98e")
                          .attr("stroke", "#b8714f")
                          .attr("stroke-width", "3")
                          .close() +
                      kSvg.element("rect")
                          .num("x", rx + 8)
                          .num("y", 16)
                          .num("width", rw - 16)
                          .num("height", 12)
                          .num("rx", 6)
                          .attr("fill", "#ffffff")
                          .attr("opacity", "0.4")
                          .close();
        label = {rx + 10, 12, rw - 20, 56};
    }
    // Mirrors top to bottom: a point at y lands at H - y, so the drawing stays inside the picture.
    if (panel && e.scheme.find("-on") != std::string::npos)
        v["FLIP"] = "transform=\"matrix(1 0 0 -1 0 " + num(H) + ")\"";

    if (haveSymbol && sym.w > 0) {
        // Replaces only the horizontal position; size and y stay as the kind's layout set them.
        if (symbolX >= 0) sym.x = symbolX;
        v["SYMBOL"] = symbolMarkup(theme, symbolName, sym, grey, c, symbolError);
        if (!symbolError.empty()) {
            error = symbolError;
            return false;
        }
    }
    // Digit strips and flaps have already put their text into BODY.
    if (label.w > 0 && e.kind != "digits" && e.kind != "flap") {
        std::string text = panel ? title : e.label;
        v["LABEL"] =
            labelMarkup(text, label, grey ? c.text : c.text, e.kind == "text" ? "#ffffff" : halo, maxFont);
    }
    // Must follow the assignment above, because it appends to the title's markup. The box is the
    // whole picture, so a part without a y sits at half the height, and sizes are capped at 28
    // unless a part names its own.
    if (!placed.empty()) v["LABEL"] += labelMarkup(placed, Box{0, 0, W, H}, c.text, c.light, 28);
    std::vector<std::string> unknown;
    svg = fillTemplate(tpl->second, v, unknown);
    // The first unknown name is enough for the message. svg has been filled by now, so callers
    // must not use it when the result is false.
    if (!unknown.empty()) {
        error = "template '" + e.kind + "' uses unknown variable {{" + unknown[0] + "}}";
        return false;
    }
    return true;
}

}  // namespace uigen
