/*
 * Draws cartoon people as SVG text in layers: each function returns a string of elements, and
 * later text paints over earlier text. makeBody turns a height and head radius into the Body
 * landmarks that the body, head, face and hair functions measure from, with the feet at y = 0 and
 * y growing downward, so the figure stands at negative y. drawBody paints from back to front and
 * holds the arms back for poses that need them before the chest. Hair comes as separate back and
 * front strings, so that a head can go between them. The shared state is Defs, which collects
 * patterns and filters once per picture; its text must end up in the same SVG as the shapes that
 * refer to it by id.
 */
#include "illustrator/People.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

// The outline's attributes are derived from the fill string itself, so fill and ink travel
// together as one attribute list. The style must therefore already hold the fill.
std::string outlined(const std::string& style) {
    return style + lineForStyle(style);
}

// A coordinate pair in the "x,y" form used in path data. The letters and spaces between pairs are
// the caller's job, which is why so many literals here begin with a space.
std::string P(double x, double y) {
    return num(x) + "," + num(y);
}

}  // namespace

// Returns a fill attribute that points to a pattern, writing the pattern's definition into `text`
// the first time it is asked for. The result begins with a space, so it can be joined straight
// onto other attributes. An empty kind, "none" or an unknown kind gives the plain base colour and
// registers nothing.
std::string Defs::patternFill(const std::string& kind, const Colour& base, const Colour& accent) {
    if (kind.empty() || kind == "none") return fill(base);
    // The id holds the kind and both colours, so outfits that share all three share one
    // definition, and a change in any of them makes a new one. substr(1) drops the first character
    // of the hex text, since a '#' inside url(#...) would break the reference.
    const std::string id = "pt_" + kind + "_" + base.hex().substr(1) + accent.hex().substr(1);
    if (!ids.count(id)) {
        std::string cell;
        double size = 28;
        if (kind == "dots") {
            // The second dot sits half a tile (14 of 28) right and down from the first, so
            // repeated tiles form staggered rows instead of a square grid.
            cell = circle(7, 7, 3.5, fill(accent)) + circle(21, 21, 3.5, fill(accent));
        } else if (kind == "stars") {
            // The larger tile leaves room for both stars: centres at 10,12 and 30,30 with sizes 6
            // and 4 stay inside 40, so no point is cut off at a tile's edge.
            size = 40;
            cell = path(starPath(10, 12, 6, 2.6, 5), fill(accent)) +
                   path(starPath(30, 30, 4, 1.8, 5), fill(accent));
        } else if (kind == "checks") {
            // Two half-tile bands cross in the top left quarter. Where both lie, the accent covers
            // 1 - 0.65 * 0.65, about 58 %, against 35 % under one band, which gives the three
            // tones of a gingham.
            cell = rect(0, 0, 14, 28, 0, fill(accent, 0.35)) + rect(0, 0, 28, 14, 0, fill(accent, 0.35));
        } else if (kind == "stripes") {
            size = 20;
            // A band 8 high in a tile of 20 leaves 12 of base colour between stripes. They run
            // across the garment.
            cell = rect(0, 0, 20, 8, 0, fill(accent, 0.6));
        } else if (kind == "flowers") {
            size = 36;
            for (int i = 0; i < 5; ++i) {
                // Five petals 72 degrees apart on a ring of 4.5 round (12, 12). The outermost edge
                // is at most 12 + 4.5 + 3.4 = 19.9, well inside the tile of 36.
                const double a = i * 72 * M_PI / 180;
                cell += circle(12 + 4.5 * std::cos(a), 12 + 4.5 * std::sin(a), 3.4, fill(accent));
            }
            cell += circle(12, 12, 2.4, fill({255, 230, 140}));
            cell += circle(29, 29, 2.5, fill(accent, 0.7));
        } else if (kind == "sequins") {
            size = 24;
            cell = circle(6, 6, 2.2, fill({255, 255, 255}, 0.8)) + circle(18, 16, 1.6, fill(accent));
        } else {
            return fill(base);
        }
        // A pattern replaces the fill completely, so the tile starts with a rectangle of the base
        // colour. Without it the gaps between the motifs would be transparent.
        text += pattern(id, size, rect(0, 0, size, size, 0, fill(base)) + cell);
        // Recording the id here keeps a second call from writing the same definition again, which
        // would put a duplicate id into the document.
        ids.insert(id);
    }
    return " fill=\"url(#" + id + ")\"";
}

// Wraps a finished figure in a group with one shared filter that adds a dark contour round the
// whole silhouette and a warm rim of light. It works on the figure's combined alpha, so it has to
// be applied to the assembled figure; wrapping the parts one by one would draw contours between
// them.
std::string litFigure(Defs& defs, const std::string& figure) {
    const std::string id = "figlit";
    if (!defs.ids.count(id)) {
        // The discrete step turns alpha below one half into 0 and the rest into 1, so faint parts
        // such as the 0.18 ground shadow get no contour. The solid shape grown by 1.6 becomes the
        // contour under the picture. The solid shape minus its copy moved by 3,2 leaves a strip
        // along the upper left edges, which becomes the rim on top. Each feComposite without `in`
        // takes the feFlood just before it, so the order of the elements matters. sRGB is set
        // because SVG filters otherwise blend in linearRGB.
        defs.text +=
            "<filter id=\"figlit\" x=\"-8%\" y=\"-8%\" width=\"116%\" height=\"116%\" "
            "color-interpolation-filters=\"sRGB\">"
            "<feComponentTransfer in=\"SourceAlpha\" result=\"solid\"><feFuncA type=\"discrete\" "
            "tableValues=\"0 1\"/></feComponentTransfer>"
            "<feMorphology in=\"solid\" operator=\"dilate\" radius=\"1.6\" result=\"thick\"/>"
            "<feFlood flood-color=\"#5a3428\"/><feComposite in2=\"thick\" operator=\"in\" "
            "result=\"contour\"/>"
            "<feOffset in=\"solid\" dx=\"3\" dy=\"2\" result=\"shifted\"/>"
            "<feComposite in=\"solid\" in2=\"shifted\" operator=\"out\" result=\"edge\"/>"
            "<feFlood flood-color=\"#fff4dc\" flood-opacity=\"0.5\"/>"
            "<feComposite in2=\"edge\" operator=\"in\" result=\"rim\"/>"
            "<feMerge><feMergeNode in=\"contour\"/><feMergeNode in=\"SourceGraphic\"/><feMergeNode "
            "in=\"rim\"/>"
            "</feMerge></filter>";
        defs.ids.insert(id);
    }
    return "<g filter=\"url(#figlit)\">" + figure + "</g>";
}

// Stacks the landmarks from the top of the head down: T = 637 and R = 92 give headY -545,
// shoulderY about -424, waistY about -297 and hipY about -243. wf scales the widths and leaves
// heights and head size alone. `legs` is not set here and keeps the default that Body gives it.
Body makeBody(double T, double R, double wf, bool male) {
    Body b;
    b.T = T;
    b.R = R;
    b.wf = wf;
    b.male = male;
    b.headY = -T + R;
    b.shoulderY = b.headY + R + 0.045 * T;
    b.waistY = b.shoulderY + 0.2 * T;
    b.hipY = b.waistY + 0.085 * T;
    b.shw = R * 1.0 * wf;  // shoulders as wide as the head
    // A male body has the same factor, 0.66, for waist and hips and so falls straight. The other
    // has 0.56 against 0.68, which draws the waist in.
    b.waw = R * (male ? 0.66 : 0.56) * wf;
    b.hipw = R * (male ? 0.66 : 0.68) * wf;
    b.armLen = 0.34 * T;
    return b;
}

// The head shrinks while the height grows, which is what makes the figures look older: 637 / 184
// is about 3.5 heads tall, 718 / 176 about 4.1 and 800 / 170 about 4.7. Group 0 and below count as
// group 1, and 4 and above as group 3.
Body girlBody(int group) {
    if (group <= 1) return makeBody(637, 92, 1.0);
    if (group == 2) return makeBody(718, 88, 1.0);
    return makeBody(800, 85, 1.02);
}

// A straight limb of even width. taperedLimb is the one to use when the limb bends or narrows.
std::string limb(double x1, double y1, double x2, double y2, double width, const Colour& c) {
    return limbPath("M" + P(x1, y1) + " L" + P(x2, y2), width, c);
}

// A stroke has one width along its whole length, so a narrowing limb has to be built as a filled
// shape. Fifteen points are taken along the curve, each is pushed out to both sides along the
// normal, and the two sides are joined into one closed path: down one side, then back up the
// other. (cx, cy) is the curve's control point, so the limb bends toward it without passing
// through it.
std::string taperedLimb(double x0, double y0, double cx, double cy, double x1, double y1, double w0,
                        double w1, const Colour& c, double bulge) {
    // The outline of a stroke along the quadratic curve whose width runs from w0 to w1, a little fuller
    // in the middle by `bulge`, with round ends.
    const int n = 14;
    std::vector<double> lx, ly, rx, ry;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        const double px = u * u * x0 + 2 * u * t * cx + t * t * x1,
                     py = u * u * y0 + 2 * u * t * cy + t * t * y1;
        // The derivative of the quadratic curve, which gives the direction of travel at t. Turned
        // by a right angle, it gives the offsets to either side below.
        double tx = 2 * u * (cx - x0) + 2 * t * (x1 - cx), ty = 2 * u * (cy - y0) + 2 * t * (y1 - cy);
        // The lower bound avoids a division by zero where the tangent vanishes, for instance when
        // the control point coincides with an end.
        const double len = std::max(1e-6, std::hypot(tx, ty));
        tx /= len, ty /= len;
        // Half the width at t. The sine is 0 at both ends and 1 in the middle, so `bulge` does not
        // change the end widths: w0 = 20, w1 = 10 and bulge 4 give halves of 10, 9.5 and 5 at the
        // start, middle and end.
        const double w = (w0 + (w1 - w0) * t + bulge * std::sin(M_PI * t)) / 2;
        lx.push_back(px - ty * w), ly.push_back(py + tx * w);
        rx.push_back(px + ty * w), ry.push_back(py - tx * w);
    }
    std::string d = "M" + P(lx[0], ly[0]);
    for (int i = 1; i <= n; ++i) d += " L" + P(lx[i], ly[i]);
    d += " A" + num(w1 / 2) + "," + num(w1 / 2) + " 0 0 1 " + P(rx[n], ry[n]);
    for (int i = n - 1; i >= 0; --i) d += " L" + P(rx[i], ry[i]);
    d += " A" + num(w0 / 2) + "," + num(w0 / 2) + " 0 0 1 " + P(lx[0], ly[0]) + "Z";
    return path(d, inked(c));
}

// Strokes the path twice: first in the line colour and 2 * kLine wider, then in the limb's own
// colour. What shows of the first stroke is an ink edge of kLine on either side. The order
// matters, as the wide stroke would otherwise hide the coloured one.
std::string limbPath(const std::string& d, double width, const Colour& c) {
    return path(d, " fill=\"none\"" + stroke(lineOf(c), width + 2 * kLine)) +
           path(d, " fill=\"none\"" + stroke(c, width));
}

// The shadow lies at the feet's ground line, so it suits a standing body. drawBody leaves it out
// for seated and kneeling poses.
std::string drawShadow(const Body& b) {
    return ellipse(0, -4, b.R * 1.25 * b.wf, b.R * 0.22, fill({90, 60, 50}, 0.18));
}

