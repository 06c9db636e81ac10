/*
 * Paints the scenes of a small drawing language as SVG text. compose cuts the operations at
 * semicolons and runs them in order, so later ones lie on top; a table maps a name to a Painter
 * member, which reads its arguments and appends to the shared output. The name use instead
 * composes a stored background in place, so loadBackgrounds has to run before it is needed.
 * Gradients and clip paths go into the Defs passed along, whose text must reach the same document
 * as the shapes using them. Scattered things use generators seeded from arguments, positions,
 * constants or names.
 */
#include "illustrator/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "common/Text.h"

namespace art {

namespace {

// One "x,y" pair for path data. The callers add the command letter and the spaces between pairs
// themselves.
std::string P(double x, double y) {
    return num(x) + "," + num(y);
}

// An outline of fixed width 3: it does not grow with a shape's scale s, so a tree at 0.5 and one
// at 2 get equally heavy contours. Small details pass a narrower stroke of their own instead.
const std::string kStroke = stroke(ink::line, 3);

}  // namespace

// The id is built from both colours without their leading #, so a second shape with the same pair
// reuses the definition instead of writing a duplicate id. The definition lands in defs as a side
// effect, and the returned attribute resolves only in a document that also contains defs.text.
// Besides the sky, the sea, the windows and the bands of light share these gradients.
std::string gradientFill(Defs& defs, const Colour& top, const Colour& bottom) {
    const std::string id = "sky_" + top.hex().substr(1) + bottom.hex().substr(1);
    if (!defs.ids.count(id)) {
        defs.text += verticalGradient(id, {{0, top}, {1, bottom}});
        defs.ids.insert(id);
    }
    return " fill=\"url(#" + id + ")\"";
}

// Opacity falls from 0.85 at the centre to 0 at the rim, so the shape that takes this fill has no
// visible edge. The id depends on the colour alone; the size of the glow comes from the circle or
// ellipse it fills, and glows of different sizes share one definition.
std::string glowFill(Defs& defs, const Colour& c) {
    const std::string id = "glow_" + c.hex().substr(1);
    if (!defs.ids.count(id)) {
        defs.text += radialGradient(id, {{0, c, 0.85}, {1, c, 0}});
        defs.ids.insert(id);
    }
    return " fill=\"url(#" + id + ")\"";
}

namespace {

std::string cloud(double x, double y, double s, double opacity = 0.95) {
    std::string out;
    const std::string f = fill({255, 255, 255}, opacity);
    out += ellipse(x, y, 70 * s, 28 * s, f);
    out += circle(x - 30 * s, y - 14 * s, 28 * s, f);
    out += circle(x + 16 * s, y - 24 * s, 36 * s, f);
    out += circle(x + 48 * s, y - 6 * s, 24 * s, f);
    return out;
}

// (x, y) is the foot of the trunk and s scales the drawing. Pine, snowy, palm, bamboo and willow
// build their own shape and return early; any other kind falls through to the round crown at the
// end, where the name picks the leaf colour and the blossom or fruit. An unknown kind therefore
// still gives a plain green tree.
std::string tree(double x, double y, double s, const std::string& kind) {
    std::string out;
    const Colour trunk{150, 105, 75};
    if (kind == "pine") {
        out += rect(x - 8 * s, y - 30 * s, 16 * s, 30 * s, 3, fill(trunk) + kStroke);
        // Three tiers from the bottom up, each narrower and a little darker. At s = 1 the first
        // spans 60 to either side from 25 to 95 above the foot, the second 46 from 65 to 135. A
        // tier starts 30 below the tip of the one before and is painted over it, which leaves no
        // gap along the trunk.
        for (int i = 0; i < 3; ++i)
            out += polygon({x - (60 - i * 14) * s, y - (25 + i * 40) * s, x, y - (95 + i * 40) * s,
                            x + (60 - i * 14) * s, y - (25 + i * 40) * s},
                           fill(Colour{110, 170, 120}.darker(i * 0.05)) + kStroke);
        return out;
    }
    if (kind == "snowy") {
        // a fir under snow: dark tiers, each with a drooping cap of snow along its top
        out += rect(x - 8 * s, y - 30 * s, 16 * s, 30 * s, 3, fill(trunk) + kStroke);
        for (int i = 0; i < 3; ++i) {
            // At s = 1 the half widths run 62, 47, 32, the bases 25, 65, 105 above the foot and
            // the tips 100, 140, 180, so here too the tiers overlap by 35.
            const double half = (62 - i * 15) * s, base = y - (25 + i * 40) * s, tip = y - (100 + i * 40) * s;
            out += polygon({x - half, base, x, tip, x + half, base},
                           fill(Colour{70, 120, 100}.darker(i * 0.04)) + kStroke);
            // The cap's lower corners lie on the tier's slanted sides: at 0.28 of the height a
            // triangle has 1 - 0.28 = 0.72 of its half width left. Change one factor and the other
            // must follow, or the snow leaves the tree's edge. The Q segments between them make
            // the drooping lower rim.
            out += path("M" + P(x - half * 0.72, base - (base - tip) * 0.28) + " L" + P(x, tip) + " L" +
                            P(x + half * 0.72, base - (base - tip) * 0.28) + " Q" +
                            P(x + half * 0.4, base - (base - tip) * 0.16) + " " +
                            P(x + half * 0.2, base - (base - tip) * 0.3) + " Q" +
                            P(x - half * 0.1, base - (base - tip) * 0.12) + " " +
                            P(x - half * 0.35, base - (base - tip) * 0.3) + " Q" +
                            P(x - half * 0.55, base - (base - tip) * 0.18) + " " +
                            P(x - half * 0.72, base - (base - tip) * 0.28) + "Z",
                        fill({250, 252, 255}) + stroke(ink::line, 2));
        }
        out += ellipse(x, y, 70 * s, 10 * s, fill({255, 255, 255}) + stroke(ink::line, 2));
        return out;
    }
    if (kind == "palm") {
        // The same curve is stroked twice, first in the line colour and 6 wider, then in the trunk
        // colour, which leaves a contour of 3 on either side. The order matters, as the wide
        // stroke would otherwise hide the narrow one.
        out += path("M" + P(x, y) + " Q" + P(x + 20 * s, y - 80 * s) + " " + P(x + 10 * s, y - 160 * s),
                    " fill=\"none\"" + stroke(ink::line, 18 * s + 6)) +
               path("M" + P(x, y) + " Q" + P(x + 20 * s, y - 80 * s) + " " + P(x + 10 * s, y - 160 * s),
                    " fill=\"none\"" + stroke(trunk, 18 * s));
        for (int i = 0; i < 5; ++i) {
            // Five fronds at -170, -130, -90, -50 and -10 degrees; with y down, negative angles
            // point upward. The extra 40 s added to the end point makes them droop: the middle
            // frond arches up and ends 170 s above the foot, while the outer ones sink to about
            // 120 s, below the top of the trunk at 160 s.
            const double a = (-170 + i * 40) * M_PI / 180;
            out += path("M" + P(x + 10 * s, y - 160 * s) + " Q" +
                            P(x + 10 * s + 50 * s * std::cos(a), y - 190 * s + 40 * s * std::sin(a)) + " " +
                            P(x + 10 * s + 90 * s * std::cos(a), y - 150 * s + 60 * s * std::sin(a) + 40 * s),
                        " fill=\"none\"" + stroke({110, 170, 100}, 14 * s));
        }
        return out;
    }
    if (kind == "bamboo") {
        for (int i = 0; i < 3; ++i) {
            // Stems stand at -22, 0 and 22 times s from the middle, 260 s tall, with joints at 55,
            // 110, 165 and 220 s. The leaf hangs 30 s lower on each stem to the right so that the
            // three do not line up.
            const double bx = x + (i - 1) * 22 * s;
            out += rect(bx - 6 * s, y - 260 * s, 12 * s, 260 * s, 4, fill({140, 190, 110}) + kStroke);
            for (int j = 1; j < 5; ++j)
                out += line(bx - 6 * s, y - j * 55 * s, bx + 6 * s, y - j * 55 * s, stroke(ink::line, 2));
            out += ellipse(bx + 18 * s, y - 200 * s + i * 30 * s, 20 * s, 6 * s,
                           fill({150, 200, 110}) + stroke(ink::line, 2));
        }
        return out;
    }
    if (kind == "willow") {
        out += path("M" + P(x - 14 * s, y) + " Q" + P(x - 4 * s, y - 90 * s) + " " +
                        P(x - 30 * s, y - 170 * s) + " L" + P(x + 4 * s, y - 170 * s) + " Q" +
                        P(x + 20 * s, y - 90 * s) + " " + P(x + 16 * s, y) + "Z",
                    fill(trunk) + kStroke);
        out += ellipse(x - 10 * s, y - 185 * s, 95 * s, 55 * s, fill({150, 200, 120}) + kStroke);
        for (int i = 0; i < 9; ++i) {
            // Nine strands hang from x - 95 s to x + 81 s. Their drop is 120 s in the middle (i =
            // 4) and loses 12 s for each step outward, down to 72 s at both ends, which rounds the
            // lower edge of the foliage.
            const double sx = x - 95 * s + i * 22 * s;
            out += path("M" + P(sx, y - 170 * s) + " q" + num(6 * s) + "," + num(60 * s) + " " + num(-4 * s) +
                            "," + num(120 * s - std::abs(i - 4) * 12 * s),
                        " fill=\"none\"" + stroke({120, 180, 100}, 7 * s));
        }
        return out;
    }
    // Green is the default for round, fruit and unknown kinds; the tests below replace it for the
    // kinds that have a leaf or blossom colour of their own.
    Colour leaves{150, 205, 130};
    if (kind == "peach" || kind == "blossom") leaves = {255, 190, 205};
    if (kind == "maple") leaves = {236, 110, 80};
    if (kind == "apricot") leaves = {255, 222, 214};
    if (kind == "autumn") leaves = {240, 180, 90};
    if (kind == "osmanthus") leaves = {130, 180, 110};
    out += rect(x - 10 * s, y - 70 * s, 20 * s, 70 * s, 4, fill(trunk) + kStroke);
    out += path(blobPath({x - 70 * s, y - 90 * s, x - 50 * s, y - 150 * s, x, y - 170 * s, x + 55 * s,
                          y - 148 * s, x + 72 * s, y - 92 * s, x, y - 62 * s}),
                fill(leaves) + kStroke);
    if (kind == "peach" || kind == "blossom" || kind == "apricot" || kind == "osmanthus") {
        // The seed comes from the tree's place, so trees in different spots get different
        // blossoms: x = 100, y = 500 gives 1200. The dots fall within 50 s of the trunk line and
        // 80 to 150 s above the foot, inside a crown that reaches from 62 to 170 s.
        Rng r(static_cast<uint32_t>(x * 7 + y));
        for (int i = 0; i < 10; ++i)
            out += circle(x + r.uniform(-50, 50) * s, y - r.uniform(80, 150) * s, 5 * s,
                          fill(kind == "osmanthus" ? Colour{250, 200, 90} : Colour{255, 130, 160}));
    }
    // Two fixed fruits, for these two names alone; a kind that matches nothing gets the same green
    // crown without them.
    if (kind == "round" || kind == "fruit")
        out += circle(x - 25 * s, y - 120 * s, 8 * s, fill({240, 120, 110})) +
               circle(x + 30 * s, y - 105 * s, 8 * s, fill({240, 120, 110}));
    return out;
}

// (x, y) is the lower left corner of the wall, unlike the trees and towers, which are placed by
// their middle. The roof overhangs by 12% of the width on both sides and rises 42% of it: a wall
// 150 wide and 130 high has eaves 18 past the wall, a ridge 63 above it and a full height of 193.
std::string house(double x, double y, double w, double h, const Colour& wall, const Colour& roof,
                  uint32_t seed) {
    std::string out;
    out += rect(x, y - h, w, h, 6, fill(wall) + kStroke);
    out += path("M" + P(x - w * 0.12, y - h + 4) + " L" + P(x + w * 0.5, y - h - w * 0.42) + " L" +
                    P(x + w * 1.12, y - h + 4) + "Z",
                fill(roof) + kStroke);
    out += rect(x + w * 0.4, y - h * 0.45, w * 0.2, h * 0.45, 6, fill(wall.darker(0.35)) + kStroke);
    // The seed decides the two windows separately: a draw of zero gives a lit yellow pane,
    // anything else a pale blue one.
    Rng r(seed);
    for (int side : {0, 1}) {
        const double wx = x + (side ? w * 0.68 : w * 0.1);
        out += rect(wx, y - h * 0.8, w * 0.22, h * 0.25, 4,
                    fill(r.range(0, 2) ? Colour{190, 225, 245} : Colour{255, 226, 150}) + kStroke);
    }
    return out;
}

// (x, y) is the centre of the lantern's body, and the hook reaches 22 s above it, which a caller
// hanging it from a cord has to allow for. The translucent light goes on last so that it brightens
// the painted body.
std::string lantern(double x, double y, double s, const Colour& c) {
    return line(x, y - 22 * s, x, y - 14 * s, stroke(ink::line, 2)) +
           ellipse(x, y, 14 * s, 16 * s, fill(c) + kStroke) +
           rect(x - 7 * s, y - 18 * s, 14 * s, 5 * s, 2, fill({240, 190, 80})) +
           rect(x - 7 * s, y + 13 * s, 14 * s, 5 * s, 2, fill({240, 190, 80})) +
           ellipse(x, y, 6 * s, 9 * s, fill({255, 240, 180}, 0.6));
}

// Fourteen rays, about 25.7 degrees apart, run from a quarter of r to r, with a spark at 1.08 r
// beyond each. The drawing is thus slightly larger than r: for r = 100 the sparks reach 112 from
// the centre.
std::string firework(double x, double y, double r, const Colour& c) {
    std::string out;
    for (int i = 0; i < 14; ++i) {
        const double a = i * (360.0 / 14) * M_PI / 180;
        out += line(x + r * 0.25 * std::cos(a), y + r * 0.25 * std::sin(a), x + r * std::cos(a),
                    y + r * std::sin(a), stroke(c, 4));
        out += circle(x + r * 1.08 * std::cos(a), y + r * 1.08 * std::sin(a), 4, fill(c.lighter(0.4)));
    }
    return out + circle(x, y, r * 0.15, fill(c.lighter(0.6)));
}

// (x, y) is the lower left corner. There is one row per full 70 units of height but at least two:
// 300 gives 4 rows, and 100, which would give 1, is raised to 2.
std::string shelf(double x, double y, double w, double h) {
    std::string out = rect(x, y - h, w, h, 6, fill({176, 124, 88}) + kStroke);
    const int rows = std::max(2, static_cast<int>(h / 70));
    // Seeded by the shelf's place, so the same shelf keeps its books while two shelves side by
    // side differ.
    Rng r(static_cast<uint32_t>(x + y * 3));
    const Colour books[] = {{230, 120, 110}, {120, 160, 210}, {250, 210, 110},
                            {140, 190, 140}, {200, 160, 220}, {240, 170, 130}};
    for (int i = 0; i < rows; ++i) {
        // The inner height h - 20 is shared equally among the rows, with 6 kept for the board. For
        // h = 300 a row is 280 / 4 = 70 and leaves 64 for the books, which then take 70 to 95% of
        // that.
        const double top = y - h + 10 + i * (h - 20) / rows, bot = top + (h - 20) / rows - 6;
        double bx = x + 10;
        // A book may start up to 22 short of the right side and is at most 20 wide, so the last
        // one still ends inside the case. A shelf 32 wide or narrower gets no books at all, since
        // the first would start at 10.
        while (bx < x + w - 22) {
            const double bw = r.uniform(10, 20);
            const double bh = (bot - top) * r.uniform(0.7, 0.95);
            out += rect(bx, bot - bh, bw, bh, 2, fill(books[r.range(0, 5)]) + stroke(ink::line, 1.5));
            bx += bw + 2;
        }
        out += rect(x + 4, bot, w - 8, 6, 0, fill({140, 96, 66}));
    }
    return out;
}

// Shared by the person and girl operations. It reads the arguments by a running index, has Figures
// draw the figure in body space, and wraps the result in the transform that places it; litFigure
// comes last so that it works on the whole figure, transform included.
std::string person(const Figures& f, const Args& a, Defs& defs, bool girlOp) {
    // person ID AGE X Y SCALE EMOTE [POSE] / girl AGE X Y SCALE EMOTE [POSE] [OUTFIT TOP BACK HEAD]
    size_t i = 0;
    // The girl's line has no ID word, so her id is fixed and the index does not advance; AGE is
    // then the first argument for her and the second for the others. The remaining reads stay the
    // same for both because they go through i.
    const int id = girlOp ? 2 : static_cast<int>(a.n(i++, 2));
    const int age = static_cast<int>(a.n(i++, 1));
    // The commas here separate declarators, which are evaluated from left to right, so x, y and s
    // take consecutive words in that order. The same reads as arguments of one call would have no
    // such guarantee.
    const double x = a.n(i++), y = a.n(i++), s = a.n(i++, 0.6);
    const int emote = static_cast<int>(a.n(i++, 1));
    const std::string poseName = a.s(i++, "stand");
    Pose pose = poseNamed(poseName);
    // Found anywhere in the pose word, so both "wave-flip" and "lieflip" mirror the figure.
    const bool flip = poseName.find("flip") != std::string::npos;
    // "ARMS-RIG" sets the arms of a rigged pose of poses.txt ("point-kneelup"); a rig's name alone takes
    // its own arms ("lie"). "headfirst" stands the figure on its head, the head's top at (X, Y) and the
    // legs up in the air.
    const Rig* rig = nullptr;
    {
        std::istringstream words(poseName);
        std::string word;
        bool first = true;
        while (std::getline(words, word, '-')) {
            // Cuts a glued-on "flip" so that "lieflip" looks up the rig "lie". A word that is just
            // "flip" is left whole, because of the test for more than four letters.
            if (word.size() > 4 && word.compare(word.size() - 4, 4, "flip") == 0)
                word.resize(word.size() - 4);
            // The rig's own arms apply when it is the first word. In "point-kneelup" the rig comes
            // second, so pose keeps what poseNamed made of the whole word. If several words name
            // rigs, the last one supplies the legs while the arms may still come from the first.
            if (const Rig* r = f.rig(word)) {
                rig = r;
                if (first) pose = r->arms;
            }
            first = false;
        }
    }
    const bool headFirst = poseName.find("headfirst") != std::string::npos;
    std::string body;
    if (girlOp) {
        // The four clothing words follow the pose, so a line that dresses the girl has to spell
        // out a pose too, "stand" if nothing else.
        Dressing d;
        d.outfit = static_cast<int>(a.n(i++, 0));
        d.top = static_cast<int>(a.n(i++, 0));
        d.back = static_cast<int>(a.n(i++, 0));
        d.head = static_cast<int>(a.n(i++, 0));
        body = f.girl(age, d, emote, defs, pose, rig);
    } else {
        body = f.person(id, age, emote, defs, pose, true, rig);
    }
    // Needed for the headfirst case alone. The girl's age is held to 1 to 3 here before it picks a
    // body, while f.girl receives the number as written.
    const double height = girlOp ? girlBody(std::clamp(age, 1, 3)).T : f.bodyOf(id, age).T;
    // SVG applies the transform from the right. For headfirst the figure is first moved down by
    // its height, which brings the top of the head to the origin, then turned by 180 degrees,
    // which sends the feet up. A height of 640 at scale 0.6 puts the soles 384 above Y. The
    // mirroring comes after that, and the placing last, so x and y are not affected by a flip.
    return litFigure(defs, group(translate(x, y, s) + (flip ? " scale(-1,1)" : "") +
                                     (headFirst ? " rotate(180) translate(0," + num(height) + ")" : ""),
                                 body));
}

// One branch per name. What (x, y) marks depends on the prop: for things that stand, such as the
// table, the pot or the tent, it is the ground under their middle; for the kite, the star chart or
// the medal it is the centre. The colour c matters in a few branches and is ignored by the others.
// A name without a branch draws a small disc in c, and nothing is reported.
std::string prop(const std::string& name, double x, double y, double s, const Colour& c, const Figures& f,
                 Defs& defs) {
    std::string out;
    const std::string st = kStroke;
    if (name == "rabbitlantern") {
        out += ellipse(x, y, 34 * s, 24 * s, fill({255, 250, 245}) + st) +
               ellipse(x - 12 * s, y - 30 * s, 7 * s, 20 * s, fill({255, 250, 245}) + st) +
               ellipse(x + 2 * s, y - 32 * s, 7 * s, 20 * s, fill({255, 250, 245}) + st) +
               circle(x + 18 * s, y - 4 * s, 3 * s, fill({230, 80, 90})) +
               ellipse(x, y, 40 * s, 30 * s, glowFill(defs, {255, 220, 150})) +
               line(x, y - 24 * s, x - 10 * s, y - 70 * s, stroke(ink::line, 3));
    } else if (name == "book" || name == "books") {
        // Books are stacked upward from y, 16 s apart and 14 s thick. Of three, the lowest and the
        // highest take c and the middle one is blue.
        const int n = name == "books" ? 3 : 1;
        for (int i = 0; i < n; ++i)
            out += rect(x - 40 * s, y - (i + 1) * 16 * s, 80 * s, 14 * s, 3,
                        fill(i % 2 ? Colour{120, 160, 210} : c) + st);
    } else if (name == "openbook") {
        // The right page mirrors the left one about the spine at x. Both curve down to y at the
        // spine and stand 50 s high there, so their inner edges coincide.
        out += path("M" + P(x, y) + " Q" + P(x - 40 * s, y - 14 * s) + " " + P(x - 80 * s, y - 4 * s) + " L" +
                        P(x - 80 * s, y - 54 * s) + " Q" + P(x - 40 * s, y - 64 * s) + " " +
                        P(x, y - 50 * s) + "Z",
                    fill({255, 252, 240}) + st) +
               path("M" + P(x, y) + " Q" + P(x + 40 * s, y - 14 * s) + " " + P(x + 80 * s, y - 4 * s) + " L" +
                        P(x + 80 * s, y - 54 * s) + " Q" + P(x + 40 * s, y - 64 * s) + " " +
                        P(x, y - 50 * s) + "Z",
                    fill({255, 252, 240}) + st);
        for (int i = 0; i < 3; ++i)
            out += line(x - 65 * s, y - (40 - i * 10) * s, x - 15 * s, y - (38 - i * 10) * s,
                        stroke({170, 150, 130}, 2)) +
                   line(x + 15 * s, y - (38 - i * 10) * s, x + 65 * s, y - (40 - i * 10) * s,
                        stroke({170, 150, 130}, 2));
    } else if (name == "paper" || name == "poem" || name == "bookmark") {
        // These are sizes before scaling; s is applied where they are used. The two names other
        // than bookmark draw the same sheet.
        const double w = name == "bookmark" ? 40 : 110, h = name == "bookmark" ? 150 : 150;
        out += rect(x - w / 2 * s, y - h * s, w * s, h * s, 4, fill({255, 250, 235}) + st);
        // Vertical dashed strokes stand in for columns of writing, set from the right edge
        // leftward. On the sheet, 110 wide, they lie at 37, 13, -11 and -35 from the middle; the
        // bookmark, 40 wide, has one at 2.
        for (int i = 0; i < (name == "bookmark" ? 1 : 4); ++i)
            out += line(x + (w / 2 - 18 - i * 24) * s, y - (h - 16) * s, x + (w / 2 - 18 - i * 24) * s,
                        y - 20 * s, stroke({90, 70, 60}, 4) + " stroke-dasharray=\"10 7\"");
        if (name == "bookmark") out += circle(x, y - h * s + 12 * s, 5 * s, fill(c) + st);
    } else if (name == "kite") {
        // The diamond and its cross grow with s, but the tail uses fixed path steps: two bends of
        // 80, so it hangs 160 below the kite at any scale.
        out += polygon({x, y - 60 * s, x + 45 * s, y, x, y + 60 * s, x - 45 * s, y}, fill(c) + st) +
               line(x, y - 60 * s, x, y + 60 * s, stroke(ink::line, 2)) +
               line(x - 45 * s, y, x + 45 * s, y, stroke(ink::line, 2)) +
               path("M" + P(x, y + 60 * s) + " q20,40 -10,80 q-20,40 10,80",
                    " fill=\"none\"" + stroke(ink::line, 2));
    } else if (name == "kitestring") {
        // A prop apart from the kite, so a scene can set it where it likes. (x, y) is the lower
        // end; the cord rises 420 s and ends 200 s to the right.
        out += path("M" + P(x, y) + " Q" + P(x + 120 * s, y - 200 * s) + " " + P(x + 200 * s, y - 420 * s),
                    " fill=\"none\"" + stroke(ink::line, 2));
    } else if (name == "cat") {
        // The cat is cast figure 15 with the happy face, drawn at half the prop's scale, since
        // figures are far taller in body space than the other props.
        out += group(translate(x, y, s * 0.5), f.person(15, 1, 2, defs));
    } else if (name == "heldcat") {
        // the cat in someone's arms: no floor shadow, two hands round its flanks
        out += group(translate(x, y, s * 0.5), f.person(15, 1, 2, defs, Pose::Hold));
        for (int side : {-1, 1})
            out += ellipse(x + side * 58 * s, y - 34 * s, 11 * s, 14 * s, fill(ink::skin) + st);
    } else if (name == "starchart") {
        out += rect(x - 90 * s, y - 60 * s, 180 * s, 120 * s, 8, fill({60, 70, 120}) + st);
        // A fixed seed gives the same sky on every chart. The stars are 6 s in radius and keep
        // within 80 s across and 50 s up or down, so they end at 86 s and 56 s, inside the sheet's
        // 90 s by 60 s.
        Rng r(7);
        for (int i = 0; i < 14; ++i)
            out += path(starPath(x + r.uniform(-80, 80) * s, y + r.uniform(-50, 50) * s, 6 * s, 2.5 * s, 5),
                        fill({255, 225, 120}));
        out += path("M" + P(x - 60 * s, y + 20 * s) + " L" + P(x - 20 * s, y - 20 * s) + " L" +
                        P(x + 30 * s, y - 5 * s) + " L" + P(x + 60 * s, y - 35 * s),
                    " fill=\"none\"" + stroke({255, 235, 170}, 2));
    } else if (name == "teacup") {
        out += path("M" + P(x - 20 * s, y - 24 * s) + " L" + P(x + 20 * s, y - 24 * s) + " Q" +
                        P(x + 18 * s, y) + " " + P(x, y) + " Q" + P(x - 18 * s, y) + " " +
                        P(x - 20 * s, y - 24 * s) + "Z",
                    fill({255, 255, 250}) + st) +
               path("M" + P(x - 6 * s, y - 34 * s) + " q6,-10 0,-20 m12,20 q6,-10 0,-20",
                    " fill=\"none\"" + stroke({200, 200, 210}, 3));
    } else if (name == "pot") {
        out += path("M" + P(x - 50 * s, y - 60 * s) + " L" + P(x + 50 * s, y - 60 * s) + " L" +
                        P(x + 42 * s, y) + " L" + P(x - 42 * s, y) + "Z",
                    fill({120, 110, 110}) + st);
        for (int i = 0; i < 3; ++i)
            out += path("M" + P(x - 25 * s + i * 25 * s, y - 70 * s) + " q10,-20 0,-40 q-10,-20 0,-40",
                        " fill=\"none\"" + stroke({255, 255, 255}, 5) + " stroke-opacity=\"0.7\"");
    } else if (name == "sword") {
        // (x, y) is at the guard: the blade points up for 130 s and the grip hangs 30 s below. The
        // dark line under the bright one is 5 s wider, which leaves an edge of 2.5 s on both
        // sides, and the guard goes on after the blade to cover where it starts.
        out += line(x, y, x, y - 130 * s, stroke(ink::line, 12 * s)) +
               line(x, y, x, y - 130 * s, stroke({220, 225, 235}, 7 * s)) +
               rect(x - 24 * s, y - 8 * s, 48 * s, 10 * s, 3, fill({200, 150, 70}) + st) +
               rect(x - 5 * s, y, 10 * s, 30 * s, 3, fill({120, 80, 60}) + st);
    } else if (name == "flag") {
        out += line(x, y, x, y - 160 * s, stroke(ink::line, 5)) +
               path("M" + P(x, y - 160 * s) + " q40,-14 80,0 q-10,24 0,48 q-40,-14 -80,0z", fill(c) + st);
    } else if (name == "sprout") {
        out += logoSprout(x, y, s * 0.4);
    } else if (name == "ribbon" || name == "medal") {
        // The ribbon comes first so that the disc hides its lower point; the star goes on top of
        // both.
        out += polygon({x - 20 * s, y - 60 * s, x, y - 20 * s, x + 20 * s, y - 60 * s},
                       fill({230, 90, 100}) + st) +
               circle(x, y, 26 * s, fill({250, 205, 80}) + st) +
               path(starPath(x, y, 14 * s, 6 * s, 5), fill({255, 240, 170}));
    } else if (name == "trophy") {
        out += path("M" + P(x - 40 * s, y - 100 * s) + " L" + P(x + 40 * s, y - 100 * s) + " Q" +
                        P(x + 40 * s, y - 40 * s) + " " + P(x, y - 35 * s) + " Q" +
                        P(x - 40 * s, y - 40 * s) + " " + P(x - 40 * s, y - 100 * s) + "Z",
                    fill({250, 205, 80}) + st) +
               rect(x - 8 * s, y - 36 * s, 16 * s, 24 * s, 0, fill({230, 180, 70}) + st) +
               rect(x - 30 * s, y - 14 * s, 60 * s, 14 * s, 4, fill({180, 120, 80}) + st);
    } else if (name == "easel") {
        out += line(x - 50 * s, y, x, y - 220 * s, stroke({150, 105, 75}, 8)) +
               line(x + 50 * s, y, x, y - 220 * s, stroke({150, 105, 75}, 8)) +
               rect(x - 75 * s, y - 200 * s, 150 * s, 120 * s, 4, fill({255, 252, 240}) + st) +
               path(blobPath({x - 50 * s, y - 120 * s, x - 20 * s, y - 170 * s, x + 40 * s, y - 150 * s,
                              x + 50 * s, y - 110 * s}),
                    fill(c, 0.7));
    } else if (name == "lute") {
        out += ellipse(x, y, 40 * s, 50 * s, fill({200, 140, 80}) + st) +
               circle(x, y - 6 * s, 12 * s, fill({110, 70, 50})) +
               rect(x - 7 * s, y - 130 * s, 14 * s, 85 * s, 4, fill({170, 115, 70}) + st);
    } else if (name == "key") {
        out += circle(x - 40 * s, y, 20 * s, " fill=\"none\"" + stroke({200, 160, 70}, 9 * s)) +
               line(x - 20 * s, y, x + 50 * s, y, stroke({200, 160, 70}, 9 * s)) +
               line(x + 35 * s, y, x + 35 * s, y + 18 * s, stroke({200, 160, 70}, 7 * s)) +
               line(x + 48 * s, y, x + 48 * s, y + 14 * s, stroke({200, 160, 70}, 7 * s));
    } else if (name == "keys") {
        // a ring of three keys hanging from it
        const Colour brass{200, 160, 70};
        out += circle(x, y, 18 * s, " fill=\"none\"" + stroke(ink::line, 8 * s)) +
               circle(x, y, 18 * s, " fill=\"none\"" + stroke(brass, 5 * s));
        // ky is the lowest level of the ring, and each key turns about the point where it hangs.
        // Positive angles turn clockwise in SVG, so the outer two, at -18 and 18 degrees, lean in
        // towards the middle one.
        for (int k = -1; k <= 1; ++k) {
            const double kx = x + k * 16 * s, ky = y + 18 * s;
            out += group("rotate(" + num(k * 18) + " " + num(kx) + " " + num(ky) + ")",
                         circle(kx, ky + 8 * s, 7 * s, fill(brass) + st) +
                             rect(kx - 3 * s, ky + 14 * s, 6 * s, 36 * s, 2, fill(brass) + st) +
                             rect(kx + 2 * s, ky + 38 * s, 9 * s, 5 * s, 1, fill(brass) + st));
        }
    } else if (name == "inkstone") {
        out += rect(x - 80 * s, y - 40 * s, 160 * s, 40 * s, 12, fill({90, 90, 100}) + st) +
               ellipse(x - 20 * s, y - 40 * s, 50 * s, 12 * s, fill({50, 50, 60}) + st) +
               text(x + 40 * s, y - 18 * s, 16 * s, "字如其人", {220, 210, 190});
    } else if (name == "newcalf") {
        // a calf born tonight standing for the first time: long legs splayed and trembling, a big head
        // turned toward us, wet brown-and-white coat, the tail tucked
        const Colour coat{190, 126, 84}, white{252, 246, 236}, ink2 = coat.darker(0.6), hoof{90, 70, 60};
        const std::string st2 = stroke(ink2, 3);
        // The calf is laid out in its own units, with (0, 0) on the ground under its middle and
        // negative values up; Q scales such a point and moves it into the picture.
        auto Q = [&](double a1, double b1) { return P(x + a1 * s, y + b1 * s); };
        // Hip, knee and foot in the calf's units. The curve's control point is the midpoint of its
        // two ends, so each piece of the leg runs straight and merely tapers: 22 to 12 above the
        // knee, 12 to 10 below. The shared width of 12 at the knee keeps the two pieces from
        // showing a step there.
        auto leg = [&](double hx, double hy, double kx, double ky, double fx, double fy, const Colour& tone) {
            return taperedLimb(x + hx * s, y + hy * s, x + (hx + kx) / 2 * s, y + (hy + ky) / 2 * s,
                               x + kx * s, y + ky * s, 22 * s, 12 * s, tone, 3 * s) +
                   taperedLimb(x + kx * s, y + ky * s, x + (kx + fx) / 2 * s, y + (ky + fy) / 2 * s,
                               x + fx * s, y + fy * s, 12 * s, 10 * s, tone) +
                   ellipse(x + fx * s, y + (fy + 2) * s, 8 * s, 5 * s, fill(hoof) + st2);
        };
        out += ellipse(x, y, 96 * s, 10 * s, fill({80, 56, 46}, 0.22));
        // The two far legs, darker, are painted before the trunk so that it covers their upper
        // ends; the near pair follows once the coat and its patch are done.
        out += leg(-52, -78, -66, -36, -76, -4, coat.darker(0.18)) +
               leg(40, -80, 52, -38, 62, -4, coat.darker(0.18));
        out += path("M" + Q(-74, -104) + " Q" + Q(-96, -92) + " " + Q(-90, -64),
                    " fill=\"none\"" + stroke(ink2, 6 * s));
        out += path("M" + Q(-78, -108) + " Q" + Q(-70, -130) + " " + Q(-20, -126) + " Q" + Q(30, -130) + " " +
                        Q(58, -118) + " Q" + Q(74, -96) + " " + Q(52, -74) + " Q" + Q(0, -66) + " " +
                        Q(-56, -72) + " Q" + Q(-86, -80) + " " + Q(-78, -108) + "Z",
                    fill(coat) + stroke(ink2, 3.5));
        out += path(blobPath({x - 40 * s, y - 120 * s, x - 10 * s, y - 124 * s, x + 8 * s, y - 100 * s,
                              x - 18 * s, y - 80 * s, x - 46 * s, y - 92 * s}),
                    fill(white));
        out += leg(-40, -80, -30, -38, -44, -4, coat) + leg(30, -78, 20, -40, 34, -4, coat);
        // neck up to the head, turned to look at us
        out += path("M" + Q(40, -120) + " Q" + Q(62, -150) + " " + Q(80, -160) + " L" + Q(98, -130) + " Q" +
                        Q(76, -104) + " " + Q(60, -88) + "Z",
                    fill(coat) + st2);
        // The ears sit 34 to either side of the head's middle at 88, so at 54 and 122, and each
        // turns about its own centre. They come before the head, which then covers their inner
        // ends.
        for (int side : {-1, 1})
            out += group(
                "rotate(" + num(side * 28) + " " + num(x + (88 + side * 34) * s) + " " + num(y - 176 * s) +
                    ")",
                ellipse(x + (88 + side * 34) * s, y - 176 * s, 20 * s, 8 * s, fill(coat) + st2) +
                    ellipse(x + (88 + side * 34) * s, y - 176 * s, 12 * s, 4 * s, fill({240, 180, 170})));
        // Painted from back to front: head, blaze, muzzle, nostrils, eyes and finally the glints,
        // which would vanish under the eyes if drawn earlier.
        out += ellipse(x + 88 * s, y - 160 * s, 32 * s, 30 * s, fill(coat) + stroke(ink2, 3.5)) +
               ellipse(x + 88 * s, y - 172 * s, 10 * s, 12 * s, fill(white)) +
               ellipse(x + 88 * s, y - 138 * s, 21 * s, 14 * s, fill({244, 190, 178}) + st2) +
               circle(x + 82 * s, y - 138 * s, 2.6 * s, fill(ink2)) +
               circle(x + 94 * s, y - 138 * s, 2.6 * s, fill(ink2)) +
               circle(x + 74 * s, y - 160 * s, 4.5 * s, fill({50, 34, 30})) +
               circle(x + 102 * s, y - 160 * s, 4.5 * s, fill({50, 34, 30})) +
               circle(x + 75 * s, y - 162 * s, 1.6 * s, fill({255, 255, 255})) +
               circle(x + 103 * s, y - 162 * s, 1.6 * s, fill({255, 255, 255}));
        // the trembling of the new legs
        for (int side : {-1, 1})
            out += path("M" + Q(side * 70 - 6, -30) + " q" + num(-4 * s) + "," + num(5 * s) + " 0," +
                            num(10 * s) + " M" + Q(side * 70 + 6, -30) + " q" + num(4 * s) + "," +
                            num(5 * s) + " 0," + num(10 * s),
                        " fill=\"none\"" + stroke(ink2, 2) + " stroke-opacity=\"0.6\"");
    } else if (name == "calf") {
        // a newborn calf lying in the straw: brown and white, legs folded under, big ears, head up
        const Colour coat{196, 138, 96}, white{252, 248, 240};
        out += ellipse(x, y - 8 * s, 110 * s, 16 * s, fill({232, 200, 120}) + st);
        // Side -1 and 1 mirror the folded legs about x. Each leg is a dark stroke of 10 s under a
        // coat-coloured one of 6 s, and the trunk drawn next hides where they begin.
        for (int side : {-1, 1})
            out += path("M" + P(x + side * 30 * s, y - 20 * s) + " q" + num(side * 30 * s) + "," +
                            num(8 * s) + " " + num(side * 44 * s) + "," + num(-4 * s),
                        " fill=\"none\"" + stroke(ink::line, 10 * s)) +
                   path("M" + P(x + side * 30 * s, y - 20 * s) + " q" + num(side * 30 * s) + "," +
                            num(8 * s) + " " + num(side * 44 * s) + "," + num(-4 * s),
                        " fill=\"none\"" + stroke(coat, 6 * s));
        out += ellipse(x + 10 * s, y - 42 * s, 62 * s, 30 * s, fill(coat) + st) +
               ellipse(x + 26 * s, y - 48 * s, 20 * s, 14 * s, fill(white)) +
               ellipse(x - 8 * s, y - 30 * s, 16 * s, 9 * s, fill(white)) +
               path("M" + P(x + 70 * s, y - 50 * s) + " q" + num(14 * s) + "," + num(10 * s) + " " +
                        num(6 * s) + "," + num(26 * s),
                    " fill=\"none\"" + stroke(ink::line, 3));
        // neck and head turned toward the viewer's left, raised
        out += path("M" + P(x - 30 * s, y - 60 * s) + " Q" + P(x - 50 * s, y - 80 * s) + " " +
                        P(x - 56 * s, y - 92 * s) + " L" + P(x - 36 * s, y - 100 * s) + " Q" +
                        P(x - 20 * s, y - 74 * s) + " " + P(x - 6 * s, y - 62 * s) + "Z",
                    fill(coat) + st);
        // The tilt is set as a transform attribute on each ellipse and turns about that ear's own
        // centre, so the centre has to be repeated exactly in the rotate.
        for (int side : {-1, 1})
            out += ellipse(x - 48 * s + side * 30 * s, y - 112 * s, 16 * s, 7 * s,
                           fill(coat) + st + " transform=\"rotate(" + num(side * 24) + " " +
                               num(x - 48 * s + side * 30 * s) + " " + num(y - 112 * s) + ")\"");
        out += ellipse(x - 48 * s, y - 104 * s, 24 * s, 22 * s, fill(coat) + st) +
               ellipse(x - 48 * s, y - 112 * s, 10 * s, 9 * s, fill(white)) +
               ellipse(x - 52 * s, y - 88 * s, 17 * s, 11 * s, fill({246, 190, 180}) + st) +
               circle(x - 57 * s, y - 88 * s, 2.4 * s, fill(ink::line)) +
               circle(x - 47 * s, y - 88 * s, 2.4 * s, fill(ink::line)) +
               circle(x - 59 * s, y - 106 * s, 3.4 * s, fill(ink::line)) +
               circle(x - 37 * s, y - 106 * s, 3.4 * s, fill(ink::line)) +
               circle(x - 58 * s, y - 107 * s, 1.2 * s, fill({255, 255, 255})) +
               circle(x - 36 * s, y - 107 * s, 1.2 * s, fill({255, 255, 255}));
    } else if (name == "horse") {
        // a white horse walking to the right in profile, turned a little toward us: the far legs in shade
        // behind the barrel, the near fore lifted mid-step, an arched neck, a flowing mane and tail, a red
        // saddle cloth and the reins running back to the rider's hands
        const Colour coat{250, 247, 242}, shade = coat.darker(0.14), far = coat.darker(0.2);
        const Colour mane{226, 214, 196}, hoof{120, 104, 96}, ink2 = coat.darker(0.62);
        const std::string st2 = stroke(ink2, 3);
        // The horse has its own units like the standing calf: the origin is on the ground under
        // its middle, x to the right and y down. X and Y serve the shapes that take bare numbers,
        // and Q the path data.
        auto X = [&](double v) { return x + v * s; };
        auto Y = [&](double v) { return y + v * s; };
        auto Q = [&](double a1, double b1) { return P(X(a1), Y(b1)); };
        // Hip, knee and foot in the horse's units. Most calls set the foot at -6, just above the
        // ground; the near fore leg ends at -36, which lifts it 30 units clear.
        auto leg = [&](double hx, double hy, double kx, double ky, double fx, double fy, const Colour& tone) {
            // the forearm or gaskin thick, the cannon thin, in strokes that join without a seam
            const std::string upper = "M" + Q(hx, hy) + " L" + Q(kx, ky),
                              lower = "M" + Q(kx, ky) + " L" + Q(fx, fy);
            const std::string none = " fill=\"none\"";
            // Both dark strokes go down before the two coloured ones. With each part finished in
            // turn, the contour of the lower part would cut across the knee. The extra 6 gives an
            // outline of 3 on either side at any scale, and the hoof, a little longer towards the
            // front, covers the end of the leg.
            return path(upper, none + stroke(ink2, 36 * s + 6)) +
                   path(lower, none + stroke(ink2, 17 * s + 6)) + path(upper, none + stroke(tone, 36 * s)) +
                   path(lower, none + stroke(tone, 17 * s)) +
                   path("M" + Q(fx - 11, fy - 6) + " L" + Q(fx + 12, fy - 6) + " L" + Q(fx + 15, fy + 6) +
                            " L" + Q(fx - 12, fy + 6) + "Z",
                        fill(hoof) + st2);
        };
        out += ellipse(X(0), Y(0), 170 * s, 16 * s, fill({80, 56, 46}, 0.2));
        // far legs and the tail behind the body
        out += leg(-78, -128, -72, -56, -62, -6, far) + leg(82, -124, 88, -58, 84, -6, far);
        out += path("M" + Q(-128, -182) + " Q" + Q(-182, -168) + " " + Q(-174, -92) + " Q" + Q(-170, -62) +
                        " " + Q(-150, -50) + " Q" + Q(-160, -92) + " " + Q(-148, -124) + " Q" +
                        Q(-140, -150) + " " + Q(-124, -160) + "Z",
                    fill(mane) + st2);
        // the barrel, shaded along the belly
        const std::string barrel = "M" + Q(-118, -196) + " Q" + Q(-60, -206) + " " + Q(0, -198) + " Q" +
                                   Q(50, -194) + " " + Q(84, -214) + " L" + Q(122, -182) + " Q" +
                                   Q(138, -140) + " " + Q(110, -114) + " Q" + Q(40, -98) + " " +
                                   Q(-40, -106) + " Q" + Q(-122, -98) + " " + Q(-140, -150) + " Q" +
                                   Q(-144, -186) + " " + Q(-118, -196) + "Z";
        // The trunk is painted over the tops of the far legs and the root of the tail, so those
        // need not end neatly.
        out += path(barrel, fill(coat) + stroke(ink2, 4));
        // The belly's shade is a separate shape without an outline that follows the lower edge of
        // the trunk just inside it, so the trunk's contour stays visible. It has to be redrawn if
        // the barrel's curve changes.
        out += path("M" + Q(-136, -140) + " Q" + Q(-110, -118) + " " + Q(-40, -122) + " Q" + Q(40, -114) +
                        " " + Q(118, -132) + " Q" + Q(110, -112) + " " + Q(40, -100) + " Q" + Q(-40, -108) +
                        " " + Q(-120, -100) + " Q" + Q(-132, -118) + " " + Q(-136, -140) + "Z",
                    fill(shade));
        // neck and head
        out += path("M" + Q(58, -200) + " Q" + Q(92, -286) + " " + Q(150, -312) + " L" + Q(180, -268) + " Q" +
                        Q(142, -214) + " " + Q(128, -150) + "Z",
                    fill(coat) + stroke(ink2, 4));
        // The head overlaps the upper end of the neck and hides that part of the neck's contour;
        // the ear, the mane and the bridle are then laid over both.
        out +=
            path("M" + Q(146, -320) + " Q" + Q(178, -324) + " " + Q(206, -292) + " L" + Q(236, -258) + " Q" +
                     Q(242, -236) + " " + Q(222, -232) + " Q" + Q(200, -234) + " " + Q(182, -248) + " Q" +
                     Q(160, -262) + " " + Q(150, -284) + " Q" + Q(138, -306) + " " + Q(146, -320) + "Z",
                 fill(coat) + stroke(ink2, 4));
        out += path("M" + Q(150, -286) + " Q" + Q(166, -262) + " " + Q(196, -246) + " Q" + Q(172, -240) +
                        " " + Q(156, -256) + "Z",
                    fill(shade));
        out += path("M" + Q(152, -318) + " L" + Q(148, -348) + " L" + Q(168, -322) + "Z", fill(coat) + st2);
        out += path("M" + Q(154, -316) + " Q" + Q(112, -318) + " " + Q(96, -282) + " Q" + Q(84, -256) + " " +
                        Q(56, -204) + " L" + Q(74, -206) + " Q" + Q(100, -276) + " " + Q(152, -304) + "Z",
                    fill(mane) + st2);
        out += path("M" + Q(152, -316) + " Q" + Q(168, -306) + " " + Q(166, -290),
                    " fill=\"none\"" + stroke(mane.darker(0.2), 6 * s));
        // The eye, its glint, the brow, the nostril and the mouth use fixed points on the head, so
        // they have to move with its outline.
        out += ellipse(X(182), Y(-290), 6 * s, 7 * s, fill({60, 40, 36})) +
               circle(X(184), Y(-292), 2 * s, fill({255, 255, 255})) +
               path("M" + Q(174, -298) + " q6,-6 14,-2", " fill=\"none\"" + stroke(ink2, 2.5)) +
               ellipse(X(226), Y(-248), 4 * s, 3 * s, fill(ink2)) +
               path("M" + Q(222, -236) + " q-8,2 -14,-2", " fill=\"none\"" + stroke(ink2, 2));
        // the bridle, and the reins back toward the rider
        out += path("M" + Q(160, -300) + " L" + Q(214, -244) + " M" + Q(196, -280) + " L" + Q(176, -254),
                    " fill=\"none\"" + stroke({150, 70, 60}, 4 * s)) +
               path("M" + Q(212, -244) + " Q" + Q(130, -220) + " " + Q(48, -242),
                    " fill=\"none\"" + stroke({150, 70, 60}, 3.5 * s));
        // the saddle on a red cloth with gold trim, the girth under the belly
        out += path("M" + Q(-40, -204) + " L" + Q(62, -212) + " L" + Q(56, -134) + " Q" + Q(10, -128) + " " +
                        Q(-34, -136) + "Z",
                    fill({214, 74, 74}) + st2) +
               path("M" + Q(-34, -140) + " Q" + Q(10, -132) + " " + Q(54, -140),
                    " fill=\"none\"" + stroke({246, 206, 110}, 5 * s)) +
               line(X(22), Y(-140), X(22), Y(-104), stroke({140, 96, 70}, 8 * s)) +
               path("M" + Q(-26, -214) + " Q" + Q(10, -194) + " " + Q(58, -222) + " L" + Q(54, -204) + " Q" +
                        Q(12, -182) + " " + Q(-22, -200) + "Z",
                    fill({150, 100, 70}) + st2);
        // the near legs: the hind planted, the fore lifted mid-step
        out += leg(-96, -136, -112, -56, -100, -6, coat) + leg(96, -128, 126, -72, 110, -36, coat);
    } else if (name == "cake") {
        out += rect(x - 50 * s, y - 50 * s, 100 * s, 50 * s, 8, fill({255, 236, 214}) + st) +
               path("M" + P(x - 50 * s, y - 45 * s) + " q12,14 25,0 q12,14 25,0 q12,14 25,0 q12,14 25,0",
                    " fill=\"none\"" + stroke({255, 255, 255}, 8)) +
               circle(x, y - 60 * s, 10 * s, fill({230, 70, 90}) + st);
    } else if (name == "candle") {
        // The glow comes last and, being clear at its rim, tints the flame and the upper part of
        // the candle without drawing an edge around them.
        out += rect(x - 8 * s, y - 50 * s, 16 * s, 50 * s, 3, fill({255, 250, 235}) + st) +
               ellipse(x, y - 62 * s, 6 * s, 12 * s, fill({255, 200, 90})) +
               circle(x, y - 60 * s, 40 * s, glowFill(defs, {255, 220, 150}));
    } else if (name == "bell") {
        out += path("M" + P(x - 50 * s, y) + " Q" + P(x - 46 * s, y - 100 * s) + " " + P(x, y - 100 * s) +
                        " Q" + P(x + 46 * s, y - 100 * s) + " " + P(x + 50 * s, y) + "Z",
                    fill({200, 150, 80}) + st) +
               rect(x - 55 * s, y - 6 * s, 110 * s, 12 * s, 5, fill({180, 130, 70}) + st);
    } else if (name == "bag") {
        out +=
            rect(x - 35 * s, y - 60 * s, 70 * s, 60 * s, 12, fill({190, 140, 100}) + st) +
            path("M" + P(x - 20 * s, y - 60 * s) + " q20,-30 40,0", " fill=\"none\"" + stroke(ink::line, 4));
    } else if (name == "sacks") {
        // Three equal sacks 50 s apart. Each is about as wide as that step, and the later ones are
        // painted over the earlier where they touch.
        for (int i = 0; i < 3; ++i)
            out += path(blobPath({x - 30 * s + i * 50 * s, y, x - 40 * s + i * 50 * s, y - 50 * s,
                                  x - 15 * s + i * 50 * s, y - 70 * s, x + 10 * s + i * 50 * s, y - 50 * s,
                                  x + 0 * s + i * 50 * s, y}),
                        fill({225, 200, 150}) + st);
    } else if (name == "crates") {
        // Two crates stand side by side, at 0 and 60 s. The third would be at 120 s; taking off 90
        // s and raising it by its own height of 55 s sets it at 30 s on top, astride the gap
        // between the others.
        for (int i = 0; i < 3; ++i)
            out += rect(x + i * 60 * s - (i == 2 ? 90 * s : 0), y - 55 * s - (i == 2 ? 55 * s : 0), 55 * s,
                        55 * s, 3, fill({200, 150, 100}) + st);
    } else if (name == "leaf") {
        out += path("M" + P(x, y) + " Q" + P(x - 40 * s, y - 40 * s) + " " + P(x, y - 80 * s) + " Q" +
                        P(x + 40 * s, y - 40 * s) + " " + P(x, y) + "Z",
                    fill({236, 100, 70}) + st) +
               line(x, y, x, y - 78 * s, stroke(ink::line, 2));
    } else if (name == "milk") {
        out += rect(x - 12 * s, y - 50 * s, 24 * s, 50 * s, 6, fill({255, 255, 255}) + st) +
               rect(x - 12 * s, y - 40 * s, 24 * s, 14 * s, 0, fill({140, 180, 230}));
    } else if (name == "wheelprop") {
        // The rim is a disc of 80 s; slices of 76 s are laid on it and leave an edge of 4 s.
        out += circle(x, y, 80 * s, fill({255, 240, 220}) + st);
        for (int i = 0; i < 8; ++i) {
            // Eight slices of 45 degrees. Angles grow clockwise because y points down, which is
            // why the arc's sweep flag is 1. The two colours alternate, and as the number of
            // slices is even, the last and the first differ as well.
            const double a0 = i * 45 * M_PI / 180, a1 = (i + 1) * 45 * M_PI / 180;
            out += path("M" + P(x, y) + " L" + P(x + 76 * s * std::cos(a0), y + 76 * s * std::sin(a0)) +
                            " A" + num(76 * s) + "," + num(76 * s) + " 0 0 1 " +
                            P(x + 76 * s * std::cos(a1), y + 76 * s * std::sin(a1)) + "Z",
                        fill(i % 2 ? Colour{250, 190, 200} : Colour{250, 225, 150}) + stroke(ink::line, 2));
        }
        // The post runs 150 s down from the centre and is painted after the slices, so it stands
        // in front of the wheel.
        out += rect(x - 6 * s, y, 12 * s, 150 * s, 3, fill({150, 105, 75}) + st);
    } else if (name == "cards") {
        // A fan of three: the cards turn by -20, 0 and 20 degrees about (x, y), a point just below
        // their lower edges. They are painted from left to right, so the right-hand card lies over
        // the pale middle one.
        for (int i = 0; i < 3; ++i)
            out += group("rotate(" + num(-20 + i * 20) + " " + num(x) + " " + num(y) + ")",
                         rect(x - 22 * s, y - 70 * s, 44 * s, 66 * s, 5,
                              fill(i == 1 ? Colour{250, 230, 190} : Colour{150, 120, 200}) + st));
    } else if (name == "snowcat") {
        out += circle(x, y - 50 * s, 55 * s, fill({250, 252, 255}) + st) +
               circle(x, y - 125 * s, 40 * s, fill({250, 252, 255}) + st) +
               polygon({x - 34 * s, y - 145 * s, x - 28 * s, y - 180 * s, x - 10 * s, y - 160 * s},
                       fill({250, 252, 255}) + st) +
               polygon({x + 34 * s, y - 145 * s, x + 28 * s, y - 180 * s, x + 10 * s, y - 160 * s},
                       fill({250, 252, 255}) + st) +
               circle(x - 14 * s, y - 128 * s, 4 * s, fill(ink::line)) +
               circle(x + 14 * s, y - 128 * s, 4 * s, fill(ink::line));
    } else if (name == "tent") {
        out += polygon({x - 90 * s, y, x, y - 130 * s, x + 90 * s, y}, fill({240, 170, 110}) + st) +
               polygon({x - 20 * s, y, x, y - 60 * s, x + 20 * s, y}, fill({120, 80, 60}));
    } else if (name == "camel") {
        // facing right: legs with knees and pads, two humps under a striped blanket, a long curved neck
        const Colour fur{222, 178, 118}, far = fur.darker(0.15);
        // One leg, with its place lx in camel units. The knee is set 4 s forward of hip and foot,
        // which gives a slight bend.
        auto leg = [&](double lx, const Colour& tone) {
            return limbPath("M" + P(x + lx * s, y - 100 * s) + " L" + P(x + (lx + 4) * s, y - 50 * s) + " L" +
                                P(x + lx * s, y - 8 * s),
                            13 * s, tone) +
                   ellipse(x + (lx + 2) * s, y - 5 * s, 12 * s, 6 * s, fill(tone.darker(0.2)) + st);
        };
        // Far legs in the darker tone first, then the body, the blanket and finally the near pair.
        // The near legs stand 18 s to the right of the far ones, so all four can be seen.
        out += leg(-48, far) + leg(40, far);
        // One closed outline from the rump over both humps to the chest and back along the belly.
        // The control points at 205 s and 200 s make the humps; the curves pass below them.
        out +=
            path("M" + P(x - 85 * s, y - 105 * s) + " Q" + P(x - 80 * s, y - 150 * s) + " " +
                     P(x - 45 * s, y - 150 * s) + " Q" + P(x - 25 * s, y - 205 * s) + " " +
                     P(x - 2 * s, y - 150 * s) + " Q" + P(x + 20 * s, y - 200 * s) + " " +
                     P(x + 45 * s, y - 148 * s) + " Q" + P(x + 75 * s, y - 140 * s) + " " +
                     P(x + 78 * s, y - 108 * s) + " Q" + P(x + 70 * s, y - 78 * s) + " " + P(x, y - 80 * s) +
                     " Q" + P(x - 80 * s, y - 78 * s) + " " + P(x - 85 * s, y - 105 * s) + "Z",
                 fill(fur) + st);
        out += path("M" + P(x - 45 * s, y - 148 * s) + " L" + P(x + 42 * s, y - 146 * s) + " L" +
                        P(x + 36 * s, y - 100 * s) + " L" + P(x - 40 * s, y - 100 * s) + "Z",
                    fill({214, 86, 86}) + st) +
               rect(x - 42 * s, y - 128 * s, 80 * s, 8 * s, 0, fill({248, 214, 117})) +
               rect(x - 41 * s, y - 112 * s, 78 * s, 5 * s, 0, fill({110, 150, 210}));
        // Five small tassels 18 s apart along the blanket's lower edge, from x - 38 s to x + 34 s.
        for (int i = 0; i < 5; ++i)
            out += circle(x - 38 * s + i * 18 * s, y - 97 * s, 3.5 * s, fill({248, 214, 117}) + st);
        out += leg(-30, fur) + leg(58, fur);
        out += path("M" + P(x - 82 * s, y - 112 * s) + " q" + num(-20 * s) + "," + num(10 * s) + " " +
                        num(-18 * s) + "," + num(40 * s),
                    " fill=\"none\"" + stroke(fur.darker(0.3), 5 * s));
        // The neck is a thick limb along a curve that starts inside the chest, so it goes on after
        // the body; the head drawn next covers its upper end.
        const std::string neck = "M" + P(x + 65 * s, y - 120 * s) + " Q" + P(x + 112 * s, y - 130 * s) + " " +
                                 P(x + 108 * s, y - 185 * s) + " Q" + P(x + 106 * s, y - 215 * s) + " " +
                                 P(x + 128 * s, y - 222 * s);
        out += limbPath(neck, 26 * s, fur);
        out += path("M" + P(x + 112 * s, y - 238 * s) + " Q" + P(x + 150 * s, y - 246 * s) + " " +
                        P(x + 162 * s, y - 222 * s) + " Q" + P(x + 160 * s, y - 206 * s) + " " +
                        P(x + 140 * s, y - 206 * s) + " Q" + P(x + 118 * s, y - 208 * s) + " " +
                        P(x + 112 * s, y - 238 * s) + "Z",
                    fill(fur) + st) +
               ellipse(x + 118 * s, y - 246 * s, 6 * s, 10 * s, fill(fur.darker(0.1)) + st) +
               path("M" + P(x + 132 * s, y - 234 * s) + " q" + num(5 * s) + "," + num(-4 * s) + " " +
                        num(10 * s) + ",0",
                    " fill=\"none\"" + stroke(ink::line, 3)) +
               circle(x + 157 * s, y - 220 * s, 2.5 * s, fill(ink::line)) +
               path("M" + P(x + 146 * s, y - 210 * s) + " q" + num(6 * s) + "," + num(4 * s) + " " +
                        num(12 * s) + ",0",
                    " fill=\"none\"" + stroke(ink::line, 2.5));
        // the bridle and its tassel
        out += path("M" + P(x + 124 * s, y - 232 * s) + " L" + P(x + 150 * s, y - 212 * s),
                    " fill=\"none\"" + stroke({214, 86, 86}, 4 * s)) +
               circle(x + 124 * s, y - 214 * s, 5 * s, fill({248, 214, 117}) + st);
    } else if (name == "ship") {
        out += path("M" + P(x - 120 * s, y - 40 * s) + " L" + P(x + 120 * s, y - 40 * s) + " L" +
                        P(x + 90 * s, y) + " L" + P(x - 90 * s, y) + "Z",
                    fill({170, 110, 80}) + st) +
               line(x, y - 40 * s, x, y - 230 * s, stroke(ink::line, 6)) +
               path("M" + P(x + 4 * s, y - 220 * s) + " Q" + P(x + 100 * s, y - 150 * s) + " " +
                        P(x + 4 * s, y - 60 * s) + "Z",
                    fill({255, 255, 255}) + st) +
               path("M" + P(x - 4 * s, y - 200 * s) + " Q" + P(x - 80 * s, y - 140 * s) + " " +
                        P(x - 4 * s, y - 70 * s) + "Z",
                    fill({250, 250, 245}) + st);
    } else if (name == "boat") {
        out += path("M" + P(x - 90 * s, y - 26 * s) + " L" + P(x + 90 * s, y - 26 * s) + " Q" +
                        P(x + 70 * s, y) + " " + P(x, y) + " Q" + P(x - 70 * s, y) + " " +
                        P(x - 90 * s, y - 26 * s) + "Z",
                    fill({180, 120, 85}) + st);
    } else if (name == "riverlanterns" || name == "lotuslantern") {
        out += path("M" + P(x - 30 * s, y) + " L" + P(x + 30 * s, y) + " L" + P(x + 18 * s, y - 26 * s) +
                        " L" + P(x - 18 * s, y - 26 * s) + "Z",
                    fill({255, 190, 120}) + st) +
               circle(x, y - 14 * s, 40 * s, glowFill(defs, {255, 210, 140}));
    } else if (name == "table") {
        out += rect(x - 110 * s, y - 80 * s, 220 * s, 18 * s, 6, fill({190, 135, 95}) + st) +
               rect(x - 95 * s, y - 62 * s, 14 * s, 62 * s, 3, fill({170, 118, 82}) + st) +
               rect(x + 81 * s, y - 62 * s, 14 * s, 62 * s, 3, fill({170, 118, 82}) + st);
    } else if (name == "sofa") {
        // The backrest is in the colour as given and the seat lighter, painted over it so that the
        // two read as separate cushions. (x, y) is the floor under the middle, and the seat's top
        // edge is 70 s above it.
        out += rect(x - 160 * s, y - 130 * s, 320 * s, 80 * s, 30, fill(c) + st) +
               rect(x - 170 * s, y - 70 * s, 340 * s, 60 * s, 20, fill(c.lighter(0.15)) + st) +
               rect(x - 150 * s, y - 14 * s, 20 * s, 14 * s, 3, fill({150, 105, 75})) +
               rect(x + 130 * s, y - 14 * s, 20 * s, 14 * s, 3, fill({150, 105, 75}));
    } else if (name == "chair") {
        out += rect(x - 60 * s, y - 170 * s, 120 * s, 120 * s, 40, fill({215, 175, 120}) + st) +
               rect(x - 70 * s, y - 70 * s, 140 * s, 40 * s, 16, fill({225, 190, 135}) + st);
    } else if (name == "desk") {
        out += rect(x - 150 * s, y - 110 * s, 300 * s, 22 * s, 6, fill({170, 118, 82}) + st) +
               rect(x - 140 * s, y - 88 * s, 80 * s, 88 * s, 4, fill({150, 105, 75}) + st) +
               rect(x + 110 * s, y - 88 * s, 22 * s, 88 * s, 3, fill({150, 105, 75}) + st);
    } else if (name == "counter") {
        out += rect(x - 200 * s, y - 120 * s, 400 * s, 120 * s, 8, fill({180, 128, 90}) + st) +
               rect(x - 210 * s, y - 130 * s, 420 * s, 18 * s, 6, fill({205, 150, 105}) + st);
    } else if (name == "coins") {
        // Division and remainder by 3 lay out five coins: three in the lower row at -16, 0 and 16
        // s, then two in a row 10 s higher at -16 and 0 s.
        for (int i = 0; i < 5; ++i)
            out += ellipse(x + (i % 3) * 16 * s - 16 * s, y - (i / 3) * 10 * s, 14 * s, 7 * s,
                           fill({250, 205, 80}) + stroke(ink::line, 2));
    } else if (name == "scroll") {
        out += rect(x - 70 * s, y - 40 * s, 140 * s, 80 * s, 4, fill({250, 240, 210}) + st) +
               rect(x - 80 * s, y - 46 * s, 12 * s, 92 * s, 5, fill({170, 110, 80}) + st) +
               rect(x + 68 * s, y - 46 * s, 12 * s, 92 * s, 5, fill({170, 110, 80}) + st);
    } else if (name == "herbs") {
        // The bunches hang: y is where the leaves begin, the cord goes up 60 s from there and the
        // leaves reach 50 s down. The share of yellow mixed into the green runs 0, 0.3, 0.6, 0,
        // 0.3, so neighbours differ in how dry they look.
        for (int i = 0; i < 5; ++i) {
            const double hx = x + (i - 2) * 50 * s;
            out +=
                line(hx, y - 60 * s, hx, y, stroke(ink::line, 2)) +
                path(blobPath({hx - 18 * s, y, hx, y + 50 * s, hx + 18 * s, y, hx, y - 6 * s}),
                     fill(Colour{130, 180, 100}.mix({200, 170, 90}, (i % 3) * 0.3)) + stroke(ink::line, 2));
        }
    } else if (name == "sweetpotato") {
        out += ellipse(x, y, 36 * s, 20 * s, fill({200, 90, 110}) + st) +
               ellipse(x, y - 6 * s, 20 * s, 8 * s, fill({255, 200, 100}));
    } else if (name == "blackboard") {
        // Here c works as a switch rather than a colour: #000000 leaves the character off and any
        // other value writes it. The board and the chalk have fixed colours.
        out += rect(x - 150 * s, y - 100 * s, 300 * s, 200 * s, 8,
                    fill({70, 110, 90}) + stroke({160, 115, 80}, 10)) +
               text(x, y, 110 * s, c.hex() == "#000000" ? "" : "家", {250, 250, 245}, "middle", false);
    } else if (name == "trapeze") {
        out += line(x - 60 * s, y - 200 * s, x - 60 * s, y, stroke(ink::line, 3)) +
               line(x + 60 * s, y - 200 * s, x + 60 * s, y, stroke(ink::line, 3)) +
               rect(x - 66 * s, y - 4 * s, 132 * s, 10 * s, 4, fill({230, 90, 100}) + st);
    } else if (name == "ballot") {
        out += rect(x - 50 * s, y - 70 * s, 100 * s, 70 * s, 6, fill({240, 220, 180}) + st);
        for (int i = 0; i < 4; ++i)
            out += circle(x - 12 * s + (i - 1.5) * 12 * s, y - 44 * s - (i % 2) * 8 * s, 5 * s,
                          fill({240, 150, 80}));
        out += circle(x, y - 30 * s, 10 * s, fill({240, 150, 80}));
    } else if (name == "cushion") {
        out += ellipse(x, y, 70 * s, 24 * s, fill({200, 80, 100}) + st) +
               circle(x - 70 * s, y, 8 * s, fill({250, 205, 80}));
    } else if (name == "tangyuan") {
        out += ellipse(x, y, 40 * s, 16 * s, fill({255, 255, 255}) + st);
        for (int i = 0; i < 3; ++i)
            out += circle(x - 16 * s + i * 16 * s, y - 10 * s, 10 * s,
                          fill({255, 250, 245}) + stroke(ink::line, 2));
    } else {
        // The fallback for a name that matched none of the branches.
        out += circle(x, y, 20 * s, fill(c) + st);
    }
    return out;
}

}  // namespace

// (x, y) is the foot of the stem. Unlike most shapes here, the strokes are multiplied by s as
// well, so the mark keeps its proportions when the sprout prop draws it at 0.4 of its scale.
std::string logoSprout(double x, double y, double s) {
    // The logo's sprout: a curved green stem and two leaves, the right one the larger and lighter.
    const std::string stem = "M" + P(x, y) + " Q" + P(x - 4 * s, y - 50 * s) + " " + P(x + 2 * s, y - 90 * s);
    // The stem is stroked dark at 16 s and then green at 10 s, for an edge of 3 s. The leaves
    // follow, because their bases cover the stem's upper end, and the midribs come last.
    return path(stem, " fill=\"none\"" + stroke(ink::line, 16 * s)) +
           path(stem, " fill=\"none\"" + stroke({130, 190, 100}, 10 * s)) +
           path("M" + P(x + 2 * s, y - 88 * s) + " Q" + P(x - 50 * s, y - 140 * s) + " " +
                    P(x - 90 * s, y - 104 * s) + " Q" + P(x - 46 * s, y - 70 * s) + " " +
                    P(x + 2 * s, y - 88 * s) + "Z",
                fill({160, 215, 120}) + stroke(ink::line, 5 * s)) +
           path("M" + P(x + 2 * s, y - 88 * s) + " Q" + P(x + 60 * s, y - 150 * s) + " " +
                    P(x + 100 * s, y - 110 * s) + " Q" + P(x + 50 * s, y - 70 * s) + " " +
                    P(x + 2 * s, y - 88 * s) + "Z",
                fill({180, 225, 140}) + stroke(ink::line, 5 * s)) +
           path("M" + P(x - 6 * s, y - 92 * s) + " Q" + P(x - 40 * s, y - 108 * s) + " " +
                    P(x - 70 * s, y - 104 * s),
                " fill=\"none\"" + stroke({120, 175, 95}, 3 * s)) +
           path("M" + P(x + 8 * s, y - 92 * s) + " Q" + P(x + 45 * s, y - 112 * s) + " " +
                    P(x + 80 * s, y - 110 * s),
                " fill=\"none\"" + stroke({140, 190, 105}, 3 * s));
}

// Cuts at each semicolon without regard to quoting, so words to be written in a picture cannot
// contain one. Blank pieces, such as the one after a closing semicolon, are dropped, and compose
// relies on that when it takes the first word of an operation without a check.
std::vector<std::string> splitOps(const std::string& ops) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(ops);
    while (std::getline(in, cur, ';')) {
        cur = tools::trim(cur);
        if (!cur.empty()) out.push_back(cur);
    }
    return out;
}

