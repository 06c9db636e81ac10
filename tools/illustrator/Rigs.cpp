/*
 * Reads a table of poses into rigs and draws a whole figure from one of them. load cuts a line at
 * its bars, parses the hips, tilt and two legs, and files the rig under its name for find to look
 * up later. rigFigure then works in a frame with the ground at y = 0: it turns and lowers the
 * finished upper body onto the hips, and strokes the legs from those same hips through the knees
 * to the feet. Leg numbers are fractions of the standing hip height, so one rig fits bodies of
 * different sizes.
 */
#include "illustrator/Rigs.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace art {

namespace {

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// An empty piece after a final bar is not produced: "a | b |" yields two parts, so a line that
// ends in a bar with nothing after it comes up one part short in load.
std::vector<std::string> parts(const std::string& line) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '|')) out.push_back(trim(part));
    return out;
}

bool readNumbers(std::istringstream& in, double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!(in >> v[i])) return false;
    return true;
}

bool readLeg(const std::string& text, LegRig& leg) {
    std::istringstream in(text);
    double v[4];
    if (!readNumbers(in, v, 4)) return false;
    leg.kx = v[0], leg.ky = v[1], leg.fx = v[2], leg.fy = v[3];
    std::string word;
    while (in >> word) {
        if (word == "behind")
            leg.layer = LegRig::Layer::Behind;
        else if (word == "front")
            leg.layer = LegRig::Layer::Front;
        else if (word == "hidden")
            leg.layer = LegRig::Layer::Hidden;
        else if (word == "sole")
            leg.sole = true;
        else
            return false;
    }
    return true;
}

bool readBody(const std::string& text, Rig& rig) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        double v = 0;
        if (!(in >> v)) return false;
        if (word == "hips")
            rig.hips = v;
        else if (word == "tilt")
            rig.tilt = v;
        else
            return false;
    }
    return true;
}

}  // namespace

// Returns false if this call added a problem, whatever the list held before. Good lines are kept
// even when others fail, and a repeated name replaces the earlier rig.
bool Rigs::load(const std::string& text, std::vector<std::string>& problems) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    const size_t before = problems.size();
    while (std::getline(in, line)) {
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        const std::vector<std::string> p = parts(t);
        Rig rig;
        if (p.size() == 5) {
            rig.name = p[0];
            rig.arms = poseNamed(p[1]);
        }
        if (p.size() != 5 || rig.name.empty() || !readBody(p[2], rig) || !readLeg(p[3], rig.legs[0]) ||
            !readLeg(p[4], rig.legs[1])) {
            problems.push_back("poses.txt line " + std::to_string(number) + ": cannot read \"" + t + "\"");
            continue;
        }
        rigs_[rig.name] = rig;
    }
    return problems.size() == before;
}

const Rig* Rigs::find(const std::string& name) const {
    const auto it = rigs_.find(name);
    return it == rigs_.end() ? nullptr : &it->second;
}

std::string rigFigure(const Rig& rig, const Body& b, const Outfit& o, const std::string& upper) {
    const double L = -b.hipY, R = b.R, hipH = rig.hips * L;
    const double legX = b.hipw * 0.45, legW = R * 0.3 * std::max(1.0, b.wf * 0.9);
    Colour trousers;
    const bool covered = trouserColour(o, trousers);
    const Colour legC = covered ? trousers : o.legs;
    const double thigh = covered ? legW * 1.6 : legW * 1.2, shin = covered ? legW * 1.3 : legW * 0.9;
    const double tilt = rig.tilt * M_PI / 180;
    // where the upper body's hips land, and where a point of the upper body goes
    auto placed = [&](double x, double y) {
        // Turns a body-space point about the hips, then sets the hips hipH above the ground. It
        // must agree with the transform given to the upper body below, or the legs come away from
        // the trunk.
        const double dx = x, dy = y - b.hipY;
        return std::pair{dx * std::cos(tilt) - dy * std::sin(tilt),
                         -hipH + dx * std::sin(tilt) + dy * std::cos(tilt)};
    };
    std::string behind, front, shadow;
    double lo = 1e9, hi = -1e9;
    auto touch = [&](double x, double y, double reach) {
        // Feeds the ground shade with points lower than 0.45 R above the ground, so a raised foot
        // or a high head does not widen it.
        if (y > -R * 0.45) lo = std::min(lo, x - reach), hi = std::max(hi, x + reach);
    };
    for (int i = 0; i < 2; ++i) {
        const LegRig& l = rig.legs[i];
        if (l.layer == LegRig::Layer::Hidden) continue;
        const int side = i == 0 ? -1 : 1;
        const auto [hx, hy] = placed(side * legX, b.hipY + 10);
        const double kx = l.kx * L, ky = -l.ky * L, fx = l.fx * L, fy = -l.fy * L;
        std::string leg;
        // thigh and shin in one stroke, so the knee bends without a seam; a softer inner line at the knee
        const std::string d =
            "M" + num(hx) + "," + num(hy) + " L" + num(kx) + "," + num(ky) + " L" + num(fx) + "," + num(fy);
        leg += path(d, " fill=\"none\"" + stroke(legC.darker(0.55), thigh + 2 * kLine)) +
               path(d, " fill=\"none\"" + stroke(legC, thigh)) +
               path("M" + num(kx) + "," + num(ky) + " L" + num(fx) + "," + num(fy),
                    " fill=\"none\"" + stroke(legC.darker(0.12), shin * 0.35) + " stroke-opacity=\"0.5\"");
        // the shoe along the shin, or its sole when the foot points away
        const double ang = std::atan2(fy - ky, fx - kx) * 180 / M_PI - 90;
        if (l.sole)
            leg += ellipse(fx, fy, legW * 0.6, legW * 0.75, inked(o.shoes.darker(0.15))) +
                   ellipse(fx, fy + legW * 0.1, legW * 0.38, legW * 0.5, fill(o.shoes.lighter(0.15)));
        else
            leg += group(
                "rotate(" + num(ang) + " " + num(fx) + " " + num(fy) + ")",
                ellipse(fx + side * legW * 0.25, fy + legW * 0.15, legW * 0.95, legW * 0.5, inked(o.shoes)) +
                    ellipse(fx - side * legW * 0.1, fy + legW * 0.02, legW * 0.3, legW * 0.12,
                            fill({255, 255, 255}, 0.35)));
        (l.layer == LegRig::Layer::Front ? front : behind) += leg;
        touch(kx, ky, legW);
        touch(fx, fy, legW);
    }
    const auto [hx, hy] = placed(0, b.hipY);
    touch(hx, hy, b.hipw);
    const auto [sx, sy] = placed(0, b.shoulderY);
    touch(sx, sy, b.shw);
    const auto [headX, headY] = placed(0, b.headY);
    touch(headX, headY, R);
    // the shade where the body meets the ground
    if (hi > lo)
        shadow =
            ellipse((lo + hi) / 2, -R * 0.04, (hi - lo) / 2 + R * 0.15, R * 0.2, fill({80, 56, 46}, 0.22));
    // SVG applies these from the right: hips to the origin, turn, then up to hipH.
    const std::string body = group(
        "translate(0," + num(-hipH) + ") rotate(" + num(rig.tilt) + ") translate(0," + num(-b.hipY) + ")",
        upper);
    return shadow + behind + body + front;
}

}  // namespace art
