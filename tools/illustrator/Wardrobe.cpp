/*
 * Decides how named clothes, hair and headpieces look, then draws the hair and headpieces as SVG.
 * Rules are loaded from text first; each lookup then starts from defaults picked by id, lets a
 * colour word in the name replace the main colour of clothes and headpieces, and applies the
 * matching rules in file order, so later ones win. The drawing functions take the resulting
 * description and a Body and return markup placed around the head centre (0, headY), scaled by the
 * head radius R, with y growing downward. Hair comes back as separate strings for behind the body,
 * in front of the shoulders and on top of the head, and within each string later shapes cover
 * earlier ones. Outfit and headpiece lookups need a finished load, because they take a remainder
 * by the palette size.
 */
#include "illustrator/Wardrobe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "common/Text.h"

namespace art {

// Shared by the three hair functions so that the separately drawn layers match; the back layer
// darkens it a little.
const Colour kGirlHair{138, 88, 58};

namespace {

// Pieces are trimmed, and runs of the separator give empty pieces that callers have to expect. A
// separator at the very end adds no piece, so "a|b|" yields two parts.
std::vector<std::string> splitOn(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(tools::trim(cur));
    return out;
}

std::string P(double x, double y) {
    return num(x) + "," + num(y);
}

// Falls back only when no number can be read at the start; text after a number is ignored, so
// "0.5x" gives 0.5.
double toD(const std::string& s, double dflt) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return end == s.c_str() ? dflt : v;
}

}  // namespace

// Reads lines of three parts split by |, where the first part chooses between palette, colour and
// a rule for that kind. A bad line is noted and skipped so that one pass gathers the problems of
// the whole text. Entries already in problems also make the result false.
bool WardrobeRules::load(const std::string& text, std::vector<std::string>& problems) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so reported numbers match the text
        // as an editor shows it.
        ++n;
        line = tools::trim(line);
        if (line.empty() || line[0] == '#') continue;
        const auto parts = splitOn(line, '|');
        if (parts.size() != 3) {
            problems.push_back("wardrobe.txt line " + std::to_string(n) + ": needs three parts split by |");
            continue;
        }
        if (parts[0] == "palette") {
            // The middle part is unused for a palette line but must be present to make three
            // parts. Pieces that do not parse, including the empty ones from double spaces, are
            // passed over.
            for (const auto& c : splitOn(parts[2], ' ')) {
                Colour col;
                if (parseColour(c, col)) palette_.push_back(col);
            }
            continue;
        }
        if (parts[0] == "colour") {
            Colour col;
            if (!parseColour(parts[2], col)) {
                problems.push_back("wardrobe.txt line " + std::to_string(n) + ": not a colour: " + parts[2]);
                continue;
            }
            // The words share one colour, and a word seen again takes the colour of the later
            // line.
            for (const auto& w : splitOn(parts[1], '/')) colours_[w] = col;
            continue;
        }
        Rule r;
        r.kind = parts[0];
        r.words = splitOn(parts[1], '/');
        // A pair without an equals sign is reported, yet the rule is still stored with its good
        // pairs. The split is at the first equals sign, and a repeated key keeps its last value.
        for (const auto& kv : splitOn(parts[2], ' ')) {
            const size_t eq = kv.find('=');
            if (eq == std::string::npos) {
                if (!kv.empty())
                    problems.push_back("wardrobe.txt line " + std::to_string(n) + ": not key=value: " + kv);
                continue;
            }
            r.set[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        rules_.push_back(r);
    }
    // Guarantees at least one entry, since the lookups divide by the palette size.
    if (palette_.empty()) palette_.push_back({248, 190, 200});
    return problems.empty();
}

// Returns rules of exactly this kind in file order, which is what lets a general * rule be
// followed by more specific ones that override it. The pointers refer to the stored rules, so they
// must not be kept across another load.
std::vector<const WardrobeRules::Rule*> WardrobeRules::matching(const std::string& kind,
                                                                const std::string& name) const {
    std::vector<const Rule*> out;
    for (const auto& r : rules_) {
        if (r.kind != kind) continue;
        for (const auto& w : r.words)
            if (w == "*" || (!w.empty() && name.find(w) != std::string::npos)) {
                out.push_back(&r);
                // One matching word is enough; without the break a rule naming two words found in
                // the name would be listed twice.
                break;
            }
    }
    return out;
}

// The word that starts earliest in the name wins, so in "pink dress with blue bow" pink beats blue
// when both are listed. When no word is found, out is untouched and the caller's default stands.
bool WardrobeRules::colourOf(const std::string& name, Colour& out) const {
    size_t best = std::string::npos;
    for (const auto& [word, c] : colours_) {
        const size_t at = name.find(word);
        if (at != std::string::npos && (best == std::string::npos || at < best)) {
            best = at;
            out = c;
        }
    }
    return best != std::string::npos;
}

// The main colour goes through three stages: the palette entry for the id, then a colour word in
// the name, then any matching cloth rule.
Outfit WardrobeRules::outfit(int id, const std::string& name) const {
    Outfit o;
    // The cast to an unsigned type keeps the index in range even for a negative id. With five
    // palette colours, ids 2 and 7 share one.
    o.main = palette_[static_cast<size_t>(id) % palette_.size()];
    colourOf(name, o.main);
    o.second = Colour{255, 252, 245};
    o.trim = o.main.darker(0.2);
    o.shoes = Colour{170, 110, 85};
    for (const Rule* r : matching("cloth", name)) {
        // Keys that are not listed are ignored. A numeric value that cannot be read keeps the
        // current one, while an unreadable colour turns black; sleeves and sparkle become false
        // for any word but the one tested.
        for (const auto& [k, v] : r->set) {
            if (k == "kind")
                o.kind = v;
            else if (k == "hem")
                o.hem = toD(v, o.hem);
            else if (k == "pattern")
                o.pattern = v;
            else if (k == "sleeves")
                o.longSleeves = v == "long";
            else if (k == "sparkle")
                o.sparkle = v == "yes";
            else if (k == "main")
                o.main = colour(v);
            else if (k == "second")
                o.second = colour(v);
            else if (k == "trim")
                o.trim = colour(v);
            else if (k == "shoes")
                o.shoes = colour(v);
            else if (k == "legs")
                o.legs = colour(v);
        }
    }
    if (o.trim.hex() == o.main.darker(0.2).hex()) o.trim = o.main.darker(0.22);
    return o;
}