// Splits at any run of white space. Several blanks in a row therefore cannot produce an empty
// argument, and an argument itself cannot contain a blank.
std::vector<std::string> words(const std::string& op) {
    std::vector<std::string> out;
    std::istringstream in(op);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Good entries are stored even when others fail; false means that at least one line had no name. A
// name that appears twice keeps its later definition. The operations themselves are not checked
// here but in compose, when a picture uses them.
bool Scenery::loadBackgrounds(const std::string& text, std::vector<std::string>& problems) {
    // NAME: ops; ops; ...   (a line ending in "\" continues on the next line)
    std::istringstream in(text);
    std::string line, pending;
    int n = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        // Counts the lines as they stand in the text, including comments and continued ones, so a
        // problem in a joined entry is reported at the line where that entry ends.
        ++n;
        std::string t = tools::trim(line);
        // Blank lines and comments are skipped without touching pending, so they may stand between
        // the pieces of a continued entry.
        if (t.empty() || t[0] == '#') continue;
        // Trimming comes first, so blanks after the backslash do no harm. The backslash is
        // replaced by a space, which keeps the last word of this line from running into the first
        // of the next: "sky;\" followed by "sun 10 20" becomes "sky; sun 10 20".
        if (!t.empty() && t.back() == '\\') {
            pending += t.substr(0, t.size() - 1) + " ";
            continue;
        }
        t = pending + t;
        pending.clear();
        // The first colon ends the name, and any later one stays in the operations.
        const size_t colon = t.find(':');
        if (colon == std::string::npos) {
            problems.push_back("backgrounds.txt line " + std::to_string(n) + ": no \"NAME:\"");
            ok = false;
            continue;
        }
        backgrounds_[tools::trim(t.substr(0, colon))] = t.substr(colon + 1);
    }
    return ok;
}