// Matches on how the name begins, so "walk2" gives Walk as well. No entry is the beginning of
// another, so the order of the table has no effect; keep that true when adding a name. An empty or
// unmatched name gives Stand.
Pose poseNamed(const std::string& name) {
    struct N {
        const char* name;
        Pose pose;
    };
    static const N names[] = {{"wave", Pose::Wave},   {"hold", Pose::Hold},   {"back", Pose::Back},
                              {"cheer", Pose::Cheer}, {"walk", Pose::Walk},   {"sit", Pose::Sit},
                              {"perch", Pose::Perch}, {"point", Pose::Point}, {"bow", Pose::Bow},
                              {"kneel", Pose::Kneel}, {"wipe", Pose::Wipe},   {"rest", Pose::Rest},
                              {"reach", Pose::Reach}, {"reins", Pose::Reins}, {"cross", Pose::Cross}};
    for (const N& n : names)
        if (name.rfind(n.name, 0) == 0) return n.pose;
    return Pose::Stand;
}

// How far a seated body has to be lowered for its feet to reach the ground. With hipY at -243 this
// is about 102, and drawBody puts the seated floor at y = -102, so shifting the figure down by
// that amount brings the floor back to 0.
double sitDrop(const Body& b) {
    return -b.hipY * 0.42;
}

namespace {

// The outline of the head: a round crown and a chin of the given shape.
std::string headOutline(const Body& b, const std::string& shape) {
    // The element is returned without any style because drawHead uses it twice: styled as the
    // visible face, and bare as the clip for the shading.
    const double R = b.R, y = b.headY;
    if (shape.empty() || shape == "round") return ellipse(0, y, R, R * 0.96, "");
    // `chin` is the depth of the chin in head radii, and jaw * corner sets how far out the curve's
    // bottom control points lie. A wider spread makes a flatter chin: "long" gives 0.8 * 0.5 = 0.4
    // R, "square" 0.96 * 0.85, about 0.82 R. An unlisted shape keeps these starting values, about
    // 0.5 R, and is not the round head.
    double jaw = 0.9, chin = 1.06, corner = 0.55;
    if (shape == "long") jaw = 0.8, chin = 1.14, corner = 0.5;
    if (shape == "square") jaw = 0.96, chin = 1.02, corner = 0.85;
    if (shape == "wide") jaw = 1.04, chin = 0.98, corner = 0.8;
    const std::string d = "M" + P(-R, y) + " C" + P(-R, y - R * 1.3) + " " + P(R, y - R * 1.3) + " " +
                          P(R, y) + " C" + P(R, y + R * 0.45) + " " + P(R * jaw * corner, y + R * chin) +
                          " " + P(0, y + R * chin) + " C" + P(-R * jaw * corner, y + R * chin) + " " +
                          P(-R, y + R * 0.45) + " " + P(-R, y) + "Z";
    return path(d, "");
}

// Puts attributes into an element that is already finished, just before its closing "/>". A shape
// without "/>" would make insert throw std::out_of_range, since rfind then returns npos.
std::string withStyle(std::string shape, const std::string& style) {
    // The outline helpers leave an empty style attribute list at the end of the element.
    const size_t at = shape.rfind("/>");
    return shape.insert(at, style);
}

}  // namespace

// Paints the neck, then the ears, then the face over both, so that the face hides the tops and
// inner halves of what lies behind it. The features come from drawFace and the hair from the hair
// functions.
std::string drawHead(const Body& b, const Skin& s, bool ears) {
    const double R = b.R, y = b.headY;
    std::string out;
    // The height is chosen so that the neck ends at shoulderY + 0.1 R, a little below the shoulder
    // line. This overlap keeps a gap from opening between head and torso.
    out += rect(-R * 0.17, y + R * 0.7, R * 0.34, b.shoulderY - y - R * 0.6, 6, outlined(fill(s.skin)));
    // the shadow the chin throws on the neck
    out += ellipse(0, y + R * 1.0, R * 0.17, R * 0.1, fill(s.skin.darker(0.25), 0.5));
    if (ears) {
        // The ear's centre is at 0.96 R and its radius is 0.17 R, so the face, painted later,
        // covers most of the inner half and the ear sticks out to 1.13 R.
        out += circle(-R * 0.96, y + R * 0.12, R * 0.17, outlined(fill(s.skin)));
        out += circle(R * 0.96, y + R * 0.12, R * 0.17, outlined(fill(s.skin)));
        for (int side : {-1, 1})
            out += path("M" + P(side * R * 0.93, y + R * 0.04) + " q" + num(side * R * 0.1) + "," +
                            num(R * 0.06) + " 0," + num(R * 0.16),
                        " fill=\"none\"" + stroke(s.skin.darker(0.3), 2));
    }
    const std::string outline = headOutline(b, s.head);
    out += withStyle(outline, outlined(fill(s.skin)));
    // Cel shade clipped to the face: the fringe's shadow across the brow and the side away from the
    // key light (upper left).
    // (the id follows the outline, so a head drawn twice in one picture clips alike)
    const std::string clip = "face" + std::to_string(hashText(outline));
    out += "<clipPath id=\"" + clip + "\">" + outline + "</clipPath>";
    // Both shade ellipses reach beyond the head on purpose: the brow's is 1.05 R wide and the
    // side's is centred at 1.02 R. The clip cuts them off along the face's edge, whatever its
    // shape.
    out +=
        clipped(clip, ellipse(0, y - R * 0.34, R * 1.05, R * 0.44, fill(s.skin.darker(0.2), 0.42)) +
                          ellipse(R * 1.02, y + R * 0.2, R * 0.4, R * 1.2, fill(s.skin.darker(0.22), 0.3)));
    return out;
}

// The back view's counterpart to the front details in drawBody, which skips them for Pose::Back.
// It returns a separate string that has to be placed over the finished body.
std::string drawBackDetail(const Body& b, const Outfit& o) {
    const double R = b.R, sy = b.shoulderY;
    std::string out;
    // the collar round the back of the neck, and the seam down the back
    out += path("M" + P(-R * 0.32, sy + 2) + " Q" + P(0, sy + R * 0.16) + " " + P(R * 0.32, sy + 2),
                " fill=\"none\"" + stroke(o.trim, 7));
    out += line(0, sy + R * 0.2, 0, b.waistY - 6, stroke(o.main.darker(0.3), 2) + " stroke-opacity=\"0.6\"");
    const std::string& k = o.kind;
    if (k == "dress" || k == "gown" || k == "uniform" || k == "sailor" || k == "apron" || k == "maid" ||
        k == "pinafore" || k == "dancer") {
        // the sash tied in a bow at the back
        const double wy = b.waistY - 2;
        // The waistband goes down first, then the two loops, the tails and the knot, so that the
        // knot covers the point where the others meet.
        out += rect(-b.waw - 1, wy - 7, 2 * b.waw + 2, 10, 4, inked(o.trim));
        // Each loop is two relative curves whose end steps cancel out: (-0.42 R, 0.05 R) and then
        // (0.42 R, -0.05 R). The loop therefore returns exactly to the knot; a change to one step
        // needs the same change to the other.
        out += path("M0," + num(wy) + " q" + num(-R * 0.4) + "," + num(-R * 0.25) + " " + num(-R * 0.42) +
                        "," + num(R * 0.05) + " q" + num(R * 0.02) + "," + num(R * 0.22) + " " +
                        num(R * 0.42) + "," + num(-R * 0.05) + "Z",
                    inked(o.trim)) +
               path("M0," + num(wy) + " q" + num(R * 0.4) + "," + num(-R * 0.25) + " " + num(R * 0.42) + "," +
                        num(R * 0.05) + " q" + num(-R * 0.02) + "," + num(R * 0.22) + " " + num(-R * 0.42) +
                        "," + num(-R * 0.05) + "Z",
                    inked(o.trim)) +
               path("M" + P(-R * 0.06, wy + 4) + " l" + num(-R * 0.16) + "," + num(R * 0.55) + " M" +
                        P(R * 0.06, wy + 4) + " l" + num(R * 0.18) + "," + num(R * 0.5),
                    " fill=\"none\"" + stroke(o.trim.darker(0.1), 8)) +
               circle(0, wy, R * 0.08, inked(o.trim.darker(0.15)));
    }
    return out;
}

namespace {

// The elbow is the control point of a quadratic curve from shoulder to wrist, so the drawn arm
// bends toward it but stays short of it.
struct ArmPlan {
    double sx, sy, ex, ey, wx, wy;  // shoulder, elbow, wrist
};

// Gives the arm's three points for a pose; side is -1 for the left of the picture and 1 for the
// right. The first matching branch wins. Poses tested with `side > 0` move only the right arm, and
// the left one falls through to a later branch, usually the hanging arm at the end. Reach has its
// own branch for the other hand, placed after the first.
ArmPlan armPlan(const Body& b, int side, Pose pose) {
    ArmPlan a;
    // The shoulder point lies 0.1 R inside the edge of the torso, so the top of the arm is tucked
    // under it when the torso is painted later.
    a.sx = side * (b.shw - b.R * 0.1);
    a.sy = b.shoulderY + b.R * 0.14;
    const double L = b.armLen;
    if (pose == Pose::Wave && side > 0) {
        a.ex = a.sx + L * 0.32;
        a.ey = a.sy - L * 0.3;
        a.wx = a.sx + L * 0.42;
        a.wy = a.sy - L * 0.78;
    } else if (pose == Pose::Cheer) {
        a.ex = a.sx + side * L * 0.3;
        a.ey = a.sy - L * 0.3;
        a.wx = a.sx + side * L * 0.36;
        a.wy = a.sy - L * 0.8;
    } else if (pose == Pose::Point && side > 0) {
        // the arm out to the side, a finger's reach beyond the shoulder
        a.ex = a.sx + L * 0.45;
        a.ey = a.sy + L * 0.12;
        a.wx = a.sx + L * 0.9;
        a.wy = a.sy + L * 0.02;
    } else if (pose == Pose::Bow || pose == Pose::Kneel) {
        // the hands clasped before the chest
        a.ex = a.sx + side * L * 0.3;
        a.ey = a.sy + L * 0.4;
        a.wx = side * b.R * 0.12;
        a.wy = a.sy + L * 0.34;
    } else if (pose == Pose::Wipe && side > 0) {
        // the hand raised to the eye
        a.ex = a.sx + L * 0.14;
        a.ey = a.sy + L * 0.42;
        // This is the right eye as drawFace places it at an eyeGap of 1: 0.4 R from the middle.
        // The hand is a little below the eye's centre, at 0.3 R against 0.14 R.
        a.wx = b.R * 0.4;
        a.wy = b.headY + b.R * 0.3;
    } else if (pose == Pose::Cross) {
        // the arms folded across the chest, each hand at the other elbow
        a.ex = a.sx + side * L * 0.12;
        a.ey = a.sy + L * 0.5;
        // The minus sign takes each hand past the middle to the opposite side. The side term in
        // the next line sets the hands 0.12 R apart in height, so they do not lie on one line.
        a.wx = -side * b.R * 0.4;
        a.wy = a.sy + L * 0.34 + side * b.R * 0.06;
    } else if (pose == Pose::Rest) {
        // the hands folded behind the head, the elbows out
        a.ex = a.sx + side * L * 0.42;
        a.ey = a.sy - L * 0.5;
        a.wx = side * b.R * 0.45;
        a.wy = b.headY + b.R * 0.2;
    } else if (pose == Pose::Reach && side > 0) {
        // the arm held out and down toward something low in front
        a.ex = a.sx + L * 0.34;
        a.ey = a.sy + L * 0.36;
        a.wx = a.sx + L * 0.7;
        a.wy = a.sy + L * 0.62;
    } else if (pose == Pose::Reach) {
        // the other hand resting on the thigh
        a.ex = a.sx + side * L * 0.16;
        a.ey = a.sy + L * 0.45;
        a.wx = side * b.hipw * 0.5;
        a.wy = b.hipY + b.R * 0.1;
    } else if (pose == Pose::Reins) {
        // both hands forward at the waist, holding the reins
        a.ex = a.sx + side * L * 0.12;
        a.ey = a.sy + L * 0.45;
        // Both hands end up right of the middle: 0.1 R for the left arm and 0.6 R for the right.
        a.wx = b.R * (0.35 + 0.25 * side);
        a.wy = b.waistY + b.R * 0.1;
    } else if (pose == Pose::Think && side > 0) {
        // the hand raised under the chin
        a.ex = a.sx + L * 0.08;
        a.ey = a.sy + L * 0.42;
        a.wx = b.R * 0.5;
        a.wy = b.headY + b.R * 1.32;
    } else if (pose == Pose::Walk) {
        // the arms swing against the legs
        const double swing = side > 0 ? 1 : -0.6;
        a.ex = a.sx + side * L * 0.14;
        a.ey = a.sy + L * 0.46;
        a.wx = a.sx + side * L * (0.2 + 0.12 * swing);
        a.wy = a.sy + L * (0.9 - 0.12 * swing);
    } else if (seated(pose)) {
        // hands resting on the knees
        a.ex = a.sx + side * L * 0.16;
        a.ey = a.sy + L * 0.45;
        a.wx = side * b.hipw * 0.7;
        a.wy = b.hipY + b.R * 0.15;
    } else if (pose == Pose::Hold) {
        a.ex = a.sx + side * L * 0.12;
        a.ey = a.sy + L * 0.45;
        a.wx = side * b.R * 0.22;
        a.wy = a.sy + L * 0.62;
    } else {
        // Hanging arms, also the fallback for the idle arm of one-armed poses. For the smallest
        // girl the wrist comes to about y = -206, some 37 below the hips.
        a.ex = a.sx + side * L * 0.1;
        a.ey = a.sy + L * 0.48;
        a.wx = a.sx + side * L * 0.16;
        a.wy = a.sy + L * 0.95;
    }
    return a;
}

// Kinds drawn with a skirt or long garment by drawBody. No kind is in both this list and
// isPantsKind. A kind in neither list still gets legs and a torso, but nothing covering the legs,
// so a new kind has to be added to one of the two.
bool isSkirtKind(const std::string& k) {
    return k == "dress" || k == "gown" || k == "uniform" || k == "sailor" || k == "apron" || k == "maid" ||
           k == "qipao" || k == "sweater" || k == "dancer" || k == "jacket" || k == "pinafore" ||
           k == "robe" || k == "cloak" || k == "whitecoat" || k == "priest";
}

bool isPantsKind(const std::string& k) {
    return k == "pants" || k == "overalls" || k == "hoodie" || k == "pajama" || k == "armor" ||
           k == "warrior" || k == "coat" || k == "suit" || k == "tunic" || k == "smock" || k == "vest" ||
           k == "lantern";
}

}  // namespace

