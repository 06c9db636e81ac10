// Places drawn whole and in depth: a back wall or sky, the room's middle ground in perspective, and
// things in front that frame the people (audiences, table edges, leaves), plus light falling through.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "illustrator/Scenery.h"

namespace art {

namespace {

// Turns one named scenery operation into SVG markup appended to a string. drawSetting looks the
// name up in a table, binds the operation's words, the canvas size, the shared gradient
// definitions and the output into a SettingPainter, and runs the matching method. The methods
// build on stateless helpers that return markup, and what is appended later covers what came
// before, so the order of statements is the depth of the picture. Many whole rooms use fixed
// coordinates around x = 320, the middle of a 640-wide canvas, and take only walls and floors from
// W and H. Irregular details come from generators seeded by constants or by the operation's own
// words.
const std::string kSt = stroke(ink::line, 3);

// Joins a coordinate pair as "x,y" for path data. The caller supplies the command letter and the
// spaces between pairs.
std::string P(double x, double y) {
    return num(x) + "," + num(y);
}

// A floor in perspective: boards or tiles running to the vanishing point (vx, top).
std::string perspectiveFloor(double W, double H, double top, double vx, const Colour& c, bool tiles) {
    // The floor runs 10 past the left, right and bottom of the canvas, so that its outline falls
    // outside the picture and only the edge at the top shows.
    std::string out = rect(-10, top, W + 20, H - top + 10, 0, fill(c) + kSt);
    // The board seams start 18 apart at the far edge and fan out to 0.16 W apart at the bottom. On
    // a 640-wide canvas that is about 102, and the difference is what gives the depth.
    for (int i = -8; i <= 8; ++i) {
        const double bx = vx + i * W * 0.16;
        out += line(vx + i * 18, top, bx, H + 10, stroke(c.darker(0.15), 2));
    }
    if (tiles)
        for (int i = 1; i < 8; ++i) {
            // The exponent above 1 crowds the cross lines toward the far edge. On a floor 400 deep
            // the first line lies about 14 below the top, while the last gap before the bottom is
            // about 77.
            const double t = std::pow(i / 8.0, 1.6), y = top + (H - top) * t;
            out += line(-10, y, W + 10, y, stroke(c.darker(0.15), 2));
        }
    return out;
}

// Light through a window: a fan of pale beams from (x, y) downward.
std::string rays(double x, double y, double len, double angle, double spread, const Colour& c, double op) {
    std::string out;
    // The five beams are centred spread / 5 degrees apart and each is spread / 6 wide, so a thin
    // dark gap stays between them. With a spread of 30 that makes beams of 5 degrees every 6
    // degrees.
    for (int i = -2; i <= 2; ++i) {
        // Angles are in degrees and y grows downward, so 90 points straight down, less than 90
        // leans right and more leans left.
        const double a0 = (angle + i * spread / 5 - spread / 12) * M_PI / 180,
                     a1 = (angle + i * spread / 5 + spread / 12) * M_PI / 180;
        // The beams leave the source 14 apart but 16 wide, so they overlap slightly there and read
        // as one light. Odd beams get 0.7 of the opacity; i % 2 is -1 for i = -1, which still
        // counts as true, so both sides match.
        out += polygon({x + i * 14, y, x + i * 14 + 16, y, x + len * std::cos(a1), y + len * std::sin(a1),
                        x + len * std::cos(a0), y + len * std::sin(a0)},
                       fill(c, op * (i % 2 ? 0.7 : 1)));
    }
    return out;
}

// (x, y) is the top left of the box around the glass, and h includes the round top, a half circle
// of radius w / 2. So h has to be larger than w / 2 for the sides to have any length: 120 by 240
// gives an arch of 60 over straight sides of 180. The sill is added below y + h and stands 12 out
// on each side.
std::string archWindow(double x, double y, double w, double h, const Colour& glass, const Colour& frame) {
    const std::string d = "M" + P(x, y + h) + " V" + num(y + w / 2) + " A" + num(w / 2) + "," + num(w / 2) +
                          " 0 0 1 " + P(x + w, y + w / 2) + " V" + num(y + h) + "Z";
    return path(d, fill(glass) + stroke(frame, 10)) + line(x + w / 2, y, x + w / 2, y + h, stroke(frame, 6)) +
           line(x, y + h * 0.55, x + w, y + h * 0.55, stroke(frame, 6)) +
           rect(x - 12, y + h, w + 24, 16, 4, fill(frame) + kSt);
}

// x is the middle of the shaft, while top and bottom are the ends of the shaft alone: the capital
// rises 18 above top and the base reaches 12 below bottom. Leave room for both when placing a
// pillar against a floor line.
std::string pillar(double x, double top, double bottom, double w, const Colour& c) {
    std::string out = rect(x - w / 2, top, w, bottom - top, 0, fill(c) + kSt);
    for (int i = -1; i <= 1; ++i)
        out += line(x + i * w * 0.25, top + 20, x + i * w * 0.25, bottom - 20, stroke(c.darker(0.18), 2.5));
    out += rect(x - w * 0.7, top - 18, w * 1.4, 24, 4, fill({236, 196, 92}) + kSt) +
           rect(x - w * 0.7, bottom - 10, w * 1.4, 22, 4, fill(c.darker(0.12)) + kSt);
    // The translucent strip on the right shades the shaft as if it were round. It comes after the
    // flutes so that it darkens them too, and it begins at top + 6, just where the capital ends.
    out += rect(x + w * 0.18, top + 6, w * 0.28, bottom - top - 12, 0, fill(c.darker(0.3), 0.18));
    return out;
}

// Fills a shelf space with spines of random width, height and colour, all standing on y + h. The
// same seed gives the same row, so neighbouring rows need different seeds to look different.
std::string bookRow(double x, double y, double w, double h, uint32_t seed) {
    const Colour books[] = {{230, 120, 110}, {120, 160, 210}, {250, 210, 110},
                            {140, 190, 140}, {200, 160, 220}, {240, 170, 130}};
    // Each book takes its width, its height and then its colour from one generator, so an added or
    // reordered draw changes the look of the books that follow.
    Rng r(seed);
    std::string out;
    double bx = x;
    // Only the start of a book is tested. In a space 40 wide the last one starts before 32 and, at
    // up to 14 wide, can reach almost 46, so keep a few units free on the right.
    while (bx < x + w - 8) {
        const double bw = r.uniform(7, 14), bh = h * r.uniform(0.7, 1.0);
        out += rect(bx, y + h - bh, bw, bh, 1.5, fill(books[r.range(0, 5)]) + stroke(ink::line, 1.2));
        bx += bw + 1;
    }
    return out;
}

// A bookcase seen slanting away along a side wall, from the picture's edge toward the middle.
std::string sideShelves(double W, int side, double top, double bottom, double depth, const Colour& wood) {
    // x0 is the picture's edge and x1 the far end of the case. For the right side x1 is smaller
    // than x0, and the interpolation from x0 to x1 below mirrors everything without a second
    // branch.
    const double x0 = side < 0 ? 0 : W, x1 = side < 0 ? depth : W - depth;
    // The far end is shorter than the near one, by 140 at the top and 120 at the bottom. A case
    // from 40 to 1000 ends in an edge from 180 to 880.
    const double t1 = top + 140, b1 = bottom - 120;
    std::string out = polygon({x0, top, x1, t1, x1, b1, x0, bottom}, fill(wood) + kSt);
    for (int i = 0; i < 7; ++i) {
        // Boards sit at eighths of the height at both ends, so each slants between the slopes of
        // the case's top and bottom edges. The space under the seventh board gets no books.
        const double f = (i + 1) / 8.0;
        const double ya = top + (bottom - top) * f, yb = t1 + (b1 - t1) * f;
        out += line(x0, ya, x1, yb, stroke(wood.darker(0.3), 6));
        // books as a strip of slanted spines
        Rng r(static_cast<uint32_t>(i * 7 + side + 20));
        // The list holds five colours and the draw below runs from 0 to 4, so change both
        // together.
        const Colour books[] = {
            {230, 120, 110}, {120, 160, 210}, {250, 210, 110}, {140, 190, 140}, {200, 160, 220}};
        const int n = 14;
        for (int k = 0; k < n; ++k) {
            // u runs from 0 at the near end to 1 at the far end. A book fills 0.8 of its slot,
            // which leaves a narrow gap before the next.
            const double u0 = k / double(n), u1 = (k + 0.8) / double(n);
            const double xa = x0 + (x1 - x0) * u0, xb = x0 + (x1 - x0) * u1;
            // The height available to a book shrinks with distance as the shelves close up. In a
            // case 960 high it is 120 at the near end, and a book takes at most 0.85 of that, or
            // 102, so it stays below the board above.
            const double gap = (bottom - top) / 8.0 * (1 - u0 * 0.35);
            const double ya0 = ya + (yb - ya) * u0, yb0 = ya + (yb - ya) * u1;
            const double hh = gap * r.uniform(0.6, 0.85);
            // The feet are lifted by 3, half the thickness of the board's stroke, so the books
            // stand on the board and not on its centre line. The top edge falls toward the far
            // side to follow the slant.
            out += polygon({xa, ya0 - 3, xb, yb0 - 3, xb, yb0 - hh * (1 - u1 * 0.3), xa, ya0 - hh},
                           fill(books[r.range(0, 4)]) + stroke(ink::line, 1.2));
        }
    }
    return out;
}

// Draws two rows of heads and shoulders seen from behind the crowd, y being close to the tops of
// the first row's heads. The generator is seeded from y, so a crowd at the same height and width
// comes out the same each time and moving it reshuffles the people.
std::string audience(double W, double y, const Colour& c) {
    std::string out;
    Rng r(static_cast<uint32_t>(y));
    for (int row = 0; row < 2; ++row) {
        const double yy = y + row * 46;
        // The second row starts 34 to the right, half the step of 68, so its heads fall between
        // those of the first. It is also 46 lower, darker and drawn later, and so reads as nearer.
        for (double x = -20 + row * 34; x < W + 40; x += 68) {
            const double hx = x + r.uniform(-8, 8), hr = r.uniform(24, 30);
            const Colour cc = c.mix({0, 0, 0}, row * 0.15);
            out += ellipse(hx, yy + hr * 2.2, hr * 1.6, hr * 1.3, fill(cc));
            out += circle(hx, yy + hr * 0.6, hr, fill(cc));
            if (r.range(0, 2) == 0)
                out += ellipse(hx, yy - hr * 0.2, hr * 0.8, hr * 0.35, fill(cc));  // a bun or hat
        }
    }
    return out;
}

// Draws five leaves fanning from one root just outside the picture's edge, at y + 40. The sign d
// turns the spread inward, so one set of angles serves both corners.
std::string leavesCorner(double W, double H, int side, double y, const Colour& c) {
    const double x = side < 0 ? 0 : W, d = side < 0 ? 1 : -1;
    std::string out;
    const double ang[] = {-60, -30, 0, 25, 50};
    for (int i = 0; i < 5; ++i) {
        // The leaves alternate between 150 and 190 long. The second one, at -30 degrees and 190
        // long, has its tip about 165 in from the edge and 105 above y.
        const double a = ang[i] * M_PI / 180, L = 150 + (i % 2) * 40;
        const double ex = x + d * L * std::cos(a), ey = y + L * std::sin(a) * 0.9 - 20;
        const Colour cc = i % 2 ? c : c.darker(0.12);
        // A leaf is two curves, root to tip and back, with control points shifted above and below
        // the middle; their distance makes its width. The thin path after it is the midrib and
        // stops at the tip.
        out += path("M" + P(x - d * 10, y + 40) + " Q" + P((x + ex) / 2 + d * 10, (y + ey) / 2 - 40) + " " +
                        P(ex, ey) + " Q" + P((x + ex) / 2 + d * 20, (y + ey) / 2 + 30) + " " +
                        P(x - d * 10, y + 40) + "Z",
                    fill(cc) + kSt) +
               path("M" + P(x - d * 6, y + 38) + " Q" + P((x + ex) / 2 + d * 12, (y + ey) / 2 - 4) + " " +
                        P(ex, ey),
                    " fill=\"none\"" + stroke(cc.darker(0.25), 2));
    }
    (void)H;
    return out;
}

// The cloth overlaps the table top by 4 so no gap shows at the seam, and it hangs 400 down to run
// off the bottom of the canvas. The fold line uses T, which mirrors the previous control point:
// the line dips in the left half and rises in the right.
std::string table(double W, double y, const Colour& top, const Colour& cloth) {
    // the near edge of a table across the bottom of the picture
    return rect(-10, y, W + 20, 40, 0, fill(top) + kSt) +
           rect(-10, y + 36, W + 20, 400, 0, fill(cloth) + kSt) +
           path("M-10," + num(y + 60) + " Q" + P(W / 4, y + 80) + " " + P(W / 2, y + 60) + " T" +
                    P(W + 10, y + 60),
                " fill=\"none\"" + stroke(cloth.darker(0.2), 3));
}

// (x, y) is the end of the chain, which starts at the canvas top whatever the scale. The body
// hangs below y, so y sets the length of the chain and s only the size of the lamp.
std::string chandelier(double x, double y, double s) {
    std::string out = line(x, 0, x, y, stroke(ink::line, 3));
    out += path("M" + P(x - 90 * s, y + 20 * s) + " Q" + P(x, y + 80 * s) + " " + P(x + 90 * s, y + 20 * s),
                " fill=\"none\"" + stroke({220, 170, 70}, 8 * s)) +
           ellipse(x, y + 20 * s, 30 * s, 18 * s, fill({236, 196, 92}) + kSt);
    for (int i = -2; i <= 2; ++i) {
        // The candles follow the sag of the arm: 4 - i * i gives 4 in the middle, 3 beside it and
        // 0 at the ends. At scale 1 they stand at y + 44, y + 38 and y + 20.
        const double cx = x + i * 45 * s, cy = y + 20 * s + (4 - i * i) * 6 * s;
        out +=
            rect(cx - 5 * s, cy - 26 * s, 10 * s, 24 * s, 2, fill({255, 250, 235}) + stroke(ink::line, 2)) +
            ellipse(cx, cy - 34 * s, 6 * s, 10 * s, fill({255, 210, 100})) +
            circle(cx, cy - 32 * s, 26 * s, fill({255, 240, 180}, 0.3));
    }
    return out;
}

// (x, y) is the foot on the floor and the figure grows upward, about 304 high at scale 1. The pole
// is drawn first and ends inside the dress, whose hem hides its upper end.
std::string mannequin(double x, double y, double s, const Colour& c) {
    return line(x, y, x, y - 60 * s, stroke(ink::line, 6)) +
           ellipse(x, y, 40 * s, 10 * s, fill({150, 105, 75}) + kSt) +
           path("M" + P(x - 40 * s, y - 260 * s) + " Q" + P(x, y - 290 * s) + " " +
                    P(x + 40 * s, y - 260 * s) + " L" + P(x + 28 * s, y - 190 * s) + " L" +
                    P(x + 70 * s, y - 60 * s) + " Q" + P(x, y - 40 * s) + " " + P(x - 70 * s, y - 60 * s) +
                    " L" + P(x - 28 * s, y - 190 * s) + "Z",
                fill(c) + kSt) +
           path(
               "M" + P(x - 28 * s, y - 190 * s) + " Q" + P(x, y - 180 * s) + " " + P(x + 28 * s, y - 190 * s),
               " fill=\"none\"" + stroke(c.darker(0.3), 5)) +
           circle(x, y - 290 * s, 14 * s, fill({230, 210, 180}) + kSt) +
           line(x - 20 * s, y - 150 * s, x - 30 * s, y - 70 * s, stroke(c.darker(0.2), 2)) +
           line(x + 20 * s, y - 150 * s, x + 34 * s, y - 70 * s, stroke(c.darker(0.2), 2));
}

// (x, y) is the pivot on top of the tripod, not the ground; the feet lie 120 to 125 times s below.
// The tube is laid out level and the whole group is then turned by -35 degrees about the pivot,
// which lifts the right end with the wide ring. Shift parts of the tube in the level coordinates,
// before the turn.
std::string telescope(double x, double y, double s) {
    return line(x, y, x - 40 * s, y + 120 * s, stroke(ink::line, 6)) +
           line(x, y, x + 40 * s, y + 120 * s, stroke(ink::line, 6)) +
           line(x, y, x, y + 125 * s, stroke(ink::line, 6)) +
           group("rotate(-35 " + num(x) + " " + num(y) + ")",
                 rect(x - 100 * s, y - 22 * s, 200 * s, 44 * s, 10, fill({90, 110, 170}) + kSt) +
                     rect(x + 90 * s, y - 28 * s, 30 * s, 56 * s, 8, fill({236, 196, 92}) + kSt) +
                     rect(x - 20 * s, y - 24 * s, 14 * s, 48 * s, 2, fill({236, 196, 92})));
}

// (x, y) is the left corner on the ground and everything is built upward: a counter 140 high, then
// the awning from 200 to 240 above y. The awning overhangs the counter by 10 on each side, so the
// stall is w + 20 wide in all.
std::string stall(double x, double y, double w, const Colour& awning, const Colour& glow) {
    std::string out = rect(x, y - 140, w, 140, 6, fill({176, 124, 88}) + kSt);
    out += rect(x + 10, y - 130, w - 20, 70, 4, fill(glow) + kSt);
    // The five goods are spaced over w - 40, from 20 inside the left edge to 20 inside the right.
    // At a width of 200 that sets them 40 apart.
    for (int i = 0; i < 5; ++i)
        out +=
            circle(x + 20 + i * (w - 40) / 4, y - 96, 12, fill(awning.lighter(0.3)) + stroke(ink::line, 2));
    std::string scallop = "M" + P(x - 10, y - 200);
    // Each scallop is a fifth of the awning's width, with its control point in the middle of it,
    // so the five together span exactly w + 20. A different count has to change both divisors
    // along with the loop.
    for (int i = 0; i < 5; ++i) scallop += " q" + num((w + 20) / 10) + ",30 " + num((w + 20) / 5) + ",0";
    out += path("M" + P(x - 10, y - 240) + " h" + num(w + 20) + " v40 h-" + num(w + 20) + "Z",
                fill(awning) + kSt) +
           path(scallop, fill(awning) + kSt);
    out += line(x + 4, y - 200, x + 4, y, stroke(ink::line, 5)) +
           line(x + w - 4, y - 200, x + w - 4, y, stroke(ink::line, 5));
    return out;
}

// A street seen down its middle: shop fronts on both sides running to the vanishing point, the road's
// stones, lanterns strung across. Signs name the two nearest shops.
std::string street(double W, double H, const Colour& road, const std::string& leftSign,
                   const std::string& rightSign, const Colour& leftAwning, const Colour& rightAwning) {
    // u measures nearness: 0 is the vanishing point at (vx, vy) and 1 the picture's edge. ground
    // and roof turn u into the foot and the top of a facade; both give 640 at u = 0 and spread to
    // 1010 and 230 at u = 1, so all shops share one perspective.
    const double vx = W / 2, vy = 640, edgeGround = 1010, edgeRoof = 230;
    auto ground = [&](double u) { return vy + (edgeGround - vy) * u; };
    auto roof = [&](double u) { return vy - (vy - edgeRoof) * u; };
    std::string out = polygon({vx - 24, vy, vx + 24, vy, W + 260, H + 10, -260, H + 10}, fill(road) + kSt);
    for (int i = 1; i < 9; ++i) {
        // t grows slowly at first, so the rows of stones crowd together in the distance. The half
        // width hw grows with the same t, which keeps the ends of the rows on the sloping sides of
        // the road.
        const double t = std::pow(i / 9.0, 1.7), y = vy + (H - vy) * t, hw = 24 + (W / 2 + 260 - 24) * t;
        out += line(vx - hw, y, vx + hw, y, stroke(road.darker(0.15), 2));
    }
    for (int i = -4; i <= 4; ++i)
        out += line(vx + i * 5, vy, vx + i * 130, H + 10, stroke(road.darker(0.12), 2));
    // These are the limits between shops, near to far: shop i lies between us[i] and us[i + 1], so
    // the list needs one entry more than there are shops. The lanterns below use the inner limits
    // as well.
    const double us[] = {1.0, 0.62, 0.4, 0.27, 0.18};
    const Colour walls[] = {{255, 241, 220}, {243, 230, 216}, {253, 227, 200}, {228, 240, 232}};
    const Colour awnings[] = {{247, 185, 196}, {169, 216, 240}, {253, 227, 160}, {191, 227, 180}};
    for (int side : {-1, 1}) {
        // The farthest shop comes first so that the nearer ones cover its edges.
        for (int i = 3; i >= 0; --i) {
            const double ua = us[i], ub = us[i + 1];
            const double xa = vx + side * (vx + 0) * ua, xb = vx + side * vx * ub;
            // The offset shifts the palette on the right side, so shops facing each other get
            // different walls. The awnings do the same with an offset of 2.
            const Colour wall = walls[(i + (side > 0 ? 1 : 0)) % 4];
            const Colour aw =
                i == 0 ? (side < 0 ? leftAwning : rightAwning) : awnings[(i + (side > 0 ? 2 : 0)) % 4];
            out += polygon({xa, roof(ua), xb, roof(ub), xb, ground(ub), xa, ground(ua)}, fill(wall) + kSt);
            // the roof's eave, the awning, a window and a door, all in the facade's slant
            auto at = [&](double u, double f) {
                // Maps a place on the facade to the canvas: u along the street, and f from 0 at
                // the roof to 1 at the ground. A negative f lies above the roof line, which the
                // eave uses.
                return std::pair<double, double>{vx + side * vx * u, roof(u) + f * (ground(u) - roof(u))};
            };
            auto quad = [&](double u0, double u1, double f0, double f1, const std::string& style) {
                const auto p0 = at(u0, f0), p1 = at(u1, f0), p2 = at(u1, f1), p3 = at(u0, f1);
                return polygon(
                    {p0.first, p0.second, p1.first, p1.second, p2.first, p2.second, p3.first, p3.second},
                    style);
            };
            // Positions along a front are given as shares of span, counted from the near edge ua
            // toward the far edge ub. Windows and doors therefore shrink with their shop.
            const double span = ua - ub;
            out += quad(ua + 0.02, ub - 0.005, -0.08, 0.02, fill(wall.darker(0.25)) + kSt);
            out += quad(ua - span * 0.05, ub + span * 0.05, 0.34, 0.46, fill(aw) + kSt);
            for (int k = 0; k < 4; ++k)
                out += quad(ua - span * (0.05 + k * 0.225), ua - span * (0.05 + (k + 0.5) * 0.225), 0.34,
                            0.46, fill({255, 255, 255}, 0.7));
            out += quad(ua - span * 0.12, ua - span * 0.5, 0.52, 0.8, fill({190, 225, 245}) + kSt);
            out += quad(ua - span * 0.6, ua - span * 0.85, 0.55, 1.0, fill(wall.darker(0.35)) + kSt);
            // the sign board over the awning
            const std::string sign = i == 0 ? (side < 0 ? leftSign : rightSign) : "";
            out += quad(ua - span * 0.15, ub + span * 0.15, 0.14, 0.28,
                        fill({255, 250, 240}) + stroke(ink::line, 3));
            if (!sign.empty()) {
                // a board hung out from the front, the name written down it
                std::vector<std::string> chars;
                for (size_t k = 0; k < sign.size();) {
                    const unsigned char ch = sign[k];
                    // The first byte of a UTF-8 character tells its length in bytes, so that a
                    // sign in any script is cut between characters. A Chinese character starts at
                    // 0xe0 or above and takes three bytes, for example.
                    const size_t n = ch < 0x80 ? 1 : ch < 0xe0 ? 2 : ch < 0xf0 ? 3 : 4;
                    chars.push_back(sign.substr(k, n));
                    k += n;
                }
                const auto top = at(ua - span * 0.2, 0.5);
                // The board hangs 48 from its fixing point toward the middle of the street, on
                // either side. Its height follows the text, 46 a character plus 24, so a name of
                // two characters gets a board of 116.
                const double bx = top.first - side * 48, by = roof(ua) + 120, bh = 46.0 * chars.size() + 24;
                out += line(top.first, by + 10, bx, by + 10, stroke(ink::line, 5)) +
                       rect(bx - 30, by, 60, bh, 8, fill({176, 60, 60}) + kSt) +
                       rect(bx - 23, by + 7, 46, bh - 14, 5, " fill=\"none\"" + stroke({236, 196, 92}, 3));
                for (size_t k = 0; k < chars.size(); ++k)
                    out += text(bx, by + 48 + 46.0 * k, 36, chars[k], {255, 244, 214});
            }
        }
    }
    // lanterns strung across the street
    for (int r = 0; r < 3; ++r) {
        // Each string hangs slightly nearer than a limit between shops, and u scales its width,
        // its sag and its lanterns. The three lie at u = 0.70, 0.48 and 0.35.
        const double u = us[r + 1] + 0.08, y = roof(u) + 60 * u, hw = vx * u;
        out += path("M" + P(vx - hw, y) + " Q" + P(vx, y + 80 * u) + " " + P(vx + hw, y),
                    " fill=\"none\"" + stroke(ink::line, 2));
        for (int k = 1; k < 6; ++k) {
            // The added height equals 2t(1 - t) times 80u, the quadratic curve of the string
            // itself, plus 18u to hang the lantern below it. In the middle that is 40u + 18u. If
            // the control point of the string moves, this has to move with it.
            const double t = k / 6.0, x = vx - hw + 2 * hw * t,
                         yy = y + 80 * u * 2 * t * (1 - t) * 2 * 0.5 + 18 * u;
            out +=
                ellipse(x, yy, 14 * u + 3, 17 * u + 3,
                        fill(k % 2 ? Colour{239, 111, 111} : Colour{248, 214, 117}) + stroke(ink::line, 2));
        }
    }
    return out;
}

}  // namespace

namespace {

// The operations of Settings.cpp, one member each, drawing onto `out` with the words `a`.
struct SettingPainter {
    // The references are borrowed for the length of one call to drawSetting. The members are
    // filled by position there, so their order matters.
    const Args& a;
    double W, H;
    Defs& defs;
    std::string& out;