namespace {

// One picture being composed: what its operations draw with and onto, and the operation at hand (its
// name and words). Each operation of the scene language is one member, found through kOperations.
struct Painter {
    // compose fills the members by position in one brace list, so a new member or a changed order
    // here has to be matched there.
    double W, H;
    // References, not copies: definitions and shapes go straight into what the caller of compose
    // holds, and a Painter must not outlive them.
    Defs& defs;
    const Figures& figures;
    std::string& out;
    // Set anew before each draw. Several operations share one member, which then tells them apart
    // by this name.
    std::string name;
    Args a;
    std::string where;  // the picture being drawn

    // Turns a picture's name into a seed. The loop takes bytes as unsigned char so that non-ASCII
    // letters are not sign-extended where plain char is signed, and the multiplication may
    // overflow because unsigned arithmetic wraps.
    static uint32_t nameSeed(const std::string& text) {
        uint32_t h = 2166136261u;  // FNV-1a: the same on every platform
        for (unsigned char c : text) h = (h ^ c) * 16777619u;
        return h;
    }

    // Covers the whole picture, so whatever was drawn before it disappears; a sky belongs at the
    // start of a scene.
    void drawSky() { out += rect(0, 0, W, H, 0, gradientFill(defs, a.c(0, "#a9d8f0"), a.c(1, "#fff4e0"))); }