// `out` is written only when the result is true; for kinds without trousers it keeps whatever the
// caller had in it.
bool trouserColour(const Outfit& o, Colour& out) {
    const std::string& k = o.kind;
    if (!isPantsKind(k)) return false;
    const bool second = k == "hoodie" || k == "coat" || k == "vest" || k == "tunic" || k == "smock";
    out = k == "armor" ? o.second : second ? o.second : o.main;
    return true;
}

// Paints in a fixed order: shadow, cape, chair, legs, shoes, trouser seat, arms, skirt, coat,
// torso and front details, with the arms moved to the very end for some poses. Moving a block
// changes what covers what. iconOnly is for showing the clothes alone: it drops the shadow, chair,
// skin and hands, and the legs and shoes too unless the kind has trousers. Patterns used by the
// outfit are registered in defs on the way.
std::string drawBody(const Body& b, const Outfit& o, const Skin& s, Defs& defs, Pose pose, bool iconOnly) {
    const std::string& k = o.kind;
    const double R = b.R;
    std::string out;
    // kneeling and rigged bodies get their legs from the figure, drawn under the lowered body
    const bool kneel = pose == Pose::Kneel || !b.legs;
    if (!iconOnly && !seated(pose) && !kneel) out += drawShadow(b);
    const std::string mainFill = defs.patternFill(o.pattern, o.main, o.trim);
    const Colour dark = o.main.darker(0.25);

    // Behind everything: capes.
    if (k == "cloak" || k == "suit") {
        // hipY is negative, so a smaller share of it lies nearer the ground: with hipY at -243 the
        // cloak ends near y = -61 and the suit's shorter cape near -109.
        const double top = b.shoulderY - R * 0.05, bottom = k == "cloak" ? b.hipY * 0.25 : b.hipY * 0.45;
        const double w = b.shw * 1.25;
        const Colour c = k == "cloak" ? o.main : o.second;
        out += path("M" + P(-b.shw * 0.8, top) + " Q" + P(-w, top) + " " + P(-w * 1.25, bottom) + " Q" +
                        P(0, bottom + R * 0.25) + " " + P(w * 1.25, bottom) + " Q" + P(w, top) + " " +
                        P(b.shw * 0.8, top) + "Z",
                    outlined(fill(c.darker(0.15))));
    }

    // Seated: a wooden chair behind, its back showing beside the body and its seat under the hips.
    if (pose == Pose::Sit && !iconOnly) {
        const Colour wood{176, 124, 88};
        // The chair stands on the seated floor, not on y = 0. For the smallest girl its legs run
        // from about -238 to -102, and the shadow further down lies at the same floor.
        const double seatY = b.hipY + R * 0.05, floor = -sitDrop(b), backTop = b.shoulderY + R * 0.2;
        for (int side : {-1, 1}) {
            // The uprights sit at 1.2 times the shoulder width, outside the torso's edge, so they
            // remain visible once the body is painted over the chair.
            out += rect(side * b.shw * 1.2 - R * 0.1, backTop, R * 0.2, seatY - backTop, 4,
                        outlined(fill(wood)));
            out += rect(side * b.hipw * 1.55 - R * 0.08, seatY, R * 0.16, floor - seatY, 3,
                        outlined(fill(wood.darker(0.15))));
        }
        out += rect(-b.shw * 1.25, backTop, b.shw * 2.5, R * 0.22, 6, outlined(fill(wood)));
        out += rect(-b.hipw * 1.75, seatY, b.hipw * 3.5, R * 0.3, 6, outlined(fill(wood.lighter(0.1))));
        out += ellipse(0, floor - 4, b.hipw * 1.9, R * 0.18, fill({90, 60, 50}, 0.18));
    }

    // Legs and shoes: each leg from the hip through the knee to the ankle.
    const double legX = b.hipw * 0.45, legW = R * 0.3 * std::max(1.0, b.wf * 0.9);
    const bool pants = isPantsKind(k);
    const double floorY = seated(pose) ? -sitDrop(b) : 0;
    struct Leg {
        double hx, hy, kx, ky, fx, fy;
    };
    auto legOf = [&](int side) {
        // The standing leg: knee halfway between hip and ground, ankle 0.22 R above the ground to
        // leave room for the shoe. The poses below change just the knee and foot.
        Leg l{side * legX, b.hipY + 10, side * legX, b.hipY * 0.5, side * legX * 0.95, -R * 0.22};
        if (pose == Pose::Walk && side > 0) {
            // the stepping leg: knee bent, the foot lifted behind
            l.kx = side * legX * 1.15, l.ky = b.hipY * 0.48;
            l.fx = side * legX * 1.25, l.fy = -R * 0.6;
        } else if (pose == Pose::Walk) {
            // The standing foot moves in toward the middle, under the body's weight, while the
            // other leg steps.
            l.fx = side * legX * 0.7;
        } else if (seated(pose)) {
            // seen from the front: short thighs toward us, shins down to the ground
            l.kx = side * legX * 1.25, l.ky = b.hipY + R * 0.3;
            l.fx = side * legX * 1.2, l.fy = floorY - R * 0.22;
        }
        return l;
    };
    auto legPath = [&](const Leg& l, double fromY, double toT) {
        // toT: 1 to the ankle, less for trousers that stop higher
        const double ey = l.ky + (l.fy - l.ky) * toT, ex = l.kx + (l.fx - l.kx) * toT;
        // A quadratic curve does not reach its control point, so the control is pushed beyond the
        // knee. At mid-curve the sideways position is then 0.8 of the knee's and 0.2 of the
        // straight line's, which gives a soft bend. A factor of 1 in place of 0.6 would pass
        // exactly through the knee.
        return "M" + P(l.hx, fromY) + " Q" + P(l.kx + (l.kx - (l.hx + ex) / 2) * 0.6, l.ky) + " " + P(ex, ey);
    };
    // An icon of trousers still needs legs to hang them on, hence the exception for `pants`. The
    // inner test on iconOnly then leaves out the bare leg.
    if ((!iconOnly || pants) && !kneel) {
        for (int side : {-1, 1}) {
            const Leg l = legOf(side);
            if (!iconOnly)
                out += taperedLimb(l.hx, b.hipY + 10, l.kx + (l.kx - (l.hx + l.fx) / 2) * 0.6, l.ky, l.fx,
                                   l.fy, legW * 1.15, legW * 0.72, o.legs, legW * 0.18);
            if (pants) {
                const Colour pc =
                    (k == "hoodie" || k == "coat" || k == "vest" || k == "tunic" || k == "smock") ? o.second
                                                                                                  : o.main;
                const bool lantern = k == "lantern";
                const double w = lantern ? legW * 1.9 : legW * 1.3;
                const Colour c = k == "pajama" ? o.main : pc;
                // Ordinary trousers stop at 0.93 of the way from knee to ankle, so the shoe stays
                // clear. Lantern trousers are wider and stop at 0.55, and the stocking below is
                // drawn after them.
                out += limbPath(legPath(l, b.hipY + 4, lantern ? 0.55 : 0.93), w, c);
                // a crease down the trouser leg
                if (!lantern && !seated(pose))
                    out += line(l.hx + side * 3, b.hipY + R * 0.4, (l.fx + l.hx) / 2 + side * 3,
                                l.fy - R * 0.5, stroke(c.darker(0.3), 2) + " stroke-opacity=\"0.45\"");
                if (lantern) out += limbPath(legPath(l, l.ky, 1), legW, o.legs);
            }
        }
        // A second loop, so that both shoes are painted after both legs and neither shoe is
        // crossed by the other leg.
        for (int side : {-1, 1}) {
            const Leg l = legOf(side);
            // These kinds wear a boot shaft above the shoe: steel grey for armor and the shoe
            // colour for the others.
            if (k == "armor" || k == "warrior" || k == "coat")
                out += rect(l.fx - legW * 0.75, l.fy - R * 0.33, legW * 1.5, R * 0.5, 8,
                            outlined(fill(k == "armor" ? Colour{200, 205, 220} : o.shoes)));
            // With the ankle at -0.22 R the shoe reaches from -0.27 R to 0.03 R, so it stands on
            // the ground line and dips a touch below it.
            out += ellipse(l.fx * 1.05, l.fy + R * 0.1, legW * 0.95, R * 0.15, outlined(fill(o.shoes)));
            out += ellipse(l.fx * 1.05 - legW * 0.3, l.fy + R * 0.05, legW * 0.3, R * 0.05,
                           fill({255, 255, 255}, 0.35));
        }
    }

    // Trousers meet the body: the seat and the waistband between the waist and the legs.
    if (pants && k != "lantern") {
        const Colour pc =
            (k == "hoodie" || k == "coat" || k == "vest" || k == "tunic" || k == "smock") ? o.second : o.main;
        const Colour c = k == "pajama" ? o.main : pc;
        const double wy = b.waistY, hy = b.hipY, w = b.hipw * 0.98, bottom = hy + R * 0.45;
        out += path("M" + P(-b.waw, wy - 6) + " L" + P(b.waw, wy - 6) + " L" + P(w, bottom) + " L" +
                        P(legX * 0.2, bottom) + " L" + P(0, hy + R * 0.22) + " L" + P(-legX * 0.2, bottom) +
                        " L" + P(-w, bottom) + "Z",
                    outlined(fill(c)));
    }

    // Arms (behind the torso at the shoulder).
    auto arm = [&](int side) {
        ArmPlan a = armPlan(b, side, pose);
        std::string armOut;
        const double sleeveW = R * 0.3 * std::max(1.0, b.wf * 0.85);
        // Wide sleeves open like a bell at the wrist. With the hand raised to the face such a
        // sleeve would hang across it, so that arm gets the ordinary long sleeve.
        const bool wide = (k == "robe" || k == "priest" || (k == "gown" && o.longSleeves)) &&
                          !((pose == Pose::Think || pose == Pose::Wipe) && side > 0);
        // These kinds are sleeveless unless the outfit asks for long sleeves. Other kinds get at
        // least a short sleeve.
        const bool bare = !o.longSleeves && (k == "dress" || k == "dancer" || k == "gown" || k == "pinafore");
        const std::string d = "M" + P(a.sx, a.sy) + " Q" + P(a.ex, a.ey) + " " + P(a.wx, a.wy);
        if (!iconOnly)
            armOut += taperedLimb(a.sx, a.sy, a.ex, a.ey, a.wx, a.wy, sleeveW * 0.95, sleeveW * 0.62, s.skin,
                                  sleeveW * 0.06);
        if (!bare) {
            const bool shortSleeve = !o.longSleeves;
            Colour sc = (k == "overalls" || k == "pinafore" || k == "vest") ? o.second : o.main;
            if (k == "armor") sc = o.second;
            // Tested before `wide`, so a robe without long sleeves gets the short form.
            if (shortSleeve) {
                // The sleeve ends a little over halfway from the shoulder to the elbow point, on a
                // straight line; the arm's curve has hardly bent by then.
                const double mx = a.sx + (a.ex - a.sx) * 0.55, my = a.sy + (a.ey - a.sy) * 0.55;
                armOut += limb(a.sx, a.sy, mx, my, sleeveW * 1.1, sc);
            } else if (wide) {
                // The middle of the sleeve's mouth, a little outward from and above the wrist. The
                // mouth runs 0.3 R to either side of it, so it is 0.6 R wide whatever the pose.
                const double cx = a.wx + side * R * 0.05, cy = a.wy - R * 0.05;
                armOut += path(
                    "M" + P(a.sx - side * R * 0.05, a.sy - R * 0.1) + " Q" + P(a.ex, a.ey) + " " +
                        P(cx - side * R * 0.3, cy + R * 0.05) + " L" + P(cx + side * R * 0.3, cy - R * 0.15) +
                        " Q" + P(a.ex + side * R * 0.3, a.ey) + " " + P(a.sx + side * R * 0.2, a.sy) + "Z",
                    outlined(fill(sc)));
            } else {
                // Follows the same curve as the skin but is wider, 1.15 against 0.95 at the
                // shoulder, so no skin shows along its edge. The crease that follows is centred on
                // the curve at t = 0.5, which is half the elbow point plus a quarter each of
                // shoulder and wrist.
                armOut += taperedLimb(a.sx, a.sy, a.ex, a.ey, a.wx, a.wy, sleeveW * 1.15, sleeveW * 0.9, sc,
                                      sleeveW * 0.08);
                // the elbow's crease and the cuff
                armOut += path("M" +
                                   P(a.ex * 0.5 + (a.sx + a.wx) * 0.25 - sleeveW * 0.3,
                                     a.ey * 0.5 + (a.sy + a.wy) * 0.25) +
                                   " q" + num(sleeveW * 0.3) + "," + num(sleeveW * 0.2) + " " +
                                   num(sleeveW * 0.6) + ",0",
                               " fill=\"none\"" + stroke(sc.darker(0.35), 2) + " stroke-opacity=\"0.5\"");
                // The cuff is a full disc at the wrist. The hand, drawn after it, covers the lower
                // part.
                armOut += circle(a.wx, a.wy, sleeveW * 0.5, outlined(fill(o.trim)));
            }
        }
        if (!iconOnly) {
            // a mitten hand turned along the forearm, its thumb toward the body
            const double ang = std::atan2(a.wy - a.ey, a.wx - a.ex) * 180 / M_PI - 90;
            armOut += group(
                "rotate(" + num(ang) + " " + num(a.wx) + " " + num(a.wy) + ")",
                ellipse(a.wx - side * R * 0.08, a.wy + R * 0.04, R * 0.06, R * 0.09, outlined(fill(s.skin))) +
                    ellipse(a.wx, a.wy + R * 0.08, R * 0.12, R * 0.15, outlined(fill(s.skin))));
        }
        return armOut;
    };
    // The left arm comes first, so where the arms meet, as in Cross, the right one lies on top.
    const std::string arms = arm(-1) + arm(1);
    // In these poses the hands are before the chest or face, so the arms are added at the very
    // end. A new pose with hands in front of the body must be listed here, or the torso will hide
    // them.
    const bool armsFront = pose == Pose::Hold || pose == Pose::Think || pose == Pose::Bow ||
                           pose == Pose::Wipe || pose == Pose::Kneel || pose == Pose::Reins ||
                           pose == Pose::Cross;
    if (!armsFront) out += arms;

    // Torso.
    const double sy = b.shoulderY, wy = b.waistY, hy = b.hipY;
    const std::string torso = "M" + P(-b.shw, sy + R * 0.18) + " Q" + P(-b.shw, sy) + " " +
                              P(-b.shw + R * 0.2, sy) + " L" + P(b.shw - R * 0.2, sy) + " Q" + P(b.shw, sy) +
                              " " + P(b.shw, sy + R * 0.18) + " L" + P(b.waw, wy) + " L" + P(-b.waw, wy) +
                              "Z";
    // The colour is kept beside the fill because a pattern reference cannot be darkened; the
    // shading and creases use the colour.
    Colour torsoColour = o.main;
    std::string torsoFill = mainFill;
    // With these kinds the torso is the shirt under the garment, in the second colour. The bib or
    // other details are painted over it later.
    if (k == "overalls" || k == "pinafore" || k == "vest" || k == "smock") {
        torsoColour = o.second;
        torsoFill = fill(o.second);
    }
    if (k == "armor") torsoFill = fill({214, 219, 232});

    // Skirts and long garments.
    double hemY = hy + o.hem * (-R * 0.25 - hy);
    // The smaller y is the higher one, so a seated skirt ends at most 0.75 R below the hips. In
    // the example above it rises from -133 to about -174, while a skirt already shorter keeps its
    // length.
    if (seated(pose)) hemY = std::min(hemY, hy + R * 0.75);  // the skirt falls over the knees
    const Colour shade = o.main.darker(0.35);
    if (isSkirtKind(k)) {
        // Half the width of the hem, which grows with the skirt's length so that long and short
        // skirts have a similar slope. In that same example it is about 81 + 164 * 0.28, or 127.
        // The dancer's skirt is the exception with a fixed width.
        double flare = b.hipw * 1.3 + (hemY - wy) * 0.28;
        if (k == "qipao" || k == "whitecoat") flare = b.hipw * 1.1 + (hemY - wy) * 0.05;
        if (k == "robe" || k == "priest") flare = b.hipw * 1.15 + (hemY - wy) * 0.12;
        if (k == "gown") flare = b.hipw * 1.4 + (hemY - wy) * 0.42;
        if (k == "dancer") flare = b.hipw * 1.9;
        // Uniforms and sailor suits have a skirt in the second colour. It gets its own pattern,
        // since patternFill's id depends on the base colour.
        std::string skirtFill = mainFill;
        if (k == "uniform" || k == "sailor")
            skirtFill = defs.patternFill(o.pattern.empty() ? "" : o.pattern, o.second, o.trim);
        if (k == "jacket") skirtFill = fill(o.second);
        const std::string skirt = "M" + P(-b.waw, wy - 4) + " L" + P(b.waw, wy - 4) + " Q" +
                                  P(flare * 0.8, (wy + hemY) / 2) + " " + P(flare, hemY) + " Q" +
                                  P(0, hemY + R * 0.22) + " " + P(-flare, hemY) + " Q" +
                                  P(-flare * 0.8, (wy + hemY) / 2) + " " + P(-b.waw, wy - 4) + "Z";
        // The skirt starts 4 above the waist and the torso is painted afterwards down to the
        // waist, so the seam is covered.
        out += path(skirt, outlined(skirtFill));
        // the shaded side and the folds that fall from the waist
        out += path("M" + P(b.waw * 0.45, wy) + " L" + P(b.waw, wy - 4) + " Q" +
                        P(flare * 0.8, (wy + hemY) / 2) + " " + P(flare, hemY) + " Q" +
                        P(flare * 0.7, hemY + R * 0.12) + " " + P(flare * 0.45, hemY + R * 0.16) + "Z",
                    fill(shade, 0.16));
        // Soft folds for loose skirts. Each keeps its share t of the width from waist to hem, and
        // its lower end follows the sag of the hem, deepest near the middle. Uniform, sailor and
        // dancer skirts get straight pleats instead.
        if (k != "uniform" && k != "sailor" && k != "dancer")
            for (double t : {-0.55, -0.1, 0.35}) {
                const double x0 = t * b.waw, x1 = t * flare * 1.05;
                out += path("M" + P(x0, wy + R * 0.25) + " Q" + P(x0 + (x1 - x0) * 0.3, (wy + hemY) / 2) +
                                " " + P(x1, hemY + R * 0.1 * (1 - t * t)),
                            " fill=\"none\"" + stroke(shade, 2.5) + " stroke-opacity=\"0.4\"");
            }
        if (k == "uniform" || k == "sailor" || k == "dancer") {
            // Five pleats spread from the waist. The outer ones end 4 higher for each step away
            // from the middle, because the hem curves upward toward the sides.
            for (int i = -2; i <= 2; ++i)
                out += line(i * b.waw * 0.4, wy + 6, i * flare * 0.42, hemY + R * 0.08 - std::abs(i) * 4,
                            stroke(ink::line, 2) + " stroke-opacity=\"0.5\"");
        }
        // Hem trim.
        out += path("M" + P(-flare, hemY) + " Q" + P(0, hemY + R * 0.22) + " " + P(flare, hemY),
                    " fill=\"none\"" + stroke(o.trim, 7));
        if (k == "gown" || k == "dancer" || k == "maid" || k == "apron") {
            std::string ruffle;
            const int n = 9;
            for (int i = 0; i < n; ++i) {
                // Places nine discs at the middles of nine equal parts. The first lies at -flare +
                // flare / 9 with a radius of 0.75 * flare / 9, so the row stays within the skirt's
                // width. The height follows a parabola that is lowest in the middle of the hem.
                const double t = (i + 0.5) / n;
                const double x = -flare + 2 * flare * t;
                const double y = hemY + R * 0.22 * (1 - std::pow(2 * t - 1, 2)) * 0.9;
                ruffle +=
                    circle(x, y, flare / n * 0.75, fill(o.trim.lighter(0.3)) + stroke(o.trim.darker(0.1), 2));
            }
            out += ruffle;
        }
        if (k == "qipao")
            out += line(b.hipw * 0.7, hemY - (hemY - hy) * 0.55, b.hipw * 0.85, hemY, stroke(ink::line, 2.5));
        if (k == "robe" || k == "priest" || k == "whitecoat")
            out += line(0, wy, 0, hemY + R * 0.1, stroke(dark, 2.5));
        if (o.sparkle) {
            // The seed comes from the outfit's main colour and kind alone, so the glints do not
            // depend on what else has been drawn before. Two outfits that share both get the same
            // sequence.
            Rng rng(hashText(o.main.hex() + k));
            for (int i = 0; i < 10; ++i) {
                const double y = rng.uniform(wy + 20, hemY - 10);
                // Half the skirt's width at height y, taken on a straight line from waist to hem.
                // The stars use 0.8 of it, which keeps them away from the edge.
                const double w = b.waw + (flare - b.waw) * (y - wy) / (hemY - wy);
                out += path(starPath(rng.uniform(-w * 0.8, w * 0.8), y, 6, 2, 4), fill({255, 255, 240}, 0.9));
            }
        }
    }

    // Coats and long tunics over the trousers.
    if (k == "coat" || k == "smock" || k == "tunic" || k == "warrior" || k == "hoodie" || k == "pajama" ||
        k == "suit" || k == "vest") {
        const double bottom = k == "coat" ? hy + (-R * 0.5 - hy) * 0.55 : k == "smock" ? hy + 30 : hy + 6;
        const double w = b.hipw * (k == "coat" ? 1.25 : 1.08);
        out += path("M" + P(-b.waw, wy - 6) + " L" + P(b.waw, wy - 6) + " L" + P(w, bottom) + " Q" +
                        P(0, bottom + 8) + " " + P(-w, bottom) + "Z",
                    outlined(k == "vest" ? fill(o.second) : mainFill));
        if (k == "coat" || k == "suit") out += line(0, wy, 0, bottom, stroke(dark, 2.5));
    }

    // The torso comes after skirt, coat and hanging arms, so it covers their upper edges at waist
    // and shoulder. Belts and collars are painted on top of it below.
    out += path(torso, outlined(torsoFill));
    // the shaded side of the body, and the creases at the waist
    out += path("M" + P(b.shw * 0.55, sy + 3) + " L" + P(b.shw - 3, sy + R * 0.12) + " L" +
                    P(b.shw - 2, sy + R * 0.2) + " L" + P(b.waw - 2, wy - 2) + " L" + P(b.waw * 0.5, wy - 2) +
                    "Z",
                fill(torsoColour.darker(0.35), 0.14));
    for (int side : {-1, 1})
        out += path("M" + P(side * b.waw * 0.9, wy - R * 0.32) + " q" + num(-side * R * 0.12) + "," +
                        num(R * 0.1) + " " + num(-side * R * 0.22) + "," + num(R * 0.28),
                    " fill=\"none\"" + stroke(torsoColour.darker(0.35), 2) + " stroke-opacity=\"0.35\"");

    // Details on the front of the torso (none from behind).
    const double nx = R * 0.26;
    // The empty branch has to come first: it lets the back view skip this whole chain of collars,
    // buttons and belts, whatever the kind.
    if (pose == Pose::Back) {
    } else if (k == "uniform") {
        out += polygon({-nx, sy, nx, sy, 0, sy + R * 0.45}, outlined(fill({255, 255, 255})));
        out += path(starPath(0, sy + R * 0.5, R * 0.2, R * 0.09, 4, 0), outlined(fill(o.trim)));
    } else if (k == "sailor") {
        out += path(
            "M" + P(-b.shw * 0.95, sy + 4) + " L" + P(b.shw * 0.95, sy + 4) + " L" + P(0, sy + R * 0.7) + "Z",
            outlined(fill(o.second)));
        out += path(
            "M" + P(-b.shw * 0.75, sy + 10) + " L" + P(0, sy + R * 0.58) + " L" + P(b.shw * 0.75, sy + 10),
            " fill=\"none\"" + stroke({255, 255, 255}, 3));
        out += path(starPath(0, sy + R * 0.72, R * 0.22, R * 0.08, 4, 0), outlined(fill(o.trim)));
    } else if (k == "robe" || k == "priest") {
        out += path("M" + P(-nx * 1.2, sy) + " L" + P(nx * 0.9, wy - R * 0.1),
                    " fill=\"none\"" + stroke(o.trim, 7));
        out += path("M" + P(nx * 1.2, sy) + " L" + P(-nx * 0.3, sy + R * 0.5),
                    " fill=\"none\"" + stroke(o.trim, 7));
        out += rect(-b.waw - 2, wy - R * 0.26, 2 * b.waw + 4, R * 0.26, 4, outlined(fill(o.second)));
    } else if (k == "armor") {
        out += rect(-b.waw * 0.9, sy + R * 0.2, b.waw * 1.8, (wy - sy) * 0.6, 10,
                    outlined(fill({236, 238, 245})));
        out += path(starPath(0, sy + R * 0.55, R * 0.18, R * 0.08, 4, 0), fill(o.trim));
        // The shoulder plates are centred on the torso's corners and stick out 0.3 R beyond them.
        for (int side : {-1, 1})
            out += ellipse(side * b.shw, sy + R * 0.1, R * 0.3, R * 0.2, outlined(fill({200, 205, 220})));
        out += rect(-b.waw - 4, wy - 8, 2 * b.waw + 8, R * 0.2, 5, outlined(fill(o.main)));
    } else if (k == "overalls" || k == "pinafore") {
        // The bib in the main colour lies over the shirt set up above. The straps run from its
        // upper corners to the shoulder line, with a button where each begins.
        out += rect(-b.waw * 0.75, sy + R * 0.35, b.waw * 1.5, wy - sy - R * 0.35, 6, outlined(fill(o.main)));
        for (int side : {-1, 1}) {
            out += line(side * b.waw * 0.6, sy + R * 0.38, side * b.shw * 0.6, sy + 2, stroke(o.main, 9));
            out += circle(side * b.waw * 0.55, sy + R * 0.45, 4, fill(o.trim));
        }
        if (k == "overalls")
            out += rect(-b.waw * 0.35, sy + R * 0.55, b.waw * 0.7, R * 0.3, 4,
                        stroke(o.main.darker(0.2), 2) + " fill=\"none\"");
    } else if (k == "apron" || k == "maid") {
        // The apron runs from chest to skirt in one piece and stops 0.3 R above the hem at its
        // sides, so its length follows hemY. It depends on the skirt having been painted before
        // it.
        out += path("M" + P(-b.waw * 0.7, sy + R * 0.3) + " L" + P(b.waw * 0.7, sy + R * 0.3) + " L" +
                        P(b.waw * 0.8, wy) + " L" + P(b.hipw * 1.1, hemY - R * 0.3) + " Q" +
                        P(0, hemY - R * 0.15) + " " + P(-b.hipw * 1.1, hemY - R * 0.3) + " L" +
                        P(-b.waw * 0.8, wy) + "Z",
                    outlined(fill({255, 255, 250})));
        out += rect(-b.waw - 2, wy - 6, 2 * b.waw + 4, 10, 4, fill(o.trim));
    } else if (k == "hoodie") {
        out += path("M" + P(-nx * 1.6, sy - 2) + " Q" + P(0, sy + R * 0.4) + " " + P(nx * 1.6, sy - 2),
                    " fill=\"none\"" + stroke(o.main.darker(0.2), 8));
        out +=
            rect(-b.waw * 0.7, wy - R * 0.45, b.waw * 1.4, R * 0.35, 10, outlined(fill(o.main.darker(0.08))));
        out += line(-nx * 0.5, sy + R * 0.15, -nx * 0.5, sy + R * 0.5, stroke(o.trim, 3));
        out += line(nx * 0.5, sy + R * 0.15, nx * 0.5, sy + R * 0.5, stroke(o.trim, 3));
    } else if (k == "qipao" || k == "jacket") {
        out += path("M" + P(-nx, sy - 2) + " Q" + P(0, sy + R * 0.12) + " " + P(nx, sy - 2),
                    " fill=\"none\"" + stroke(o.trim, 8));
        for (int i = 0; i < 3; ++i)
            out += line(nx * 0.3, sy + R * (0.3 + 0.25 * i), nx * 1.3, sy + R * (0.3 + 0.25 * i),
                        stroke(o.trim, 4));
        if (k == "jacket") out += rect(-b.waw - 2, wy - 6, 2 * b.waw + 4, 12, 5, outlined(fill(o.trim)));
    } else if (k == "coat" || k == "suit" || k == "whitecoat") {
        out += polygon({-nx, sy, nx, sy, 0, sy + R * 0.55},
                       outlined(fill(k == "whitecoat" ? Colour{200, 225, 230} : o.second)));
        // Buttons at 0.7, 0.98 and 1.26 R below the shoulders. On the shortest girl the torso is
        // about 1.38 R high, so the last one just clears the belt; wider spacing would put it
        // underneath.
        for (int i = 0; i < 3; ++i) out += circle(0, sy + R * (0.7 + 0.28 * i), 4.5, outlined(fill(o.trim)));
        out += rect(-b.waw - 3, wy - 8, 2 * b.waw + 6, 12, 4, outlined(fill(o.trim.darker(0.1))));
    } else if (k == "tunic" || k == "warrior") {
        out += path("M" + P(-nx * 1.3, sy) + " L" + P(nx * 0.8, wy - R * 0.1),
                    " fill=\"none\"" + stroke(o.trim, 6));
        out +=
            rect(-b.waw - 4, wy - R * 0.22, 2 * b.waw + 8, R * 0.2, 4, outlined(fill(o.second.darker(0.2))));
        out += path("M" + P(b.waw * 0.6, wy - R * 0.1) + " l12,48 l10,-4 z",
                    outlined(fill(o.second.darker(0.2))));
    } else if (k == "sweater") {
        // Ribs at -0.4, 0 and 0.4 of the shoulder width that draw together toward the waist,
        // following the taper of the torso.
        for (int i = 1; i < 4; ++i)
            out += line(-b.shw * 0.8 + i * b.shw * 0.4, sy + 8, -b.waw * 0.8 + i * b.waw * 0.4, wy - 4,
                        stroke(dark, 2) + " stroke-opacity=\"0.4\"");
        out += path("M" + P(-nx, sy - 2) + " Q" + P(0, sy + R * 0.2) + " " + P(nx, sy - 2),
                    " fill=\"none\"" + stroke(o.trim, 9));
    } else if (k == "dancer" || k == "gown" || k == "dress") {
        out += path("M" + P(-nx, sy) + " Q" + P(0, sy + R * 0.3) + " " + P(nx, sy),
                    " fill=\"none\"" + stroke(o.trim, 6));
        // A plain dress has the heart only when it sparkles; gowns and the dancer's dress have it
        // in either case.
        if (k != "dress" || o.sparkle) out += path(heartPath(0, wy - R * 0.2, R * 0.1), fill(o.trim));
        out += rect(-b.waw - 1, wy - 7, 2 * b.waw + 2, 9, 4, fill(o.trim));
    } else if (k == "pajama") {
        for (int i = 0; i < 3; ++i) out += circle(0, sy + R * (0.4 + 0.28 * i), 4, outlined(fill(o.trim)));
    } else if (k == "smock") {
        out += circle(-b.waw * 0.5, wy - R * 0.2, 5, fill({120, 190, 240})) +
               circle(b.waw * 0.2, wy - R * 0.5, 6, fill({250, 150, 140})) +
               circle(b.waw * 0.6, wy - R * 0.1, 4, fill({250, 210, 110}));
    } else if (k == "vest") {
        out += line(0, sy + R * 0.2, 0, wy, stroke(o.trim, 4));
    }
    if (k == "cloak") {
        // clasp and the cape's front edges
        for (int side : {-1, 1})
            out += path("M" + P(side * nx, sy) + " Q" + P(side * b.shw * 1.1, sy + R * 0.2) + " " +
                            P(side * b.shw * 1.2, wy),
                        " fill=\"none\"" + stroke(o.main.darker(0.1), 12));
        out += circle(0, sy + R * 0.12, R * 0.1, outlined(fill(o.trim)));
    }
    // Here, after the last detail, the arms lie over torso, collar and apron.
    if (armsFront) out += arms;
    return out;
}