    void drawHall() {
        // hall WALL PILLAR CARPET: a palace hall, arched windows at the back, pillars near and far,
        // a carpet running to the dais
        const Colour wall = a.c(0, "#efe4f2"), col = a.c(1, "#f6efe6"), carpet = a.c(2, "#c8424f");
        // The back wall ends at 780, where the floor begins. A fourth word, not named in the list
        // above, sets the floor's colour.
        out += rect(0, 0, W, 780, 0, gradientFill(defs, wall.lighter(0.3), wall));
        for (int i = 0; i < 3; ++i)
            out += archWindow(150 + i * 130, 230, 80, 320, {200, 228, 246}, col.darker(0.2));
        out += rays(320, 330, 900, 100, 40, {255, 246, 214}, 0.16);
        out += perspectiveFloor(W, H, 780, 320, a.c(3, "#e8dcc8"), true);
        out += polygon({270, 780, 370, 780, 520, H + 10, 120, H + 10}, fill(carpet) + kSt) +
               polygon({282, 780, 358, 780, 490, H + 10, 150, H + 10},
                       " fill=\"none\"" + stroke({236, 196, 92}, 5));
        // The dais follows the carpet and hides its far end, so the carpet seems to reach the
        // steps.
        out += rect(200, 730, 240, 26, 4, fill(col.darker(0.1)) + kSt) +
               rect(180, 754, 280, 30, 4, fill(col.darker(0.05)) + kSt);
        for (int side : {-1, 1}) {
            out += pillar(320 + side * 215, 160, 770, 44, col);
            // The banners hang inside the far pillars. Each horizontal step is multiplied by side,
            // so the right one mirrors the left, and the two slanted steps cut the notch at the
            // lower end.
            out += path("M" + P(320 + side * 150, 150) + " h" + num(side * 36) + " v200 l" + num(-side * 18) +
                            ",-22 l" + num(-side * 18) + ",22z",
                        fill(carpet.darker(0.1)) + kSt);
        }
        out += chandelier(320, 120, 1.1);
        // The near pillars come last because they frame the view and stand in front of everything
        // else. They start above the canvas, so their capitals are cut off by its top.
        for (int side : {-1, 1}) out += pillar(side < 0 ? 36 : W - 36, -20, H - 40, 90, col.darker(0.04));
    }