    // Arguments: X Y RADIUS COLOUR. The glow is 1.8 times the radius, 90 around a sun of 50, and
    // goes under the disc; its colour stays the same when the disc is given another one.
    void drawSun() {
        out += circle(a.n(0), a.n(1), a.n(2, 50) * 1.8, glowFill(defs, {255, 240, 180})) +
               circle(a.n(0), a.n(1), a.n(2, 50), fill(a.c(3, "#ffe08a")));
    }

    // Built like the sun, but the halo is twice the radius, 80 for a moon of 40, and the disc's
    // colour is fixed.
    void drawMoon() {
        out += circle(a.n(0), a.n(1), a.n(2, 40) * 2, glowFill(defs, {255, 250, 220})) +
               circle(a.n(0), a.n(1), a.n(2, 40), fill({255, 248, 215}));
    }

    // Arguments: COUNT SEED DEPTH, where DEPTH is the part of the height that may hold stars, the
    // upper half unless given. Every fourth one, starting with the first, is a four-pointed star
    // and the others are dots: 40 gives 10 stars and 30 dots.
    void drawStars() {
        Rng r(static_cast<uint32_t>(a.n(1, 3)));
        for (int i = 0; i < a.n(0, 40); ++i) {
            const double sx = r.uniform(0, W), sy = r.uniform(0, H * a.n(2, 0.5));
            out += i % 4 ? circle(sx, sy, r.uniform(1.2, 2.6), fill({255, 250, 220}))
                         : path(starPath(sx, sy, 6, 2.2, 4), fill({255, 245, 200}));
        }
    }

