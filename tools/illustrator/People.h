#pragma once
// The drawn parts of people: body proportions, outfits from a few templates, faces 1-7 and the blink
// frames, and hairdos. Everything is drawn in "body space": x = 0 is the figure's centre line, y = 0 the
// soles of the feet, negative y up (SVG's y-down axis), so every layer of one figure lines up.
#include <set>
#include <string>
#include <vector>

#include "illustrator/Svg.h"

namespace art {

// Pattern fills collected for one document (ids stay unique within it).
struct Defs {
    std::string text;
    std::set<std::string> ids;
    // fill="url(#…)" for a pattern of `kind` (dots stars checks stripes flowers) on `base`; a plain fill
    // when kind is empty or unknown.
    std::string patternFill(const std::string& kind, const Colour& base, const Colour& accent);
};

struct Body {
    double T = 640, R = 90, wf = 1;  // height to the top of the head, head radius, width factor
    double headY = 0, shoulderY = 0, waistY = 0, hipY = 0;
    double shw = 0, waw = 0, hipw = 0, armLen = 0;
    bool male = false;
    bool legs = true;  // false: the figure draws the legs (kneeling, rigged poses)
};
Body makeBody(double T, double R, double wf, bool male = false);
// The girl in age group 1, 2 or 3.
Body girlBody(int group);

struct Outfit {
    std::string kind = "dress";
    Colour main{248, 190, 200}, second{255, 255, 255}, trim{240, 150, 160};
    std::string pattern;  // dots stars checks stripes flowers, or empty
    double hem = 0.45;    // where a skirt ends: 0 at the hips, 1 at the feet
    bool longSleeves = false;
    bool sparkle = false;
    Colour shoes{150, 100, 80};
    Colour legs{255, 226, 204};  // stockings, or skin
};

// Stand, a gesture (wave, point, cheer, hold, think: a hand under the chin), walking, seated on a chair,
// perched (seated on what the picture draws: a sofa, a camel, the grass), from behind, bowing (the head
// down over hands clasped at the chest), kneeling upright the same way, and wiping an eye (the cast's
// figures; the girl's kneeling body draws without its legs); for the rigged poses the arms alone: hands
// behind the head (rest), one hand reaching low in front (reach), both forward at the waist (reins), folded
// across the chest (cross).
enum class Pose {
    Stand,
    Wave,
    Hold,
    Back,
    Cheer,
    Walk,
    Sit,
    Point,
    Perch,
    Think,
    Bow,
    Wipe,
    Kneel,
    Rest,
    Reach,
    Reins,
    Cross
};
inline bool seated(Pose p) {
    return p == Pose::Sit || p == Pose::Perch;
}
Pose poseNamed(const std::string& name);  // Stand for an unknown name

struct Skin {
    Colour skin = ink::skin;
    Colour eyes{110, 70, 50};
    Colour hair{120, 78, 52};
    std::string head = "round";  // round oval long square wide: the shape of the chin and jaw
};

// The colour of the outfit's trousers; false when the legs show (skirts, dresses).
bool trouserColour(const Outfit& o, Colour& out);

// How far a seated figure's body sits lower than a standing one (its feet stay on the ground line).
double sitDrop(const Body& b);

// A whole figure with a heavier outer contour than its inner lines and a rim of light along the edges
// that face the key light (upper left); its faint ground shade gets no contour.
std::string litFigure(Defs& defs, const std::string& figure);

// Parts of a body drawn in body space.
std::string drawShadow(const Body& b);
std::string drawBody(const Body& b, const Outfit& o, const Skin& s, Defs& defs, Pose pose = Pose::Stand,
                     bool iconOnly = false);
std::string drawHead(const Body& b, const Skin& s, bool ears = true);
// Seen from behind: the collar, a seam and a sash bow over the drawn body.
std::string drawBackDetail(const Body& b, const Outfit& o);

// Faces: 1 normal, 2 happy, 3 sad, 4 tired or ill, 5 angry, 6 surprised, 7 shy; 0 eyes closed (blink);
// 11, 12, 13 are the open, half-closed and closed frames of the girl's blink.
struct FaceStyle {
    Colour eyes{110, 70, 50};
    bool glasses = false;
    bool lashes = true;
    bool old = false;  // wrinkles, small eyes
    bool cat = false;
    double eyeSize = 1.0, eyeHeight = 1.0;  // eye size; height against width (narrow < 1)
    double eyeTilt = 0;                     // degrees the outer corners lift (droop < 0)
    double eyeGap = 1.0;                    // spread of the eyes
    std::string brow = "soft";              // soft thin thick bushy arched
    Colour brows{92, 62, 48};
    std::string nose = "dot";  // dot line button long
    double mouthW = 1.0;
    bool freckles = false;
    bool lips = false;  // a tinted mouth (grown women)
};
std::string drawFace(const Body& b, int emote, const FaceStyle& f);

// Built-in hairdos of the cast (one picture with the body): the part behind the body and the part in
// front of the head.
std::string castHairBack(const std::string& style, const Body& b, const Colour& c);
std::string castHairFront(const std::string& style, const Body& b, const Colour& c);

// The back of a head of hair (figures seen from behind).
std::string hairFromBehind(const Body& b, const Colour& c);

// A limb as a rounded stroke with an outline.
std::string limb(double x1, double y1, double x2, double y2, double width, const Colour& c);
std::string limbPath(const std::string& d, double width, const Colour& c);
// A limb along a quadratic curve from (x0, y0) through control (cx, cy) to (x1, y1), tapering from
// width w0 to w1 and fuller by `bulge` in the middle (calves, forearms).
std::string taperedLimb(double x0, double y0, double cx, double cy, double x1, double y1, double w0,
                        double w1, const Colour& c, double bulge = 0);

}  // namespace art