    void drawTheatrehall() {
        // theatrehall CURTAIN BACKDROP: a grand theatre from the stalls, the lit stage and boxes (the
        // audience in front is its own operation, drawn after the people on stage)
        const Colour cur = a.c(0, "#c8424f"), back = a.c(1, "#3a3a6a");
        // The dark fill is the unlit house, and it stays visible below the stage, where the
        // audience goes.
        out += rect(0, 0, W, H, 0, fill({40, 30, 48}));
        out += rect(70, 170, 500, 620, 0, gradientFill(defs, back, back.lighter(0.35)));
        out += circle(430, 330, 54, fill({255, 246, 210}, 0.9)) +
               circle(430, 330, 120, glowFill(defs, {255, 240, 190}));
        out += path("M70,700 Q200,600 320,660 T570,640 V790 H70Z", fill(back.darker(0.2)));
        // Here 900 stands in place of H, which ends the boards at the stage's front rather than at
        // the bottom of the picture.
        out += perspectiveFloor(W, 900, 790, 320, {176, 124, 88}, false);
        out += rect(60, 780, 520, 24, 0, fill({140, 96, 66}) + kSt);
        for (int i = 0; i < 9; ++i)
            out += circle(95 + i * 56, 792, 7, fill({255, 230, 140})) +
                   circle(95 + i * 56, 770, 30, glowFill(defs, {255, 230, 160}));
        // the proscenium and the swagged curtains
        out +=
            path("M0,0 H" + num(W) + " V900 H570 V190 Q320,130 70,190 V900 H0Z", fill({120, 40, 52}) + kSt);
        out += path("M70,190 Q320,130 570,190", " fill=\"none\"" + stroke({236, 196, 92}, 12));
        for (int side : {-1, 1}) {
            // x is the edge of the opening and d points from it toward the middle of the stage.
            // The curtain is 130 wide at the top, gathered to 20 at the tie at 520, and opens to
            // 40 at the boards.
            const double x = side < 0 ? 70 : 570, d = -side;
            out += path("M" + P(x, 170) + " L" + P(x + d * 130, 170) + " Q" + P(x + d * 60, 420) + " " +
                            P(x + d * 20, 520) + " Q" + P(x + d * 50, 700) + " " + P(x + d * 40, 790) + " L" +
                            P(x, 790) + "Z",
                        fill(cur) + kSt);
            for (int k = 1; k < 4; ++k)
                out += path("M" + P(x + d * k * 28, 180) + " Q" + P(x + d * (k * 14 + 10), 420) + " " +
                                P(x + d * 14, 520),
                            " fill=\"none\"" + stroke(cur.darker(0.25), 3));
            out += circle(x + d * 22, 524, 12, fill({236, 196, 92}) + kSt);
            // the boxes at the sides, lit
            for (int r = 0; r < 3; ++r) {
                const double bx = side < 0 ? 0 : W - 60, by = 260 + r * 170;
                out += rect(bx, by, 60, 110, 8, fill({255, 214, 150}, 0.5) + kSt) +
                       path("M" + P(bx, by + 80) + " h60", " fill=\"none\"" + stroke({236, 196, 92}, 8));
            }
        }
        // The pelmet is last so that it hides the tops of the curtains.
        out += path("M0,40 Q160,120 320,60 T640,40 V0 H0Z", fill(cur.darker(0.1)) + kSt);
    }