    // clouds COUNT Y SEED [OPACITY]: SEED "any" scatters them differently in every picture
    void drawClouds() {
        // compose hands the picture's name on unchanged into the backgrounds it uses, so with
        // "any" one background gets other clouds in each picture that uses it. With a number, the
        // seed is the same wherever the background appears.
        Rng r(a.s(2) == "any" ? nameSeed(where) : static_cast<uint32_t>(a.n(2, 5)));
        for (int i = 0; i < a.n(0, 3); ++i)
            out += cloud(r.uniform(40, W - 40), a.n(1, 200) + r.uniform(-60, 60), r.uniform(0.7, 1.2),
                         a.n(3, 0.9));
    }

    // Serves hills, mountains and dunes. Arguments: Y COLOUR HEIGHT, and "snow" for white peaks,
    // which mountains alone heed. Mountains are 160 high by default and the others 50. The outline
    // starts at the lower left corner, runs along the tops and closes along the bottom, so the
    // shape also fills everything below it.
    void drawHills() {
        const double y = a.n(0, H * 0.6), amp = a.n(2, name == "mountains" ? 160 : 50);
        const Colour c = a.c(1, "#bfe3b4");
        Rng r(static_cast<uint32_t>(y + amp));
        std::string d = "M0," + num(H) + " L0," + num(y);
        const int n = name == "mountains" ? 5 : 4;
        for (int i = 0; i < n; ++i) {
            // Equal spans across the picture: with W = 800 and four hills, they are 200 wide.
            const double x0 = W * i / n, x1 = W * (i + 1) / n;
            const double peak = y - amp * r.uniform(0.5, 1.0);
            // Mountains join their points with straight lines, so they reach peak itself, and the
            // dips between them stay up to 0.3 of the height above y. For hills, peak is the
            // control point of a curve, which climbs about half as far: a control point 40 above y
            // gives a crest near 20.
            if (name == "mountains")
                d += " L" + P((x0 + x1) / 2, peak) + " L" + P(x1, y - r.uniform(0, amp * 0.3));
            else
                d += " Q" + P((x0 + x1) / 2, peak) + " " + P(x1, y + r.uniform(-amp * 0.2, amp * 0.2));
        }
        d += " L" + P(W, H) + "Z";
        out += path(d, fill(c) + stroke(c.darker(0.2), 3));
        if (name == "mountains" && a.s(3) == "snow") {
            // A second generator with the same seed replays the random numbers of the ridge, since
            // the peaks were not stored. Seed and number of draws have to stay in step with the
            // first loop.
            Rng r2(static_cast<uint32_t>(y + amp));
            for (int i = 0; i < n; ++i) {
                const double x0 = W * i / n, x1 = W * (i + 1) / n;
                const double peak = y - amp * r2.uniform(0.5, 1.0);
                // Stands for the dip that the first loop draws after each peak. Without it the
                // second cap would take the number meant for a dip, and from there on the snow
                // would miss the tops.
                r2.uniform(0, 1);
                // A white triangle 60 wide and 40 high with its tip exactly on the peak.
                out += polygon(
                    {(x0 + x1) / 2 - 30, peak + 40, (x0 + x1) / 2, peak, (x0 + x1) / 2 + 30, peak + 40},
                    fill({255, 255, 255}));
            }
        }
    }

    // Starts 10 left of the picture, is 20 wider and runs past the bottom, so of its outline just
    // the upper edge is seen, as the horizon.
    void drawGround() {
        out += rect(-10, a.n(0, H * 0.7), W + 20, H, 0,
                    fill(a.c(1, "#d8c8a8")) + stroke(a.c(1, "#d8c8a8").darker(0.2), 3));
    }

    void drawStones() {
        // Eight rows of seven slabs, 60 apart down and 96 across; odd rows shift by 48, half a
        // slab, as in brickwork. The seed is fixed, so the paving has the same small shifts and
        // shades for each Y. Count and spacing do not depend on W: even rows end near 622, odd
        // ones near 670.
        const double y = a.n(0, H * 0.7);
        Rng r(11);
        for (int row = 0; row < 8; ++row)
            for (int i = 0; i < 7; ++i)
                out += rect(i * 96 + (row % 2) * 48 - 40 + r.uniform(-4, 4), y + row * 60 + 8, 86, 50, 12,
                            fill(a.c(1, "#e2d6c2").darker(r.uniform(0, 0.08))) +
                                stroke(a.c(1, "#e2d6c2").darker(0.2), 2));
    }

    // Arguments: Y COLOUR. The water runs from a lighter tone at the horizon to a darker one below
    // and extends 10 past the picture on three sides. The ten short waves start at least 20 below
    // the horizon, so they do not break its line.
    void drawSea() {
        const double y = a.n(0, H * 0.6);
        const Colour c = a.c(1, "#8fc3ea");
        out += rect(-10, y, W + 20, H - y + 10, 0, gradientFill(defs, c.lighter(0.2), c.darker(0.1)));
        Rng r(static_cast<uint32_t>(y));
        for (int i = 0; i < 10; ++i) {
            const double wx = r.uniform(0, W), wy = r.uniform(y + 20, H);
            out += path("M" + P(wx, wy) + " q12,-8 24,0 q12,8 24,0",
                        " fill=\"none\"" + stroke({255, 255, 255}, 3) + " stroke-opacity=\"0.7\"");
        }
    }

    void drawRiver() {
        // Arguments: Y COLOUR WIDTH. The upper bank is drawn from left to right and the lower one
        // back from right to left, WIDTH further down, so the closed path forms a band. T
        // continues a curve smoothly by mirroring the last control point: on the upper bank (0.3
        // W, y - 40) about (0.55 W, y) becomes (0.8 W, y + 40).
        const double y = a.n(0, H * 0.7), wdt = a.n(2, 110);
        const Colour c = a.c(1, "#9fd0ec");
        out +=
            path("M-10," + num(y) + " Q" + P(W * 0.3, y - 40) + " " + P(W * 0.55, y) + " T" +
                     P(W + 10, y - 20) + " L" + P(W + 10, y - 20 + wdt) + " Q" + P(W * 0.75, y + wdt + 40) +
                     " " + P(W * 0.45, y + wdt) + " T-10," + num(y + wdt) + "Z",
                 fill(c) + stroke(c.darker(0.2), 3));
        out += path(
            "M" + P(W * 0.2, y + wdt * 0.4) + " q14,-6 28,0 M" + P(W * 0.6, y + wdt * 0.5) + " q14,-6 28,0",
            " fill=\"none\"" + stroke({255, 255, 255}, 3));
    }