// Top and back hair draw on separate rule kinds but share the id defaults, so an item with no
// rules still varies.
Hairstyle WardrobeRules::hair(int id, const std::string& name, bool top) const {
    Hairstyle h;
    static const char* fringes[] = {"straight", "side", "middle", "wispy", "curly", "cowlick"};
    h.fringe = fringes[static_cast<size_t>(id) % 6];
    // Gives 0.3, 0.55, 0.8 or 1.05 in turn. Id 7, for example, gets the side fringe (7 % 6 = 1)
    // and length 1.05 (7 % 4 = 3).
    h.length = 0.3 + (id % 4) * 0.25;
    for (const Rule* r : matching(top ? "top" : "back", name)) {
        for (const auto& [k, v] : r->set) {
            if (k == "fringe")
                h.fringe = v;
            else if (k == "extra")
                h.extra = v;
            else if (k == "length")
                h.length = toD(v, h.length);
            else if (k == "volume")
                h.volume = toD(v, h.volume);
            else if (k == "tails")
                h.tails = static_cast<int>(toD(v, 0));
            else if (k == "tail")
                h.tailKind = v;
            else if (k == "tailY")
                h.tailY = toD(v, h.tailY);
            else if (k == "curly")
                h.curly = v == "yes";
            else if (k == "suit")
                h.suit = v;
        }
    }
    return h;
}

Headpiece WardrobeRules::head(int id, const std::string& name) const {
    Headpiece h;
    // Stepping by seven usually gives a headpiece another colour than clothes of the same id: with
    // five palette colours, id 1 picks entry 2 here and entry 1 for an outfit. The darkening
    // applies to this default alone; a colour from the name or a rule is used as it is.
    h.main = palette_[static_cast<size_t>(id * 7) % palette_.size()].darker(0.1);
    colourOf(name, h.main);
    for (const Rule* r : matching("head", name)) {
        for (const auto& [k, v] : r->set) {
            if (k == "kind")
                h.kind = v;
            else if (k == "main")
                h.main = colour(v);
            else if (k == "accent")
                h.accent = colour(v);
            else if (k == "motif")
                h.motif = v;
        }
    }
    return h;
}

// Groups up to 1 share the smallest frame, 2 has its own, and any higher number gets the tallest.
DollFrame dollFrame(int group) {
    // Picture sizes and the fixed layer positions (y up from the picture's bottom), turned into body space.
    DollFrame f{};
    f.w = 600;
    if (group <= 1) {
        f.h = 700;
        // Each first number is a picture position, and the arithmetic is the inverse of figureX
        // and figureY: a hairX of -8 maps back to 292, and a hairY of -552 back to 562. The 300
        // and the 10 must change together with those two functions.
        f.hairX = 292 - 300.0, f.hairY = 10 - 562.0, f.headX = 296 - 300.0, f.headY = 10 - 628.0;
        f.hairW = 440, f.hairH = 620, f.headW = 360, f.headH = 360;
    } else if (group == 2) {
        f.h = 790;
        f.hairX = 298 - 300.0, f.hairY = 10 - 650.0, f.headX = 288 - 300.0, f.headY = 10 - 746.0;
        f.hairW = 460, f.hairH = 720, f.headW = 360, f.headH = 360;
    } else {
        f.h = 870;
        f.hairX = 339 - 300.0, f.hairY = 10 - 445.0, f.headX = 248 - 300.0, f.headY = 10 - 782.0;
        f.hairW = 560, f.hairH = 980, f.headW = 420, f.headH = 400;
    }
    f.faceW = 240, f.faceH = 240;
    return f;
}

// Body x = 0 is the middle of the 600 wide picture.
double figureX(double bodyX) {
    return bodyX + 300;
}

// Flips the direction: body y grows downward while the result grows upward from the bottom edge,
// with body y = 0 sitting 10 above it.
double figureY(double bodyY) {
    return 10 - bodyY;
}

namespace {

// The outline of a hanging mass of hair from the temples down to y, optionally scalloped.
std::string hangingHair(double x0, double top, double w, double bottom, bool curly, const Colour& c) {
    std::string d =
        "M" + P(x0 - w * 0.8, top) + " Q" + P(x0 - w * 1.15, (top + bottom) / 2) + " " + P(x0 - w, bottom);
    if (curly) {
        // Splits the lower edge into four equal scallops. With w = 40 around x = 0 they meet at
        // -40, -20, 0, 20 and 40, and each sags by half its control offset, 0.175 of w.
        const int n = 4;
        for (int i = 0; i < n; ++i) {
            const double a = x0 - w + 2 * w * i / n, bx = x0 - w + 2 * w * (i + 1) / n;
            d += " Q" + P((a + bx) / 2, bottom + w * 0.35) + " " + P(bx, bottom);
        }
    } else {
        d += " Q" + P(x0, bottom + w * 0.2) + " " + P(x0 + w, bottom);
    }
    d += " Q" + P(x0 + w * 1.15, (top + bottom) / 2) + " " + P(x0 + w * 0.8, top) + "Z";
    return path(d, inked(c));
}

// Stacks overlapping ellipses downward and finishes with a small tie just below the end.
std::string braid(double x, double top, double bottom, double w, const Colour& c) {
    std::string out;
    // One bead for each 1.1 widths of length, but at least three so that a short braid still reads
    // as one. A length of 120 at width 20 gives five.
    const int n = std::max(3, static_cast<int>((bottom - top) / (w * 1.1)));
    for (int i = 0; i < n; ++i) {
        const double y = top + (bottom - top) * (i + 0.5) / n;
        // The half height of 0.62 of the spacing is more than half, so neighbours overlap without
        // gaps. Beads narrow downward: with five at width 20 the last is 16 wide from its centre.
        out += ellipse(x, y, w * (1 - 0.25 * i / n), (bottom - top) / n * 0.62, inked(c));
    }
    out += circle(x, bottom + 4, w * 0.35, inked({240, 120, 130}));
    return out;
}

// side is -1 or 1 and sets which way the tail swings. With w = 20 and side 1 the sway is 18, so
// the tip ends 9 to the right and both edges bow out that way.
std::string tail(double x, double top, double bottom, double w, int side, bool curly, const Colour& c) {
    const double sway = side * w * 0.9;
    std::string d = "M" + P(x - w * 0.5, top) + " Q" + P(x + sway - w * 1.2, (top + bottom) / 2) + " " +
                    P(x + sway * 0.5, bottom) + " Q" + P(x + sway + w * 1.2, (top + bottom) / 2) + " " +
                    P(x + w * 0.5, top) + "Z";
    std::string out = path(d, inked(c));
    if (curly) out += circle(x + sway * 0.5, bottom - w * 0.3, w * 0.45, inked(c));
    return out;
}

// Turns a relative hair length into a y position: 0 is half a head radius below the head centre, 1
// is the waist, and larger values go past it. With headY -400, R 80 and waistY -200, a length of
// 0.5 ends at -280.
double lengthY(const Body& b, double L) {
    return b.headY + b.R * 0.5 + L * (b.waistY - b.headY - b.R * 0.5);
}

std::string tieAt(double x, double y, double r) {
    return circle(x, y, r, inked({240, 110, 130}));
}

}  // namespace

