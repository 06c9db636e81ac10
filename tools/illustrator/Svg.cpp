/*
 * Builds SVG text from colours, numbers and shapes. Small functions return attribute strings, the
 * shape functions append those unchanged to an element through one shared writer, and callers join
 * the results into the body and defs of a document, which is turned into a full svg element at the
 * end. Style strings are plain text, so a line colour can be read back out of a fill written
 * earlier. Clip paths, gradients and patterns are tied to the shapes that use them by id alone, so
 * both sides must be given the same one. The random numbers and the text hash use fixed 32-bit
 * arithmetic and repeat exactly for the same input.
 */
#include "illustrator/Svg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/SvgWriter.h"
#include "common/Text.h"

namespace art {

namespace ink {
const Colour line{122, 78, 58};
const Colour text{115, 67, 56};
const Colour skin{255, 226, 204};
const Colour cream{255, 248, 232};
}  // namespace ink

// Clamping keeps each channel at two hex digits, so the text is seven characters and fits the
// buffer with its terminator. It also lets mixes that overshoot 0 to 255 be written.
std::string Colour::hex() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", std::clamp(r, 0, 255), std::clamp(g, 0, 255),
                  std::clamp(b, 0, 255));
    return buf;
}

Colour Colour::mix(const Colour& o, double t) const {
    auto m = [t](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * t)); };
    return {m(r, o.r), m(g, o.g), m(b, o.b)};
}

// On failure out keeps its old value, which lets callers set a default first and ignore the
// result.
bool parseColour(const std::string& text, Colour& out) {
    std::string t = text;
    if (!t.empty() && t[0] == '#') t.erase(0, 1);
    if (t.size() != 6) return false;
    // Each character is checked because strtol would accept a sign, leading spaces or a 0x prefix,
    // and would stop quietly at the first bad digit.
    for (char ch : t)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    const long v = std::strtol(t.c_str(), nullptr, 16);
    out = {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
    return true;
}

// The result of the parse can be dropped because a fresh Colour is already black and a failed
// parse leaves it so.
Colour colour(const std::string& text) {
    Colour c;
    parseColour(text, c);
    return c;
}

namespace {
const tools::SvgWriter kSvg(2);
}  // namespace

std::string num(double v) {
    return kSvg.num(v);
}

std::string esc(const std::string& text) {
    return tools::xmlEscape(text);
}

// A xorshift step. A zero state would stay zero for good; the constructor's offset makes seed 0
// start from 12345 instead.
uint32_t Rng::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

// Takes one draw and cuts the span into 100000 steps starting at lo: a remainder of 25000 between
// 0 and 1 gives 0.25. Adding or removing a call shifts every later number from the same generator.
double Rng::uniform(double lo, double hi) {
    return lo + (hi - lo) * (next() % 100000) / 100000.0;
}

// An empty or reversed range returns lo without using up a draw. Otherwise the span counts both
// ends: 3 to 5 takes the remainder by 3 and adds 3.
int Rng::range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1));
}

// 32-bit FNV-1a. Reading bytes as unsigned gives non-ASCII text the same hash whether or not char
// is signed; empty text returns the starting constant.
uint32_t hashText(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : text) h = (h ^ ch) * 16777619u;
    return h;
}

std::string fill(const Colour& c, double opacity) {
    std::string s = tools::SvgWriter::attribute("fill", c.hex());
    if (opacity < 1.0) s += tools::SvgWriter::attribute("fill-opacity", num(opacity));
    return s;
}

// Moves 62 percent of the way to the outline brown, so white becomes (134, 119, 114).
Colour lineOf(const Colour& c) {
    return c.darker(0.62);
}

std::string inked(const Colour& c, double width) {
    return fill(c) + stroke(lineOf(c), width);
}

// Looks for a fill whose value starts with a hash right after the quote, so a gradient reference
// such as url(#id) does not match and gets the ink line. The spelling must stay in step with what
// fill() writes.
std::string lineForStyle(const std::string& style, double width) {
    const std::string key = "fill=\"#";
    const size_t at = style.find(key);
    Colour c;
    // Stepping back one from the end of the key puts the start on the hash itself, and seven
    // characters then cover #rrggbb.
    if (at == std::string::npos || !parseColour(style.substr(at + key.size() - 1, 7), c))
        return stroke(ink::line, width);
    return stroke(lineOf(c), width);
}