    // Seen in perspective: the road takes 6% of the width at the horizon and 70% at the bottom.
    // With W = 600 that is 36 and 420. Both ends are centred, so it runs straight away from the
    // viewer.
    void drawRoad() {
        const double y = a.n(0, H * 0.6);
        out += polygon({W * 0.47, y, W * 0.53, y, W * 0.85, H, W * 0.15, H},
                       fill(a.c(1, "#e8d3a8")) + stroke(a.c(1, "#e8d3a8").darker(0.2), 3));
    }

    // The winding version of a road, 3% of W wide at its far end and 40% at the bottom. The left
    // edge is drawn downward as an S, with T mirroring the first bend, and the right edge comes
    // back up as one curve.
    void drawPath() {
        const double y = a.n(0, H * 0.6);
        out += path("M" + P(W * 0.5, y) + " Q" + P(W * 0.2, y + (H - y) * 0.35) + " " +
                        P(W * 0.45, y + (H - y) * 0.6) + " T" + P(W * 0.35, H) + " L" + P(W * 0.75, H) +
                        " Q" + P(W * 0.65, y + (H - y) * 0.55) + " " + P(W * 0.53, y) + "Z",
                    fill(a.c(1, "#eedcb4")) + stroke(a.c(1, "#eedcb4").darker(0.2), 3));
    }

    // Arguments: X Y WIDTH HEIGHT WALL ROOF. The windows are seeded by X + Y, so moving a house
    // may change which panes are lit.
    void drawHouse() {
        out += house(a.n(0), a.n(1), a.n(2, 150), a.n(3, 130), a.c(4, "#fff1dc"), a.c(5, "#e58f7a"),
                     static_cast<uint32_t>(a.n(0) + a.n(1)));
    }

    // Arguments: Y COUNT SEED SCALE; the row is spread over the whole width. A count of zero draws
    // nothing, and the division by n below is not reached.
    void drawHouses() {
        const double y = a.n(0, H * 0.6);
        const int n = static_cast<int>(a.n(1, 4));
        Rng r(static_cast<uint32_t>(a.n(2, 1)));
        const double s = a.n(3, 1.0);
        const Colour walls[] = {colour("#fff1dc"), colour("#fde3c8"), colour("#f3e6f0"), colour("#e4f0e8"),
                                colour("#fdf0c8")};
        const Colour roofs[] = {colour("#e58f7a"), colour("#8fb3d9"), colour("#a9c98f"), colour("#c99ad6"),
                                colour("#e8b26a")};
        for (int i = 0; i < n; ++i) {
            // A house takes 80% of its share of the width, times the scale, and is pushed right by
            // up to 15% of that share. With W = 800 and four houses the share is 200, the house
            // 160 and the push at most 30, so at scale 1 the walls keep apart while the eaves may
            // touch. The limits 0 to 4 below match the five entries of the colour lists.
            const double hw = W / n * 0.8 * s;
            out += house(W * i / n + r.uniform(0, W / n * 0.15), y, hw, hw * r.uniform(0.75, 1.0),
                         walls[r.range(0, 4)], roofs[r.range(0, 4)], r.next());
        }
    }

    // Arguments: X Y WIDTH HEIGHT WALL AWNING, and the words after those become the sign. A line
    // with a sign must therefore give all six first. (X, Y) is the lower left corner.
    void drawShop() {
        const double x = a.n(0), y = a.n(1), sw = a.n(2, 260), sh = a.n(3, 220);
        const Colour awning = a.c(5, "#f7b9c4");
        out += rect(x, y - sh, sw, sh, 6, fill(a.c(4, "#fff1dc")) + kStroke);
        out += rect(x + sw * 0.1, y - sh * 0.55, sw * 0.45, sh * 0.4, 6, fill({200, 230, 245}) + kStroke) +
               rect(x + sw * 0.65, y - sh * 0.6, sw * 0.25, sh * 0.6, 6, fill({180, 130, 95}) + kStroke);
        // The awning is 20 wider than the shop and is made of six strips in turn coloured and
        // white. On a shop of 260 each is 280 / 6, about 46.7, wide; its lower end is a curve that
        // forms one scallop.
        for (int i = 0; i < 6; ++i)
            out += path("M" + P(x - 10 + i * (sw + 20) / 6, y - sh * 0.7) + " l" + num((sw + 20) / 6) +
                            ",0 l0,26 q-" + num((sw + 20) / 12) + ",18 -" + num((sw + 20) / 6) + ",0z",
                        fill(i % 2 ? Colour{255, 255, 255} : awning) + stroke(ink::line, 2.5));
        // The sign goes on after the awning and stands astride the upper edge of the wall, with
        // the words centred on the shop.
        out += rect(x + sw * 0.2, y - sh - 8, sw * 0.6, 44, 10, fill({255, 248, 232}) + kStroke) +
               text(x + sw * 0.5, y - sh + 14, 26, a.rest(6), ink::text);
    }

    // Arguments: X Y SCALE, with (X, Y) on the ground in the middle. It is painted from back to
    // front: wall and battlements, side towers, the keep, its flag and finally the gate. The tip
    // of the flagpole is the highest point, 410 s above the ground.
    void drawCastle() {
        const double x = a.n(0), y = a.n(1), s = a.n(2, 1);
        const Colour wall{236, 228, 240}, roof{140, 150, 210};
        out += rect(x - 120 * s, y - 150 * s, 240 * s, 150 * s, 4, fill(wall) + kStroke);
        // Six battlements 44 s apart, from x - 120 s to x + 124 s. The side towers reach in to 110
        // s from the middle and are painted later, so they cover the outer ends.
        for (int i = 0; i < 6; ++i)
            out += rect(x - 120 * s + i * 44 * s, y - 168 * s, 24 * s, 20 * s, 2, fill(wall) + kStroke);
        for (int side : {-1, 1}) {
            out += rect(x + side * 140 * s - 30 * s, y - 230 * s, 60 * s, 230 * s, 4, fill(wall) + kStroke);
            out += polygon({x + side * 140 * s - 42 * s, y - 228 * s, x + side * 140 * s, y - 310 * s,
                            x + side * 140 * s + 42 * s, y - 228 * s},
                           fill(roof) + kStroke);
            out += rect(x + side * 140 * s - 10 * s, y - 190 * s, 20 * s, 30 * s, 8,
                        fill({255, 226, 150}) + kStroke);
        }
        out +=
            rect(x - 40 * s, y - 270 * s, 80 * s, 140 * s, 4, fill(wall) + kStroke) +
            polygon({x - 52 * s, y - 268 * s, x, y - 370 * s, x + 52 * s, y - 268 * s}, fill(roof) + kStroke);
        out += line(x, y - 370 * s, x, y - 410 * s, stroke(ink::line, 3)) +
               path("M" + P(x, y - 410 * s) + " l" + num(34 * s) + "," + num(10 * s) + " l-" + num(34 * s) +
                        "," + num(10 * s) + "z",
                    fill({240, 110, 110}) + stroke(ink::line, 2));
        out += path("M" + P(x - 34 * s, y) + " L" + P(x - 34 * s, y - 60 * s) + " Q" + P(x, y - 100 * s) +
                        " " + P(x + 34 * s, y - 60 * s) + " L" + P(x + 34 * s, y) + "Z",
                    fill({170, 120, 90}) + kStroke);
    }

    // Serves tower and lighthouse, which share the tapering shaft: 80 s wide at the foot, 52 s at
    // the top, 260 s up. The name chooses the default colour and what is put on the shaft.
    void drawTower() {
        const double x = a.n(0), y = a.n(1), s = a.n(2, 1);
        const Colour c = a.c(3, name == "lighthouse" ? "#ffffff" : "#f3e6d8");
        out += polygon({x - 40 * s, y, x - 26 * s, y - 260 * s, x + 26 * s, y - 260 * s, x + 40 * s, y},
                       fill(c) + kStroke);
        if (name == "lighthouse") {
            // Two red bands, 60 to 100 s and 150 to 190 s above the ground. Their half widths
            // shrink from 37 to 33 s and from 32 to 29 s to follow the taper of the shaft, whose
            // half width at 150 s is about 32 s.
            for (int i = 0; i < 2; ++i)
                out += polygon({x - 37 * s + i * 5 * s, y - (60 + i * 90) * s, x - 33 * s + i * 4 * s,
                                y - (100 + i * 90) * s, x + 33 * s - i * 4 * s, y - (100 + i * 90) * s,
                                x + 37 * s - i * 5 * s, y - (60 + i * 90) * s},
                               fill({230, 100, 100}));
            // The lamp room stands on top of the shaft from 260 to 300 s, and its glow goes on
            // last so that the light spreads over the roof and the shaft.
            out += rect(x - 22 * s, y - 300 * s, 44 * s, 40 * s, 4, fill({255, 240, 170}) + kStroke) +
                   polygon({x - 30 * s, y - 298 * s, x, y - 330 * s, x + 30 * s, y - 298 * s},
                           fill({230, 100, 100}) + kStroke) +
                   circle(x, y - 280 * s, 60 * s, glowFill(defs, {255, 240, 170}));
        } else {
            for (int i = 0; i < 6; ++i)
                out += rect(x - 10 * s, y - (40 + i * 36) * s, 20 * s, 20 * s, 4,
                            fill({255, 226, 150}) + stroke(ink::line, 2));
            out += polygon({x - 36 * s, y - 258 * s, x, y - 320 * s, x + 36 * s, y - 258 * s},
                           fill({200, 120, 140}) + kStroke);
        }
    }

    // Serves temple and shrine alike. Four pillars stand 50 s apart and are painted over the wall;
    // the roof comes last and covers their heads. Its eaves reach 140 s from the middle, 50 s past
    // the wall, and curve upward because the control points lie low.
    void drawTemple() {
        const double x = a.n(0), y = a.n(1), s = a.n(2, 1);
        out += rect(x - 90 * s, y - 100 * s, 180 * s, 100 * s, 2, fill({240, 225, 200}) + kStroke);
        for (int i = 0; i < 4; ++i)
            out += rect(x - 80 * s + i * 50 * s, y - 100 * s, 12 * s, 100 * s, 0,
                        fill({210, 90, 80}) + stroke(ink::line, 2));
        out += path("M" + P(x - 140 * s, y - 96 * s) + " Q" + P(x - 80 * s, y - 120 * s) + " " +
                        P(x - 60 * s, y - 170 * s) + " L" + P(x + 60 * s, y - 170 * s) + " Q" +
                        P(x + 80 * s, y - 120 * s) + " " + P(x + 140 * s, y - 96 * s) + "Z",
                    fill({120, 110, 130}) + kStroke);
    }

    // The drum of the building first, then the dome, whose lower edge overlaps the wall by 2 s so
    // that no gap shows, and the doorway last.
    void drawDome() {
        const double x = a.n(0), y = a.n(1), s = a.n(2, 1);
        out += rect(x - 70 * s, y - 110 * s, 140 * s, 110 * s, 4, fill({245, 215, 150}) + kStroke) +
               path("M" + P(x - 70 * s, y - 108 * s) + " Q" + P(x - 70 * s, y - 210 * s) + " " +
                        P(x, y - 230 * s) + " Q" + P(x + 70 * s, y - 210 * s) + " " +
                        P(x + 70 * s, y - 108 * s) + "Z",
                    fill({240, 180, 90}) + kStroke) +
               path("M" + P(x - 20 * s, y) + " L" + P(x - 20 * s, y - 50 * s) + " Q" + P(x, y - 80 * s) +
                        " " + P(x + 20 * s, y - 50 * s) + " L" + P(x + 20 * s, y) + "Z",
                    fill({170, 110, 80}) + kStroke);
    }

    // Arguments: Y COLOUR. The wall crosses the picture from 140 above Y to 20 below it. The
    // battlements are 28 wide and 50 apart at fixed places, the last ending at 673, and reach 3
    // into the wall.
    void drawWallCity() {
        const double y = a.n(0);
        out += rect(-10, y - 140, W + 20, 160, 0, fill(a.c(1, "#f0cf8a")) + kStroke);
        for (int i = 0; i < 14; ++i)
            out += rect(i * 50 - 5, y - 165, 28, 28, 2, fill(a.c(1, "#f0cf8a")) + kStroke);
    }

    void drawTree() { out += tree(a.n(0), a.n(1), a.n(2, 1), a.s(3, "round")); }

    // Arguments: Y COUNT SEED KIND SCALE; the kind comes before the scale, the reverse of the
    // single tree. Each tree stands in the middle of an equal share of the width, moved by up to
    // 30 sideways and 20 up or down, so a row looks grown rather than planted.
    void drawTrees() {
        const double y = a.n(0);
        const int n = static_cast<int>(a.n(1, 4));
        Rng r(static_cast<uint32_t>(a.n(2, 3)));
        for (int i = 0; i < n; ++i)
            out += tree(W * (i + 0.5) / n + r.uniform(-30, 30), y + r.uniform(-20, 20),
                        a.n(4, 1) * r.uniform(0.8, 1.15), a.s(3, "round"));
    }

    // Serves flowers, grass, sunflowers, rice and straw. Arguments: Y COUNT SEED COLOUR DEPTH, the
    // plants being scattered from Y down to Y + DEPTH. COLOUR changes flowers and straw and is
    // passed over by the others. The plants come in random order, so a far one may be painted over
    // a near one.
    void drawFlowers() {
        const double y = a.n(0);
        const int n = static_cast<int>(a.n(1, 20));
        Rng r(static_cast<uint32_t>(a.n(2, 9)));
        for (int i = 0; i < n; ++i) {
            const double fx = r.uniform(0, W), fy = y + r.uniform(0, a.n(4, 120));
            if (name == "grass")
                out += path("M" + P(fx - 8, fy) + " l4,-18 l4,14 l4,-20 l4,20",
                            " fill=\"none\"" + stroke({110, 170, 100}, 3));
            else if (name == "sunflowers") {
                out += line(fx, fy, fx, fy + 90, stroke({110, 170, 90}, 6));
                // Eight petals 45 degrees apart, 16 from the centre; the brown middle goes on
                // afterwards and hides their inner parts.
                for (int k = 0; k < 8; ++k)
                    out += circle(fx + 16 * std::cos(k * M_PI / 4), fy + 16 * std::sin(k * M_PI / 4), 9,
                                  fill({255, 210, 70}) + stroke(ink::line, 1.5));
                out += circle(fx, fy, 11, fill({140, 95, 60}));
            } else if (name == "straw") {
                const Colour sc = a.c(3, "#e8c878");
                // Three stalks per tuft crossing at slightly different slopes; the middle one, k =
                // 0, is the darker.
                for (int k = -1; k <= 1; ++k)
                    out += line(fx - 14 + k * 6, fy + 4, fx + 14 + k * 4, fy - 6 - k * 6,
                                stroke(k ? sc : sc.darker(0.2), 3));
            } else if (name == "rice") {
                out += path("M" + P(fx, fy + 40) + " Q" + P(fx + 4, fy) + " " + P(fx + 18, fy - 10),
                            " fill=\"none\"" + stroke({220, 180, 70}, 4)) +
                       ellipse(fx + 18, fy - 10, 6, 12, fill({240, 200, 90}));
            } else {
                const Colour fc = a.c(3, "#f7a8c0");
                // 1.2566 is a fifth of a full turn in radians, so the five petals are spread
                // evenly around the yellow middle.
                for (int k = 0; k < 5; ++k)
                    out += circle(fx + 6 * std::cos(k * 1.2566), fy + 6 * std::sin(k * 1.2566), 5, fill(fc));
                out += circle(fx, fy, 3.5, fill({255, 230, 120}));
            }
        }
    }

    // Arguments: Y COLOUR. A cord is hung across the picture from y - 30 at the sides, and seven
    // lanterns are spread along it, in turn in the colour mixed with yellow and in the plain
    // colour.
    void drawLanterns() {
        const double y = a.n(0, 200);
        const Colour c = a.c(1, "#ef6f6f");
        out += path("M-10," + num(y - 30) + " Q" + P(W / 2, y + 30) + " " + P(W + 10, y - 30),
                    " fill=\"none\"" + stroke(ink::line, 2.5));
        for (int i = 0; i < 7; ++i) {
            const double t = (i + 0.5) / 7, lx = t * W;
            // Follows the sag of the cord: a quadratic curve with its ends at y - 30 and its
            // control point at y + 30 lies at y - 30 + 60 * 2t(1 - t). In the middle, t = 0.5,
            // that is y. The 22 lowers the lantern's centre; its hook is 26.4 long at scale 1.2,
            // so it reaches the cord.
            const double ly = y - 30 + 60 * t * (1 - t) * 2 + 22;
            out += lantern(lx, ly, 1.2, i % 2 ? c : c.mix({250, 200, 90}, 0.5));
        }
    }