// Draws the layer that goes behind the figure: a head-sized mass first, then either loose hanging
// hair or the tails over it. Any tail count other than 0 suppresses the loose hair, and only 1 and
// 2 add shapes of their own.
std::string girlHairBack(const Hairstyle& h, const Body& b) {
    const double R = b.R, y = b.headY;
    const Colour c = kGirlHair.darker(0.12);
    std::string out;
    // The mass behind the head.
    out += ellipse(0, y - R * 0.05, R * 1.16 * h.volume, R * 1.1, inked(c));
    if (h.length > 0.2 && h.tails == 0)
        out += hangingHair(0, y, R * 1.12 * h.volume, lengthY(b, h.length), h.curly, c);
    // Tails are at least half way to the waist, even when the style asks for short hair.
    const double bottom = lengthY(b, std::max(h.length, 0.5));
    if (h.tails == 1) {
        // tailY slides the root from 0.2 R above the head centre at 0 to a full R above it at 1. A
        // single tail or braid hangs on the right; a bun sits on top and ignores both tailY and
        // the length.
        const double ty = y - R * (0.2 + 0.8 * h.tailY);
        if (h.tailKind == "braid")
            out += braid(R * 0.75, ty + R * 0.6, bottom, R * 0.26, c);
        else if (h.tailKind == "bun")
            out += circle(0, y - R * 1.0, R * 0.5, inked(c));
        else
            out += tail(R * 0.85, ty, bottom, R * 0.42 * h.volume, 1, h.curly, c);
    } else if (h.tails == 2) {
        // Paired tails start somewhat lower for the same tailY, from 0.1 R to 0.8 R above the
        // centre, and are mirrored by multiplying x by side.
        const double ty = y - R * (0.1 + 0.7 * h.tailY);
        for (int side : {-1, 1}) {
            const double x = side * R * 1.02;
            if (h.tailKind == "braid")
                out += braid(x, ty + R * 0.4, bottom, R * 0.24, c);
            else if (h.tailKind == "bun")
                out += circle(side * R * 0.82, y - R * 0.85, R * 0.4, inked(c));
            else
                out += tail(x, ty, bottom, R * 0.36 * h.volume, side, h.curly, c);
        }
    }
    return out;
}

// Draws the hair that lies over the shoulders. Paired braids and buns each return early with their
// own strands, so the ordinary side locks appear only with the remaining styles.
std::string girlHairBackFront(const Hairstyle& h, const Body& b) {
    const double R = b.R, y = b.headY;
    const Colour c = kGirlHair;
    std::string out;
    if (h.tails == 2 && h.tailKind == "braid") {
        // The braids fall in front of the shoulders.
        const double bottom = lengthY(b, std::max(h.length, 0.7));
        for (int side : {-1, 1}) out += braid(side * R * 0.88, y + R * 0.55, bottom, R * 0.22, c);
        return out;
    }
    if (h.tails >= 1 && h.tailKind == "bun") {
        // Each thin strand is drawn twice along the same curve, 7.5 wide in a dark shade and then
        // 4.5 wide in the hair colour, which leaves a 1.5 outline on both sides. The two curves
        // must stay identical.
        for (int side : {-1, 1})
            out += path("M" + P(side * R * 0.98, y + R * 0.1) + " q" + num(side * 10) + "," + num(R * 0.4) +
                            " " + num(-side * 4) + "," + num(R * 0.8),
                        " fill=\"none\"" + stroke(c.darker(0.3), 2.5 * kLine)) +
                   path("M" + P(side * R * 0.98, y + R * 0.1) + " q" + num(side * 10) + "," + num(R * 0.4) +
                            " " + num(-side * 4) + "," + num(R * 0.8),
                        " fill=\"none\"" + stroke(c, 2.5 * kLine - 3));
        return out;
    }
    // Side locks in front of the shoulders; longer hair, longer locks.
    const double bottom = std::min(lengthY(b, h.length * 0.85), b.shoulderY + R * 0.9);
    // Because y grows downward, the smaller value taken for bottom is the higher one, so even very
    // long hair gives locks that stop 0.9 R below the shoulder line.
    for (int side : {-1, 1}) {
        const double x = side * R * 0.93;
        std::string d = "M" + P(x - side * R * 0.18, y + R * 0.05) + " Q" +
                        P(x + side * R * 0.22, (y + bottom) / 2) + " " + P(x + side * R * 0.05, bottom) +
                        " Q" + P(x - side * R * 0.05, (y + bottom) / 2 + R * 0.2) + " " +
                        P(x - side * R * 0.28, y + R * 0.3) + "Z";
        out += path(d, inked(c));
        if (h.curly) out += circle(x + side * R * 0.05, bottom - R * 0.05, R * 0.14, inked(c));
    }
    // The tie uses the same tailY formula as the single tail in the back layer, so that it stays
    // beside the tail's root; change both together.
    if (h.tails == 1 && h.tailKind == "pony")
        out += tieAt(R * 0.72, y - R * (0.2 + 0.8 * h.tailY) + R * 0.05, R * 0.12);
    return out;
}