std::string stroke(const Colour& c, double width) {
    return tools::SvgWriter::attribute("stroke", c.hex()) +
           tools::SvgWriter::attribute("stroke-width", num(width)) +
           tools::SvgWriter::attribute("stroke-linejoin", "round") +
           tools::SvgWriter::attribute("stroke-linecap", "round");
}

std::string noStroke() {
    return tools::SvgWriter::attribute("stroke", "none");
}

std::string rect(double x, double y, double w, double h, double r, const std::string& style) {
    auto e = kSvg.element("rect").num("x", x).num("y", y).num("width", w).num("height", h);
    if (r > 0) e.num("rx", r);
    return e.raw(style).close();
}

std::string circle(double cx, double cy, double r, const std::string& style) {
    return kSvg.element("circle").num("cx", cx).num("cy", cy).num("r", r).raw(style).close();
}

std::string ellipse(double cx, double cy, double rx, double ry, const std::string& style) {
    return kSvg.element("ellipse").num("cx", cx).num("cy", cy).num("rx", rx).num("ry", ry).raw(style).close();
}

std::string path(const std::string& d, const std::string& style) {
    return kSvg.element("path").attr("d", d).raw(style).close();
}

// Takes x and y in turn. The bound i + 1 < size drops an unpaired last number and copes with an
// empty list.
std::string polygon(const std::vector<double>& xy, const std::string& style) {
    std::string pts;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) pts += (i ? " " : "") + num(xy[i]) + "," + num(xy[i + 1]);
    return kSvg.element("polygon").attr("points", pts).raw(style).close();
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
    return kSvg.element("line").num("x1", x1).num("y1", y1).num("x2", x2).num("y2", y2).raw(style).close();
}

std::string text(double x, double y, double size, const std::string& content, const Colour& c,
                 const std::string& anchor, bool bold, const std::string& extra) {
    auto e = kSvg.element("text")
                 .num("x", x)
                 .num("y", y)
                 .attr("font-family", "WenQuanYi Micro Hei")
                 .num("font-size", size);
    if (bold) e.attr("font-weight", "bold");
    return e.attr("text-anchor", anchor)
        .attr("dominant-baseline", "central")
        .attr("fill", c.hex())
        .raw(extra)
        .text(content);
}

// An empty transform leaves the attribute out, but the body is still wrapped in a g element.
std::string group(const std::string& transform, const std::string& body) {
    auto e = kSvg.element("g");
    if (!transform.empty()) e.attr("transform", transform);
    return e.wrap(body);
}

std::string clipped(const std::string& clipId, const std::string& body) {
    return kSvg.element("g").attr("clip-path", "url(#" + clipId + ")").wrap(body);
}

namespace {

std::string stops(const std::vector<Stop>& list) {
    std::string out;
    for (const Stop& s : list) {
        auto e = kSvg.element("stop").num("offset", s.offset).attr("stop-color", s.colour.hex());
        // A negative opacity means none was given. Zero is a real value and is written, making the
        // stop fully transparent.
        if (s.opacity >= 0) e.num("stop-opacity", s.opacity);
        out += e.close();
    }
    return out;
}

}  // namespace

std::string verticalGradient(const std::string& id, const std::vector<Stop>& list) {
    return kSvg.element("linearGradient")
        .attr("id", id)
        .attr("x1", "0")
        .attr("y1", "0")
        .attr("x2", "0")
        .attr("y2", "1")
        .wrap(stops(list));
}

std::string radialGradient(const std::string& id, const std::vector<Stop>& list,
                           const std::string& geometry) {
    return kSvg.element("radialGradient").attr("id", id).raw(geometry).wrap(stops(list));
}

std::string clipPath(const std::string& id, const std::string& shapes) {
    return kSvg.element("clipPath").attr("id", id).wrap(shapes);
}