    void drawLibrary() {
        // library WOOD WALL: shelves on both side walls running away, a tall arched window, a ladder
        const Colour wood = a.c(0, "#a8744e"), wall = a.c(1, "#f3e6d8");
        out += rect(0, 0, W, H, 0, fill(wall));
        out += archWindow(230, 200, 180, 420, {206, 232, 246}, wood.darker(0.1));
        out += rays(320, 420, 800, 95, 30, {255, 244, 200}, 0.18);
        out += bookRow(180, 660, 40, 80, 3) + bookRow(420, 660, 40, 80, 4);
        out += perspectiveFloor(W, H, 820, 320, wood.lighter(0.35), false);
        // The shelves reach down to 1000, below the floor line at 820, so they must follow the
        // floor or it would cover their lower part.
        out += sideShelves(W, -1, 40, 1000, 170, wood) + sideShelves(W, 1, 40, 1000, 170, wood);
        out += line(150, 300, 100, 980, stroke(wood.darker(0.3), 10)) +
               line(200, 320, 170, 960, stroke(wood.darker(0.3), 10));
        for (int i = 0; i < 9; ++i) {
            // The rungs join equal shares of the two rails, and the numbers repeat the rails' end
            // points. In the middle, at t = 0.5, a rung runs from (125, 640) to (185, 640). If a
            // rail moves, these factors have to change as well.
            const double t = (i + 0.5) / 9;
            out +=
                line(150 - 50 * t, 300 + 680 * t, 200 - 30 * t, 320 + 640 * t, stroke(wood.darker(0.3), 7));
        }
        out += chandelier(320, 90, 0.8);
    }

