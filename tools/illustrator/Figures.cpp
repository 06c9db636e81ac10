/*
 * Builds every character picture as SVG markup in strings: castLook turns a figure's number and
 * age into a CastLook, person() and girl() join the drawn parts, and drawDoll and drawCast wrap
 * the result in a Doc and add it to the Pack under a file name. The ground is y = 0 and up is
 * negative. Parts appended later cover earlier ones, so the order of the += lines is the picture's
 * depth. Drawing calls write shared definitions into a Defs, so its text is copied into the Doc
 * only after the body has been drawn. Number 2 is the girl and goes through girl(); the others go
 * through castLook.
 */
#include "illustrator/Figures.h"

#include <algorithm>
#include <cmath>

namespace art {

// Each row is a figure's number and how many ages drawCast draws for it; the ages run from 1, so
// {5, 3} gives character_5_1.png to character_5_3.png. Number 2 is absent because drawDoll draws
// the girl, and 10, 16 and 110 because they only get portraits.
const CastEntry kCast[] = {{1, 3}, {3, 3},  {4, 1},  {5, 3},  {6, 3},  {7, 1}, {8, 3},
                           {9, 1}, {11, 3}, {12, 3}, {13, 3}, {14, 3}, {15, 3}};
// Taken from the array itself, so a row added above is counted without a change here.
const int kCastCount = sizeof(kCast) / sizeof(kCast[0]);

namespace {

// What the girl wears when a Dressing leaves a slot at 0. These three tables are indexed by age
// group 1 to 3, and the leading 0 only fills the place of group 0, so an index must be in that
// range before it is used.
const int kDefaultOutfit[] = {0, 76, 77, 78};
const int kDefaultTop[] = {0, 183, 206, 229};
const int kDefaultBack[] = {0, 195, 218, 238};

// One "x,y" pair as path data expects it. It gives absolute points after a capital letter such as
// M or Q; the relative steps after small letters are written out with num() instead.
std::string P(double x, double y) {
    return num(x) + "," + num(y);
}

// Everything that sets one figure apart. castLook fills it afresh on each call, so a caller such
// as person() may change its own copy, as it does with body.legs, without touching any other
// picture.
struct CastLook {
    Body body;
    Outfit outfit;
    Skin skin;
    std::string hair = "short";
    FaceStyle face;
    // Words separated by spaces, looked up by castExtras as substrings, so several can be worn at
    // once: "moustache cap" draws both. A new word must not contain an existing one unless the
    // tests there are ordered for it.
    std::string extra;
    bool cat = false;
    Pose pose = Pose::Stand;          // the figure's own pose at the places
    // Things in the hands are drawn only in Pose::Hold, so a portrait left at Stand or Think shows
    // none, even when the standing figure carries something.
    Pose portraitPose = Pose::Stand;  // and in the speech bubble
    // heldThing also knows pinwheel, sweets, sword and spear. An empty or unknown word draws
    // nothing.
    std::string holds;  // what the hands hold in the hold pose: book scroll sketchbook abacus ball chart tray
};

// Shortens the rows in castLook: colours come as hex text, while the hem and sleeve defaults suit
// the commonest clothes. Shoes always get the same brown here, and anything else, such as a
// pattern, is set on the result afterwards.
Outfit make(const std::string& kind, const std::string& main, const std::string& second,
            const std::string& trim, double hem = 0.45, bool longSleeves = true) {
    Outfit o;
    o.kind = kind;
    o.main = colour(main);
    o.second = colour(second);
    o.trim = colour(trim);
    o.hem = hem;
    o.longSleeves = longSleeves;
    o.shoes = colour("#8a6450");
    return o;
}

// Tells whether a case in castLook chose its own brow colour, by comparing with an untouched
// FaceStyle. There is no separate flag, so choosing exactly the default colour counts as not
// choosing.
bool browsGiven(const CastLook& c) {
    const FaceStyle plain;
    return c.face.brows.hex() != plain.brows.hex();
}

// The single source of a figure's looks: person(), face(), bodyOf() and the portraits all ask it
// with the same number and age, which keeps a separately drawn face fitting its body. The switch
// sets the base look, and the adjustments after it depend on what the case has set, so they must
// stay below it.
CastLook castLook(int id, int age) {
    CastLook c;
    // An age outside the range takes the nearest look: 0 draws as 1, and 5 draws as 3.
    const int a = std::clamp(age, 1, 3);
    // Picks one of three values by age. Figures whose case uses neither grow nor a, such as 12 or
    // 14, look the same at each age although kCast asks for three pictures of them.
    auto grow = [&](double t1, double t2, double t3) { return a == 1 ? t1 : a == 2 ? t2 : t3; };
    // Hair for a look that sets none, as with an unknown number; the brow colour below is derived
    // from it.
    c.skin.hair = colour("#5a4036");
    switch (id) {
        case 1:  // Xiaodou, six years younger
            c.body = makeBody(grow(420, 500, 600), grow(80, 82, 84), 1.0, true);
            c.outfit = make("overalls", "#7da0cf", "#fbe38a", "#e8706f", 0.4, false);
            c.hair = "tuft";
            c.face.eyeSize = 1.15;
            c.face.nose = "button";
            c.face.freckles = true;
            c.face.lashes = false;
            c.skin.hair = colour("#6b4a36");
            c.pose = Pose::Hold;
            c.holds = "pinwheel";
            break;
        case 3:  // Lin Yizhou
            c.body = makeBody(grow(650, 760, 870), grow(90, 86, 84), 1.0, true);
            c.outfit = make("robe", "#9fb8d8", "#5f7390", "#f5f3f0", 0.92);
            c.hair = "neat";
            c.skin.hair = colour("#3f3a44");
            c.face.glasses = true;
            c.face.lashes = false;
            c.skin.head = "long";
            c.face.eyeHeight = 0.8;
            c.face.brow = "thin";
            c.face.nose = "line";
            c.face.mouthW = 0.8;
            c.pose = Pose::Hold;
            c.holds = "book";
            c.portraitPose = Pose::Think;
            break;
        case 4:  // Mr Gu
            c.body = makeBody(840, 84, 1.15, true);
            c.outfit = make("robe", "#7d9a84", "#5b4a3e", "#e8e0cc", 0.95);
            c.hair = "topknot";
            c.skin.head = "long";
            c.face.brow = "bushy";
            c.face.brows = colour("#e8e4dc");
            c.face.nose = "long";
            c.face.eyeTilt = -8;
            c.skin.hair = colour("#d9d6d0");
            c.face.old = true;
            c.face.lashes = false;
            c.extra = "beard";
            c.pose = Pose::Hold;
            c.holds = "scroll";
            break;
        case 5:  // Lu Xingye
            c.body = makeBody(grow(660, 780, 900), grow(90, 86, 84), grow(1.05, 1.15, 1.25), true);
            // The third age changes the kind of clothes as well as their colours. The kind matters
            // beyond drawBody, because kneeling() picks the colour of the legs by it.
            c.outfit = a == 3 ? make("armor", "#d9534f", "#c7cede", "#f2c14e")
                              : make("warrior", "#f08a5d", "#6b5a4e", "#fbe3a0");
            c.hair = "spiky";
            c.skin.skin = colour("#f8d2b4");
            c.skin.hair = colour("#6b3f2a");
            c.face.lashes = false;
            c.skin.head = "square";
            c.face.brow = "thick";
            c.face.eyeTilt = 8;
            c.face.mouthW = 1.3;
            c.face.freckles = a == 1;
            c.face.nose = "button";
            c.extra = "headband";
            c.pose = Pose::Hold;
            c.holds = "sword";
            break;
        case 6:  // Bai Lang
            c.body = makeBody(grow(690, 800, 890), grow(88, 85, 84), 1.0, true);
            c.outfit = a == 3 ? make("coat", "#c8b8a6", "#6d6a7c", "#8c6f5a")
                              : make("smock", "#f7ecd9", "#6d6a7c", "#c9a27e");
            c.hair = "shaggy";
            c.skin.hair = colour("#c9a27e");
            c.face.eyes = colour("#6f8fb0");
            c.face.lashes = false;
            c.skin.head = "oval";
            c.face.eyeTilt = -9;
            c.face.eyeHeight = 0.85;
            c.face.brow = "thin";
            c.face.brows = colour("#a07a5a");
            c.face.nose = "line";
            c.extra = "beret";
            c.pose = Pose::Hold;
            c.holds = "sketchbook";
            break;
        case 7:  // Boss Qian
            c.body = makeBody(820, 90, 1.6, true);
            c.outfit = make("vest", "#c0895a", "#8a5a3c", "#f2c14e", 0.4);
            c.outfit.second = colour("#f4e4c8");
            c.hair = "bald";
            c.skin.hair = colour("#4b3a30");
            c.face.lashes = false;
            c.skin.head = "wide";
            c.face.eyeSize = 0.75;
            c.face.eyeHeight = 0.7;
            c.face.brow = "thick";
            c.face.nose = "button";
            c.face.mouthW = 1.4;
            c.extra = "moustache cap";
            c.pose = Pose::Hold;
            c.holds = "abacus";
            break;
        case 8:  // Qin Zhao
            c.body = makeBody(grow(670, 790, 900), grow(90, 86, 84), 1.05, true);
            c.outfit = make("suit", "#4f5f8f", "#d9534f", "#f2c14e");
            c.hair = "side";
            c.skin.hair = colour("#2f2a36");
            c.face.eyes = colour("#4a4a70");
            c.face.lashes = false;
            c.hair = "highpony";
            c.skin.head = "oval";
            c.face.eyeTilt = 12;
            c.face.eyeHeight = 0.78;
            c.face.brow = "arched";
            c.face.brows = colour("#2f2a36");
            c.face.nose = "line";
            c.face.mouthW = 0.85;
            // Worn at the third age only; at ages 1 and 2 the extra stays empty and castExtras
            // adds nothing.
            if (a == 3) c.extra = "circlet";
            break;
        case 9:  // Granny Yun
            c.body = makeBody(720, 86, 1.15);
            c.outfit = make("priest", "#7b5fa8", "#f3d27a", "#f3d27a", 0.95);
            c.outfit.pattern = "stars";
            c.outfit.trim = colour("#f8d675");
            c.hair = "granny";
            c.skin.hair = colour("#dcd8e0");
            c.face.old = true;
            c.skin.head = "oval";
            c.face.brow = "thin";
            c.face.brows = colour("#b8b0c0");
            c.face.nose = "long";
            c.face.eyeTilt = -5;
            c.extra = "shawl";
            c.pose = Pose::Hold;
            c.holds = "ball";
            c.portraitPose = Pose::Think;
            break;
        case 10:  // the mother
            c.body = makeBody(860, 84, 1.05);
            c.outfit = make("apron", "#e8a0a0", "#fff", "#c97a7a", 0.8);
            c.hair = "bun";
            c.skin.head = "oval";
            c.face.lips = true;
            c.face.eyeTilt = -3;
            c.skin.hair = colour("#6b4a36");
            break;
        case 110:  // the father
            c.body = makeBody(900, 84, 1.25, true);
            c.outfit = make("coat", "#7d9cc6", "#f4e4c8", "#5b6f8f");
            c.hair = "short";
            c.skin.hair = colour("#4b3a30");
            c.face.lashes = false;
            c.skin.head = "square";
            c.face.brow = "thick";
            c.face.nose = "line";
            break;
        case 11:  // Tang Tang
            c.body = girlBody(a);
            c.outfit = make("pinafore", "#f7a8c0", "#fffaf0", "#e0607e", 0.4, false);
            c.outfit.pattern = "dots";
            c.hair = "twinbuns";
            c.skin.hair = colour("#5a3a2e");
            c.face.eyes = colour("#a0506a");
            c.face.eyeSize = 1.12;
            c.face.eyeGap = 1.06;
            c.face.brow = "arched";
            c.face.mouthW = 1.2;
            c.face.nose = "button";
            c.pose = Pose::Hold;
            c.holds = "sweets";
            break;
        case 12:  // Dr He
            c.body = makeBody(880, 84, 1.15, true);
            c.outfit = make("whitecoat", "#fbfbfb", "#8fb8c8", "#7fb6c9", 0.7);
            c.hair = "neat";
            c.skin.hair = colour("#3f3a44");
            c.face.lashes = false;
            c.face.glasses = true;
            c.skin.head = "long";
            c.face.eyeSize = 0.85;
            c.face.nose = "long";
            c.face.brow = "thin";
            c.extra = "mirror";
            c.pose = Pose::Hold;
            c.holds = "chart";
            c.portraitPose = Pose::Think;
            break;
        case 13:  // the castle lord
            c.body = makeBody(920, 84, 1.35, true);
            c.outfit = make("suit", "#8f3f4f", "#4f3f7f", "#f2c14e");
            c.hair = "neat";
            c.skin.hair = colour("#4a4048");
            c.face.lashes = false;
            c.extra = "beardshort crown";
            c.skin.head = "square";
            c.face.brow = "bushy";
            c.face.brows = colour("#4a4048");
            c.face.eyeTilt = 6;
            c.face.eyeHeight = 0.75;
            c.face.nose = "long";
            c.portraitPose = Pose::Think;
            break;
        case 14:  // Mia
            c.body = makeBody(840, 84, 1.05);
            c.outfit = make("apron", "#9fd8c8", "#fff", "#e0607e", 0.7, false);
            c.hair = "kerchief";
            c.skin.head = "oval";
            c.face.lips = true;
            c.face.freckles = true;
            c.face.eyeTilt = 4;
            c.face.nose = "button";
            c.skin.hair = colour("#b0583e");
            c.face.eyes = colour("#7a5030");
            c.pose = Pose::Hold;
            c.holds = "tray";
            break;
        case 16:  // the castle's gate guard, a portrait only
            c.body = makeBody(880, 86, 1.3, true);
            c.outfit = make("coat", "#4f6f9f", "#f4e4c8", "#f2c14e");
            c.hair = "short";
            c.skin.skin = colour("#f6cfae");
            c.skin.hair = colour("#3f3530");
            c.face.lashes = false;
            c.skin.head = "square";
            c.face.brow = "bushy";
            c.face.brows = colour("#3f3530");
            c.face.eyeSize = 0.85;
            c.face.eyeHeight = 0.8;
            c.face.nose = "button";
            c.face.mouthW = 1.2;
            c.extra = "moustache helmet";
            c.pose = Pose::Hold;
            c.holds = "spear";
            // The only look with Hold as its portrait pose, so this portrait shows the spear as
            // well.
            c.portraitPose = Pose::Hold;
            break;
        // Extras of the scenes, not of the cast: three mountain bandits, a castle maid, a footman and the
        // lighthouse keeper.
        case 901:
            c.body = makeBody(900, 88, 1.5, true);
            c.outfit = make("warrior", "#7a6a5a", "#4a3a30", "#c99a6a");
            c.hair = "spiky";
            c.skin.skin = colour("#eec0a0");
            c.skin.hair = colour("#2f2622");
            c.face.lashes = false;
            c.skin.head = "square";
            c.face.brow = "bushy";
            c.face.eyeSize = 0.8;
            c.extra = "beardshort headband";
            break;
        case 902:
            c.body = makeBody(860, 84, 1.0, true);
            c.outfit = make("vest", "#5a5a6a", "#3a3440", "#a08070");
            c.outfit.second = colour("#c8b8a0");
            c.hair = "shaggy";
            c.skin.skin = colour("#f0c8a8");
            c.skin.hair = colour("#4a3a30");
            c.face.lashes = false;
            c.skin.head = "long";
            c.face.brow = "thin";
            c.face.nose = "long";
            c.extra = "eyepatch moustache";
            break;
        case 903:
            c.body = makeBody(800, 86, 1.25, true);
            c.outfit = make("warrior", "#8a5a4a", "#5a4a3a", "#d8b080");
            c.hair = "topknot";
            c.skin.skin = colour("#f2c8a6");
            c.skin.hair = colour("#3a2e28");
            c.face.lashes = false;
            c.skin.head = "wide";
            c.face.freckles = true;
            c.face.brow = "thick";
            c.face.nose = "button";
            break;
        case 904:
            c.body = makeBody(820, 84, 1.0);
            c.outfit = make("maid", "#4f5f7f", "#ffffff", "#ffffff", 0.8);
            c.hair = "bun";
            c.skin.head = "oval";
            c.face.eyeTilt = -2;
            c.skin.hair = colour("#5a4036");
            c.pose = Pose::Hold;
            c.holds = "tray";
            break;
        case 905:
            c.body = makeBody(880, 84, 1.1, true);
            c.outfit = make("suit", "#2f3a4f", "#f3ecdc", "#e0c070");
            c.hair = "neat";
            c.skin.hair = colour("#3a3036");
            c.face.lashes = false;
            c.face.nose = "line";
            c.pose = Pose::Hold;
            c.holds = "tray";
            break;
        case 907:  // a soldier of the town guard: helmet, armour, a spear at the shoulder
            c.body = makeBody(860, 84, 1.2, true);
            c.outfit = make("armor", "#4f6f9f", "#7a8aa8", "#f2c14e");
            c.hair = "short";
            c.skin.skin = colour("#f2c8a6");
            c.skin.hair = colour("#3a2e28");
            c.face.lashes = false;
            c.skin.head = "square";
            c.face.brow = "thick";
            c.face.eyeSize = 0.85;
            c.extra = "helmet";
            c.pose = Pose::Hold;
            c.holds = "spear";
            break;
        case 908:  // an old minister of the castle: a dark official robe, a grey topknot and beard
            c.body = makeBody(820, 84, 1.15, true);
            c.outfit = make("robe", "#5a3a5a", "#2f2636", "#e8c070", 0.95);
            c.hair = "topknot";
            c.skin.hair = colour("#c8c4bc");
            c.skin.head = "long";
            c.face.old = true;
            c.face.lashes = false;
            c.face.brow = "bushy";
            c.face.brows = colour("#d8d4cc");
            c.face.nose = "long";
            c.face.eyeTilt = -6;
            c.extra = "beard";
            c.pose = Pose::Hold;
            c.holds = "scroll";
            break;
        case 906:  // the lighthouse keeper: an old sailor in a knitted jumper and a cap
            c.body = makeBody(860, 84, 1.3, true);
            c.outfit = make("coat", "#2f4f6f", "#e8e0d0", "#c8a060");
            c.hair = "short";
            c.skin.skin = colour("#f0c49c");
            c.skin.hair = colour("#d8d4cc");
            c.face.lashes = false;
            c.face.old = true;
            c.skin.head = "wide";
            c.face.brow = "bushy";
            c.face.brows = colour("#d8d4cc");
            c.face.nose = "button";
            c.extra = "beard cap";
            break;
        case 15:  // the cat
            c.body = makeBody(300, 80, 1.6);
            // This sends person() to catBody, which leaves the outfit, the held thing and the rig
            // out of play. face.cat is a separate flag and travels with the FaceStyle into
            // drawFace, so both must be set.
            c.cat = true;
            c.face.cat = true;
            c.face.lashes = false;
            c.face.eyes = colour("#7aa84a");
            c.skin.skin = colour("#f6a85a");
            c.hair = "cat";
            c.skin.hair = colour("#f6a85a");
            break;
        default:
            // An unknown number still gives a plain figure instead of failing.
            c.body = makeBody(800, 85, 1.0);
    }
    // Done after the switch because it needs the final hair colour. Light-haired figures that want
    // brows of another tone set them in their case, and those are left alone here.
    if (!browsGiven(c)) c.face.brows = c.skin.hair.darker(0.3);
    // The friends who grow up with her age with her: a round child's face with big eyes and narrow
    // shoulders first, then a longer face, narrower eyes, firmer brows and broader shoulders.
    const bool grows = id == 1 || id == 3 || id == 5 || id == 6 || id == 8 || id == 11;
    // The factors multiply what the case set, so features stay personal: an eyeSize of 1.15
    // becomes 1.311. The head shape is replaced outright, so a "square" or "long" face is round at
    // the first age. The second age is left as the case made it.
    if (grows && a == 1) {
        c.face.eyeSize *= 1.14;
        c.face.eyeHeight *= 1.08;
        c.face.mouthW *= 0.9;
        c.skin.head = "round";
    } else if (grows && a == 3) {
        c.face.eyeSize *= 0.86;
        c.face.eyeHeight *= 0.8;
        c.face.mouthW *= 0.9;
        c.face.eyeTilt += c.body.male ? 3 : 1;
        // Moves the head one step longer, round to oval or oval to long, and never two steps,
        // because the original value is tested in a chain. Other shapes stay, so "square" is still
        // square when grown up.
        c.skin.head = c.skin.head == "round" ? "oval" : c.skin.head == "oval" ? "long" : c.skin.head;
        // Only brows still at "soft" are firmed up; a case that picked "thin" or "arched" keeps
        // its choice.
        if (c.face.brow == "soft") c.face.brow = c.body.male ? "thick" : "arched";
        // Changed on the finished body, so only parts drawn from shw, such as the shawl, get
        // broader, while the height and head size that frame the picture stay the same.
        c.body.shw *= c.body.male ? 1.12 : 1.0;
    }
    return c;
}

// The cat sitting; `shadow` false when someone holds it off the floor.
std::string catBody(const CastLook& c, bool shadow) {
    // Sizes follow R, the head's radius, and y is the centre of the head, a negative number
    // because it lies above the ground.
    const Body& b = c.body;
    const double R = b.R, y = b.headY;
    const Colour fur = c.skin.skin, stripe = fur.darker(0.25);
    std::string out = shadow ? ellipse(0, -4, R * 1.5, R * 0.25, fill({90, 60, 50}, 0.18)) : "";
    // The tail is an open curve, which cannot be filled and outlined like the closed shapes. It is
    // therefore stroked twice along the same path: 30 wide in ink, then 24 wide in fur, which
    // leaves a 3 unit outline on each side. Both paths must stay identical.
    out += path("M" + P(R * 1.0, -R * 0.3) + " Q" + P(R * 2.1, -R * 0.4) + " " + P(R * 1.7, -R * 1.6),
                " fill=\"none\"" + stroke(ink::line, 30));
    out += path("M" + P(R * 1.0, -R * 0.3) + " Q" + P(R * 2.1, -R * 0.4) + " " + P(R * 1.7, -R * 1.6),
                " fill=\"none\"" + stroke(fur, 24));
    out += ellipse(0, y + R * 1.55, R * 1.35, R * 1.15, inked(fur));
    out += ellipse(0, y + R * 1.75, R * 0.7, R * 0.75, fill({255, 240, 225}));
    for (int i = 0; i < 3; ++i)
        out += path(
            "M" + P(-R * 1.3, y + R * (1.2 + i * 0.35)) + " q" + num(R * 0.3) + ",6 " + num(R * 0.45) + ",0",
            " fill=\"none\"" + stroke(stripe, 7));
    // The paws come after the body so that they lie in front of it.
    for (int side : {-1, 1}) out += ellipse(side * R * 0.45, -R * 0.15, R * 0.32, R * 0.2, inked(fur));
    // Drawn before the head, so the head ellipse on the next line covers whatever overlaps it. The
    // stripes on the forehead must then follow the head.
    out += castHairFront("cat", b, fur);
    out += ellipse(0, y, R * 1.05, R * 0.9, inked(fur));
    for (int i = -1; i <= 1; ++i)
        out += line(i * R * 0.22, y - R * 0.85, i * R * 0.18, y - R * 0.55, stroke(stripe, 7));
    // No face here: person() adds it, so the same body serves the faceless picture and the view
    // from behind.
    return out;
}

// Draws the words of c.extra in two passes. With front false it gives only the shawl, which
// belongs with the body; with front true it gives what sits on the head and face. The tests run in
// drawing order, so with a beard and a moustache the moustache lies on top.
std::string castExtras(const CastLook& c, bool front) {
    const Body& b = c.body;
    const double R = b.R, y = b.headY;
    std::string out;
    const std::string& e = c.extra;
    if (!front) {
        if (e.find("shawl") != std::string::npos)
            out +=
                path("M" + P(-b.shw * 1.15, b.shoulderY + R * 0.1) + " Q" + P(0, b.shoulderY + R * 1.3) +
                         " " + P(b.shw * 1.15, b.shoulderY + R * 0.1) + " Q" + P(0, b.shoulderY - R * 0.25) +
                         " " + P(-b.shw * 1.15, b.shoulderY + R * 0.1) + "Z",
                     inked({120, 90, 140}));
        return out;
    }
    // Must be tested before "beard", because find() would also find "beard" inside "beardshort";
    // the else keeps the long beard from being drawn over the short one. The short beard is a
    // ring: its outer edge reaches 1.42 R below the head's centre, and its inner edge turns back
    // at 0.8 R to leave the mouth free.
    if (e.find("beardshort") != std::string::npos)
        // a full beard framing the jaw, the mouth left clear, and a moustache over it
        out += path("M" + P(-R * 0.95, y + R * 0.15) + " Q" + P(-R * 0.92, y + R * 1.3) + " " +
                        P(0, y + R * 1.42) + " Q" + P(R * 0.92, y + R * 1.3) + " " +
                        P(R * 0.95, y + R * 0.15) + " L" + P(R * 0.78, y + R * 0.22) + " Q" +
                        P(R * 0.62, y + R * 0.86) + " " + P(0, y + R * 0.8) + " Q" +
                        P(-R * 0.62, y + R * 0.86) + " " + P(-R * 0.78, y + R * 0.22) + "Z",
                    inked(c.skin.hair)) +
               path("M" + P(-R * 0.3, y + R * 1.0) + " q" + num(R * 0.1) + "," + num(R * 0.2) + " " +
                        num(R * 0.05) + "," + num(R * 0.3) + " M" + P(R * 0.3, y + R * 1.0) + " q" +
                        num(-R * 0.1) + "," + num(R * 0.2) + " " + num(-R * 0.05) + "," + num(R * 0.3),
                    " fill=\"none\"" + stroke(c.skin.hair.lighter(0.3), 2.5)) +
               path("M" + P(0, y + R * 0.42) + " q" + num(-R * 0.2) + "," + num(-R * 0.08) + " " +
                        num(-R * 0.36) + "," + num(R * 0.1) + " q" + num(R * 0.18) + "," + num(-R * 0.02) +
                        " " + num(R * 0.36) + "," + num(-R * 0.02) + " q" + num(R * 0.18) + "," +
                        num(R * 0.02) + " " + num(R * 0.36) + "," + num(R * 0.02) + " q" + num(-R * 0.16) +
                        "," + num(-R * 0.18) + " " + num(-R * 0.36) + "," + num(-R * 0.1) + "z",
                    fill(c.skin.hair) + stroke(ink::line, 2));
    else if (e.find("beard") != std::string::npos)
        out += path("M" + P(-R * 0.6, y + R * 0.4) + " Q" + P(-R * 0.4, y + R * 1.9) + " " +
                        P(0, y + R * 2.0) + " Q" + P(R * 0.4, y + R * 1.9) + " " + P(R * 0.6, y + R * 0.4) +
                        " Q" + P(0, y + R * 0.75) + " " + P(-R * 0.6, y + R * 0.4) + "Z",
                    inked(c.skin.hair));
    // Several minus signs are written as text in front of num(), so the values behind them must
    // stay positive; a negative one would put two signs in a row and break the path. The 8 is in
    // drawing units and does not grow with R, unlike the rest.
    if (e.find("moustache") != std::string::npos)
        out += path("M" + P(0, y + R * 0.4) + " q-" + num(R * 0.25) + ",-8 -" + num(R * 0.42) + "," +
                        num(R * 0.12) + " q" + num(R * 0.2) + "," + num(R * 0.02) + " " + num(R * 0.42) +
                        ",-" + num(R * 0.04) + " q" + num(R * 0.22) + "," + num(R * 0.06) + " " +
                        num(R * 0.42) + "," + num(R * 0.04) + " q-" + num(R * 0.17) + ",-" + num(R * 0.2) +
                        " -" + num(R * 0.42) + ",-" + num(R * 0.12) + "z",
                    fill({80, 60, 50}) + stroke(ink::line, 2));
    if (e.find("cap") != std::string::npos)
        out += path("M" + P(-R * 0.75, y - R * 0.55) + " Q" + P(0, y - R * 1.45) + " " +
                        P(R * 0.75, y - R * 0.55) + "Z",
                    inked({90, 70, 60})) +
               circle(0, y - R * 1.0, R * 0.08, fill({240, 190, 80}));
    // The band is stroked twice along one curve, 16 wide in ink and 10 wide in red, to get an
    // outline of 3 units on each side. The two loose ends at the right are a single red stroke
    // without an outline.
    if (e.find("headband") != std::string::npos)
        out +=
            path("M" + P(-R * 1.04, y - R * 0.2) + " Q" + P(0, y - R * 0.62) + " " + P(R * 1.04, y - R * 0.2),
                 " fill=\"none\"" + stroke(ink::line, 16)) +
            path("M" + P(-R * 1.04, y - R * 0.2) + " Q" + P(0, y - R * 0.62) + " " + P(R * 1.04, y - R * 0.2),
                 " fill=\"none\"" + stroke({220, 70, 70}, 10)) +
            path("M" + P(R * 0.98, y - R * 0.25) + " q" + num(R * 0.45) + "," + num(R * 0.05) + " " +
                     num(R * 0.6) + "," + num(R * 0.5) + " M" + P(R * 0.98, y - R * 0.25) + " q" +
                     num(R * 0.5) + "," + num(-R * 0.2) + " " + num(R * 0.75) + "," + num(R * 0.15),
                 " fill=\"none\"" + stroke({220, 70, 70}, 8));
    if (e.find("mirror") != std::string::npos)
        out +=
            path("M" + P(-R * 1.02, y - R * 0.3) + " Q" + P(0, y - R * 0.75) + " " + P(R * 1.02, y - R * 0.3),
                 " fill=\"none\"" + stroke({90, 90, 100}, 6)) +
            circle(-R * 0.3, y - R * 0.68, R * 0.26, inked({220, 232, 240})) +
            circle(-R * 0.38, y - R * 0.76, R * 0.07, fill({255, 255, 255}));
    if (e.find("beret") != std::string::npos)
        out += ellipse(-R * 0.2, y - R * 0.85, R * 0.95, R * 0.35, inked({110, 100, 130})) +
               circle(-R * 0.2, y - R * 1.2, R * 0.07, inked({110, 100, 130}));
    if (e.find("crown") != std::string::npos)
        out += path("M" + P(-R * 0.55, y - R * 0.75) + " L" + P(-R * 0.6, y - R * 1.3) + " L" +
                        P(-R * 0.25, y - R * 1.05) + " L" + P(0, y - R * 1.42) + " L" +
                        P(R * 0.25, y - R * 1.05) + " L" + P(R * 0.6, y - R * 1.3) + " L" +
                        P(R * 0.55, y - R * 0.75) + "Z",
                    inked({245, 200, 80})) +
               circle(0, y - R * 0.95, R * 0.08, fill({220, 80, 90}));
    if (e.find("eyepatch") != std::string::npos)
        out += path("M" + P(-R * 1.0, y - R * 0.42) + " L" + P(R * 0.98, y + R * 0.02),
                    " fill=\"none\"" + stroke({40, 34, 34}, 5)) +
               ellipse(R * 0.36, y + R * 0.02, R * 0.22, R * 0.18, inked({40, 34, 34}));
    // The dome ends at 0.3 R above the head's centre, and the brow band, from 0.5 R to 0.24 R, is
    // drawn after it to hide that edge. The rivets sit at 0.37 R, the middle of the band, so the
    // three numbers must move together.
    if (e.find("helmet") != std::string::npos)
        // a round iron helmet over the hair: brow band, rivets and a red plume
        out += path("M" + P(-R * 1.06, y - R * 0.3) + " Q" + P(-R * 1.08, y - R * 1.22) + " " +
                        P(0, y - R * 1.22) + " Q" + P(R * 1.08, y - R * 1.22) + " " +
                        P(R * 1.06, y - R * 0.3) + "Z",
                    inked({196, 204, 220})) +
               ellipse(0, y - R * 1.22, R * 0.2, R * 0.1, inked({220, 70, 70})) +
               path("M" + P(-R * 0.6, y - R * 0.9) + " Q" + P(-R * 0.35, y - R * 1.12) + " " +
                        P(-R * 0.05, y - R * 1.14),
                    " fill=\"none\"" + stroke({245, 248, 252}, 6)) +
               rect(-R * 1.1, y - R * 0.5, R * 2.2, R * 0.26, R * 0.1, inked({150, 160, 182})) +
               circle(-R * 0.6, y - R * 0.37, R * 0.05, fill({240, 200, 90})) +
               circle(0, y - R * 0.37, R * 0.05, fill({240, 200, 90})) +
               circle(R * 0.6, y - R * 0.37, R * 0.05, fill({240, 200, 90}));
    if (e.find("circlet") != std::string::npos)
        out += path("M" + P(-R * 0.98, y - R * 0.35) + " Q" + P(0, y - R * 0.85) + " " +
                        P(R * 0.98, y - R * 0.35),
                    " fill=\"none\"" + stroke({230, 185, 70}, 6)) +
               path(starPath(0, y - R * 0.6, R * 0.1, R * 0.05, 4), fill({150, 200, 250}));
    return out;
}

// Kneeling upright: the body sinks by its shins onto thighs that reach the ground, the knees resting there.
std::string kneeling(const CastLook& c, const std::string& body) {
    const Body& b = c.body;
    const Outfit& o = c.outfit;
    const std::string& k = o.kind;
    // hipY is negative, so drop is positive and moves the body down. With hipY at -400 it is 224,
    // which brings the hips to -176; the thighs then fill the space from there to the ground.
    const double R = b.R, drop = -b.hipY * 0.56;
    // The thighs widen with wf only once 0.9 of it passes 1: a wf of 1.6 gives a factor of 1.44,
    // while 1.0 keeps the plain 0.3 R.
    const double legX = b.hipw * 0.45, legW = R * 0.3 * std::max(1.0, b.wf * 0.9);
    // For clothes with trousers the thighs must match the cloth, and the second list names the
    // kinds whose trousers use the outfit's second colour. A kind missing here, such as a robe,
    // falls back to o.legs, so a new kind with trousers has to be added.
    const bool trousers = k == "pants" || k == "overalls" || k == "hoodie" || k == "armor" ||
                          k == "warrior" || k == "coat" || k == "suit" || k == "tunic" || k == "vest";
    const bool second = k == "hoodie" || k == "coat" || k == "vest" || k == "tunic";
    const Colour leg = trousers ? (second ? o.second : o.main) : o.legs;
    std::string out = drawShadow(b);
    for (int side : {-1, 1}) {
        const double x = side * legX * 1.1;
        // The thigh starts 10 units below the lowered hip and runs to the knee near the ground,
        // slightly further out. These coordinates are already lowered; only the body below is
        // shifted by the translate.
        out += limb(side * legX, b.hipY + drop + 10, x, -R * 0.2, legW * 1.3, leg);
        out += ellipse(x, -R * 0.16, legW * 0.78, R * 0.17, inked(leg.darker(0.08)));
    }
    // The body goes over the thighs so that the clothes cover their upper ends. The shadow stays
    // outside the shifted group, because the ground does not move.
    return out + group(translate(0, drop), body);
}

// What a figure holds in both hands, drawn between them at the height the hold pose brings them to.
std::string heldThing(const CastLook& c) {
    const Body& b = c.body;
    // The anchor between the hands, a little over half an arm's length under the shoulders. Every
    // object is placed from this point, so a change to the arms in the hold pose needs a matching
    // change here.
    const double R = b.R, x = 0, y = b.shoulderY + b.R * 0.14 + b.armLen * 0.58;
    const std::string st = stroke();
    const std::string& h = c.holds;
    if (h == "pinwheel") {
        // held up beside the head, the stick slanting from the hands
        const double px = x + R * 1.1, py = y - R * 2.1;
        std::string out =
            line(x, y, px, py, stroke(ink::line, 8)) + line(x, y, px, py, stroke({150, 105, 75}, 4));
        const Colour cs[] = {{239, 111, 111}, {248, 214, 117}, {143, 195, 234}, {191, 227, 180}};
        // One blade is described from the hub and turned by 0, 90, 180 and 270 degrees around it,
        // in four colours. The hub is drawn last to cover the point where the blades meet.
        for (int i = 0; i < 4; ++i)
            out += art::group("rotate(" + num(i * 90) + " " + num(px) + " " + num(py) + ")",
                              path("M" + P(px, py) + " l" + num(R * 0.45) + "," + num(-R * 0.1) + " l" +
                                       num(-R * 0.45) + "," + num(-R * 0.35) + "Z",
                                   fill(cs[i]) + st));
        return out + circle(px, py, R * 0.07, fill({255, 255, 255}) + st);
    }
    if (h == "sweets")
        return path("M" + P(x - R * 0.35, y - R * 0.6) + " L" + P(x + R * 0.35, y - R * 0.6) + " L" +
                        P(x + R * 0.3, y + R * 0.05) + " L" + P(x - R * 0.3, y + R * 0.05) + "Z",
                    fill({250, 230, 200}) + st) +
               circle(x - R * 0.15, y - R * 0.68, R * 0.14, fill({247, 168, 192}) + st) +
               circle(x + R * 0.12, y - R * 0.72, R * 0.13, fill({253, 227, 160}) + st) +
               path(heartPath(x, y - R * 0.3, R * 0.1), fill({230, 90, 110}));
    if (h == "sword")
        return line(x, y + R * 0.2, x, y - R * 1.5, stroke(ink::line, 14)) +
               line(x, y + R * 0.2, x, y - R * 1.5, stroke({220, 180, 130}, 8)) +
               rect(x - R * 0.3, y - R * 0.2, R * 0.6, R * 0.12, 3, fill({150, 105, 75}) + st);
    if (h == "spear") {
        // slanting up past the shoulder: the shaft, a red tassel and the blade
        const double tx = x + R * 1.1, ty = y - R * 3.4;
        // The shaft is stroked twice for its outline, then the tassel covers the joint and the
        // blade goes on top. The blade is drawn upright and turned 23 degrees around the shaft's
        // end, so it leans the same way as the shaft, to the right.
        return line(x - R * 0.25, y + R * 0.7, tx, ty, stroke(ink::line, 12)) +
               line(x - R * 0.25, y + R * 0.7, tx, ty, stroke({160, 110, 75}, 7)) +
               circle(tx - R * 0.06, ty + R * 0.16, R * 0.14, fill({220, 70, 70}) + st) +
               group("rotate(23 " + num(tx) + " " + num(ty) + ")",
                     path("M" + P(tx, ty - R * 0.75) + " Q" + P(tx + R * 0.22, ty - R * 0.3) + " " +
                              P(tx + R * 0.12, ty) + " L" + P(tx - R * 0.12, ty) + " Q" +
                              P(tx - R * 0.22, ty - R * 0.3) + " " + P(tx, ty - R * 0.75) + "Z",
                          fill({214, 220, 232}) + st));
    }
    if (h == "book")
        return rect(x - R * 0.42, y - R * 0.55, R * 0.84, R * 0.62, 5, fill({120, 150, 200}) + st) +
               rect(x - R * 0.3, y - R * 0.45, R * 0.6, R * 0.16, 3, fill({250, 240, 220}));
    if (h == "scroll")
        return rect(x - R * 0.55, y - R * 0.3, R * 1.1, R * 0.34, 4, fill({250, 240, 214}) + st) +
               circle(x - R * 0.55, y - R * 0.13, R * 0.14, fill({190, 140, 90}) + st) +
               circle(x + R * 0.55, y - R * 0.13, R * 0.14, fill({190, 140, 90}) + st);
    if (h == "sketchbook")
        return rect(x - R * 0.5, y - R * 0.75, R * 1.0, R * 0.8, 4, fill({255, 252, 240}) + st) +
               path("M" + P(x - R * 0.35, y - R * 0.2) + " q" + num(R * 0.2) + "," + num(-R * 0.4) + " " +
                        num(R * 0.4) + ",0 t" + num(R * 0.3) + ",-" + num(R * 0.1),
                    " fill=\"none\"" + stroke({120, 170, 210}, 4)) +
               circle(x + R * 0.22, y - R * 0.52, R * 0.09, fill({250, 170, 120}));
    if (h == "abacus") {
        // The frame has no fill, so the clothes show through between the beads.
        std::string out = rect(x - R * 0.6, y - R * 0.5, R * 1.2, R * 0.56, 4,
                               " fill=\"none\"" + stroke({150, 105, 75}, 7));
        // Three rows of five beads; the middle row is shifted by 0.06 R so that the beads do not
        // line up in columns.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 5; ++k)
                out += ellipse(x - R * 0.42 + k * R * 0.2 + (r % 2) * R * 0.06, y - R * 0.38 + r * R * 0.16,
                               R * 0.07, R * 0.06, fill({200, 110, 80}));
        return out;
    }
    if (h == "ball")
        return circle(x, y - R * 0.35, R * 0.38, fill({200, 220, 250}) + st) +
               circle(x - R * 0.12, y - R * 0.47, R * 0.1, fill({255, 255, 255}, 0.85)) +
               path(starPath(x + R * 0.1, y - R * 0.28, R * 0.1, R * 0.04, 4), fill({170, 140, 230}));
    if (h == "chart")
        return rect(x - R * 0.4, y - R * 0.7, R * 0.8, R * 0.78, 4, fill({210, 180, 140}) + st) +
               rect(x - R * 0.3, y - R * 0.6, R * 0.6, R * 0.6, 2, fill({255, 255, 255})) +
               line(x - R * 0.2, y - R * 0.42, x + R * 0.2, y - R * 0.42, stroke({150, 170, 200}, 3)) +
               line(x - R * 0.2, y - R * 0.28, x + R * 0.15, y - R * 0.28, stroke({150, 170, 200}, 3)) +
               path("M" + P(x - R * 0.06, y - R * 0.15) + " h" + num(R * 0.12) + " M" + P(x, y - R * 0.21) +
                        " v" + num(R * 0.12),
                    " fill=\"none\"" + stroke({220, 90, 90}, 3));
    if (h == "tray")
        return ellipse(x, y - R * 0.05, R * 0.8, R * 0.14, fill({220, 220, 228}) + st) +
               path("M" + P(x - R * 0.4, y - R * 0.1) + " L" + P(x - R * 0.4, y - R * 0.45) + " Q" +
                        P(x, y - R * 0.75) + " " + P(x + R * 0.4, y - R * 0.45) + " L" +
                        P(x + R * 0.4, y - R * 0.1) + "Z",
                    fill({255, 225, 200}) + st) +
               path("M" + P(x - R * 0.4, y - R * 0.42) + " Q" + P(x, y - R * 0.72) + " " +
                        P(x + R * 0.4, y - R * 0.42),
                    " fill=\"none\"" + stroke({247, 150, 180}, 8)) +
               circle(x, y - R * 0.66, R * 0.09, fill({230, 70, 90}) + st);
    return "";
}

}  // namespace

// A picture of w by h showing the part of the drawing centred on (cx, cy). The view may have
// another size, which scales the drawing: a 400 by 400 view in a 110 by 110 icon shows everything
// at 0.275 of its size. Callers keep both in the same proportion, as with 180 by 220 and span by
// span * 220 / 180.
Doc windowDoc(double w, double h, double cx, double cy, double viewW, double viewH) {
    Doc d = makeDoc(w, h);
    // A view size of zero or less means one drawing unit per pixel.
    d.vw = viewW > 0 ? viewW : w;
    d.vh = viewH > 0 ? viewH : h;
    // The Doc holds the view's top left corner, so half the view is taken off the centre. With cy
    // = 10 - h / 2 and no own view size, the lower edge falls at y = 10, just under the feet.
    d.vx = cx - d.vw / 2;
    d.vy = cy - d.vh / 2;
    return d;
}

// The girl's own face: large round eyes, soft brows, a small button nose; the eyes narrow a little and
// the brows firm up as she grows.
static FaceStyle girlFace(int group) {
    FaceStyle f;
    // Groups 1 and 2 differ in eye size only; the lower eyes, the tilt, the line nose and the lips
    // all arrive together at group 3.
    f.eyeSize = group == 1 ? 1.08 : group == 2 ? 1.02 : 0.98;
    f.eyeHeight = group == 3 ? 0.92 : 1.0;
    f.eyeTilt = group == 3 ? 3 : 0;
    f.nose = group == 3 ? "line" : "button";
    f.brows = kGirlHair.darker(0.3);
    f.lips = group == 3;
    return f;
}

// The lists hold numbers as text, so the number is turned into text and compared exactly; an entry
// written with leading zeros would not match. Every age group is searched, and a number in none of
// them gives false.
bool Figures::isBack(int id) const {
    for (const auto& [g, ids] : items_.backs)
        if (std::find(ids.begin(), ids.end(), std::to_string(id)) != ids.end()) return true;
    return false;
}

// Draws the girl dressed as d says, with zeros in d filled from the defaults for her age. The
// result is markup only: the caller must put it into a Doc together with defs.text. An emote of 0
// leaves out the face, and a null rig means a whole figure that stands or sits by itself.
std::string Figures::girl(int group, const Dressing& d, int emote, Defs& defs, Pose pose,
                          const Rig* rig) const {
    // Clamped before the default tables are indexed, so a group of 0 or 4 cannot read past them.
    const int g = std::clamp(group, 1, 3);
    Body b = girlBody(g);
    // A rigged figure is drawn with the body's own legs switched off and then handed to rigFigure,
    // so the flag has to be set before drawBody is called.
    b.legs = !rig;
    const int top = d.top ? d.top : kDefaultTop[g];
    const bool suit = g == 3 && items_.isSuit(top);
    // In group 3 a top that is a suit takes the place of the back hair too, so even a chosen
    // d.back is dropped. The spec is still looked up for number 0 below, but it goes unused,
    // because each use tests back first.
    const int back = suit ? 0 : (d.back ? d.back : kDefaultBack[g]);
    const Hairstyle topSpec = rules_.hair(top, items_.name(top), true);
    const Hairstyle backSpec = rules_.hair(back, items_.name(back), false);
    Skin s;
    std::string out;
    const Outfit o = outfitOf(d.outfit ? d.outfit : kDefaultOutfit[g]);
    // Depth is reversed from behind: the back hair now lies over the body and head, and neither
    // the face nor the top hair is drawn. This branch returns by itself, so the seated shift at
    // the end does not apply to it.
    if (pose == Pose::Back) {
        // Seen from behind: the body, then the back of the head and the hair over it.
        out += drawBody(b, o, s, defs, pose);
        out += drawBackDetail(b, o);
        out += drawHead(b, s);
        out += hairFromBehind(b, kGirlHair);
        if (back) out += girlHairBack(backSpec, b);
        if (d.head) out += headDress(headOf(d.head), b);
        return rig ? rigFigure(*rig, b, o, out) : out;
    }
    // From the front the back hair comes first, so the body and head cover it.
    if (back) out += girlHairBack(backSpec, b);
    out += drawBody(b, o, s, defs, pose);
    out += drawHead(b, s);
    if (emote) out += drawFace(b, emote, girlFace(g));
    // Some of the back hair falls over the shoulders from group 2 on. It needs its own pass after
    // the body and face, but before the top hair and the head dress.
    if (back && g >= 2) out += girlHairBackFront(backSpec, b);
    out += girlHairTop(topSpec, b);
    if (d.head) out += headDress(headOf(d.head), b);
    if (rig) return rigFigure(*rig, b, o, out);
    // Written with art:: because the parameter named group hides the function here. The rig is
    // tested first, so a rigged figure is never lowered by sitDrop.
    if (seated(pose)) return art::group(translate(0, sitDrop(b)), out);
    return out;
}

Body Figures::bodyOf(int id, int ageKey) const {
    if (id == 2) return girlBody(ageKey);
    return castLook(id, ageKey).body;
}

// The face alone, at the place where it sits on the figure, so it can be laid over a picture made
// by person() with withFace false. Number and age must be the same in both calls, or the face will
// not fit the head.
std::string Figures::face(int id, int ageKey, int emote) const {
    if (id == 2) return drawFace(girlBody(ageKey), emote, girlFace(ageKey));
    const CastLook c = castLook(id, ageKey);
    return drawFace(c.body, emote, c.face);
}

// Draws any figure by number in a given pose, from the back layer to the front. Definitions go
// into defs, which the caller copies to its Doc afterwards. With withFace false, or with an emote
// of 0, a human figure comes out without a face, ready for a face picture on top.
std::string Figures::person(int id, int ageKey, int emote, Defs& defs, Pose pose, bool withFace,
                            const Rig* rig) const {
    // An empty Dressing makes girl() use her default outfit and hair, and an emote of 0 is how it
    // is told to leave out the face.
    if (id == 2) return girl(ageKey, Dressing(), withFace ? emote : 0, defs, pose, rig);
    CastLook c = castLook(id, ageKey);
    // The cat ignores the rig, and this must come before the next line, which would otherwise
    // switch its legs off.
    if (c.cat) rig = nullptr;
    c.body.legs = !rig;
    // The cat sits the same way in every pose. Hold only removes its shadow, and Back only removes
    // its face. Unlike for the others, an emote of 0 does not suppress the face here; only
    // withFace does.
    if (c.cat)
        return catBody(c, pose != Pose::Hold) +
               (withFace && pose != Pose::Back ? drawFace(c.body, emote, c.face) : "");
    if (pose == Pose::Back) {
        std::string out = drawBody(c.body, c.outfit, c.skin, defs, pose);
        out += drawBackDetail(c.body, c.outfit);
        out += castExtras(c, false);
        out += drawHead(c.body, c.skin);
        // A bald figure keeps the bare head from drawHead. Back hair follows after the head here,
        // while in the front view it goes under the body.
        if (c.hair != "bald") out += hairFromBehind(c.body, c.skin.hair);
        out += castHairBack(c.hair, c.body, c.skin.hair);
        // These hairstyles have a knot of hair on top, added as one plain circle that stands out
        // above the head from behind.
        if (c.hair == "bun" || c.hair == "granny" || c.hair == "topknot")
            out += circle(0, c.body.headY - c.body.R * 0.95, c.body.R * 0.4, inked(c.skin.hair));
        if (c.hair == "kerchief")
            out += path("M" + P(-c.body.R * 1.08, c.body.headY - c.body.R * 0.05) + " C" +
                            P(-c.body.R * 1.15, c.body.headY - c.body.R * 1.5) + " " +
                            P(c.body.R * 1.15, c.body.headY - c.body.R * 1.5) + " " +
                            P(c.body.R * 1.08, c.body.headY - c.body.R * 0.05) + " L" +
                            P(0, c.body.headY + c.body.R * 0.6) + "Z",
                        inked({240, 120, 130}));
        return rig ? rigFigure(*rig, c.body, c.outfit, out) : out;
    }
    // bowing, the head drops over the clasped hands
    const std::string headDown =
        pose == Pose::Bow || pose == Pose::Kneel ? translate(0, c.body.R * 0.34) : "";
    // The back hair is moved with the bowed head but drawn separately, because the body has to
    // come between it and the head. Both groups must use the same headDown, or hair and head come
    // apart.
    std::string out = group(headDown, castHairBack(c.hair, c.body, c.skin.hair));
    out += castExtras(c, false);
    out += drawBody(c.body, c.outfit, c.skin, defs, pose);
    // drawBody has just covered the shawl, so it is painted again over the clothes. With front
    // false castExtras gives nothing but the shawl, so nothing else is doubled.
    if (c.extra.find("shawl") != std::string::npos) out += castExtras(c, false);
    // After the body, so the object lies in front of the clothes, and before the head, so the chin
    // or a beard covers a tall one.
    if (pose == Pose::Hold) out += heldThing(c);
    std::string head = drawHead(c.body, c.skin);
    head += castHairFront(c.hair, c.body, c.skin.hair);
    head += castExtras(c, true);
    // The face follows the extras so that a beard does not hide the mouth; it is part of head and
    // therefore bows with it.
    if (withFace && emote) head += drawFace(c.body, emote, c.face);
    out += group(headDown, head);
    if (pose == Pose::Wipe) {
        // a handkerchief pressed to the eye by the raised hand
        const double R = c.body.R, hx = R * 0.4, hy = c.body.headY + R * 0.3;
        // Placed over the finished head, 0.4 R to the right and 0.3 R below its centre; the small
        // skin-coloured ellipse on top stands for the hand holding the cloth.
        out += path("M" + P(hx - R * 0.3, hy - R * 0.12) + " Q" + P(hx, hy - R * 0.3) + " " +
                        P(hx + R * 0.3, hy - R * 0.1) + " L" + P(hx + R * 0.12, hy + R * 0.5) + " Q" +
                        P(hx - R * 0.05, hy + R * 0.3) + " " + P(hx - R * 0.3, hy - R * 0.12) + "Z",
                    inked({255, 255, 255})) +
               ellipse(hx + R * 0.02, hy + R * 0.06, R * 0.13, R * 0.16, inked(c.skin.skin));
    }
    // At most one of these applies. A rig wins over the pose, then sitting lowers the whole
    // figure, and kneeling lowers it and adds thighs and a shadow on the ground.
    if (rig) return rigFigure(*rig, c.body, c.outfit, out);
    if (seated(pose)) return group(translate(0, sitDrop(c.body)), out);
    if (pose == Pose::Kneel) return kneeling(c, out);
    return out;
}

// Draws the girl's dressing doll as separate layers, clothes, face, hair and head dress, with an
// icon for each item, and then her portraits. The layers of one age group share dollFrame and
// girlBody, so pictures made here can be stacked; a change to either shifts all of them together.
void Figures::drawDoll(Pack& pack) const {
    Skin s;
    for (int g = 1; g <= 3; ++g) {
        const DollFrame fr = dollFrame(g);
        const Body b = girlBody(g);
        // Outfits: the whole body with the head's skin; the face, hair and head dress are layers.
        for (const auto& idText : items_.clothes.at(g)) {
            // The text from the list is kept for the file name, and the number is used only for
            // the look-up. Text that is not a number would become 0.
            const int id = std::atoi(idText.c_str());
            Defs defs;
            Doc d = windowDoc(fr.w, fr.h, 0, 10 - fr.h / 2);
            d.body = drawBody(b, outfitOf(id), s, defs) + drawHead(b, s);
            // Copied in a statement of its own, after the body: drawBody fills defs while it runs,
            // so an earlier copy would lack the definitions this picture refers to.
            d.defs = defs.text;
            pack.add("cloth_" + idText + ".png", d);
            // The icon: the outfit alone, framed on its garment.
            Defs idefs;
            const Outfit o = outfitOf(id);
            const double top = b.shoulderY - b.R * 0.35;
            // The hem runs from 0 at the hip to 1 near the ground. With R = 80, hipY = -400 and a
            // hem of 0.45 the garment ends at -229, and 36 units of margin give -193. A
            // floor-length hem would land at 16, below the ground, so it is held at -4.
            const double bottom = std::min(-b.R * 0.05, b.hipY + o.hem * (-b.R * 0.25 - b.hipY) + b.R * 0.45);
            // The icon is square, so the larger of height and width decides, plus 6 percent of
            // margin. Without the 3.2 shoulder widths a short garment would be enlarged until its
            // sleeves were cut off.
            const double size = std::max(bottom - top, b.shw * 3.2) * 1.06;
            Doc icon = windowDoc(110, 110, 0, (top + bottom) / 2, size, size);
            // The last argument asks for the garment alone, unlike the layer above, which has the
            // body and head. The pose is spelled out only to reach that argument.
            icon.body = drawBody(b, o, s, idefs, Pose::Stand, true);
            icon.defs = idefs.text;
            pack.add("clothicon_" + idText + ".png", icon);
        }
        // Faces and the blink frames.
        for (int e = 2; e <= 7; ++e) {
            Doc d = windowDoc(fr.faceW, fr.faceH, 0, b.headY);
            d.body = drawFace(b, e, girlFace(g));
            pack.add("emote_2_" + std::to_string(g) + "_" + std::to_string(e) + ".png", d);
        }
        const char* blink[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            Doc d = windowDoc(fr.faceW, fr.faceH, 0, b.headY);
            // The blink frames are expressions 11, 12 and 13, named 1a, 1b and 1c:
            // emote_2_3_1b.png is drawn with number 12.
            d.body = drawFace(b, 11 + i, girlFace(g));
            pack.add("emote_2_" + std::to_string(g) + "_1" + blink[i] + ".png", d);
        }
        // Hair.
        Hairstyle plainTop = rules_.hair(kDefaultTop[g], items_.name(kDefaultTop[g]), true);
        plainTop.extra.clear();  // icons show the item alone
        for (const auto& idText : items_.tops.at(g)) {
            const int id = std::atoi(idText.c_str());
            const Hairstyle h = hairOf(id);
            // Top and back pieces use the same window, so they can be laid over each other without
            // any offset of their own.
            Doc d = windowDoc(fr.hairW, fr.hairH, fr.hairX, fr.hairY);
            d.body = girlHairTop(h, b);
            pack.add("toufa_" + idText + ".png", d);
            Doc icon = windowDoc(110, 110, 0, b.headY - b.R * 0.1, b.R * 3.1, b.R * 3.1);
            // A darker oval behind the head stands in for the back hair, so that the head does not
            // look bare around a top piece. A suit gets none.
            icon.body =
                (h.suit.empty() ? ellipse(0, b.headY, b.R * 1.1, b.R * 1.05, inked(kGirlHair.darker(0.15)))
                                : "") +
                drawHead(b, s, true) + drawFace(b, 1, girlFace(g)) + girlHairTop(h, b);
            pack.add("toufaicon_" + idText + ".png", icon);
        }
        for (const auto& idText : items_.backs.at(g)) {
            const int id = std::atoi(idText.c_str());
            const Hairstyle h = hairOf(id);
            Doc d = windowDoc(fr.hairW, fr.hairH, fr.hairX, fr.hairY);
            d.body = girlHairBack(h, b);
            pack.add("toufa_" + idText + ".png", d);
            // Matches the test in girl(): group 1 has no strands in front of the shoulders, so no
            // _b picture is made for it.
            if (g >= 2) {
                Doc f = windowDoc(fr.hairW, fr.hairH, fr.hairX, fr.hairY);
                f.body = girlHairBackFront(h, b);
                pack.add("toufa_" + idText + "_b.png", f);
            }
            // The view grows with the hair. With R = 80 and 200 units from head to waist, a length
            // of 1 needs 328, while a short piece is counted as 0.5, gives 228 and is raised to
            // 256, so small styles are not blown up.
            const double span =
                std::max(b.R * 3.2, (std::max(h.length, 0.5) * (b.waistY - b.headY) + b.R * 1.6) * 1.0);
            // Half the span is added to the centre, so the upper edge stays 1.3 R above the head's
            // centre and longer hair extends the view downwards only.
            Doc icon = windowDoc(110, 110, 0, b.headY - b.R * 1.3 + span / 2, span, span);
            icon.body = girlHairBack(h, b) + drawHead(b, s, true) + drawFace(b, 1, girlFace(g)) +
                        (g >= 2 ? girlHairBackFront(h, b) : "") + girlHairTop(plainTop, b);
            pack.add("toufaicon_" + idText + ".png", icon);
        }
    }
    // Head dresses, each drawn for the age group whose list holds it.
    for (const auto& [g, ids] : items_.heads) {
        // The groups come from the list's own keys here, not from a count of 1 to 3, and they
        // index kDefaultTop as well, so a key outside that range must not occur.
        const DollFrame fr = dollFrame(g);
        const Body b = girlBody(g);
        Hairstyle plainTop = rules_.hair(kDefaultTop[g], items_.name(kDefaultTop[g]), true);
        plainTop.extra.clear();
        for (const auto& idText : ids) {
            const Headpiece h = headOf(std::atoi(idText.c_str()));
            Doc d = windowDoc(fr.headW, fr.headH, fr.headX, fr.headY);
            d.body = headDress(h, b);
            pack.add("head_" + idText + ".png", d);
            Doc icon = windowDoc(110, 110, 0, b.headY - b.R * 0.25, b.R * 3.3, b.R * 3.3);
            icon.body = ellipse(0, b.headY, b.R * 1.1, b.R * 1.05, inked(kGirlHair.darker(0.15))) +
                        drawHead(b, s, true) + drawFace(b, 2, girlFace(g)) + girlHairTop(plainTop, b) +
                        headDress(h, b);
            pack.add("headdress_" + idText + ".png", icon);
        }
    }
    // The girl's portraits: the speech bubble's and the status card's.
    for (int g = 1; g <= 3; ++g) {
        const Body b = girlBody(g);
        Defs defs;
        // R is a double, so 3.0 R * 220 / 180 is not cut to a whole number, and the view keeps the
        // picture's proportion.
        Doc d = windowDoc(180, 220, 0, b.headY + b.R * 0.55, b.R * 3.0, b.R * 3.0 * 220 / 180);
        d.body = circle(0, b.headY + b.R * 0.4, b.R * 1.45, fill({255, 236, 214}) + stroke(ink::line, 4)) +
                 girl(g, Dressing(), 1, defs);
        d.defs = defs.text;
        pack.add("xt_2_" + std::to_string(g) + ".png", d);
        Defs sdefs;
        Doc st = windowDoc(160, 160, 0, b.headY + b.R * 0.25, b.R * 2.9, b.R * 2.9);
        st.body = circle(0, b.headY + b.R * 0.25, b.R * 1.42, fill({255, 228, 236}) + stroke(ink::line, 4)) +
                  girl(g, Dressing(), 2, sdefs);
        st.defs = sdefs.text;
        pack.add("stat_headpic" + std::to_string(g) + ".png", st);
    }
}

// Draws each figure of kCast without a face, with its eight expressions as separate pictures, and
// then the speakers' portraits with the face already in place. Numbers from 901 up are known to
// castLook but are not drawn here.
void Figures::drawCast(Pack& pack) const {
    for (int i = 0; i < kCastCount; ++i) {
        const CastEntry& e = kCast[i];
        for (int k = 1; k <= e.ages; ++k) {
            const CastLook c = castLook(e.id, k);
            // Room for the figure's height, 1.2 head radii for hair and hats, and 20 units in all
            // for the edges. With T = 840 and R = 84 that is 960.8, so the view runs from -950.8
            // down to 10.
            const double h = c.body.T + c.body.R * 1.2 + 20;
            Defs defs;
            Doc d = windowDoc(600, h, 0, 10 - h / 2);
            // person() runs first, being an argument, and litFigure then adds to the same defs;
            // the text may be copied only after both.
            d.body = litFigure(defs, person(e.id, k, 0, defs, c.pose, false));
            d.defs = defs.text;
            const std::string key = std::to_string(e.id) + "_" + std::to_string(k);
            pack.add("character_" + key + ".png", d);
            for (int em = 0; em <= 7; ++em) {
                // Each face is centred on the head and not scaled, as the figure is, so it can be
                // laid on the figure's picture with the head's centre as the common point.
                Doc f = windowDoc(240, 240, 0, c.body.headY);
                f.body = drawFace(c.body, em, c.face);
                pack.add("emote_" + key + "_" + std::to_string(em) + ".png", f);
            }
        }
    }
    // Portraits of the speakers.
    auto portrait = [&](int id, int age, const std::string& name, const Colour& backdrop) {
        const CastLook c = castLook(id, age);
        const Body& b = c.body;
        Defs defs;
        // framed with room above the head for buns, tufts, crowns and helmets
        const bool grows = id == 1 || id == 3 || id == 5 || id == 6 || id == 8 || id == 11;
        // Friends who grow up get a wider view with age, 3.1, 3.4 and 3.7 head radii, so the older
        // ones appear smaller in the frame and show more of the body. At R = 84 the third age is
        // 310.8 wide and about 380 high.
        const double span = b.R * (c.cat ? 3.4 : grows ? 3.1 + 0.3 * (age - 1) : 3.3);
        Doc d = windowDoc(180, 220, 0, b.headY + b.R * (c.cat ? 0.7 : 0.3), span, span * 220 / 180);
        d.body = circle(0, b.headY + b.R * 0.4, b.R * 1.45, fill(backdrop) + stroke(ink::line, 4)) +
                 person(id, age, 1, defs, c.portraitPose);
        d.defs = defs.text;
        pack.add(name, d);
    };
    const Colour mint{214, 240, 226}, sky{214, 232, 248}, peach{255, 228, 210}, lilac{232, 222, 246};
    portrait(1, 1, "xt_1.png", peach);
    // The four friends with a portrait for each age, twelve pictures in all, named by number and
    // age. The speakers below have one portrait each, so their names carry no age.
    for (int id : {3, 5, 6, 8})
        for (int g = 1; g <= 3; ++g)
            portrait(id, g, "xt_" + std::to_string(id) + "_" + std::to_string(g) + ".png",
                     id == 8 ? lilac : sky);
    portrait(4, 1, "xt_4.png", mint);
    portrait(7, 1, "xt_7.png", peach);
    portrait(9, 1, "xt_9.png", lilac);
    portrait(10, 1, "xt_10.png", peach);
    // In this name the 1 is not an age: number 110 is filed as a second portrait under 10.
    portrait(110, 1, "xt_10_1.png", sky);
    // The only single portrait taken at the second age, so the adjustments for the first and third
    // ages in castLook do not touch it.
    portrait(11, 2, "xt_11.png", {255, 226, 236});
    portrait(12, 1, "xt_12.png", mint);
    portrait(13, 1, "xt_13.png", lilac);
    portrait(14, 1, "xt_14.png", mint);
    portrait(15, 1, "xt_15.png", peach);
    portrait(16, 1, "xt_16.png", sky);
}

}  // namespace art