// Draws the features for a numbered emote onto the head of drawHead, with positions measured from
// headY and R. The lambdas each return one feature, and the switch combines them. A cat has no
// nose or mouth from the switch; its muzzle is the same for every emote.
std::string drawFace(const Body& b, int emote, const FaceStyle& f) {
    const double R = b.R, hy = b.headY;
    const double ex = R * 0.4 * f.eyeGap, ey = hy + R * 0.14;
    // Old faces get smaller and much flatter eyes. For R = 92 with all scales at 1, the half-sizes
    // are about 13 by 17, against 9 by 8 for an old face.
    const double ew = R * (f.old ? 0.1 : 0.14) * f.eyeSize,
                 eh = R * (f.old ? 0.09 : 0.19) * f.eyeSize * f.eyeHeight;
    std::string out;
    const Colour lineC = ink::line;
    // Each eye is drawn level and turned by the style's tilt about its centre.
    auto tilted = [&](int side, const std::string& e) {
        // Eyes without tilt are returned as they are, which saves an empty group. The sign follows
        // the side, so the eyes are mirrored, and a positive tilt raises both outer corners.
        if (f.eyeTilt == 0) return e;
        return group("rotate(" + num(-side * f.eyeTilt) + " " + num(side * ex) + " " + num(ey) + ")", e);
    };
    auto closedEye = [&](int side, bool smile) {
        const double x = side * ex;
        // The smiling lid arches upward and the resting one below hangs downward. The resting one
        // alone can have a lash, and only on faces that are not old.
        if (smile)
            return tilted(side, path("M" + P(x - ew * 1.1, ey + 2) + " Q" + P(x, ey - eh * 1.1) + " " +
                                         P(x + ew * 1.1, ey + 2),
                                     " fill=\"none\"" + stroke(lineC, 4.5)));
        std::string e =
            path("M" + P(x - ew * 1.1, ey) + " Q" + P(x, ey + eh * 0.7) + " " + P(x + ew * 1.1, ey),
                 " fill=\"none\"" + stroke(lineC, 4.5));
        if (f.lashes && !f.old)
            e += line(x + side * ew * 1.05, ey, x + side * ew * 1.4, ey - eh * 0.2, stroke(lineC, 3));
        return tilted(side, e);
    };
    // scaleY opens or narrows the eye, lookX moves the iris sideways and `pupil` scales iris and
    // pupil together. lookX is not mirrored by side, so both eyes look the same way.
    auto openEye = [&](int side, double scaleY, double lookX, double pupil) {
        const double x = side * ex, h = eh * scaleY;
        std::string e;
        // White first, then iris, its lighter lower part, the pupil and the catch-lights, each
        // over the one before. At full size the iris reaches 0.1 + 0.82 = 0.92 of the half-height
        // below the centre, so it stays inside the white.
        e += ellipse(x, ey, ew * 1.05, h, fill({255, 255, 255}) + stroke(lineC, 2));
        // the iris in two tones, the pupil, and two catch-lights
        e += ellipse(x + lookX, ey + h * 0.1, ew * 0.82 * pupil, h * 0.82 * pupil, fill(f.eyes));
        e +=
            ellipse(x + lookX, ey + h * 0.38, ew * 0.62 * pupil, h * 0.42 * pupil, fill(f.eyes.lighter(0.3)));
        e +=
            ellipse(x + lookX, ey + h * 0.05, ew * 0.42 * pupil, h * 0.45 * pupil, fill(f.eyes.darker(0.55)));
        e += circle(x + lookX - ew * 0.32, ey - h * 0.32, ew * 0.3, fill({255, 255, 255}));
        e += circle(x + lookX + ew * 0.3, ey + h * 0.35, ew * 0.13, fill({255, 255, 255}, 0.85));
        // the upper lid, heavier than the outline, and the lashes at the outer corner
        e += path("M" + P(x - ew * 1.12, ey - h * 0.25) + " Q" + P(x, ey - h * 1.32) + " " +
                      P(x + ew * 1.12, ey - h * 0.25),
                  " fill=\"none\"" + stroke(lineC, f.lashes && !f.old ? 5 : 3.5));
        if (f.lashes && !f.old)
            e += path("M" + P(x + side * ew * 0.95, ey - h * 0.6) + " l" + num(side * ew * 0.45) + "," +
                          num(-h * 0.35) + " M" + P(x + side * ew * 1.1, ey - h * 0.3) + " l" +
                          num(side * ew * 0.45) + "," + num(-h * 0.1),
                      " fill=\"none\"" + stroke(lineC, 3));
        if (f.old)  // the crease of an older eye
            e += path("M" + P(x - ew * 1.2, ey + h * 0.9) + " Q" + P(x, ey + h * 1.5) + " " +
                          P(x + ew * 1.2, ey + h * 0.9),
                      " fill=\"none\"" + stroke(lineC, 1.8) + " stroke-opacity=\"0.6\"");
        return tilted(side, e);
    };
    auto halfEye = [&](int side) {
        const double x = side * ex;
        // openEye already returns a tilted eye, so the lid added next is tilted on its own. Both
        // turn about the same centre and stay aligned.
        std::string e = openEye(side, 0.55, 0, 0.9);
        e += tilted(side, path("M" + P(x - ew * 1.2, ey - eh * 0.2) + " L" + P(x + ew * 1.2, ey - eh * 0.2),
                               " fill=\"none\"" + stroke(lineC, 4)));
        return e;
    };
    // A positive tilt lowers the inner ends and raises the outer ones: 9 makes a slant of 18
    // across the brow, and -7 slants the other way. `lift` raises the whole brow.
    auto brows = [&](double tilt, double lift) {
        std::string e;
        const Colour bc = f.brows;
        for (int side : {-1, 1}) {
            const double x = side * ex, y = ey - eh * 1.75 - lift - (f.brow == "arched" ? 4 : 0);
            const double inner = x - side * ew * 1.15, outer = x + side * ew * 1.2;
            if (f.brow == "bushy") {
                // Bushy brows are a filled shape with an upper and a lower edge, unlike the single
                // strokes of the other styles, so the loop goes on to the next side from here.
                e += path("M" + P(inner, y + tilt + 2) + " Q" + P(x, y - 10) + " " + P(outer, y - tilt + 3) +
                              " Q" + P(x, y - 2) + " " + P(inner, y + tilt + 8) + "Z",
                          fill(bc) + stroke(bc.darker(0.2), 1.5));
                continue;
            }
            const double w = f.brow == "thick" ? 6.5 : f.brow == "thin" ? 2.5 : 4;
            const double arch = f.brow == "arched" ? 9 : 4;
            e += path("M" + P(inner, y + tilt) + " Q" + P(x, y - arch) + " " +
                          P(outer, y - tilt + (f.brow == "arched" ? 4 : 0)),
                      " fill=\"none\"" + stroke(bc, w));
        }
        return e;
    };
    const double my = hy + R * 0.52;
    const Colour mouthFill = f.lips ? Colour{222, 92, 104} : Colour{214, 96, 96};
    // The names are the ones the switch uses. Another name gets the short flat line at the end.
    auto mouth = [&](const std::string& kind) {
        const double w = R * 0.13 * f.mouthW;
        if (kind == "smile") {
            std::string m = path("M" + P(-w, my - 3) + " Q" + P(0, my + w * 0.8) + " " + P(w, my - 3),
                                 " fill=\"none\"" + stroke(lineC, 3.5));
            // Lips turn the smile from a line into a filled crescent: the path returns along a
            // shallower curve. The line drawn first is then discarded.
            if (f.lips)
                m = path("M" + P(-w, my - 3) + " Q" + P(0, my + w * 0.9) + " " + P(w, my - 3) + " Q" +
                             P(0, my + w * 0.3) + " " + P(-w, my - 3) + "Z",
                         fill(mouthFill) + stroke(lineC, 2.5));
            return m;
        }
        if (kind == "open")
            return path("M" + P(-w * 1.2, my - 4) + " Q" + P(0, my + w * 1.6) + " " + P(w * 1.2, my - 4) +
                            " Z",
                        fill(mouthFill) + stroke(lineC, 3)) +
                   path("M" + P(-w * 0.6, my + w * 0.5) + " Q" + P(0, my + w * 0.1) + " " +
                            P(w * 0.6, my + w * 0.5) + " Q" + P(0, my + w * 0.85) + " " +
                            P(-w * 0.6, my + w * 0.5) + "Z",
                        fill({250, 160, 160}));
        if (kind == "frown")
            return path("M" + P(-w, my + 4) + " Q" + P(0, my - w * 0.7) + " " + P(w, my + 4),
                        " fill=\"none\"" + stroke(lineC, 3.5));
        if (kind == "o") return ellipse(0, my + 2, w * 0.45, w * 0.6, fill(mouthFill) + stroke(lineC, 3));
        if (kind == "wave")
            return path("M" + P(-w, my) + " q" + num(w / 2) + ",-6 " + num(w) + ",0 q" + num(w / 2) + ",6 " +
                            num(w) + ",0",
                        " fill=\"none\"" + stroke(lineC, 3.5));
        if (kind == "angry")
            return path(
                "M" + P(-w * 1.1, my + 5) + " Q" + P(0, my - w * 0.9) + " " + P(w * 1.1, my + 5) + " Z",
                fill(mouthFill) + stroke(lineC, 3));
        return path("M" + P(-w * 0.6, my) + " L" + P(w * 0.6, my), " fill=\"none\"" + stroke(lineC, 3.5));
    };
    // The parameter is the opacity, so the emotes differ in how strongly the cheeks are coloured.
    auto blush = [&](double o) {
        return ellipse(-ex * 1.25, ey + eh * 1.3, R * 0.17, R * 0.09, fill({255, 140, 150}, o)) +
               ellipse(ex * 1.25, ey + eh * 1.3, R * 0.17, R * 0.09, fill({255, 140, 150}, o));
    };
    if (!f.cat) {
        // The nose, and freckles over it.
        const double ny = hy + R * 0.36;
        const Colour nc{214, 150, 128};
        if (f.nose == "line")
            out += path("M" + P(R * 0.02, ny - R * 0.14) + " q" + num(R * 0.06) + "," + num(R * 0.1) + " " +
                            num(-R * 0.03) + "," + num(R * 0.14),
                        " fill=\"none\"" + stroke(nc.darker(0.2), 2.5));
        else if (f.nose == "button")
            out += circle(0, ny, R * 0.07, fill(nc, 0.55)) +
                   path("M" + P(-R * 0.06, ny + R * 0.03) + " q" + num(R * 0.06) + "," + num(R * 0.05) + " " +
                            num(R * 0.12) + ",0",
                        " fill=\"none\"" + stroke(nc.darker(0.2), 2.2));
        else if (f.nose == "long")
            out += path("M" + P(-R * 0.02, ny - R * 0.22) + " L" + P(R * 0.05, ny + R * 0.02) + " q" +
                            num(-R * 0.04) + "," + num(R * 0.04) + " " + num(-R * 0.1) + "," + num(R * 0.01),
                        " fill=\"none\"" + stroke(nc.darker(0.25), 2.5));
        else
            out += ellipse(0, ny, R * 0.05, R * 0.035, fill(nc.darker(0.1), 0.8));
        if (f.freckles)
            for (int side : {-1, 1})
                for (int i = 0; i < 3; ++i)
                    out += circle(side * (ex * 0.95 + i * R * 0.07), ey + eh * 1.25 + (i % 2) * R * 0.05,
                                  R * 0.022, fill({200, 130, 100}, 0.8));
    }

    if (f.cat) {
        // A cat's face: the muzzle and whiskers belong to every emote.
        std::string m =
            path("M" + P(-R * 0.14, my - R * 0.12) + " Q" + P(-R * 0.07, my) + " " + P(0, my - R * 0.1) +
                     " Q" + P(R * 0.07, my) + " " + P(R * 0.14, my - R * 0.12),
                 " fill=\"none\"" + stroke(lineC, 3.5)) +
            path(heartPath(0, my - R * 0.2, R * 0.06), fill({240, 130, 140}));
        // Three whiskers on each side fan out: they start 6 apart and end 12 apart.
        for (int side : {-1, 1})
            for (int i = -1; i <= 1; ++i)
                m += line(side * R * 0.3, my - R * 0.14 + i * 6, side * R * 0.75, my - R * 0.2 + i * 12,
                          stroke(lineC, 2));
        out += m;
    }

    // Each case puts eyes, brows, mouth and extras together in paint order. A cat passes an empty
    // string for the mouth, so the muzzle drawn above is not crossed by a second one.
    switch (emote) {
        case 2:
            out += closedEye(-1, true) + closedEye(1, true) + brows(0, 4) + (f.cat ? "" : mouth("open")) +
                   blush(0.5);
            break;
        case 3:
            out += openEye(-1, 0.85, 0, 0.9) + openEye(1, 0.85, 0, 0.9) + brows(-7, 0) +
                   (f.cat ? "" : mouth("frown"));
            // The drop uses ex without a side, so there is one tear, under the right eye.
            out += path("M" + P(ex + ew * 0.6, ey + eh) + " q-6,14 0,22 q6,-8 0,-22",
                        fill({150, 200, 250}) + stroke({110, 160, 220}, 1.5));
            break;
        case 4:
            out += halfEye(-1) + halfEye(1) + brows(-4, -2) + (f.cat ? "" : mouth("wave"));
            for (int i = 0; i < 3; ++i)
                out += line(-ex - ew + i * ew, ey - eh * 2.6, -ex - ew + i * ew, ey - eh * 1.9,
                            stroke({150, 160, 220}, 3));
            out += path("M" + P(ex + ew * 1.8, ey - eh * 1.8) + " q-8,12 0,18 q8,-6 0,-18",
                        fill({170, 215, 255}) + stroke({110, 160, 220}, 1.5));
            break;
        case 5:
            out += openEye(-1, 0.8, 0, 0.8) + openEye(1, 0.8, 0, 0.8) + brows(9, -2) +
                   (f.cat ? "" : mouth("angry"));
            out +=
                path("M" + P(R * 0.62, hy - R * 0.62) + " l10,10 m-10,0 l10,-10 m6,6 l10,10 m-10,0 l10,-10",
                     " fill=\"none\"" + stroke({225, 80, 80}, 4));
            break;
        case 6:
            // Taller eyes with iris and pupil at 0.55 show much white all round, and the brows
            // rise by 10.
            out += openEye(-1, 1.15, 0, 0.55) + openEye(1, 1.15, 0, 0.55) + brows(0, 10) +
                   (f.cat ? "" : mouth("o"));
            break;
        case 7:
            // The gaze is moved by 0.35 of an eye's width in one direction, and short slanted
            // strokes are laid over the stronger blush.
            out += openEye(-1, 0.85, ew * 0.35, 0.9) + openEye(1, 0.85, ew * 0.35, 0.9) + brows(-3, 2) +
                   (f.cat ? "" : mouth("wave")) + blush(0.85);
            for (int side : {-1, 1})
                for (int i = 0; i < 3; ++i)
                    out += line(side * ex * 1.25 - R * 0.1 + i * R * 0.08, ey + eh * 1.15,
                                side * ex * 1.25 - R * 0.13 + i * R * 0.08, ey + eh * 1.5,
                                stroke({230, 100, 110}, 2));
            break;
        case 0:
        case 13:
            out += closedEye(-1, false) + closedEye(1, false) + brows(0, 0) + (f.cat ? "" : mouth("smile")) +
                   blush(0.35);
            break;
        case 12:
            out += halfEye(-1) + halfEye(1) + brows(0, 0) + (f.cat ? "" : mouth("smile")) + blush(0.35);
            break;
        // Also catches numbers without a case of their own, 8 for instance, so an unexpected emote
        // still gives a complete face.
        default:  // 1 and 11
            out += openEye(-1, 1, 0, 1) + openEye(1, 1, 0, 1) + brows(0, 0) + (f.cat ? "" : mouth("smile")) +
                   blush(0.35);
    }
    if (f.old) {
        for (int side : {-1, 1})
            out += path("M" + P(side * (ex + ew * 1.6), ey - 4) + " q" + num(side * 6) + ",6 0,12",
                        " fill=\"none\"" + stroke(lineC, 2));
    }
    // Comes last, so that the faintly white lenses lie over the eyes. The bridge spans the gap
    // between the two rims: at R = 92 and eyeGap 1 from about -17 to 17.
    if (f.glasses) {
        for (int side : {-1, 1})
            out += circle(side * ex, ey, R * 0.22,
                          " fill=\"#ffffff\" fill-opacity=\"0.18\"" + stroke({90, 70, 60}, 4));
        out += line(-ex + R * 0.22, ey, ex - R * 0.22, ey, stroke({90, 70, 60}, 4));
    }
    return out;
}