    void drawKitchen() {
        // kitchen WALL: a tiled wall, the hearth with its fire, pots and ladles on a rail, a window
        const Colour wall = a.c(0, "#f6e6cc");
        out += rect(0, 0, W, 860, 0, fill(wall));
        for (int y = 520; y < 860; y += 40)
            for (int x = (y / 40) % 2 * 20 - 20; x < W; x += 40)
                out += rect(x, y, 40, 40, 0, fill(wall.darker(0.05)) + stroke(wall.darker(0.15), 1.5));
        out += rect(360, 300, 240, 560, 20, fill({200, 150, 120}) + kSt) +
               rect(400, 600, 160, 200, 70, fill({70, 46, 40}) + kSt);
        // The outer flame, the inner flame and then the glow are laid over the dark opening; the
        // glow comes last so that it lights the bricks around it too.
        out +=
            path("M430,800 Q440,700 470,720 Q480,650 500,700 Q530,680 530,800Z", fill({255, 170, 80}) + kSt) +
            path("M455,800 Q470,740 485,760 Q500,720 510,800Z", fill({255, 226, 120})) +
            circle(480, 740, 160, glowFill(defs, {255, 200, 120}));
        out += rect(340, 280, 280, 30, 6, fill({150, 105, 75}) + kSt);
        out += line(30, 200, 320, 200, stroke({150, 105, 75}, 8));
        for (int i = 0; i < 4; ++i) {
            const double x = 60 + i * 70;
            out += line(x, 200, x, 240, stroke(ink::line, 3));
            out += i % 2
                       ? ellipse(x, 270, 30, 30, fill({200, 120, 90}) + kSt) +
                             line(x, 300, x, 350, stroke({150, 105, 75}, 8))
                       : path("M" + P(x - 30, 250) + " h60 v30 q-30,30 -60,0z", fill({170, 170, 180}) + kSt);
        }
        out += rect(40, 380, 220, 160, 10,
                    gradientFill(defs, {170, 216, 240}, {255, 244, 224}) + stroke({150, 105, 75}, 10));
        // An optional second word sets the floor's colour, as it also does in the atelier, the
        // tailor's, the clinic and the storeroom.
        out += perspectiveFloor(W, H, 860, 320, a.c(1, "#d8b890"), true);
    }

