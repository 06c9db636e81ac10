#pragma once
// Small SVG writing helpers shared by every drawn part: colours, number formatting, shapes and a
// document wrapper. Parts append SVG elements to a plain std::string.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Colour {
    int r = 0, g = 0, b = 0;
    std::string hex() const;
    Colour mix(const Colour& o, double t) const;  // t = 0 this, 1 o
    Colour lighter(double t) const { return mix({255, 255, 255}, t); }
    Colour darker(double t) const { return mix({60, 36, 28}, t); }  // toward the warm outline brown
};

// "#rrggbb" or "rrggbb"; false when it is not a colour.
bool parseColour(const std::string& text, Colour& out);
Colour colour(const std::string& text);  // black when unreadable

// The house style.
namespace ink {
extern const Colour line;  // warm brown outline
extern const Colour text;  // brown text
extern const Colour skin;
extern const Colour cream;
}  // namespace ink
constexpr double kLine = 3.0;  // outline width of figures

std::string num(double v);  // short decimal text
std::string esc(const std::string& text);

// Deterministic pseudo-random numbers from a seed (same seed, same picture).
class Rng {
  public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    uint32_t next();
    double uniform(double lo, double hi);
    int range(int lo, int hi);  // inclusive
  private:
    uint32_t s_;
};
uint32_t hashText(const std::string& text);

// Shape elements. `style` is the rest of the attribute list, e.g. fill(c) + stroke().
std::string fill(const Colour& c, double opacity = 1.0);
std::string stroke(const Colour& c = ink::line, double width = kLine);
std::string noStroke();
// Line art in a darker shade of each fill rather than one ink: the line for colour c, the fill with its
// own line, and the line for the first plain fill colour of a style (the ink when it has none).
Colour lineOf(const Colour& c);
std::string inked(const Colour& c, double width = kLine);
std::string lineForStyle(const std::string& style, double width = kLine);
std::string rect(double x, double y, double w, double h, double r, const std::string& style);
std::string circle(double cx, double cy, double r, const std::string& style);
std::string ellipse(double cx, double cy, double rx, double ry, const std::string& style);
std::string path(const std::string& d, const std::string& style);
std::string polygon(const std::vector<double>& xy, const std::string& style);
std::string line(double x1, double y1, double x2, double y2, const std::string& style);
// Text in the pack's Chinese font, centred on (x, y) unless anchor says otherwise.
std::string text(double x, double y, double size, const std::string& content, const Colour& c,
                 const std::string& anchor = "middle", bool bold = true, const std::string& extra = "");
std::string group(const std::string& transform, const std::string& body);
// `body` drawn only inside the clip path `clipId`.
std::string clipped(const std::string& clipId, const std::string& body);

// Definitions (for Doc::defs). A gradient's stop writes its opacity only when it has one.
struct Stop {
    double offset;
    Colour colour;
    double opacity = -1;  // none: opaque
};
std::string verticalGradient(const std::string& id, const std::vector<Stop>& stops);  // top to bottom
// `geometry` is the rest of the attribute list, e.g. " cx=\"0.5\" r=\"0.75\"".
std::string radialGradient(const std::string& id, const std::vector<Stop>& stops,
                           const std::string& geometry = "");
std::string clipPath(const std::string& id, const std::string& shapes);
// A tile of size × size repeated in user space.
std::string pattern(const std::string& id, double size, const std::string& tile);
std::string translate(double x, double y, double s = 1.0);
// A smooth closed blob through points (Catmull-Rom turned into cubic Béziers).
std::string blobPath(const std::vector<double>& xy);
// A rounded star of n points.
std::string starPath(double cx, double cy, double r1, double r2, int points, double rotationDeg = -90);
std::string heartPath(double cx, double cy, double s);

// A complete document of w × h pixels showing the region (vx, vy, vw, vh) of the drawing.
struct Doc {
    double w = 0, h = 0;
    double vx = 0, vy = 0, vw = 0, vh = 0;
    std::string defs;
    std::string body;
    std::string str() const;
};
Doc makeDoc(double w, double h);  // view = the whole canvas

}  // namespace art