// User space units keep the tile at its own size however large the filled shape is.
std::string pattern(const std::string& id, double size, const std::string& tile) {
    return kSvg.element("pattern")
        .attr("id", id)
        .attr("patternUnits", "userSpaceOnUse")
        .num("width", size)
        .num("height", size)
        .wrap(tile);
}

// SVG applies the right-hand transform first, so the scale acts about the origin and the move is
// not scaled: (5, 5) under translate(10, 20, 2) lands on (20, 30).
std::string translate(double x, double y, double s) {
    std::string t = "translate(" + num(x) + "," + num(y) + ")";
    if (s != 1.0) t += " scale(" + num(s) + ")";
    return t;
}

std::string blobPath(const std::vector<double>& xy) {
    const size_t n = xy.size() / 2;
    if (n < 3) return "";
    // Indexes wrap around the point list, which closes the curve and lets the loop look past
    // either end.
    auto px = [&](size_t i) { return xy[(i % n) * 2]; };
    auto py = [&](size_t i) { return xy[(i % n) * 2 + 1]; };
    std::string d = "M" + num(px(0)) + "," + num(py(0));
    for (size_t i = 0; i < n; ++i) {
        // Adding n before taking 1 keeps the unsigned index from wrapping below zero when i is 0.
        // For the square (0,0) (6,0) (6,6) (0,6), the first segment gets the control points (1,-1)
        // and (5,-1), bulging slightly outward.
        const size_t i0 = (i + n - 1), i1 = i, i2 = i + 1, i3 = i + 2;
        const double c1x = px(i1) + (px(i2) - px(i0)) / 6, c1y = py(i1) + (py(i2) - py(i0)) / 6;
        const double c2x = px(i2) - (px(i3) - px(i1)) / 6, c2y = py(i2) - (py(i3) - py(i1)) / 6;
        d += " C" + num(c1x) + "," + num(c1y) + " " + num(c2x) + "," + num(c2y) + " " + num(px(i2)) + "," +
             num(py(i2));
    }
    return d + "Z";
}

// Even steps lie on radius r1 and odd ones on r2, so five points make ten corners 36 degrees
// apart. The default of -90 puts the first one straight up, since y grows downward.
std::string starPath(double cx, double cy, double r1, double r2, int points, double rotationDeg) {
    std::string d;
    for (int i = 0; i < points * 2; ++i) {
        const double a = (rotationDeg + i * 180.0 / points) * M_PI / 180.0;
        const double r = (i % 2) ? r2 : r1;
        d += (i ? " L" : "M") + num(cx + r * std::cos(a)) + "," + num(cy + r * std::sin(a));
    }
    return d + "Z";
}

// Runs from the bottom tip up the left lobe to the notch and back down the mirrored right lobe.
// With s = 10 at the origin the tip is at (0, 9) and the notch at (0, -4.5).
std::string heartPath(double cx, double cy, double s) {
    return "M" + num(cx) + "," + num(cy + s * 0.9) + " C" + num(cx - s * 1.4) + "," + num(cy - s * 0.1) +
           " " + num(cx - s * 0.7) + "," + num(cy - s * 1.1) + " " + num(cx) + "," + num(cy - s * 0.45) +
           " C" + num(cx + s * 0.7) + "," + num(cy - s * 1.1) + " " + num(cx + s * 1.4) + "," +
           num(cy - s * 0.1) + " " + num(cx) + "," + num(cy + s * 0.9) + "Z";
}

// The view equals the pixel size, so one drawing unit is one pixel until a caller changes the view
// fields.
Doc makeDoc(double w, double h) {
    Doc d;
    d.w = w;
    d.h = h;
    d.vw = w;
    d.vh = h;
    return d;
}

std::string Doc::str() const {
    std::string inner;
    if (!defs.empty()) inner += kSvg.element("defs").wrap(defs) + "\n";
    inner += body;
    return kSvg.element("svg")
               .attr("xmlns", "http://www.w3.org/2000/svg")
               .num("width", w)
               .num("height", h)
               .attr("viewBox", num(vx) + " " + num(vy) + " " + num(vw) + " " + num(vh))
               .wrap("\n" + inner + "\n") +
           "\n";
}

}  // namespace art