    void drawAtelier() {
        // atelier WALL: a painter's studio under a slanting skylight, canvases on the walls
        const Colour wall = a.c(0, "#f3e6d8");
        out += rect(0, 0, W, 820, 0, fill(wall));
        out += polygon({120, 0, 520, 0, 470, 260, 170, 260},
                       fill({190, 226, 246}) + stroke({150, 105, 75}, 10)) +
               line(320, 0, 320, 260, stroke({150, 105, 75}, 8));
        out += rays(320, 200, 900, 95, 36, {255, 246, 214}, 0.2);
        const Colour canv[] = {
            {247, 185, 196}, {169, 216, 240}, {253, 227, 160}, {191, 227, 180}, {217, 196, 240}};
        // The three arrays are read with the same index as the five colours, so a new canvas needs
        // an entry in each and a higher loop limit. The height follows as 0.8 of the width.
        const double cx[] = {30, 500, 40, 480, 250}, cy[] = {300, 320, 520, 540, 330},
                     cw[] = {120, 110, 140, 130, 130};
        for (int i = 0; i < 5; ++i) {
            out += rect(cx[i], cy[i], cw[i], cw[i] * 0.8, 4, fill(canv[i]) + stroke({180, 128, 90}, 8));
            // The stroke of paint takes the colour two places further on, darkened, so it stands
            // out from the canvas under it.
            out += path("M" + P(cx[i] + 10, cy[i] + cw[i] * 0.6) + " q" + num(cw[i] * 0.3) + "," +
                            num(-cw[i] * 0.4) + " " + num(cw[i] * 0.5) + ",-" + num(cw[i] * 0.1) + " t" +
                            num(cw[i] * 0.3) + ",0",
                        " fill=\"none\"" + stroke(canv[(i + 2) % 5].darker(0.2), 5));
        }
        out += perspectiveFloor(W, H, 820, 320, a.c(1, "#d8b890"), false);
        // The drops of paint lie on the floor and so come after it.
        for (int i = 0; i < 6; ++i)
            out += circle(80 + i * 97, 900 + (i % 3) * 60, 10, fill(canv[i % 5], 0.8));
    }

    void drawTailor() {
        // tailor WALL: bolts of cloth on the shelves, dress forms, a cutting table
        const Colour wall = a.c(0, "#f8e8ec");
        out += rect(0, 0, W, 820, 0, fill(wall));
        for (int i = 0; i < 9; ++i)
            out += line(i * 80 + 20, 0, i * 80 + 20, 820, stroke(wall.darker(0.05), 14));
        out += rect(20, 140, 600, 26, 4, fill({176, 124, 88}) + kSt) +
               rect(20, 330, 600, 26, 4, fill({176, 124, 88}) + kSt);
        const Colour bolts[] = {{247, 168, 192}, {169, 216, 240}, {253, 227, 160}, {191, 227, 180},
                                {217, 196, 240}, {240, 150, 130}, {255, 255, 255}};
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 9; ++i) {
                // y is the top of the shelf board and the bolts rise 120 from it. The colours of
                // the second shelf are shifted by three, so no bolt stands above one of its own
                // colour.
                const double x = 40 + i * 64, y = r ? 330 : 140;
                out += rect(x, y - 120, 52, 120, 6, fill(bolts[(i + r * 3) % 7]) + kSt) +
                       line(x + 8, y - 110, x + 8, y - 10, stroke({255, 255, 255}, 3));
            }
        out += perspectiveFloor(W, H, 820, 320, a.c(1, "#e0c0a0"), false);
        // The dress forms stand at 840, a little below the floor's far edge at 820, and are drawn
        // after the floor so that their feet stay visible.
        out += mannequin(90, 840, 1.0, {247, 185, 196}) + mannequin(560, 840, 0.95, {169, 216, 240});
        out += path("M60,500 Q320,560 580,500",
                    " fill=\"none\"" + stroke({250, 210, 110}, 6) + " stroke-dasharray=\"12 8\"");
    }

    void drawClinic() {
        // clinic WALL: a cabinet of little drawers, jars, a bed behind a curtain, herbs drying
        const Colour wall = a.c(0, "#eef3e6");
        out += rect(0, 0, W, 820, 0, fill(wall));
        out += rect(20, 200, 300, 620, 10, fill({176, 124, 88}) + kSt);
        // The drawers repeat every 70 across and 96 down, and the knobs use the same steps from
        // the middle of the first drawer: 36 + 30 and 220 + 42. The last drawer ends at (306,
        // 784), inside the cabinet.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                out +=
                    rect(36 + c * 70, 220 + r * 96, 60, 84, 4, fill({214, 170, 120}) + stroke(ink::line, 2)) +
                    circle(66 + c * 70, 262 + r * 96, 5, fill({236, 196, 92}) + stroke(ink::line, 1.5));
        for (int i = 0; i < 5; ++i)
            out += rect(40 + i * 56, 150, 40, 50, 10,
                        fill(i % 2 ? Colour{190, 220, 240} : Colour{240, 220, 190}) + kSt);
        out += rect(360, 420, 260, 300, 10, fill({255, 255, 255}) + kSt) +
               rect(360, 620, 260, 100, 10, fill({200, 225, 235}) + kSt);
        // The curtain is slightly transparent and follows the bed, so the bed shows faintly
        // through it.
        out += path("M350,300 Q420,500 380,820 H560 Q530,520 600,300Z", fill({214, 240, 226}, 0.85) + kSt);
        out += line(340, 300, 640, 300, stroke({150, 105, 75}, 6));
        for (int i = 0; i < 4; ++i)
            out += path("M" + P(380 + i * 60, 80) + " v60 m-14,0 q14,50 28,0",
                        " fill=\"none\"" + stroke({110, 160, 90}, 8));
        out += line(340, 80, 640, 80, stroke({150, 105, 75}, 5));
        out += perspectiveFloor(W, H, 820, 320, a.c(1, "#e6d4b8"), true);
    }