    // Arguments: COUNT SEED DEPTH, the last as a part of the height. Centres keep 80 from the
    // left, right and upper edges, but a burst can have a radius of 100 and so may still run out
    // of the picture.
    void drawFireworks() {
        Rng r(static_cast<uint32_t>(a.n(1, 2)));
        const Colour cs[] = {
            {255, 150, 160}, {255, 220, 120}, {150, 220, 255}, {200, 170, 255}, {170, 240, 180}};
        for (int i = 0; i < a.n(0, 4); ++i)
            out += firework(r.uniform(80, W - 80), r.uniform(80, H * a.n(2, 0.4)), r.uniform(50, 100),
                            cs[r.range(0, 4)]);
    }

    // Serves snow, fireflies, leaves and petals, the last being what remains when no other name
    // matches. Arguments: COUNT SEED COLOUR, where the colour is for petals alone. The pieces are
    // scattered over the whole picture, so they also lie on top of figures drawn earlier. Leaves
    // and petals turn about their own centres.
    void drawSnow() {
        Rng r(static_cast<uint32_t>(a.n(1, 4)));
        for (int i = 0; i < a.n(0, 40); ++i) {
            const double fx = r.uniform(0, W), fy = r.uniform(0, H);
            if (name == "snow")
                out += circle(fx, fy, r.uniform(2.5, 6), fill({255, 255, 255}, 0.9));
            else if (name == "fireflies")
                out += circle(fx, fy, 12, glowFill(defs, {250, 255, 170})) +
                       circle(fx, fy, 2.5, fill({255, 255, 200}));
            else if (name == "leaves")
                out += ellipse(fx, fy, 9, 5,
                               fill({236, 120, 80}) + " transform=\"rotate(" + num(r.uniform(0, 180)) + " " +
                                   num(fx) + " " + num(fy) + ")\"");
            else
                out += ellipse(fx, fy, 7, 4.5,
                               fill(a.c(2, "#ffc2d2")) + " transform=\"rotate(" + num(r.uniform(0, 180)) +
                                   " " + num(fx) + " " + num(fy) + ")\"");
        }
    }

    void drawWall() {
        // wall COLOUR FLOORY [hole X Y W H]: an interior wall, optionally with a see-through window
        const double fy = a.n(1, H * 0.65);
        // The outer rectangle and the hole are two loops of one path. With the even-odd rule a
        // point inside both is crossed twice and stays empty, so whatever was drawn before the
        // wall shows through the window.
        std::string d = "M0,0 H" + num(W) + " V" + num(fy) + " H0Z";
        if (a.s(2) == "hole")
            d += " M" + P(a.n(3), a.n(4)) + " h" + num(a.n(5)) + " v" + num(a.n(6)) + " h-" + num(a.n(5)) +
                 "Z";
        out += path(d, fill(a.c(0, "#fde8d4")) + " fill-rule=\"evenodd\"");
        // Wallpaper stripes, kept off the see-through window.
        const std::string clip = "wallclip" + std::to_string(defs.ids.size());
        defs.text += clipPath(clip, path(d, " clip-rule=\"evenodd\""));
        defs.ids.insert(clip);
        std::string stripes;
        // Eight stripes 90 apart, from 20 to 650, cut by the clip path at the window. They are a
        // slightly darker shade of the wall's own colour.
        for (int i = 0; i < 8; ++i)
            stripes += line(i * 90 + 20, 0, i * 90 + 20, fy, stroke(a.c(0, "#fde8d4").darker(0.06), 10));
        out += clipped(clip, stripes);
        // The frame's line runs 10 outside the hole and is 18 wide, so it covers from 1 to 19
        // outside and leaves the view free. The sill is 20 wider than the hole at both ends and
        // lies over the lower part of the frame.
        if (a.s(2) == "hole")
            out +=
                rect(a.n(3) - 10, a.n(4) - 10, a.n(5) + 20, a.n(6) + 20, 10,
                     " fill=\"none\"" + stroke({180, 128, 90}, 18)) +
                rect(a.n(3) - 20, a.n(4) + a.n(6) + 4, a.n(5) + 40, 22, 6, fill({200, 145, 100}) + kStroke);
    }

    // Arguments: Y COLOUR. Y should be the wall's floor line for the two to meet; both fall back
    // to 0.65 of the height. Seven seams divide the floor into eight boards of equal depth.
    void drawFloor() {
        const double fy = a.n(0, H * 0.65);
        const Colour c = a.c(1, "#e6c49c");
        out += rect(-10, fy, W + 20, H - fy + 10, 0, fill(c) + kStroke);
        for (int i = 1; i < 8; ++i)
            out += line(-10, fy + i * (H - fy) / 8, W + 10, fy + i * (H - fy) / 8, stroke(c.darker(0.12), 2));
        // The skirting board covers from 12 above the floor line to 4 below it and so hides the
        // joint; a wall drawn after the floor would paint over its upper part.
        out += rect(-10, fy - 12, W + 20, 16, 0, fill(c.darker(0.2)) + kStroke);
    }

    // Arguments: X Y WIDTH HEIGHT, two sky colours and "stars". This window is opaque and brings
    // its own sky, whereas the hole of a wall shows the scene behind. Stars are seeded by X and
    // keep 10 from the edges, and the glazing bars go on last, over them.
    void drawWindow() {
        const double x = a.n(0), y = a.n(1), ww = a.n(2, 160), wh = a.n(3, 180);
        out += rect(x, y, ww, wh, 10,
                    gradientFill(defs, a.c(4, "#a9d8f0"), a.c(5, "#fff4e0")) + stroke({180, 128, 90}, 12));
        if (a.s(6) == "stars") {
            Rng r(static_cast<uint32_t>(x));
            for (int i = 0; i < 8; ++i)
                out +=
                    circle(x + r.uniform(10, ww - 10), y + r.uniform(10, wh - 10), 2, fill({255, 250, 220}));
        }
        out += line(x + ww / 2, y, x + ww / 2, y + wh, stroke({180, 128, 90}, 8)) +
               line(x, y + wh / 2, x + ww, y + wh / 2, stroke({180, 128, 90}, 8));
    }

    // The left edge hangs straight, and the right one swings in as it falls: a curtain 60 wide at
    // the top is 48 wide at the bottom. The horizontal steps of the path add up to zero, so it
    // closes directly above its start.
    void drawCurtain() {
        const double x = a.n(0), y = a.n(1), cw = a.n(2, 60), ch = a.n(3, 220);
        out += path("M" + P(x, y) + " h" + num(cw) + " q-" + num(cw * 0.3) + "," + num(ch * 0.5) + " -" +
                        num(cw * 0.2) + "," + num(ch) + " h-" + num(cw * 0.8) + "Z",
                    fill(a.c(4, "#f7b9c4")) + kStroke);
    }

    // side 0 is the curtain at the left edge and side 1 its mirror image at the right, with dir
    // pointing into the picture. Each is 170 wide at the top, drawn in at the waist and 130 wide
    // at its hem, 0.8 of the way down.
    void drawTheatre() {
        const Colour c = a.c(0, "#c8424f");
        for (int side : {0, 1}) {
            const double x = side ? W : 0, dir = side ? -1 : 1;
            out += path("M" + P(x, 0) + " L" + P(x + dir * 170, 0) + " Q" + P(x + dir * 90, H * 0.4) + " " +
                            P(x + dir * 130, H * 0.8) + " L" + P(x, H * 0.8) + "Z",
                        fill(c) + kStroke);
        }
        out += rect(-10, -10, W + 20, 90, 0, fill(c.darker(0.15)) + kStroke);
        // Ten scallops of 70 along the lower edge of the valance, from -10 to 690, painted after
        // it so that they hang in front of the side curtains.
        for (int i = 0; i < 10; ++i)
            out += path("M" + P(i * 70 - 10, 80) + " q35,40 70,0", fill(c.darker(0.15)) + kStroke);
    }

    // Arguments: X Y SPREAD. The beam is 60 wide at the top edge of the picture and opens to twice
    // SPREAD at Y, 400 with the default of 200. It is translucent, so it has to follow what it is
    // to light.
    void drawSpotlight() {
        out += polygon(
            {a.n(0) - 30, 0, a.n(0) + 30, 0, a.n(0) + a.n(2, 200), a.n(1), a.n(0) - a.n(2, 200), a.n(1)},
            fill({255, 250, 210}, 0.35));
    }

    void drawStage() {
        const double x = a.n(0), y = a.n(1), sw = a.n(2, 500), sh = a.n(3, 80);
        out += rect(x, y, sw, sh, 4, fill(a.c(4, "#c99a6a")) + kStroke);
        for (int i = 1; i < 6; ++i)
            out += line(x + i * sw / 6, y, x + i * sw / 6, y + sh, stroke({150, 105, 75}, 2));
    }

    // (X, Y) is the top of the pole. The cloth hangs on its right, 60 wide, and the two slanted
    // steps at the bottom cut the swallowtail. Nothing here scales.
    void drawBanner() {
        const double x = a.n(0), y = a.n(1);
        out += line(x, y, x, y + 260, stroke(ink::line, 5)) +
               path("M" + P(x, y + 10) + " h60 v130 l-30,-20 l-30,20z", fill(a.c(2, "#ef6f6f")) + kStroke);
    }

    void drawBunting() {
        const double y = a.n(0, 160);
        out += path("M-10," + num(y) + " Q" + P(W / 2, y + 50) + " " + P(W + 10, y),
                    " fill=\"none\"" + stroke(ink::line, 2.5));
        const Colour cs[] = {colour("#f7b9c4"), colour("#fde3a0"), colour("#a9d8f0"), colour("#bfe3b4")};
        for (int i = 0; i < 12; ++i) {
            // Follows the cord, which sags by 25 in the middle since its control point is 50
            // lower. The factor 0.95 sets the flags a touch above the cord, at 23.75 there, so
            // that no gap opens between them. Twelve flags go through the four colours three
            // times.
            const double t = (i + 0.5) / 12, bx = t * W, by = y + 50 * 2 * t * (1 - t) * 0.95;
            out += polygon({bx - 18, by, bx + 18, by, bx, by + 34}, fill(cs[i % 4]) + stroke(ink::line, 2));
        }
    }

    // (X, Y) is the centre of the drum's skin. The body is painted second and covers the lower
    // half of that ellipse.
    void drawDrum() {
        out += ellipse(a.n(0), a.n(1), 50 * a.n(2, 1), 20 * a.n(2, 1), fill({240, 220, 190}) + kStroke) +
               rect(a.n(0) - 50 * a.n(2, 1), a.n(1), 100 * a.n(2, 1), 70 * a.n(2, 1), 6,
                    fill({210, 80, 80}) + kStroke);
    }

    // Arguments: X Y COUNT; X is the middle of the first sheaf, and the others follow to the
    // right, 60 apart. A sheaf is 52 wide at the foot, so they stand clear of each other.
    void drawSheaves() {
        for (int i = 0; i < a.n(2, 3); ++i) {
            const double x = a.n(0) + i * 60, y = a.n(1);
            out += polygon({x - 26, y, x - 8, y - 90, x + 8, y - 90, x + 26, y},
                           fill({240, 200, 100}) + kStroke) +
                   rect(x - 16, y - 50, 32, 8, 2, fill({180, 120, 70}));
        }
    }

    void drawShelf() { out += shelf(a.n(0), a.n(1), a.n(2, 200), a.n(3, 300)); }

    void drawBoard() {
        const double x = a.n(0), y = a.n(1), bw = a.n(2, 200), bh = a.n(3, 140);
        out += rect(x, y, bw, bh, 8, fill(a.c(4, "#7fa88f")) + stroke({160, 115, 80}, 10));
        // Five sheets laid out by the remainder and quotient of 3: three above, two below. The
        // third, at the upper right, is pinkish and gets a red dot at its middle. On a board 200
        // wide the sheets are 50 wide and start at 15, 71.7 and 128.3, which puts the dot at
        // 153.3.
        if (a.s(5) == "notes")
            for (int i = 0; i < 5; ++i)
                out += rect(x + 15 + (i % 3) * (bw - 30) / 3, y + 15 + (i / 3) * bh / 2, (bw - 50) / 3,
                            bh / 2 - 25, 3,
                            fill(i == 2 ? Colour{250, 230, 230} : Colour{255, 252, 240}) +
                                stroke(ink::line, 1.5)) +
                       (i == 2 ? circle(x + 15 + 2 * (bw - 30) / 3 + (bw - 50) / 6, y + bh / 4 + 5, 9,
                                        fill({220, 70, 70}))
                               : "");
    }

    void drawRug() {
        out += ellipse(a.n(0), a.n(1), a.n(2, 200), a.n(3, 50), fill(a.c(4, "#f3c6a8")) + kStroke);
    }

    void drawFrame() {
        out += rect(a.n(0), a.n(1), a.n(2, 100), a.n(3, 80), 4,
                    fill(a.c(4, "#bfe3b4")) + stroke({190, 140, 80}, 8));
    }

    // A chest of four by four drawers inside a margin of 8. At 240 the step is (240 - 16) / 4 =
    // 56, of which 6 is the gap, so a drawer measures 50. The knob is half a step less 3 from its
    // corner, 25, which is its centre.
    void drawDrawers() {
        const double x = a.n(0), y = a.n(1), dw = a.n(2, 240), dh = a.n(3, 240);
        out += rect(x, y, dw, dh, 6, fill({180, 128, 90}) + kStroke);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                out += rect(x + 8 + c * (dw - 16) / 4, y + 8 + r * (dh - 16) / 4, (dw - 16) / 4 - 6,
                            (dh - 16) / 4 - 6, 3, fill({215, 165, 115}) + stroke(ink::line, 2)) +
                       circle(x + 8 + c * (dw - 16) / 4 + (dw - 16) / 8 - 3,
                              y + 8 + r * (dh - 16) / 4 + (dh - 16) / 8 - 3, 3, fill(ink::line));
    }

    // Fourteen pickets at fixed steps of 48, the last ending at 646, with Y as the ground line
    // they reach 10 below. The rail is painted over them.
    void drawFence() {
        const double y = a.n(0);
        for (int i = 0; i < 14; ++i)
            out += rect(i * 48, y - 70, 22, 80, 6, fill({245, 235, 215}) + stroke(ink::line, 2));
        out += rect(-10, y - 50, W + 20, 12, 0, fill({245, 235, 215}) + stroke(ink::line, 2));
    }

    void drawWell() {
        const double x = a.n(0), y = a.n(1), s = a.n(2, 1);
        out += rect(x - 60 * s, y - 60 * s, 120 * s, 60 * s, 10, fill({200, 200, 205}) + kStroke) +
               rect(x - 56 * s, y - 160 * s, 10 * s, 100 * s, 2, fill({150, 105, 75}) + kStroke) +
               rect(x + 46 * s, y - 160 * s, 10 * s, 100 * s, 2, fill({150, 105, 75}) + kStroke) +
               polygon({x - 80 * s, y - 150 * s, x, y - 200 * s, x + 80 * s, y - 150 * s},
                       fill({200, 110, 90}) + kStroke);
    }

    // Arguments: X Y SPAN COLOUR, with (X, Y) the left end of the deck. The deck is stroked dark
    // at 26 and then in colour at 20, for an outline of 3.
    void drawBridge() {
        const double x = a.n(0), y = a.n(1), bw = a.n(2, 300);
        out += path("M" + P(x, y) + " Q" + P(x + bw / 2, y - 90) + " " + P(x + bw, y),
                    " fill=\"none\"" + stroke(ink::line, 26)) +
               path("M" + P(x, y) + " Q" + P(x + bw / 2, y - 90) + " " + P(x + bw, y),
                    " fill=\"none\"" + stroke(a.c(3, "#c99a6a"), 20));
        for (int i = 1; i < 8; ++i) {
            // The control point lies at mid-span, so x grows evenly with t, and the deck's height
            // at that x is y - 90 * 2t(1 - t). In the middle a post starts at y - 55, on the
            // deck's upper edge, and ends at y - 91, just above the handrail at y - 85.
            const double t = i / 8.0, bx = x + bw * t, by = y - 90 * 2 * t * (1 - t) * 1.0 - 10;
            out += line(bx, by, bx, by - 36, stroke(ink::line, 4));
        }
        out += path("M" + P(x, y - 40) + " Q" + P(x + bw / 2, y - 130) + " " + P(x + bw, y - 40),
                    " fill=\"none\"" + stroke(ink::line, 4));
    }