namespace {

// A cap of hair over the crown of the head, with a fringe edge, its sheen and a few strands.
std::string crown(const Body& b, const Colour& c, double fringeY, const std::string& edge) {
    const double R = b.R, y = b.headY;
    // The control points at y - 1.55 R put the top of the curve at (2 * 0.35 - 6 * 1.55) / 8 =
    // -1.075 R. The hair thus stands a little above the skull, whose round outline ends at 0.96 R.
    std::string d = "M" + P(-R * 1.06, y + R * 0.35) + " C" + P(-R * 1.22, y - R * 1.55) + " " +
                    P(R * 1.22, y - R * 1.55) + " " + P(R * 1.06, y + R * 0.35);
    d += edge.empty() ? " Q" + P(R * 0.9, fringeY) + " " + P(0, fringeY) + " Q" + P(-R * 0.9, fringeY) + " " +
                            P(-R * 1.06, y + R * 0.35)
                      : edge;
    std::string out = path(d + "Z", inked(c));
    out += path(
        "M" + P(-R * 0.62, y - R * 0.62) + " Q" + P(-R * 0.1, y - R * 0.98) + " " + P(R * 0.5, y - R * 0.72),
        " fill=\"none\"" + stroke(c.lighter(0.35), R * 0.1) + " stroke-opacity=\"0.8\"");
    for (double t : {-0.55, 0.15, 0.6})
        out += path("M" + P(t * R * 0.5, y - R * 0.95) + " Q" + P(t * R * 0.95, y - R * 0.6) + " " +
                        P(t * R * 1.05, fringeY - R * 0.08),
                    " fill=\"none\"" + stroke(c.darker(0.3), 2) + " stroke-opacity=\"0.5\"");
    return out;
}

}  // namespace