    void drawTent() {
        // tent STRIPE STRIPE: a circus big top from inside, stripes meeting at the crown, the ring
        const Colour c1 = a.c(0, "#ef8a8a"), c2 = a.c(1, "#fff4e8");
        for (int i = 0; i < 12; ++i) {
            // Each triangle ends where the next begins, so the stripes meet without gaps. The
            // twelve bases run from -200 to 880, well past both sides, which keeps the outer
            // stripes slanting at the picture's edges.
            const double x0 = -200 + i * 90, x1 = x0 + 90;
            out += polygon({320, -40, x0, 820, x1, 820}, fill(i % 2 ? c1 : c2) + kSt);
        }
        out += audience(W, 640, {110, 70, 90});
        // The ring follows the audience and hides the lower part of the front row, which puts the
        // crowd behind it.
        out += ellipse(320, 1000, 380, 150, fill({214, 86, 86}) + kSt) +
               ellipse(320, 1000, 340, 125, fill({250, 226, 180}) + kSt);
        out += rays(120, -20, 1100, 70, 16, {255, 250, 214}, 0.25) +
               rays(520, -20, 1100, 110, 16, {255, 250, 214}, 0.25);
        for (int i = 0; i < 9; ++i)
            out += path(starPath(60 + i * 66, 120 + (i % 3) * 40, 12, 5, 5),
                        fill({255, 226, 120}) + stroke(ink::line, 2));
    }

    void drawDojo() {
        // dojo: a martial hall, wooden posts and beams, a rack of practice weapons, the hall's scroll
        out += rect(0, 0, W, 800, 0, fill({242, 228, 200}));
        for (int i = 0; i < 4; ++i) out += rect(i * 200 - 20, 0, 40, 800, 0, fill({150, 105, 75}) + kSt);
        out += rect(-10, 120, W + 20, 36, 0, fill({150, 105, 75}) + kSt);
        // The scroll comes after the posts because it overlaps the one starting at x = 380. This
        // operation reads no words; its colours are fixed.
        out += rect(240, 220, 160, 300, 6, fill({255, 250, 235}) + stroke({150, 105, 75}, 8)) +
               text(320, 350, 90, "武", {60, 40, 32}) + text(320, 470, 60, "心", {200, 70, 70});
        out += rect(440, 560, 180, 16, 4, fill({120, 80, 60}) + kSt);
        // Each weapon is a wide wooden stroke with a thin ink line down its middle, and both come
        // after the rail they lean on.
        for (int i = 0; i < 5; ++i)
            out += line(460 + i * 36, 420, 460 + i * 36, 780, stroke({210, 170, 120}, 9)) +
                   line(460 + i * 36, 420, 460 + i * 36, 780, stroke(ink::line, 1));
        for (int i = 0; i < 4; ++i) out += ellipse(70 + i * 40, 760, 16, 40, fill({200, 150, 100}) + kSt);
        out += perspectiveFloor(W, H, 800, 320, {220, 190, 140}, true);
    }

    void drawStoreroom() {
        // storeroom WALL: a shop's shelves of jars and boxes behind the counter, lanterns hung
        const Colour wall = a.c(0, "#f6e2c8");
        out += rect(0, 0, W, 840, 0, fill(wall));
        for (int r = 0; r < 4; ++r) {
            const double y = 220 + r * 150;
            out += rect(20, y, 600, 16, 3, fill({150, 105, 75}) + kSt);
            // Every shelf has a generator of its own, so a change to the goods on one leaves the
            // others as they are.
            Rng rng(static_cast<uint32_t>(r + 11));
            for (double x = 30; x < 600;) {
                // Boards are 150 apart and 16 thick, which leaves 134 between them. Goods are at
                // most 110 high, and this upper limit is what keeps them clear of the shelf above.
                const double w = rng.uniform(40, 70), h = rng.uniform(60, 110);
                const int k = rng.range(0, 2);
                const Colour c = k == 0   ? Colour{214, 170, 120}
                                 : k == 1 ? Colour{190, 220, 240}
                                          : Colour{240, 160, 150};
                out += k == 1 ? path("M" + P(x, y) + " v-" + num(h * 0.8) + " q" + num(w / 2) + ",-" +
                                         num(h * 0.3) + " " + num(w) + ",0 v" + num(h * 0.8) + "Z",
                                     fill(c) + kSt)
                              : rect(x, y - h, w, h, 4, fill(c) + kSt);
                x += w + 8;
            }
        }
        for (int i = 0; i < 3; ++i)
            out += line(120 + i * 200, 0, 120 + i * 200, 70, stroke(ink::line, 3)) +
                   ellipse(120 + i * 200, 100, 26, 32, fill({239, 111, 111}) + kSt) +
                   circle(120 + i * 200, 100, 70, glowFill(defs, {255, 220, 150}));
        out += perspectiveFloor(W, H, 840, 320, a.c(1, "#c99a6a"), false);
    }

    void drawStreet() {
        // street ROAD LEFTSIGN RIGHTSIGN LEFTAWNING RIGHTAWNING
        out += street(W, H, a.c(0, "#e8dcc8"), a.s(1) == "-" ? "" : a.s(1), a.s(2) == "-" ? "" : a.s(2),
                      a.c(3, "#f7b9c4"), a.c(4, "#a9d8f0"));
    }

    // The streaks come one after another from a single generator, so with the same seed a count of
    // 40 gives the first 40 of the streaks that 80 would give. Each starts anywhere from slightly
    // outside the picture and drifts left by 0.3 of its fall.
    void drawRain() {
        // rain N SEED [COLOUR]: slanting streaks over the whole picture
        Rng r(static_cast<uint32_t>(a.n(1, 1)));
        const Colour c = a.c(2, "#cfe4f8");
        for (int i = 0; i < static_cast<int>(a.n(0, 80)); ++i) {
            const double x = r.uniform(-40, W + 40), y = r.uniform(-20, H), l = r.uniform(24, 46);
            out += line(x, y, x - l * 0.3, y + l, stroke(c, 3) + " stroke-opacity=\"0.8\"");
        }
    }

    void drawPfloor() {
        // pfloor Y COLOUR [tiles]: a floor of boards (or tiles) in perspective from Y down
        out += perspectiveFloor(W, H, a.n(0, 800), 320, a.c(1, "#e6c49c"), a.s(2) == "tiles");
    }

    // The words are the height and the colour of the crowd. It is separate from the theatre hall
    // so that people on stage can be drawn between the two.
    void drawAudience() { out += audience(W, a.n(0, 1000), a.c(1, "#3c2830")); }

    // A word that does not start with a number falls back to its default, so "rays - - 600"
    // changes the length alone.
    void drawRays() {
        // rays X Y LENGTH ANGLE SPREAD COLOUR OPACITY
        out +=
            rays(a.n(0, 320), a.n(1, 0), a.n(2, 900), a.n(3, 90), a.n(4, 30), a.c(5, "#fff6d6"), a.n(6, 0.2));
    }

    void drawLeavesfg() {
        // leavesfg SIDE(-1|1) Y COLOUR: a spray of leaves in a bottom corner, nearest of all
        out += leavesCorner(W, H, a.n(0, -1) < 0 ? -1 : 1, a.n(1, H - 200), a.c(2, "#8cc79b"));
    }

    void drawTablefg() { out += table(W, a.n(0, H - 150), a.c(1, "#c99a6a"), a.c(2, "#f7e0c0")); }