namespace {

// Returns a path fragment, not a whole path: it runs from the right side of the head to the left
// along the lower edge of the fringe. crownWith supplies the start and the closing, so the
// direction and the two end points have to fit its arc.
std::string fringeEdge(const std::string& kind, const Body& b) {
    const double R = b.R, y = b.headY, fy = y - R * 0.2;
    std::string e = " L" + P(R * 1.06, y + R * 0.2);
    if (kind == "straight" || kind == "princess") {
        e += " L" + P(R * 0.8, fy + R * 0.05) + " Q" + P(0, fy + R * 0.12) + " " + P(-R * 0.8, fy + R * 0.05);
    } else if (kind == "side" || kind == "long") {
        // The long fringe shares the side sweep but ends 0.05 R below the head centre instead of
        // 0.12 R above it.
        const double low = kind == "long" ? y + R * 0.05 : fy + R * 0.08;
        e += " Q" + P(R * 0.75, y - R * 0.5) + " " + P(R * 0.1, y - R * 0.42) + " Q" +
             P(-R * 0.5, y - R * 0.2) + " " + P(-R * 0.8, low);
    } else if (kind == "middle") {
        e += " Q" + P(R * 0.7, fy + R * 0.1) + " " + P(R * 0.05, y - R * 0.7) + " L" +
             P(-R * 0.05, y - R * 0.7) + " Q" + P(-R * 0.7, fy + R * 0.1) + " " + P(-R * 0.85, fy + R * 0.2);
    } else if (kind == "wispy") {
        // Nine points from right to left alternate between a raised and a lowered height, giving
        // four downward tips.
        const int n = 8;
        for (int i = 0; i <= n; ++i) {
            const double x = R * 0.95 - 1.9 * R * i / n;
            e += " L" + P(x, (i % 2) ? fy + R * 0.12 : fy - R * 0.1);
        }
    } else {  // curly, cowlick and the default: rounded scallops
        // An unknown fringe name also lands here and gets four scallops. The control points are
        // below the edge by 0.2 R, or 0.26 R for curly, and the curve reaches half of that.
        const int n = kind == "curly" ? 6 : 4;
        double x1 = R * 0.95;
        e += " L" + P(x1, fy);
        for (int i = 0; i < n; ++i) {
            const double x2 = R * 0.95 - 1.9 * R * (i + 1) / n;
            e += " Q" + P((x1 + x2) / 2, fy + R * (kind == "curly" ? 0.26 : 0.2)) + " " + P(x2, fy);
            x1 = x2;
        }
    }
    e += " L" + P(-R * 1.06, y + R * 0.2);
    return e;
}

// The outer arc goes from left to right over the head, then the fringe edge leads back, so the
// face stays open below. The control points are 1.55 R up, but the curve itself peaks about 1.08 R
// above the head centre.
std::string crownWith(const std::string& edge, const Body& b, const Colour& c) {
    const double R = b.R, y = b.headY;
    const std::string d = "M" + P(-R * 1.08, y + R * 0.35) + " C" + P(-R * 1.25, y - R * 1.55) + " " +
                          P(R * 1.25, y - R * 1.55) + " " + P(R * 1.08, y + R * 0.35) + edge + "Z";
    return path(d, inked(c)) +
           path("M" + P(-R * 0.5, y - R * 0.78) + " Q" + P(0, y - R * 0.98) + " " + P(R * 0.5, y - R * 0.78),
                " fill=\"none\"" + stroke(c.lighter(0.35), 6));
}

// Adds one ornament or hair detail by name; an empty or unknown name gives an empty string, so
// callers can append the result without a test.
std::string topExtra(const std::string& extra, const Body& b, const Colour& c) {
    const double R = b.R, y = b.headY;
    if (extra == "bun") return circle(0, y - R * 1.05, R * 0.42, inked(c)) + tieAt(0, y - R * 0.72, R * 0.1);
    if (extra == "bunny")
        return ellipse(-R * 0.45, y - R * 1.25, R * 0.2, R * 0.45, inked(c)) +
               ellipse(R * 0.45, y - R * 1.25, R * 0.2, R * 0.45, inked(c));
    if (extra == "star")
        return path(starPath(R * 0.62, y - R * 0.55, R * 0.22, R * 0.1, 5), inked({255, 215, 90}));
    if (extra == "bow")
        return path("M" + P(R * 0.55, y - R * 0.7) + " l-" + num(R * 0.3) + ",-" + num(R * 0.2) + " v" +
                        num(R * 0.4) + " z M" + P(R * 0.55, y - R * 0.7) + " l" + num(R * 0.3) + ",-" +
                        num(R * 0.2) + " v" + num(R * 0.4) + " z",
                    inked({245, 120, 140})) +
               circle(R * 0.55, y - R * 0.7, R * 0.08, inked({245, 120, 140}));
    if (extra == "flower") {
        std::string f;
        // Five petals 72 degrees apart go down first, and the centre drawn afterwards covers the
        // place where they meet.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 72 * M_PI / 180;
            f += circle(R * 0.62 + R * 0.12 * std::cos(a), y - R * 0.58 + R * 0.12 * std::sin(a), R * 0.1,
                        fill({255, 180, 200}) + stroke(ink::line, 2));
        }
        return f + circle(R * 0.62, y - R * 0.58, R * 0.07, fill({255, 225, 120}));
    }
    if (extra == "drop")
        return path("M" + P(R * 0.6, y - R * 0.78) + " q-14,22 0,30 q14,-8 0,-30", inked({150, 200, 250}));
    // The same arc is stroked 14 wide in ink and then 9 wide in colour, leaving a 2.5 border on
    // each edge.
    if (extra == "band")
        return path(
                   "M" + P(-R * 1.0, y - R * 0.3) + " Q" + P(0, y - R * 1.15) + " " + P(R * 1.0, y - R * 0.3),
                   " fill=\"none\"" + stroke(ink::line, 14)) +
               path(
                   "M" + P(-R * 1.0, y - R * 0.3) + " Q" + P(0, y - R * 1.15) + " " + P(R * 1.0, y - R * 0.3),
                   " fill=\"none\"" + stroke({250, 200, 110}, 9));
    if (extra == "braid") {
        std::string f;
        for (int i = 0; i < 6; ++i) {
            // Negative angles lie above the head because y grows downward. The six beads run from
            // -160 to -50 degrees, so the braid crosses from the left side to the upper right.
            const double a = (-160 + i * 22) * M_PI / 180;
            f += ellipse(R * 0.92 * std::cos(a), y + R * 0.9 * std::sin(a), R * 0.16, R * 0.11,
                         fill(c.lighter(0.1)) + stroke(ink::line, 2));
        }
        return f;
    }
    if (extra == "cowlick") return path("M" + P(0, y - R * 1.0) + " q10,-40 36,-30 q-20,0 -24,30z", inked(c));
    return "";
}