// The whole back of the head as one shape. It reaches down to about 0.98 R below the head's
// centre, so laid over a head it hides the face.
std::string hairFromBehind(const Body& b, const Colour& c) {
    const double R = b.R, y = b.headY;
    // The back of the head: the hair covers it to the nape, parted into locks, with its sheen.
    std::string out = path("M" + P(-R * 1.08, y + R * 0.2) + " C" + P(-R * 1.25, y - R * 1.5) + " " +
                               P(R * 1.25, y - R * 1.5) + " " + P(R * 1.08, y + R * 0.2) + " Q" +
                               P(R * 0.95, y + R * 0.85) + " " + P(R * 0.45, y + R * 0.95) + " Q" +
                               P(R * 0.2, y + R * 0.8) + " " + P(0, y + R * 0.98) + " Q" +
                               P(-R * 0.2, y + R * 0.8) + " " + P(-R * 0.45, y + R * 0.95) + " Q" +
                               P(-R * 0.95, y + R * 0.85) + " " + P(-R * 1.08, y + R * 0.2) + "Z",
                           inked(c));
    for (double t : {-0.7, -0.35, 0.0, 0.35, 0.7})
        out += path("M" + P(t * R * 0.3, y - R * 0.9) + " Q" + P(t * R * 1.1, y - R * 0.2) + " " +
                        P(t * R * 1.0, y + R * 0.8),
                    " fill=\"none\"" + stroke(c.darker(0.3), 2.2) + " stroke-opacity=\"0.55\"");
    out += path("M" + P(-R * 0.55, y - R * 0.55) + " Q" + P(0, y - R * 0.9) + " " + P(R * 0.55, y - R * 0.55),
                " fill=\"none\"" + stroke(c.lighter(0.35), R * 0.12) + " stroke-opacity=\"0.75\"");
    return out;
}