    void drawHaze() {
        // haze Y HEIGHT COLOUR OPACITY: air between the far and the near, lighter toward the top
        const Colour c = a.c(2, "#ffffff");
        // The id is made of the colour and the opacity, the two values that define the gradient.
        // Equal hazes therefore share one definition, and anything added to the gradient has to go
        // into the id too.
        const std::string id = "haze_" + c.hex().substr(1) + num(a.n(3, 0.5) * 100);
        if (!defs.ids.count(id)) {
            defs.text += verticalGradient(id, {{0, c, 0}, {1, c, a.n(3, 0.5)}});
            defs.ids.insert(id);
        }
        // Y is the lower edge of the haze, where it is densest, and it fades out upward over
        // HEIGHT. With Y 800 and a height of 200 it covers 600 to 800.
        out += rect(-10, a.n(0) - a.n(1, 200), W + 20, a.n(1, 200), 0, " fill=\"url(#" + id + ")\"");
    }

    void drawRooftops() {
        // rooftops Y COLOUR: three rows of tiled gable roofs, back to front, over walls with lit windows;
        // the ridges of the rows lie at Y, Y + 110 and Y + 220
        const double y = a.n(0, 800);
        const Colour c = a.c(1, "#4a4a7a");
        // The seed comes from Y, so the pattern of lit windows stays the same until the roofs are
        // moved.
        Rng rng(static_cast<uint32_t>(y * 13));
        for (int r = 0; r < 3; ++r) {
            // The back row is mixed 0.30 toward the dark blue, the middle one 0.15 and the front
            // one not at all, so the colour given is that of the nearest roofs. Walls derive from
            // their own roof and darken with it.
            const Colour roof = c.mix({20, 20, 40}, (2 - r) * 0.15), wall = roof.mix({200, 180, 170}, 0.25);
            const double yy = y + r * 110;
            for (int i = -1; i < 4; ++i) {
                // The middle row is shifted by half a house, so its roofs stand before the gaps of
                // the row behind. Starting at -1 fills the left edge despite the shift.
                const double x = i * 220 + (r % 2) * 110;
                // The wall is 200 high although the next row begins only 110 lower; the nearer
                // houses cover the rest.
                out += rect(x + 4, yy + 80, 202, 200, 0, fill(wall) + kSt);
                for (int w = 0; w < 2; ++w)
                    if (rng.uniform(0, 1) < 0.6)
                        out +=
                            rect(x + 40 + w * 96, yy + 100, 34, 40, 4, fill({248, 214, 117}) + kSt) +
                            line(x + 57 + w * 96, yy + 100, x + 57 + w * 96, yy + 140, stroke(ink::line, 2));
                out +=
                    path("M" + P(x - 16, yy + 66) + " Q" + P(x + 26, yy + 70) + " " + P(x + 44, yy) + " L" +
                             P(x + 166, yy) + " Q" + P(x + 184, yy + 70) + " " + P(x + 226, yy + 66) + " L" +
                             P(x + 222, yy + 84) + " L" + P(x - 12, yy + 84) + "Z",
                         fill(roof) + kSt);
                for (int k = 0; k <= 8; ++k) {
                    // The ribs fan out from ridge to eave: nine of them run from x + 50 to x + 160
                    // at the top and from x - 4 to x + 214 at the bottom. The steps are those
                    // widths divided by 8.
                    const double top = x + 50 + k * 13.75, bottom = x - 4 + k * 27.25;
                    out += line(top, yy + 6, bottom, yy + 80, stroke(roof.lighter(0.18), 2));
                }
                out += line(x - 8, yy + 78, x + 218, yy + 78, stroke(roof.lighter(0.25), 3)) +
                       rect(x + 38, yy - 9, 134, 12, 4, fill(roof.darker(0.2)) + kSt);
                for (double tip : {x + 36, x + 174})
                    out += circle(tip, yy - 6, 7, fill(roof.darker(0.2)) + kSt);
            }
        }
    }

    void drawStall() { out += stall(a.n(0), a.n(1), a.n(2, 200), a.c(3, "#ef6f6f"), a.c(4, "#fff0c0")); }

    void drawTelescope() { out += telescope(a.n(0), a.n(1), a.n(2, 1)); }

    void drawChandelier() { out += chandelier(a.n(0, 320), a.n(1, 100), a.n(2, 1)); }

    void drawMannequin() { out += mannequin(a.n(0), a.n(1), a.n(2, 1), a.c(3, "#f7b9c4")); }

    void drawArchwindow() {
        out += archWindow(a.n(0), a.n(1), a.n(2, 120), a.n(3, 240), a.c(4, "#cde6f6"), a.c(5, "#b08a66"));
    }

    void drawPillar() { out += pillar(a.n(0), a.n(1), a.n(2), a.n(3, 50), a.c(4, "#f6efe6")); }
};

// Pairs the word used in the scene language with the painter method that draws it.
struct Setting {
    const char* name;
    void (SettingPainter::*draw)();
};

// A new operation needs a method in SettingPainter and a row here; without the row drawSetting
// does not find it. Names are compared exactly, capitals included, and the first match wins.
const Setting kSettings[] = {
    {"hall", &SettingPainter::drawHall},           {"theatrehall", &SettingPainter::drawTheatrehall},
    {"library", &SettingPainter::drawLibrary},     {"kitchen", &SettingPainter::drawKitchen},
    {"atelier", &SettingPainter::drawAtelier},     {"tailor", &SettingPainter::drawTailor},
    {"clinic", &SettingPainter::drawClinic},       {"tent", &SettingPainter::drawTent},
    {"dojo", &SettingPainter::drawDojo},           {"storeroom", &SettingPainter::drawStoreroom},
    {"street", &SettingPainter::drawStreet},       {"rain", &SettingPainter::drawRain},
    {"pfloor", &SettingPainter::drawPfloor},       {"audience", &SettingPainter::drawAudience},
    {"rays", &SettingPainter::drawRays},           {"leavesfg", &SettingPainter::drawLeavesfg},
    {"tablefg", &SettingPainter::drawTablefg},     {"haze", &SettingPainter::drawHaze},
    {"rooftops", &SettingPainter::drawRooftops},   {"stall", &SettingPainter::drawStall},
    {"telescope", &SettingPainter::drawTelescope}, {"chandelier", &SettingPainter::drawChandelier},
    {"mannequin", &SettingPainter::drawMannequin}, {"archwindow", &SettingPainter::drawArchwindow},
    {"pillar", &SettingPainter::drawPillar},
};

}  // namespace

bool drawSetting(const std::string& name, const Args& a, double W, double H, Defs& defs, std::string& out) {
    const Setting* found = std::find_if(std::begin(kSettings), std::end(kSettings),
                                        [&](const Setting& s) { return name == s.name; });
    // An unknown name returns before anything is written, so out and defs stay as they were and
    // the caller can treat the name otherwise.
    if (found == std::end(kSettings)) return false;
    // The painter lives for this one operation. What remains afterwards is the markup added to out
    // and any gradients added to defs.
    SettingPainter painter{a, W, H, defs, out};
    (painter.*found->draw)();
    return true;
}

}  // namespace art