// Draws the large hair shapes that go with a particular suit. The caller decides whether they end
// up behind or in front of the crown of hair.
std::string suitParts(const std::string& suit, const Body& b, const Colour& c) {
    const double R = b.R, y = b.headY;
    const std::string st = fill(c) + stroke();
    if (suit == "updo")
        return ellipse(0, y - R * 1.0, R * 0.75, R * 0.38, st) +
               line(-R * 0.6, y - R * 1.25, R * 0.7, y - R * 0.85, stroke({200, 160, 90}, 5));
    if (suit == "highbun")
        return ellipse(0, y - R * 1.35, R * 0.42, R * 0.55, st) +
               ellipse(0, y - R * 0.95, R * 0.5, R * 0.2, st) +
               circle(R * 0.35, y - R * 1.1, R * 0.1, inked({255, 215, 120}));
    if (suit == "twinbuns") {
        std::string out;
        for (int side : {-1, 1})
            out += path("M" + P(side * R * 0.3, y - R * 0.95) + " Q" + P(side * R * 1.3, y - R * 1.55) + " " +
                            P(side * R * 1.05, y - R * 0.45) + " Q" + P(side * R * 0.9, y - R * 0.95) + " " +
                            P(side * R * 0.3, y - R * 0.95) + "Z",
                        st);
        return out;
    }
    if (suit == "curls") {
        std::string out;
        // Five curls a side go from 0.1 R to 2.3 R below the head centre. The step of 0.55 R is
        // less than their 0.6 R diameter, so they overlap into one lock.
        for (int side : {-1, 1})
            for (int i = 0; i < 5; ++i)
                out += circle(side * R * (1.0 + 0.08 * (i % 2)), y + R * (0.1 + 0.55 * i), R * 0.3, st);
        return out;
    }
    if (suit == "warrior")
        return path("M" + P(-R * 0.1, y - R * 1.0) + " Q" + P(R * 1.2, y - R * 1.6) + " " +
                        P(R * 1.35, y - R * 0.2) + " Q" + P(R * 1.5, y + R * 0.6) + " " +
                        P(R * 1.1, y + R * 1.3) + " Q" + P(R * 1.0, y - R * 0.5) + " " +
                        P(R * 0.1, y - R * 0.8) + "Z",
                    st) +
               path("M" + P(R * 0.1, y - R * 1.0) + " l" + num(R * 0.5) + "," + num(R * 0.2) + " l-" +
                        num(R * 0.1) + "," + num(R * 0.5),
                    " fill=\"none\"" + stroke({220, 70, 70}, 8));
    if (suit == "crown") {
        std::string out;
        // Nine hair segments cover the upper half circle in 22.5 degree steps; the three flowers
        // at -135, -90 and -45 degrees follow so that they lie on top.
        for (int i = 0; i < 9; ++i) {
            const double a = (-180 + i * 22.5) * M_PI / 180;
            out +=
                ellipse(R * 1.02 * std::cos(a), y - R * 0.1 + R * 0.95 * std::sin(a), R * 0.2, R * 0.14, st);
        }
        for (int i = 0; i < 3; ++i) {
            const double a = (-135 + i * 45) * M_PI / 180;
            out += circle(R * 1.05 * std::cos(a), y - R * 0.1 + R * 0.98 * std::sin(a), R * 0.13,
                          fill({255, 190, 210}) + stroke(ink::line, 2));
        }
        return out;
    }
    return "";
}

}  // namespace

// The order of appending is the layering: shapes that should rise from behind the head come before
// the crown, and whatever lies on the hair comes after it.
std::string girlHairTop(const Hairstyle& h, const Body& b) {
    const Colour c = kGirlHair;
    std::string out;
    // Curls are held back until after the crown because they hang in front at the sides; the other
    // suit shapes would hide the fringe if drawn later.
    if (!h.suit.empty() && h.suit != "curls") out += suitParts(h.suit, b, c.darker(0.05));
    if (h.extra == "bunny" || h.extra == "bun") out += topExtra(h.extra, b, c);
    out += crownWith(fringeEdge(h.fringe, b), b, c);
    const double R = b.R, y = b.headY;
    // The princess fringe has the same edge as the straight one; these two side panels, from 0.82
    // R to 1.14 R out, make the difference.
    if (h.fringe == "princess")
        for (int side : {-1, 1})
            out += rect(side * R * 0.98 - R * 0.16, y - R * 0.1, R * 0.32, R * 0.9, R * 0.12, inked(c));
    if (h.fringe == "cowlick") out += topExtra("cowlick", b, c);
    if (h.suit == "curls") out += suitParts(h.suit, b, c);
    if (h.extra != "bunny" && h.extra != "bun") out += topExtra(h.extra, b, c);
    return out;
}

