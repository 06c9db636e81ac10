#include "illustrator/Svg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/Text.h"

namespace art {

namespace ink {
const Colour line{122, 78, 58};
const Colour text{115, 67, 56};
const Colour skin{255, 226, 204};
const Colour cream{255, 248, 232};
}  // namespace ink

std::string Colour::hex() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", std::clamp(r, 0, 255), std::clamp(g, 0, 255),
                  std::clamp(b, 0, 255));
    return buf;
}

Colour Colour::mix(const Colour& o, double t) const {
    auto m = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {m(r, o.r), m(g, o.g), m(b, o.b)};
}

bool parseColour(const std::string& text, Colour& out) {
    std::string t = text;
    if (!t.empty() && t[0] == '#') t.erase(0, 1);
    if (t.size() != 6) return false;
    for (char ch : t)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    const long v = std::strtol(t.c_str(), nullptr, 16);
    out = {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
    return true;
}

Colour colour(const std::string& text) {
    Colour c;
    parseColour(text, c);
    return c;
}

std::string num(double v) {
    return tools::svgNumber(v, 2);
}

std::string esc(const std::string& text) {
    return tools::xmlEscape(text);
}

uint32_t Rng::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

double Rng::uniform(double lo, double hi) {
    return lo + (hi - lo) * (next() % 100000) / 100000.0;
}

int Rng::range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1));
}

uint32_t hashText(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : text) h = (h ^ ch) * 16777619u;
    return h;
}

std::string fill(const Colour& c, double opacity) {
    std::string s = " fill=\"" + c.hex() + "\"";
    if (opacity < 1.0) s += " fill-opacity=\"" + num(opacity) + "\"";
    return s;
}

std::string stroke(const Colour& c, double width) {
    return " stroke=\"" + c.hex() + "\" stroke-width=\"" + num(width) +
           "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
}

std::string noStroke() {
    return " stroke=\"none\"";
}

std::string rect(double x, double y, double w, double h, double r, const std::string& style) {
    std::string s =
        "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\"";
    if (r > 0) s += " rx=\"" + num(r) + "\"";
    return s + style + "/>";
}

std::string circle(double cx, double cy, double r, const std::string& style) {
    return "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\"" + style + "/>";
}

std::string ellipse(double cx, double cy, double rx, double ry, const std::string& style) {
    return "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) +
           "\"" + style + "/>";
}

std::string path(const std::string& d, const std::string& style) {
    return "<path d=\"" + d + "\"" + style + "/>";
}

std::string polygon(const std::vector<double>& xy, const std::string& style) {
    std::string pts;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) pts += (i ? " " : "") + num(xy[i]) + "," + num(xy[i + 1]);
    return "<polygon points=\"" + pts + "\"" + style + "/>";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
    return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) +
           "\"" + style + "/>";
}

std::string text(double x, double y, double size, const std::string& content, const Colour& c,
                 const std::string& anchor, bool bold, const std::string& extra) {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) +
           "\" font-family=\"WenQuanYi Micro Hei\" font-size=\"" + num(size) + "\"" +
           (bold ? " font-weight=\"bold\"" : "") + " text-anchor=\"" + anchor +
           "\" dominant-baseline=\"central\" fill=\"" + c.hex() + "\"" + extra + ">" + esc(content) +
           "</text>";
}

std::string group(const std::string& transform, const std::string& body) {
    if (transform.empty()) return "<g>" + body + "</g>";
    return "<g transform=\"" + transform + "\">" + body + "</g>";
}

std::string translate(double x, double y, double s) {
    std::string t = "translate(" + num(x) + "," + num(y) + ")";
    if (s != 1.0) t += " scale(" + num(s) + ")";
    return t;
}

std::string blobPath(const std::vector<double>& xy) {
    const size_t n = xy.size() / 2;
    if (n < 3) return "";
    auto px = [&](size_t i) { return xy[(i % n) * 2]; };
    auto py = [&](size_t i) { return xy[(i % n) * 2 + 1]; };
    std::string d = "M" + num(px(0)) + "," + num(py(0));
    for (size_t i = 0; i < n; ++i) {
        const size_t i0 = (i + n - 1), i1 = i, i2 = i + 1, i3 = i + 2;
        const double c1x = px(i1) + (px(i2) - px(i0)) / 6, c1y = py(i1) + (py(i2) - py(i0)) / 6;
        const double c2x = px(i2) - (px(i3) - px(i1)) / 6, c2y = py(i2) - (py(i3) - py(i1)) / 6;
        d += " C" + num(c1x) + "," + num(c1y) + " " + num(c2x) + "," + num(c2y) + " " + num(px(i2)) + "," +
             num(py(i2));
    }
    return d + "Z";
}

std::string starPath(double cx, double cy, double r1, double r2, int points, double rotationDeg) {
    std::string d;
    for (int i = 0; i < points * 2; ++i) {
        const double a = (rotationDeg + i * 180.0 / points) * M_PI / 180.0;
        const double r = (i % 2) ? r2 : r1;
        d += (i ? " L" : "M") + num(cx + r * std::cos(a)) + "," + num(cy + r * std::sin(a));
    }
    return d + "Z";
}

std::string heartPath(double cx, double cy, double s) {
    return "M" + num(cx) + "," + num(cy + s * 0.9) + " C" + num(cx - s * 1.4) + "," + num(cy - s * 0.1) +
           " " + num(cx - s * 0.7) + "," + num(cy - s * 1.1) + " " + num(cx) + "," + num(cy - s * 0.45) +
           " C" + num(cx + s * 0.7) + "," + num(cy - s * 1.1) + " " + num(cx + s * 1.4) + "," +
           num(cy - s * 0.1) + " " + num(cx) + "," + num(cy + s * 0.9) + "Z";
}

Doc makeDoc(double w, double h) {
    Doc d;
    d.w = w;
    d.h = h;
    d.vw = w;
    d.vh = h;
    return d;
}

std::string Doc::str() const {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(w) + "\" height=\"" + num(h) +
                    "\" viewBox=\"" + num(vx) + " " + num(vy) + " " + num(vw) + " " + num(vh) + "\">\n";
    if (!defs.empty()) s += "<defs>" + defs + "</defs>\n";
    s += body;
    s += "\n</svg>\n";
    return s;
}

}  // namespace art