    // Basin, water, column and jets from back to front; the column has to come after the water it
    // stands in.
    void drawFountain() {
        const double x = a.n(0), y = a.n(1), s = a.n(2, 1);
        out += ellipse(x, y, 120 * s, 30 * s, fill({210, 215, 225}) + kStroke) +
               ellipse(x, y - 6 * s, 100 * s, 20 * s, fill({160, 210, 240})) +
               rect(x - 14 * s, y - 90 * s, 28 * s, 84 * s, 5, fill({220, 222, 230}) + kStroke) +
               path("M" + P(x, y - 95 * s) + " q-50,-30 -70,70 M" + P(x, y - 95 * s) + " q50,-30 70,70",
                    " fill=\"none\"" + stroke({150, 200, 240}, 6));
    }

    void drawArch() {
        const double x = a.n(0), y = a.n(1), s = a.n(2, 1);
        out += path("M" + P(x - 130 * s, y) + " L" + P(x - 130 * s, y - 200 * s) + " Q" + P(x, y - 320 * s) +
                        " " + P(x + 130 * s, y - 200 * s) + " L" + P(x + 130 * s, y),
                    " fill=\"none\"" + stroke({110, 170, 100}, 34 * s));
        Rng r(3);
        for (int i = 0; i < 18; ++i) {
            // Walks along the arch from the left foot to the right one. Dividing by 17 and not 18
            // puts the first and the last flower exactly at the feet.
            const double t = i / 17.0;
            double px, py;
            // The first 0.3 of the way is the left post, the last 0.3 the right one, both 200 s
            // high, and the middle 0.4 is the curve between them. At t = 0.3 and t = 0.7 the
            // formulas agree on the tops of the posts, so the row has no jump.
            if (t < 0.3) {
                px = x - 130 * s;
                py = y - t / 0.3 * 200 * s;
            } else if (t > 0.7) {
                px = x + 130 * s;
                py = y - (1 - t) / 0.3 * 200 * s;
            } else {
                // u runs from 0 to 1 over the curved part. The flowers rise to 90 s above the
                // posts at u = 0.5, while the middle of the greenery reaches 60 s, so they sit
                // along its upper rim.
                const double u = (t - 0.3) / 0.4;
                px = x - 130 * s + 260 * s * u;
                py = y - 200 * s - 120 * s * 4 * u * (1 - u) * 0.75;
            }
            out +=
                circle(px + r.uniform(-8, 8), py, 12 * s,
                       fill(i % 3 ? Colour{255, 150, 180} : Colour{255, 220, 120}) + stroke(ink::line, 1.5));
        }
    }

    void drawWindmill() {
        const double x = a.n(0), y = a.n(1), s = a.n(2, 1);
        out += polygon({x - 34 * s, y, x - 20 * s, y - 150 * s, x + 20 * s, y - 150 * s, x + 34 * s, y},
                       fill({250, 245, 235}) + kStroke);
        // One blade pointing straight up from the hub is turned to 20, 110, 200 and 290 degrees
        // about the hub, 150 s above the foot. The disc painted afterwards covers where the four
        // meet.
        for (int i = 0; i < 4; ++i)
            out += group("rotate(" + num(20 + i * 90) + " " + num(x) + " " + num(y - 150 * s) + ")",
                         rect(x - 8 * s, y - 260 * s, 16 * s, 110 * s, 3, fill({230, 200, 160}) + kStroke));
        out += circle(x, y - 150 * s, 10 * s, fill({150, 105, 75}) + kStroke);
    }

    // Each terrace fills from its own edge to the bottom of the picture, and the next, 70 lower,
    // is painted over it. Going from top to bottom is what leaves a strip of each visible; the
    // green darkens on the way.
    void drawTerraces() {
        const double y = a.n(0);
        for (int i = 0; i < 5; ++i)
            out += path("M-10," + num(y + i * 70) + " Q" + P(W / 2, y + i * 70 - 40) + " " +
                            P(W + 10, y + i * 70) + " V" + num(H) + " H-10Z",
                        fill(Colour{150, 205, 120}.darker(i * 0.04)) + stroke({110, 160, 90}, 3));
    }

    // Three wide translucent ribbons whose colour moves from green towards violet, with 0, 0.4 and
    // 0.8 of it mixed in. They begin and end 20 outside the picture so that their cut ends do not
    // show.
    void drawAurora() {
        for (int i = 0; i < 3; ++i)
            out += path("M-20," + num(200 + i * 60) + " Q" + P(W * 0.3, 80 + i * 50) + " " +
                            P(W * 0.6, 220 + i * 40) + " T" + P(W + 20, 160 + i * 50),
                        " fill=\"none\"" + stroke(Colour{120, 240, 180}.mix({160, 140, 255}, i * 0.4), 40) +
                            " stroke-opacity=\"0.45\"");
    }

    void drawIce() {
        out += ellipse(W / 2, a.n(0), W * 0.55, a.n(1, 120),
                       fill({210, 235, 250}) + stroke({160, 200, 230}, 3)) +
               line(W * 0.3, a.n(0) - 20, W * 0.45, a.n(0) - 30, stroke({255, 255, 255}, 4));
    }

    void drawSteam() {
        for (int i = 0; i < 3; ++i)
            out += path("M" + P(a.n(0) + i * 30, a.n(1)) + " q14,-30 0,-60 q-14,-30 0,-60",
                        " fill=\"none\"" + stroke({255, 255, 255}, 10) + " stroke-opacity=\"0.6\"");
    }

    // Arguments: COUNT SEED LOWEST. The birds keep 60 from the sides and fly between 80 and
    // LOWEST.
    void drawBirds() {
        Rng r(static_cast<uint32_t>(a.n(1, 2)));
        for (int i = 0; i < a.n(0, 4); ++i) {
            const double bx = r.uniform(60, W - 60), by = r.uniform(80, a.n(2, 400));
            out += path("M" + P(bx - 14, by) + " q7,-9 14,0 q7,-9 14,0",
                        " fill=\"none\"" + stroke(ink::line, 3));
        }
    }

    // Arguments: Y COUNT. The seed is fixed, so the flock settles in the same arrangement at any
    // Y, spread over the 80 units below it. All the birds face right.
    void drawPigeons() {
        Rng r(5);
        for (int i = 0; i < a.n(1, 4); ++i) {
            const double px = r.uniform(40, W - 40), py = a.n(0) + r.uniform(0, 80);
            out += ellipse(px, py, 16, 11, fill({200, 200, 210}) + stroke(ink::line, 2)) +
                   circle(px + 12, py - 10, 7, fill({200, 200, 210}) + stroke(ink::line, 2));
        }
    }

    // Arguments: X Y WIDTH HEIGHT COLOUR RADIUS OPACITY, then "line" for an outline. The corner
    // radius comes before the opacity, so a translucent rectangle with square corners needs a 0
    // between.
    void drawRect() {
        out += rect(a.n(0), a.n(1), a.n(2), a.n(3), a.n(5, 0),
                    fill(a.c(4, "#ffffff"), a.n(6, 1)) + (a.s(7) == "line" ? kStroke : ""));
    }

    void drawPoly() {
        // poly COLOUR OPACITY X Y X Y ... [line]: a flat shape (a roof slope, a shaft of light, a shadow)
        std::vector<double> xy;
        // Corners are read in pairs from the third argument on. The test on i + 1 leaves a single
        // word at the end unread: with three corners and "line" there are nine arguments, and the
        // loop stops at i = 8.
        for (size_t i = 2; i + 1 < a.w.size(); i += 2) xy.push_back(a.n(i)), xy.push_back(a.n(i + 1));
        // Fewer than three corners draw nothing. The test also makes sure that there is a last
        // word to compare with "line".
        if (xy.size() >= 6)
            out += polygon(xy, fill(a.c(0, "#ffffff"), a.n(1, 1)) + (a.w.back() == "line" ? kStroke : ""));
    }

    void drawBand() {
        // band Y H TOP BOTTOM [OPACITY]: a soft vertical gradient across the picture (light on a wall,
        // the dusk over a street)
        out += rect(-10, a.n(0), W + 20, a.n(1, 100), 0,
                    gradientFill(defs, a.c(2, "#ffffff"), a.c(3, "#ffffff")) + " fill-opacity=\"" +
                        num(a.n(4, 1)) + "\"");
    }

    void drawCircle() { out += circle(a.n(0), a.n(1), a.n(2), fill(a.c(3, "#ffffff"), a.n(4, 1))); }

    void drawEllipse() {
        out +=
            ellipse(a.n(0), a.n(1), a.n(2), a.n(3),
                    fill(a.c(4, "#ffffff"), a.n(5, 1)) + (a.s(6, "") == "line" ? std::string(kStroke) : ""));
    }

    void drawGlow() { out += circle(a.n(0), a.n(1), a.n(2, 100), glowFill(defs, a.c(3, "#fff0b4"))); }

    // Arguments: X Y SIZE COLOUR, then the words to write. The colour must be given for the text
    // to start in the right place.
    void drawText() { out += text(a.n(0), a.n(1), a.n(2, 30), a.rest(4), a.c(3, "#734338")); }

    // A translucent layer over everything drawn so far, such as dusk over a street; operations
    // that come after it keep their full colour.
    void drawTint() { out += rect(-10, -10, W + 20, H + 20, 0, fill(a.c(0, "#203060"), a.n(1, 0.3))); }

    // The tone is fixed, so one id is enough, and the definition is written once per document. It
    // stays clear out to 0.6 of the gradient's radius and darkens from there towards the edges.
    void drawVignette() {
        const std::string id = "vig";
        if (!defs.ids.count(id)) {
            defs.text += radialGradient(id, {{0.6, {60, 36, 28}, 0}, {1, {60, 36, 28}, 0.35}},
                                        " cx=\"0.5\" cy=\"0.5\" r=\"0.75\"");
            defs.ids.insert(id);
        }
        out += rect(0, 0, W, H, 0, " fill=\"url(#vig)\"");
    }

    void drawPerson() { out += person(figures, a, defs, false); }

    void drawGirl() { out += person(figures, a, defs, true); }

    // Arguments: NAME X Y SCALE COLOUR.
    void drawProp() { out += prop(a.s(0), a.n(1), a.n(2), a.n(3, 1), a.c(4, "#f7b9c4"), figures, defs); }
};

// Ties a name of the scene language to a Painter member. The members take no parameters; what they
// need is set on the Painter beforehand.
struct Operation {
    const char* name;
    void (Painter::*draw)();
};

// Searched from the top, and before drawSetting gets its turn, so a name entered here takes
// precedence over the same name there. Several names may point to one member if it tells them
// apart by Painter::name. use is missing on purpose, since compose handles it itself.
const Operation kOperations[] = {
    {"sky", &Painter::drawSky},
    {"sun", &Painter::drawSun},
    {"moon", &Painter::drawMoon},
    {"stars", &Painter::drawStars},
    {"clouds", &Painter::drawClouds},
    {"hills", &Painter::drawHills},
    {"mountains", &Painter::drawHills},
    {"dunes", &Painter::drawHills},
    {"ground", &Painter::drawGround},
    {"stones", &Painter::drawStones},
    {"sea", &Painter::drawSea},
    {"river", &Painter::drawRiver},
    {"road", &Painter::drawRoad},
    {"path", &Painter::drawPath},
    {"house", &Painter::drawHouse},
    {"houses", &Painter::drawHouses},
    {"shop", &Painter::drawShop},
    {"castle", &Painter::drawCastle},
    {"tower", &Painter::drawTower},
    {"lighthouse", &Painter::drawTower},
    {"temple", &Painter::drawTemple},
    {"shrine", &Painter::drawTemple},
    {"dome", &Painter::drawDome},
    {"wall_city", &Painter::drawWallCity},
    {"tree", &Painter::drawTree},
    {"trees", &Painter::drawTrees},
    {"flowers", &Painter::drawFlowers},
    {"grass", &Painter::drawFlowers},
    {"sunflowers", &Painter::drawFlowers},
    {"rice", &Painter::drawFlowers},
    {"straw", &Painter::drawFlowers},
    {"lanterns", &Painter::drawLanterns},
    {"fireworks", &Painter::drawFireworks},
    {"snow", &Painter::drawSnow},
    {"petals", &Painter::drawSnow},
    {"fireflies", &Painter::drawSnow},
    {"leaves", &Painter::drawSnow},
    {"wall", &Painter::drawWall},
    {"floor", &Painter::drawFloor},
    {"window", &Painter::drawWindow},
    {"curtain", &Painter::drawCurtain},
    {"theatre", &Painter::drawTheatre},
    {"spotlight", &Painter::drawSpotlight},
    {"stage", &Painter::drawStage},
    {"banner", &Painter::drawBanner},
    {"bunting", &Painter::drawBunting},
    {"drum", &Painter::drawDrum},
    {"sheaves", &Painter::drawSheaves},
    {"shelf", &Painter::drawShelf},
    {"board", &Painter::drawBoard},
    {"rug", &Painter::drawRug},
    {"frame", &Painter::drawFrame},
    {"drawers", &Painter::drawDrawers},
    {"fence", &Painter::drawFence},
    {"well", &Painter::drawWell},
    {"bridge", &Painter::drawBridge},
    {"fountain", &Painter::drawFountain},
    {"arch", &Painter::drawArch},
    {"windmill", &Painter::drawWindmill},
    {"terraces", &Painter::drawTerraces},
    {"aurora", &Painter::drawAurora},
    {"ice", &Painter::drawIce},
    {"steam", &Painter::drawSteam},
    {"birds", &Painter::drawBirds},
    {"pigeons", &Painter::drawPigeons},
    {"rect", &Painter::drawRect},
    {"poly", &Painter::drawPoly},
    {"band", &Painter::drawBand},
    {"circle", &Painter::drawCircle},
    {"ellipse", &Painter::drawEllipse},
    {"glow", &Painter::drawGlow},
    {"text", &Painter::drawText},
    {"tint", &Painter::drawTint},
    {"vignette", &Painter::drawVignette},
    {"person", &Painter::drawPerson},
    {"girl", &Painter::drawGirl},
    {"prop", &Painter::drawProp},
};

}  // namespace

// Returns the shapes in the order of the operations and adds definitions to defs as it goes. A bad
// operation is reported under the picture's name and skipped, and the rest are still drawn. depth
// counts the backgrounds entered through use.
std::string Scenery::compose(const std::string& ops, double W, double H, Defs& defs,
                             std::vector<std::string>& problems, const std::string& where, int depth) const {
    std::string out;
    // One Painter serves the whole list. It appends to out directly, which keeps its shapes in
    // order with those that use and drawSetting add.
    Painter painter{W, H, defs, figures_, out, {}, {}, where};
    for (const std::string& op : splitOps(ops)) {
        std::vector<std::string> w = words(op);
        // splitOps has dropped blank operations, which is what this access without a check depends
        // on.
        const std::string name = w[0];
        Args a;
        a.w.assign(w.begin() + 1, w.end());
        if (name == "use") {
            // The exact name is tried first. The fallback looks for an entry that begins with the
            // name and a space, and the space matters: without it "bg_3" would also match
            // "bg_30.jpg 768x1136".
            auto it = backgrounds_.find(a.s(0));
            // A background listed with its size ("bg_30.jpg 768x1136") answers to its name alone.
            if (it == backgrounds_.end())
                it = std::find_if(backgrounds_.begin(), backgrounds_.end(),
                                  [&](const auto& entry) { return entry.first.rfind(a.s(0) + " ", 0) == 0; });
            // The limit on depth stops a background that uses itself, directly or through others,
            // which would otherwise recurse without end. The same message then covers both an
            // unknown name and nesting that is too deep.
            if (it == backgrounds_.end() || depth > 4)
                problems.push_back(where + ": no background named " + a.s(0));
            else
                out += compose(it->second, W, H, defs, problems, where, depth + 1);
            continue;
        }
        // Compares a std::string with the table's C string, so this is a comparison by content and
        // not by address.
        const Operation* found = std::find_if(std::begin(kOperations), std::end(kOperations),
                                              [&](const Operation& o) { return name == o.name; });
        if (found != std::end(kOperations)) {
            // Name and arguments have to be in place before the call, as the member reads both
            // from the Painter.
            painter.name = name;
            painter.a = a;
            (painter.*found->draw)();
        } else if (!drawSetting(name, a, W, H, defs, out)) {
            // Reached when neither the table nor drawSetting knows the name; the loop then goes on
            // with the next operation.
            problems.push_back(where + ": unknown operation \"" + name + "\"");
        }
    }
    return out;
}

}  // namespace art