// Picks the drawing by kind and, within some kinds, by motif. An unknown motif falls back to the
// plain form of its kind. Many motifs have fixed colours, so main and accent have no effect on
// them.
std::string headDress(const Headpiece& h, const Body& b) {
    const double R = b.R, y = b.headY;
    const std::string k = h.kind;
    const std::string st = fill(h.main) + stroke();
    const std::string acc = fill(h.accent) + stroke();
    const double top = y - R * 0.95;
    if (k == "tie")
        return circle(-R * 0.95, y - R * 0.35, R * 0.14, st) + circle(R * 0.95, y - R * 0.35, R * 0.14, st) +
               circle(-R * 0.95, y - R * 0.35, R * 0.05, fill(h.accent));
    if (k == "clip") {
        // The motifs share this anchor at the upper right of the head, so moving it moves each of
        // them.
        const double x = R * 0.62, cy = y - R * 0.62;
        if (h.motif == "duck")
            return ellipse(x, cy + 4, R * 0.22, R * 0.15, inked({255, 220, 90})) +
                   circle(x + R * 0.12, cy - R * 0.1, R * 0.11, inked({255, 220, 90})) +
                   polygon(
                       {x + R * 0.22, cy - R * 0.1, x + R * 0.34, cy - R * 0.06, x + R * 0.22, cy - R * 0.02},
                       fill({250, 150, 80})) +
                   circle(x + R * 0.14, cy - R * 0.13, 2.5, fill(ink::line));
        if (h.motif == "star") return path(starPath(x, cy, R * 0.24, R * 0.11, 5), inked({255, 215, 90}));
        if (h.motif == "cherry")
            return circle(x - 8, cy + 8, R * 0.11, inked({230, 70, 90})) +
                   circle(x + 10, cy + 10, R * 0.11, inked({230, 70, 90})) +
                   path("M" + P(x - 8, cy) + " Q" + P(x, cy - 24) + " " + P(x + 10, cy + 2),
                        " fill=\"none\"" + stroke({90, 150, 80}, 3));
        if (h.motif == "sunflower") {
            std::string f;
            for (int i = 0; i < 10; ++i) {
                const double a = i * 36 * M_PI / 180;
                // Each petal is turned about its own centre by the angle it is placed at, so its
                // long axis points away from the middle. The rotation centre repeats the ellipse's
                // centre and must follow it. The transform travels in the style string, which is
                // added to the element as it stands.
                f += ellipse(x + R * 0.16 * std::cos(a), cy + R * 0.16 * std::sin(a), R * 0.09, R * 0.05,
                             fill({255, 205, 60}) + stroke(ink::line, 1.5) + " transform=\"rotate(" +
                                 num(i * 36) + " " + num(x + R * 0.16 * std::cos(a)) + " " +
                                 num(cy + R * 0.16 * std::sin(a)) + ")\"");
            }
            return f + circle(x, cy, R * 0.1, inked({150, 95, 60}));
        }
        if (h.motif == "pearl") {
            std::string f;
            // The offsets 8, 4, 0, 4 and 8 push the outer pearls down, so the row arches with its
            // middle one highest.
            for (int i = 0; i < 5; ++i)
                f += circle(x - R * 0.3 + i * R * 0.15, cy + std::abs(i - 2) * 4, R * 0.07,
                            fill({255, 252, 245}) + stroke(ink::line, 2));
            return f;
        }
        // Reached for any other motif: a plain rounded bar in the main colour.
        return rect(x - R * 0.25, cy - R * 0.07, R * 0.5, R * 0.14, R * 0.07, st);
    }
    if (k == "bow")
        return path("M" + P(R * 0.45, top + R * 0.2) + " l-" + num(R * 0.42) + ",-" + num(R * 0.28) + " v" +
                        num(R * 0.56) + " z M" + P(R * 0.45, top + R * 0.2) + " l" + num(R * 0.42) + ",-" +
                        num(R * 0.28) + " v" + num(R * 0.56) + " z",
                    st) +
               circle(R * 0.45, top + R * 0.2, R * 0.1, acc);
    // The ink stroke is 5 wider than the coloured one on the same curve, which shows as a 2.5
    // edge; the small knot end is added on the right.
    if (k == "ribbon")
        return path("M" + P(-R * 1.02, y - R * 0.25) + " Q" + P(0, y - R * 1.2) + " " +
                        P(R * 1.02, y - R * 0.25),
                    " fill=\"none\"" + stroke(ink::line, 15)) +
               path("M" + P(-R * 1.02, y - R * 0.25) + " Q" + P(0, y - R * 1.2) + " " +
                        P(R * 1.02, y - R * 0.25),
                    " fill=\"none\"" + stroke(h.main, 10)) +
               path("M" + P(R * 0.8, y - R * 0.6) + " l" + num(R * 0.35) + ",-" + num(R * 0.2) + " l-" +
                        num(R * 0.05) + "," + num(R * 0.4) + "z",
                    st);
    // The base band is built first and the motif is added over it, so an unknown motif leaves the
    // plain band.
    if (k == "band") {
        std::string out = path("M" + P(-R * 1.04, y - R * 0.18) + " Q" + P(0, y - R * 0.62) + " " +
                                   P(R * 1.04, y - R * 0.18),
                               " fill=\"none\"" + stroke(ink::line, 17)) +
                          path("M" + P(-R * 1.04, y - R * 0.18) + " Q" + P(0, y - R * 0.62) + " " +
                                   P(R * 1.04, y - R * 0.18),
                               " fill=\"none\"" + stroke(h.main, 12));
        // The relative move of -50,-50 returns to the knot, so both loose ends start from one
        // point within a single path.
        if (h.motif == "tails")
            out += path("M" + P(R * 1.0, y - R * 0.2) + " q30,10 50,50 m-50,-50 q40,0 56,24",
                        " fill=\"none\"" + stroke(h.main, 7));
        if (h.motif == "feather")
            out += ellipse(R * 0.8, y - R * 0.75, R * 0.12, R * 0.38,
                           fill({250, 250, 255}) + stroke() + " transform=\"rotate(25 " + num(R * 0.8) + " " +
                               num(y - R * 0.75) + ")\"");
        if (h.motif == "lace")
            for (int i = 0; i < 7; ++i)
                out += circle(-R * 0.75 + i * R * 0.25, y - R * 0.45 - std::sin(i * 0.5) * 6, R * 0.06,
                              fill({255, 255, 255}) + stroke(ink::line, 1.5));
        return out;
    }
    if (k == "pin") {
        std::string out = line(R * 0.15, y - R * 0.55, R * 1.05, y - R * 1.05, stroke(ink::line, 9)) +
                          line(R * 0.15, y - R * 0.55, R * 1.05, y - R * 1.05, stroke(h.main, 5));
        out += circle(R * 1.05, y - R * 1.05, R * 0.13, acc);
        if (h.motif == "dangle")
            for (int i = 0; i < 3; ++i)
                out += line(R * 1.05, y - R * 1.0, R * (0.95 + 0.1 * i), y - R * 0.6,
                            stroke({200, 160, 80}, 2)) +
                       circle(R * (0.95 + 0.1 * i), y - R * 0.58, 5,
                              fill({255, 215, 120}) + stroke(ink::line, 1.5));
        // This assigns instead of appending: a comb replaces the pin and its bead, while the
        // dangle and magnolia motifs add to them.
        if (h.motif == "comb")
            out = rect(-R * 0.1, y - R * 1.0, R * 0.7, R * 0.2, 8, st) +
                  circle(R * 0.25, y - R * 0.98, R * 0.08, acc);
        if (h.motif == "magnolia") {
            for (int i = 0; i < 4; ++i)
                out += ellipse(R * 1.05 + (i - 1.5) * 8, y - R * 1.12, 7, 14,
                               fill({255, 250, 245}) + stroke(ink::line, 1.5));
        }
        return out;
    }
    // For the straw hat the brim comes before the crown, so the crown's lower edge covers it. Any
    // motif not named here ends in the beret, which takes the main colour.
    if (k == "hat") {
        if (h.motif == "straw")
            return ellipse(0, top + R * 0.22, R * 1.5, R * 0.26, inked({240, 210, 140})) +
                   path("M" + P(-R * 0.75, top + R * 0.2) + " Q" + P(0, top - R * 0.75) + " " +
                            P(R * 0.75, top + R * 0.2) + "Z",
                        inked({240, 210, 140})) +
                   rect(-R * 0.76, top + R * 0.02, R * 1.52, R * 0.16, 4, fill(h.main));
        if (h.motif == "scholar")
            return polygon({-R * 1.05, top - R * 0.05, 0, top - R * 0.42, R * 1.05, top - R * 0.05, 0,
                            top + R * 0.3},
                           inked({70, 70, 90})) +
                   rect(-R * 0.55, top + R * 0.05, R * 1.1, R * 0.3, 6, inked({70, 70, 90})) +
                   path(
                       "M" + P(0, top - R * 0.05) + " Q" + P(R * 0.8, top) + " " + P(R * 0.85, top + R * 0.5),
                       " fill=\"none\"" + stroke({250, 200, 80}, 4));
        if (h.motif == "tophat")
            return rect(-R * 0.45, top - R * 0.75, R * 0.9, R * 0.85, 8, inked({80, 70, 90})) +
                   ellipse(0, top + R * 0.12, R * 0.8, R * 0.14, inked({80, 70, 90})) +
                   ellipse(-R * 0.3, top - R * 1.1, R * 0.14, R * 0.42, inked({255, 255, 255})) +
                   ellipse(R * 0.3, top - R * 1.1, R * 0.14, R * 0.42, inked({255, 255, 255})) +
                   rect(-R * 0.45, top - R * 0.15, R * 0.9, R * 0.14, 0, fill({235, 110, 130}));
        // beret
        return ellipse(-R * 0.15, top + R * 0.05, R * 1.05, R * 0.42, st) +
               circle(-R * 0.15, top - R * 0.38, R * 0.08, st);
    }
    if (k == "veil") {
        // The outline goes over the head and returns along a lower inner arc, leaving the face
        // uncovered. The slight transparency lets the hair show through.
        std::string out = path("M" + P(-R * 1.12, y + R * 0.7) + " Q" + P(-R * 1.3, y - R * 1.35) + " " +
                                   P(0, y - R * 1.15) + " Q" + P(R * 1.3, y - R * 1.35) + " " +
                                   P(R * 1.12, y + R * 0.7) + " L" + P(R * 0.95, y + R * 0.1) + " Q" +
                                   P(0, y - R * 1.05) + " " + P(-R * 0.95, y + R * 0.1) + "Z",
                               fill(h.main, 0.85) + stroke());
        if (h.motif == "rose")
            for (int i = 0; i < 3; ++i)
                out += circle(-R * 0.5 + i * R * 0.5, y - R * 0.98 + (i == 1 ? -6 : 0), R * 0.13,
                              fill({235, 90, 110}) + stroke(ink::line, 2));
        return out;
    }
    // A wreath returns from inside its branch, so the code after it serves the crown alone.
    if (k == "wreath" || k == "crown") {
        std::string out;
        if (k == "wreath") {
            for (int i = 0; i < 9; ++i) {
                const double a = (-180 + i * 22.5) * M_PI / 180;
                const double x = R * 0.95 * std::cos(a), yy = y - R * 0.3 + R * 0.75 * std::sin(a);
                out += ellipse(x, yy, R * 0.12, R * 0.07, fill({130, 190, 110}) + stroke(ink::line, 1.5));
                // Blossoms sit on every second leaf, at i = 0, 2, 4, 6 and 8. Those divisible by 4
                // take the accent and the other two the main colour, so the colours alternate and
                // both ends match.
                if (i % 2 == 0)
                    out +=
                        circle(x, yy - 3, R * 0.1, fill(i % 4 ? h.main : h.accent) + stroke(ink::line, 1.5));
            }
            return out;
        }
        out += path("M" + P(-R * 0.6, top + R * 0.2) + " L" + P(-R * 0.65, top - R * 0.25) + " L" +
                        P(-R * 0.3, top) + " L" + P(0, top - R * 0.45) + " L" + P(R * 0.3, top) + " L" +
                        P(R * 0.65, top - R * 0.25) + " L" + P(R * 0.6, top + R * 0.2) + "Z",
                    st);
        out += circle(0, top - R * 0.05, R * 0.09, acc);
        // Two arcs over the same chord form the crescent: the second returns to the start on the
        // same side with a smaller radius. That radius is too short for the chord, so SVG enlarges
        // it to about 0.18 R, just enough to span it.
        if (h.motif == "moon")
            out += path("M" + P(-R * 0.1, top - R * 0.6) + " a" + num(R * 0.2) + "," + num(R * 0.2) +
                            " 0 1 0 " + num(R * 0.25) + "," + num(R * 0.25) + " a" + num(R * 0.15) + "," +
                            num(R * 0.15) + " 0 1 1 -" + num(R * 0.25) + ",-" + num(R * 0.25) + "z",
                        inked({230, 235, 250}));
        if (h.motif == "phoenix")
            out += path("M" + P(R * 0.1, top - R * 0.3) +
                            " q40,-40 70,-10 q-30,0 -40,30 q30,-6 44,10 q-40,10 -74,-30z",
                        inked({250, 140, 80}));
        return out;
    }
    if (k == "ears") {
        // The bear form puts round pads at the sides of the head, level with the ears, and draws
        // them after the band to cover its ends.
        if (h.motif == "bear") {
            std::string out = path("M" + P(-R * 1.0, y) + " Q" + P(0, y - R * 1.55) + " " + P(R * 1.0, y),
                                   " fill=\"none\"" + stroke(ink::line, 12)) +
                              path("M" + P(-R * 1.0, y) + " Q" + P(0, y - R * 1.55) + " " + P(R * 1.0, y),
                                   " fill=\"none\"" + stroke(h.main, 7));
            for (int side : {-1, 1})
                out += circle(side * R * 1.02, y + R * 0.1, R * 0.3, st) +
                       circle(side * R * 1.02, y + R * 0.1, R * 0.15, fill(h.main.lighter(0.4)));
            return out;
        }
        std::string out =
            path("M" + P(-R * 0.95, y - R * 0.3) + " Q" + P(0, y - R * 1.45) + " " + P(R * 0.95, y - R * 0.3),
                 " fill=\"none\"" + stroke(ink::line, 11)) +
            path("M" + P(-R * 0.95, y - R * 0.3) + " Q" + P(0, y - R * 1.45) + " " + P(R * 0.95, y - R * 0.3),
                 " fill=\"none\"" + stroke(h.main, 6));
        // Only the x values are multiplied by side, which mirrors the ear. The smaller pink
        // triangle must follow the outer one or it would be hidden.
        for (int side : {-1, 1}) {
            out += polygon(
                {side * R * 0.85, y - R * 0.55, side * R * 0.75, y - R * 1.35, side * R * 0.3, y - R * 0.9},
                st);
            out += polygon(
                {side * R * 0.75, y - R * 0.68, side * R * 0.7, y - R * 1.12, side * R * 0.45, y - R * 0.9},
                fill({255, 190, 200}));
        }
        return out;
    }
    if (k == "chain") {
        std::string out = path(
            "M" + P(-R * 0.95, y - R * 0.45) + " Q" + P(0, y - R * 0.05) + " " + P(R * 0.95, y - R * 0.45),
            " fill=\"none\"" + stroke({220, 180, 90}, 3));
        // The sine lowers the beads toward the middle, from 0.38 R above the head centre at the
        // ends to 0.26 R at the fourth, which keeps them close to the curved thread. A change to
        // that curve needs the same change here.
        for (int i = 0; i < 7; ++i)
            out += circle(-R * 0.75 + i * R * 0.25, y - R * 0.38 + std::sin(i / 6.0 * M_PI) * R * 0.12, 3,
                          fill({255, 225, 130}));
        out +=
            path(starPath(0, y - R * 0.2, R * 0.13, R * 0.06, 4, -90), fill(h.accent) + stroke(ink::line, 2));
        return out;
    }
    // The shell has a fixed metal colour and the plume alone takes the main colour. The lower edge
    // arches upward to leave the face free.
    if (k == "helmet")
        return path("M" + P(-R * 1.08, y - R * 0.1) + " Q" + P(-R * 1.15, y - R * 1.25) + " " +
                        P(0, y - R * 1.2) + " Q" + P(R * 1.15, y - R * 1.25) + " " +
                        P(R * 1.08, y - R * 0.1) + " L" + P(R * 0.8, y - R * 0.35) + " Q" +
                        P(0, y - R * 0.7) + " " + P(-R * 0.8, y - R * 0.35) + "Z",
                    inked({215, 220, 232})) +
               path("M" + P(0, y - R * 1.15) + " Q" + P(R * 0.2, y - R * 1.8) + " " +
                        P(R * 0.9, y - R * 1.6) + " Q" + P(R * 0.4, y - R * 1.5) + " " +
                        P(R * 0.2, y - R * 1.12) + "Z",
                    inked(h.main));
    if (k == "glasses") {
        // The lenses are 0.4 R from the centre with a radius of 0.24 R, so the bridge spans the
        // gap from -0.16 R to 0.16 R. Their fill is mostly transparent so that the eyes stay
        // visible.
        const double ey = y + R * 0.14, ex = R * 0.4;
        return circle(-ex, ey, R * 0.24,
                      " fill=\"#ffffff\" fill-opacity=\"0.2\"" + stroke({110, 80, 60}, 5)) +
               circle(ex, ey, R * 0.24, " fill=\"#ffffff\" fill-opacity=\"0.2\"" + stroke({110, 80, 60}, 5)) +
               line(-ex + R * 0.24, ey, ex - R * 0.24, ey, stroke({110, 80, 60}, 4));
    }
    // A kind that matches nothing above still gives a visible piece, a small ball at the upper
    // right, instead of an empty drawing.
    return circle(R * 0.6, y - R * 0.6, R * 0.14, st);
}

}  // namespace art