// The hair that lies behind head and body, to be placed before them. Styles with nothing behind
// the head give an empty string. Pair it with castHairFront under the same style name, since some
// styles such as "highpony" are split between the two.
std::string castHairBack(const std::string& style, const Body& b, const Colour& c) {
    const double R = b.R, y = b.headY;
    // Slightly darker than the front hair, so that the mass behind stands back from the fringe.
    const std::string st = fill(c.darker(0.1)) + stroke();
    if (style == "long")
        return path("M" + P(-R * 1.1, y) + " Q" + P(-R * 1.3, b.shoulderY + R * 0.6) + " " +
                        P(-R * 0.9, b.waistY) + " L" + P(R * 0.9, b.waistY) + " Q" +
                        P(R * 1.3, b.shoulderY + R * 0.6) + " " + P(R * 1.1, y) + "Z",
                    st);
    if (style == "bob" || style == "granny") return ellipse(0, y + R * 0.2, R * 1.14, R * 1.05, st);
    if (style == "twinbuns") {
        // two round buns high on the head, with ribbons and short tails below them
        std::string out;
        // The tail goes first and the bun over its upper end, followed by the bun's sheen.
        for (int side : {-1, 1}) {
            out += path("M" + P(side * R * 0.95, y - R * 0.6) + " Q" + P(side * R * 1.45, y + R * 0.1) + " " +
                            P(side * R * 1.25, y + R * 0.75) + " Q" + P(side * R * 1.05, y + R * 0.2) + " " +
                            P(side * R * 0.75, y - R * 0.5) + "Z",
                        st);
            out += circle(side * R * 0.88, y - R * 0.82, R * 0.44, inked(c)) +
                   path("M" + P(side * R * 0.65, y - R * 1.05) + " q" + num(side * R * 0.25) + "," +
                            num(-R * 0.15) + " " + num(side * R * 0.48) + "," + num(R * 0.05),
                        " fill=\"none\"" + stroke(c.lighter(0.35), R * 0.08));
        }
        return out;
    }
    if (style == "highpony") {
        // a long tail tied high on the crown, falling behind the shoulder
        return path("M" + P(-R * 0.15, y - R * 1.05) + " Q" + P(R * 1.2, y - R * 1.5) + " " +
                        P(R * 1.35, y + R * 0.3) + " Q" + P(R * 1.4, y + R * 1.3) + " " +
                        P(R * 0.95, y + R * 2.0) + " Q" + P(R * 0.95, y + R * 1.0) + " " +
                        P(R * 0.7, y + R * 0.2) + " Q" + P(R * 0.5, y - R * 0.6) + " " +
                        P(-R * 0.05, y - R * 0.75) + "Z",
                    st) +
               path("M" + P(R * 0.6, y - R * 1.0) + " Q" + P(R * 1.15, y - R * 0.5) + " " +
                        P(R * 1.1, y + R * 1.2),
                    " fill=\"none\"" + stroke(c.lighter(0.3), 3) + " stroke-opacity=\"0.7\"");
    }
    if (style == "longtied")
        return path("M" + P(-R * 1.1, y) + " Q" + P(-R * 1.3, b.shoulderY + R * 0.6) + " " +
                        P(-R * 0.9, b.waistY) + " L" + P(R * 0.9, b.waistY) + " Q" +
                        P(R * 1.3, b.shoulderY + R * 0.6) + " " + P(R * 1.1, y) + "Z",
                    st);
    if (style == "ponytail")
        return path("M" + P(R * 0.2, y - R * 0.9) + " Q" + P(R * 1.6, y - R * 0.6) + " " +
                        P(R * 1.2, y + R * 1.4) + " Q" + P(R * 0.9, y + R * 0.2) + " " +
                        P(R * 0.2, y - R * 0.5) + "Z",
                    st);
    return "";
}

// The hair that lies over the head: fringe, crown and what sits on top. Parts placed before
// crown() in a result are partly covered by it, which hides where they are attached; parts placed
// after it lie on the hair. A style without a branch gets the rounded fringe at the end.
std::string castHairFront(const std::string& style, const Body& b, const Colour& c) {
    const double R = b.R, y = b.headY;
    const double fy = y - R * 0.25;
    if (style == "bald") {
        // Two patches at the temples and no crown, so the top of the head stays bare.
        return path("M" + P(-R * 1.02, y + R * 0.3) + " Q" + P(-R * 1.1, y - R * 0.2) + " " +
                        P(-R * 0.7, y - R * 0.45) + " L" + P(-R * 0.75, y + R * 0.35) + "Z",
                    inked(c)) +
               path("M" + P(R * 1.02, y + R * 0.3) + " Q" + P(R * 1.1, y - R * 0.2) + " " +
                        P(R * 0.7, y - R * 0.45) + " L" + P(R * 0.75, y + R * 0.35) + "Z",
                    inked(c));
    }
    if (style == "shaggy") {
        // a layered crop to the jaw, uneven at the ends, the fringe falling over one eye
        std::string out;
        // The side locks are painted before the crown, which covers their upper ends.
        for (int side : {-1, 1})
            out += path("M" + P(side * R * 1.02, y - R * 0.2) + " Q" + P(side * R * 1.25, y + R * 0.4) + " " +
                            P(side * R * 1.0, y + R * 0.95) + " L" + P(side * R * 0.9, y + R * 0.7) + " L" +
                            P(side * R * 0.8, y + R * 0.95) + " Q" + P(side * R * 0.85, y + R * 0.3) + " " +
                            P(side * R * 0.7, y - R * 0.1) + "Z",
                        inked(c));
        const std::string edge = " L" + P(R * 1.04, y + R * 0.2) + " L" + P(R * 0.75, y - R * 0.1) + " L" +
                                 P(R * 0.55, y + R * 0.05) + " L" + P(R * 0.3, y - R * 0.2) + " Q" +
                                 P(0, y + R * 0.2) + " " + P(-R * 0.45, y + R * 0.3) + " L" +
                                 P(-R * 0.5, y - R * 0.15) + " L" + P(-R * 0.8, y + R * 0.05) + " L" +
                                 P(-R * 1.06, y + R * 0.35);
        return out + crown(b, c, fy, edge);
    }
    if (style == "tuft") {
        // a boy's round crop with a cowlick standing up on top
        std::string edge = " L" + P(R * 1.06, y + R * 0.05);
        // Six pointed teeth from right to left, each R / 3 wide: the first runs from R to 0.67 R
        // with its tip at 0.83 R. Tips hang 0.2 R below the fringe line, and the notches lie just
        // above it.
        for (int i = 0; i < 6; ++i) {
            const double x1 = R * 1.0 - 2.0 * R * i / 6, x2 = R * 1.0 - 2.0 * R * (i + 1) / 6;
            edge += " L" + P((x1 + x2) / 2, fy + R * 0.2) + " L" + P(x2, fy - R * 0.02);
        }
        edge += " L" + P(-R * 1.06, y + R * 0.35);
        return path("M" + P(-R * 0.05, y - R * 0.98) + " Q" + P(-R * 0.2, y - R * 1.55) + " " +
                        P(R * 0.3, y - R * 1.6) + " Q" + P(R * 0.05, y - R * 1.35) + " " +
                        P(R * 0.18, y - R * 0.98) + "Z",
                    inked(c)) +
               crown(b, c, fy, edge);
    }
    if (style == "topknot") {
        // grey hair combed up into a knot held by a pin
        return circle(0, y - R * 1.02, R * 0.3, inked(c)) +
               rect(-R * 0.34, y - R * 0.86, R * 0.68, R * 0.14, 4, inked({110, 80, 60})) +
               line(-R * 0.5, y - R * 1.1, R * 0.5, y - R * 0.95, stroke({190, 150, 90}, 5)) +
               crown(b, c, y - R * 0.5,
                     " Q" + P(R * 0.6, y - R * 0.62) + " " + P(0, y - R * 0.66) + " Q" +
                         P(-R * 0.6, y - R * 0.62) + " " + P(-R * 1.06, y + R * 0.35));
    }
    if (style == "highpony") {
        // a sleek fringe swept to one side and the tie of the tail on the crown
        const std::string edge = " L" + P(R * 1.02, y + R * 0.25) + " Q" + P(R * 0.9, y - R * 0.2) + " " +
                                 P(R * 0.5, y - R * 0.3) + " Q" + P(R * 0.1, y - R * 0.05) + " " +
                                 P(-R * 0.3, y + R * 0.05) + " Q" + P(-R * 0.45, y - R * 0.35) + " " +
                                 P(-R * 0.8, y - R * 0.2) + " Q" + P(-R * 1.0, y + R * 0.1) + " " +
                                 P(-R * 1.06, y + R * 0.45);
        // The tie follows the crown so that it stays visible. It covers the point where the tail
        // from castHairBack begins.
        return crown(b, c, fy, edge) +
               ellipse(R * 0.05, y - R * 0.98, R * 0.22, R * 0.12, inked({230, 185, 70}));
    }
    if (style == "kerchief") {
        // a head scarf tied at the nape, hair showing at the brow
        return crown(b, c, fy, "") +
               path("M" + P(-R * 1.08, y - R * 0.05) + " C" + P(-R * 1.15, y - R * 1.5) + " " +
                        P(R * 1.15, y - R * 1.5) + " " + P(R * 1.08, y - R * 0.05) + " Q" +
                        P(0, y - R * 0.45) + " " + P(-R * 1.08, y - R * 0.05) + "Z",
                    inked({240, 120, 130})) +
               circle(-R * 0.4, y - R * 0.7, R * 0.07, fill({255, 255, 255})) +
               circle(R * 0.2, y - R * 0.9, R * 0.07, fill({255, 255, 255})) +
               circle(R * 0.55, y - R * 0.5, R * 0.07, fill({255, 255, 255})) +
               path("M" + P(R * 0.95, y - R * 0.2) + " l" + num(R * 0.4) + "," + num(-R * 0.25) + " l" +
                        num(-R * 0.05) + "," + num(R * 0.35) + "Z",
                    inked({240, 120, 130}));
    }
    if (style == "spiky") {
        std::string edge;
        const int n = 7;
        edge = " L" + P(R * 1.0, y - R * 0.05);
        // Eight points, for i from 0 to 7, alternate between 0.08 R above and 0.12 R below the
        // fringe line, which makes the zigzag.
        for (int i = 0; i <= n; ++i) {
            const double x = R * 1.0 - 2.0 * R * i / n;
            edge += " L" + P(x + R / n, fy + ((i % 2) ? R * 0.12 : -R * 0.08));
        }
        edge += " L" + P(-R * 1.06, y + R * 0.35);
        std::string spikes;
        for (int i = 0; i < 5; ++i) {
            // Five spikes at -150 to -30 degrees; as y grows downward, -90 is straight up. Each
            // starts at 0.9 R from the head's centre and ends at 1.35 R. The crown is painted over
            // their bases.
            const double a = (-150 + i * 30) * M_PI / 180;
            const double x0 = R * 0.9 * std::cos(a), y0 = y + R * 0.9 * std::sin(a);
            spikes += polygon({x0 - R * 0.2, y0 + 6, x0 + R * 0.45 * std::cos(a), y0 + R * 0.45 * std::sin(a),
                               x0 + R * 0.2, y0 + 6},
                              inked(c));
        }
        return spikes + crown(b, c, fy, edge);
    }
    if (style == "neat") {
        // Parted on the left, combed back over the crown.
        const std::string edge = " Q" + P(R * 0.75, y - R * 0.2) + " " + P(R * 0.25, y - R * 0.36) + " L" +
                                 P(-R * 0.3, y - R * 0.42) + " Q" + P(-R * 0.85, y - R * 0.3) + " " +
                                 P(-R * 1.06, y + R * 0.35);
        return crown(b, c, fy, edge) + path("M" + P(-R * 0.3, y - R * 0.42) + " Q" +
                                                P(-R * 0.2, y - R * 0.8) + " " + P(-R * 0.05, y - R * 1.02),
                                            " fill=\"none\"" + stroke(c.lighter(0.3), 4));
    }
    if (style == "side") {
        // A long fringe swept across the brow, to the right.
        const std::string edge = " L" + P(R * 1.0, y + R * 0.1) + " Q" + P(R * 0.75, y - R * 0.05) + " " +
                                 P(R * 0.45, y - R * 0.02) + " Q" + P(-R * 0.1, y - R * 0.3) + " " +
                                 P(-R * 0.7, y - R * 0.5) + " Q" + P(-R * 0.95, y - R * 0.2) + " " +
                                 P(-R * 1.06, y + R * 0.35);
        return crown(b, c, fy, edge);
    }
    if (style == "longtied") {
        return crown(b, c, fy, "") + circle(R * 0.8, y - R * 0.55, R * 0.12, inked({230, 110, 110}));
    }
    // The two styles look alike from the front; castHairBack gives "granny" a mass of hair behind
    // the head and "bun" none.
    if (style == "granny" || style == "bun") {
        return circle(0, y - R * 1.0, R * 0.42, inked(c)) +
               crown(b, c, y - R * 0.45,
                     " Q" + P(R * 0.5, y - R * 0.6) + " " + P(0, y - R * 0.62) + " Q" +
                         P(-R * 0.5, y - R * 0.6) + " " + P(-R * 1.06, y + R * 0.35)) +
               line(-R * 0.3, y - R * 1.25, R * 0.35, y - R * 0.8, stroke({190, 150, 90}, 5));
    }
    if (style == "curly") {
        std::string out;
        for (int i = 0; i < 9; ++i) {
            // Nine curls at steps of 22.5 degrees, from the left side over the top to the right.
            // The crown over them leaves their outer halves as a bumpy outline.
            const double a = (-180 + i * 22.5) * M_PI / 180;
            out += circle(R * 0.95 * std::cos(a), y + R * 0.92 * std::sin(a), R * 0.3, inked(c));
        }
        return out + crown(b, c, fy, "");
    }
    if (style == "cat") {
        // Returns without a crown, so the head's own outline shows between the ears.
        return polygon({-R * 0.95, y - R * 0.3, -R * 0.75, y - R * 1.25, -R * 0.2, y - R * 0.85}, inked(c)) +
               polygon({R * 0.95, y - R * 0.3, R * 0.75, y - R * 1.25, R * 0.2, y - R * 0.85}, inked(c)) +
               polygon({-R * 0.8, y - R * 0.5, -R * 0.72, y - R * 1.02, -R * 0.42, y - R * 0.8},
                       fill({255, 190, 190}));
    }
    // short / bob / long / ponytail / twinbuns: a rounded fringe
    std::string edge;
    const int n = 5;
    edge = " L" + P(R * 1.06, y + R * 0.1);
    // Five scallops, each 0.4 R wide, from right to left. They meet on the fringe line and sag by
    // 0.11 R in the middle, half of the control point's 0.22 R.
    for (int i = 0; i < n; ++i) {
        const double x1 = R * 1.0 - 2.0 * R * i / n, x2 = R * 1.0 - 2.0 * R * (i + 1) / n;
        edge += " Q" + P((x1 + x2) / 2, fy + R * 0.22) + " " + P(x2, fy);
    }
    edge += " L" + P(-R * 1.06, y + R * 0.35);
    return crown(b, c, fy, edge);
}

}  // namespace art
