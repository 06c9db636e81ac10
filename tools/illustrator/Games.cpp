/*
 * Builds the SVG pictures around the figures and puts them in the pack under their file names:
 * backgrounds and story scenes composed from text scripts, and fixed drawings for the hub, maps,
 * course animations, cards, wheel, shop and banners. A picture is a Doc whose body is one long
 * string of elements, and SVG paints later elements over earlier ones, so the order of
 * concatenation is the layer order. The functions share no state but the pack, where scripts also
 * leave their problem messages; drawStories alone reports failure by its result. The shop's icons
 * serve twice, since the animations borrow them for props whose name starts with "icon:", so
 * changing such an icon changes both.
 */
#include "illustrator/Games.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "common/Text.h"
#include "illustrator/AbroadMap.h"
#include "illustrator/ShopIcons.h"

namespace art {

namespace {

std::string P(double x, double y) {
    // Coordinates for path data, as "x,y" with no space round them: the caller supplies the
    // command letter or the space that parts one pair from the next.
    return num(x) + "," + num(y);
}

// Attribute text, not an element: it is joined on after a fill. A shape that should stay hollow
// must also carry fill="none", because SVG fills a shape black when no fill is given.
const std::string kSt = stroke(ink::line, 3);

// "bg_100.jpg 640x2000" -> name and size (640 × 1136 unless given).
void nameAndSize(const std::string& key, std::string& name, double& w, double& h) {
    // The stream splits on blanks, so the name is the first word and the size the second; words
    // after that are ignored. A key with no words leaves the name as the caller passed it, and
    // both callers pass an empty string.
    std::istringstream in(key);
    in >> name;
    std::string size;
    w = 640;
    h = 1136;
    if (in >> size) {
        // "640x2000" splits at index 3 into width 640 and height 2000. A second word without an x
        // leaves the default size, while a half that is not a number becomes 0 through atof, not
        // the default.
        const size_t x = size.find('x');
        if (x != std::string::npos) {
            w = std::atof(size.substr(0, x).c_str());
            h = std::atof(size.substr(x + 1).c_str());
        }
    }
}

bool isPicture(const std::string& name) {
    // The length test comes first because compare starts at size() - 4, which would wrap round on
    // a shorter name. A bare ".jpg" is not a picture, and the endings are matched in lower case as
    // written.
    return name.size() > 4 &&
           (name.compare(name.size() - 4, 4, ".jpg") == 0 || name.compare(name.size() - 4, 4, ".png") == 0);
}

// A ribbon caption with Chinese text.
// The renderer sets a line on its baseline, the ideographs standing about 0.88 of the size above it and
// 0.12 below: a line whose glyphs are to be centred on `middle` has its baseline this far down.
double baselineFor(double middle, double size) {
    // The factor is half the difference of the two parts, (0.88 - 0.12) / 2 = 0.38. For middle 50
    // and size 100 the baseline is 88, so the glyphs reach from 88 - 88 = 0 to 88 + 12 = 100,
    // centred on 50.
    return middle + size * 0.38;
}

// The ribbon keeps a margin of 4 at the sides and has a notch 14 deep at both ends, whatever its
// size. The text size follows the height alone: at 160 x 40 it is 16.8 on a baseline of about
// 26.4. The width therefore has to be chosen to hold the caption.
Doc captionDoc(const std::string& textLine, double w, double h, const Colour& ribbon) {
    Doc d = makeDoc(w, h);
    d.body = path("M4," + num(h * 0.18) + " H" + num(w - 4) + " L" + num(w - 18) + "," + num(h / 2) + " L" +
                      num(w - 4) + "," + num(h * 0.82) + " H4 L18," + num(h / 2) + "Z",
                  fill(ribbon) + stroke(ink::line, 2.5)) +
             text(w / 2, baselineFor(h / 2, h * 0.42), h * 0.42, textLine, ink::text);
    return d;
}

}  // namespace

void drawBackgrounds(const Scenery& scenery, Pack& pack) {
    for (const auto& [key, ops] : scenery.backgrounds()) {
        std::string name;
        double w, h;
        nameAndSize(key, name, w, h);
        // An entry whose name has neither picture ending is passed over without a problem being
        // recorded.
        if (!isPicture(name)) continue;
        Defs defs;
        Doc d = makeDoc(w, h);
        d.body = scenery.compose(ops, w, h, defs, pack.problems, "backgrounds.txt " + name);
        // Taken after compose, which is handed defs to add the definitions its shapes refer to;
        // copied any earlier, the text would lack them and the references in the body would point
        // at nothing.
        d.defs = defs.text;
        pack.add(name, d);
    }
}

// Reads one entry per logical line, PICTURE | CAPTION | OPERATIONS. A malformed entry is recorded,
// makes the result false and is skipped, while the entries after it are still drawn. Problems that
// compose reports go into the pack but do not change the result. A "word_" entry gives one caption
// picture, a "cg_" entry the scene with its thumbnail and, if it has a caption, a ribbon, and
// other entries give the scene alone.
bool drawStories(const Scenery& scenery, const std::string& scenesText, Pack& pack) {
    std::istringstream in(scenesText);
    std::string line, pending;
    int n = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++n;
        std::string t = tools::trim(line);
        // Skipped without touching pending, so blank lines and # lines may stand in the middle of
        // a continued entry. The test for empty also has to come before back() is used below.
        if (t.empty() || t[0] == '#') continue;
        // A trailing backslash continues the entry on the next line. The line was trimmed first,
        // so blanks after the backslash do not matter, and a space takes its place so that the
        // words on either side do not run together. An entry is drawn when a line without a
        // backslash closes it.
        if (t.back() == '\\') {
            pending += t.substr(0, t.size() - 1) + " ";
            continue;
        }
        t = pending + t;
        pending.clear();
        // Only the first two bars divide the entry; later ones stay in the operations. With no
        // first bar the second counts as missing too, so one test covers both cases.
        const size_t b1 = t.find('|'), b2 = b1 == std::string::npos ? b1 : t.find('|', b1 + 1);
        if (b2 == std::string::npos) {
            // The number is that of the physical line just read, which for a continued entry is
            // its last line.
            pack.problems.push_back("scenes.txt line " + std::to_string(n) +
                                    ": needs PICTURE | CAPTION | OPERATIONS");
            ok = false;
            continue;
        }
        std::string name;
        double w, h;
        nameAndSize(tools::trim(t.substr(0, b1)), name, w, h);
        const std::string caption = tools::trim(t.substr(b1 + 1, b2 - b1 - 1));
        const std::string ops = t.substr(b2 + 1);
        // These pictures have a fixed size of 600 x 96: a size given in the entry is not used, and
        // the operations are not run.
        if (name.rfind("word_", 0) == 0) {
            // An opening caption: white text on a soft band.
            Doc d = makeDoc(600, 96);
            d.body = rect(10, 8, 580, 80, 40, fill({60, 40, 30}, 0.45)) +
                     text(300, 48, 34, caption, {255, 250, 240});
            pack.add(name, d);
            continue;
        }
        Defs defs;
        Doc d = makeDoc(w, h);
        // The frame lies over the scene. Its line is centred 3 inside the edge and is 6 wide, so
        // it covers exactly the outermost 6 units and none of it is cut off by the picture's
        // border.
        d.body = scenery.compose(ops, w, h, defs, pack.problems, "scenes.txt " + name) +
                 rect(3, 3, w - 6, h - 6, 0, " fill=\"none\"" + stroke(ink::line, 6));
        d.defs = defs.text;
        pack.add(name, d);
        if (name.rfind("cg_", 0) == 0) {
            // The 7 is the three characters of "cg_" plus a four-character ending: "cg_12.jpg" has
            // 9 characters, so 2 are taken from index 3 and the id is "12". The name must
            // therefore end in a dot and three letters.
            const std::string id = name.substr(3, name.size() - 7);
            // The album thumbnail: the middle of the picture in a rounded frame.
            Doc thumb = makeDoc(170, 160);
            // The window takes the full width of the scene and the proportions of the thumbnail,
            // so nothing is stretched: a width of 640 gives a height of about 602.
            const double vh = w * 160 / 170;
            thumb.vx = 0;
            thumb.vw = w;
            thumb.vh = vh;
            // Centred at 55 percent of the height, a little under the true middle. For a scene of
            // 640 x 1136 the centre is 624.8 and the window runs from about 324 to 926.
            thumb.vy = h * 0.55 - vh / 2;
            // The thumbnail repeats the scene's body, so it needs the same definitions. The clip
            // adds the id "tc" to them, which a scene must not use for anything else.
            thumb.defs = defs.text;
            // The clip's edge runs under the middle of the cream frame, which hides it. The cream
            // line, 16 wide and centred 6 in, covers from 2 outside the window to 14 inside; the
            // dark line drawn after it covers up to 6 inside, leaving a cream band from 6 to 14.
            thumb.body =
                clipPath("tc", rect(6, thumb.vy + 6, w - 12, vh - 12, 40, "")) + clipped("tc", d.body) +
                rect(6, thumb.vy + 6, w - 12, vh - 12, 40, " fill=\"none\"" + stroke({255, 248, 232}, 16)) +
                rect(2, thumb.vy + 2, w - 4, vh - 4, 44, " fill=\"none\"" + stroke(ink::line, 8));
            // For "cg_12.jpg" the companions are "cg_12s.png" and "cg_word_12.png". The second is
            // left out when the caption is empty.
            pack.add("cg_" + id + "s.png", thumb);
            if (!caption.empty())
                pack.add("cg_word_" + id + ".png", captionDoc(caption, 160, 40, {255, 226, 150}));
        }
    }
    return ok;
}

namespace {

// --- the hub's scenery -----------------------------------------------------------------------------

void drawHubParts(Pack& pack) {
    Defs defs;
    // The sky behind the home's window, which stands centred at x 490: painted over its left 440 px, as
    // far as the screen's right edge; the rest stays clear.
    Doc sky = makeDoc(600, 520);
    sky.defs = verticalGradient("s", {{0, colour("#9fd0f0")}, {1, colour("#fff1d8")}});
    sky.body =
        rect(0, 0, 450, 520, 0, " fill=\"url(#s)\"") + circle(330, 120, 46, fill({255, 236, 150})) +
        circle(330, 120, 80, fill({255, 240, 180}, 0.4)) +
        path("M0,470 Q120,400 260,450 T450,440 V520 H0Z", fill({190, 226, 180}) + stroke({150, 190, 140}, 3));
    pack.add("sky.png", sky);
    // Places are fractions of the picture and radii scale with its width. Both sizes used below
    // have the same proportions, 240 / 300 = 112 / 140 = 0.8, so the second cloud is the first at
    // 0.8, its largest puff having radius 43.2 instead of 54. Other proportions would spread the
    // puffs differently from their sizes.
    auto cloudDoc = [](double w, double h) {
        Doc d = makeDoc(w, h);
        const double s = w / 300;
        d.body = ellipse(w / 2, h * 0.62, 120 * s, 40 * s, fill({255, 255, 255}, 0.95)) +
                 circle(w * 0.36, h * 0.48, 42 * s, fill({255, 255, 255}, 0.95)) +
                 circle(w * 0.56, h * 0.36, 54 * s, fill({255, 255, 255}, 0.95)) +
                 circle(w * 0.72, h * 0.52, 36 * s, fill({255, 255, 255}, 0.95));
        return d;
    };
    pack.add("cloud_1.png", cloudDoc(300, 140));
    pack.add("cloud_2.png", cloudDoc(240, 112));

    // The yearly plant: a sprout that grows into a flowering tree, in the same pot.
    for (int year = 1; year <= 6; ++year) {
        Doc d = makeDoc(180, 220);
        std::string body = path("M50,170 L130,170 L120,214 L60,214Z", fill({214, 130, 100}) + kSt) +
                           rect(44, 160, 92, 16, 6, fill({230, 150, 118}) + kSt);
        // The height is measured up from the trunk's foot at y 162, so the first year's stem of 52
        // ends at y 110 and the second year's of 74 at y 88.
        const double h = 30 + year * 22;
        const double trunkW = 4 + year * 1.6;
        // The same curve is drawn twice, because an open line has no outline of its own: the dark
        // stroke is 6 wider, so 3 of it shows on either side of the coloured one. The foot starts
        // just inside the rim, which reaches from 160 to 176.
        body +=
            path("M90,162 Q" + P(86, 162 - h / 2) + " " + P(90, 162 - h),
                 " fill=\"none\"" + stroke(ink::line, trunkW + 6)) +
            path("M90,162 Q" + P(86, 162 - h / 2) + " " + P(90, 162 - h),
                 " fill=\"none\"" + stroke(year <= 2 ? Colour{130, 190, 100} : Colour{160, 112, 80}, trunkW));
        // Two side leaves for the first two years, a rounded crown from the third on, and blossoms
        // on it from the fifth. The leaves and the crown come after the stem so that they cover
        // its tip.
        if (year <= 2) {
            const double l = 16 + year * 8;
            body += ellipse(90 - l * 0.8, 162 - h, l, l * 0.5, fill({160, 215, 120}) + kSt) +
                    ellipse(90 + l * 0.8, 166 - h, l, l * 0.5, fill({160, 215, 120}) + kSt);
        } else {
            const double r = 24 + year * 9;
            body +=
                path(blobPath({90 - r, 166 - h, 90 - r * 0.7, 166 - h - r * 0.8, 90, 160 - h - r,
                               90 + r * 0.75, 166 - h - r * 0.8, 90 + r, 166 - h, 90, 176 - h + r * 0.25}),
                     fill({150, 205, 125}) + kSt);
            if (year >= 5) {
                // Seeded with the year, so the blossoms land in the same places on every run. The
                // two draws for a blossom are made x first, then y; changing their order or number
                // moves the blossoms that follow.
                Rng rr(static_cast<uint32_t>(year));
                for (int i = 0; i < (year == 5 ? 6 : 12); ++i) {
                    const double fx = 90 + rr.uniform(-r * 0.75, r * 0.75),
                                 fy = 166 - h + rr.uniform(-r * 0.7, r * 0.2);
                    // The step 1.2566 is a fifth of a full turn in radians, which spaces five
                    // petals evenly at distance 5 from the blossom's centre. The yellow middle
                    // follows so that it lies over them.
                    for (int k = 0; k < 5; ++k)
                        body += circle(fx + 5 * std::cos(k * 1.2566), fy + 5 * std::sin(k * 1.2566), 4.2,
                                       fill({255, 170, 195}));
                    body += circle(fx, fy, 2.6, fill({255, 230, 120}));
                }
            }
        }
        d.body = body;
        pack.add("plant_" + std::to_string(year) + ".png", d);
    }

    // The sea along the bottom: only the lowest band is opaque; above it the water fades out under
    // thin crests, so the panels of the screens above it stay visible.
    Doc wave = makeDoc(640, 230);
    wave.defs = verticalGradient("wavefade", {{0, colour("#a9d8f0"), 0}, {1, colour("#a9d8f0"), 0.55}});
    // The second crest appears twice, once as the upper edge of the faded fill and once as an open
    // line. A stroke on the filled shape would also run down its sides and along its flat bottom.
    wave.body =
        path("M0,96 Q80,84 160,94 T320,94 T480,91 T640,96", " fill=\"none\"" + stroke({150, 200, 230}, 2)) +
        path("M0,124 Q80,110 160,122 T320,122 T480,119 T640,125 V150 H0Z", " fill=\"url(#wavefade)\"") +
        path("M0,124 Q80,110 160,122 T320,122 T480,119 T640,125",
             " fill=\"none\"" + stroke({120, 180, 215}, 3)) +
        path("M0,150 Q100,134 200,148 T400,144 T640,150 V230 H0Z",
             fill({200, 232, 248}) + stroke({150, 200, 230}, 3));
    pack.add("bg_wave.png", wave);
    Doc tips = makeDoc(640, 110);
    tips.body = path("M0,30 Q120,0 240,24 T480,22 T640,28 V110 H0Z",
                     fill({255, 248, 232}) + stroke({225, 190, 160}, 4)) +
                rect(0, 60, 640, 50, 0, fill({255, 240, 220}));
    pack.add("bg_wavetips.png", tips);
    // The hub's buttons stand on it at x 128..640, centred in its 768 px; the band itself runs from edge
    // to edge of the screen (x 64..704).
    Doc bar = makeDoc(768, 124);
    bar.body = rect(64, 12, 640, 104, 0, fill({255, 244, 226})) +
               path("M64,14 H704 M64,114 H704", " fill=\"none\"" + stroke(ink::line, 4)) +
               rect(64, 24, 640, 24, 0, fill({255, 255, 255}, 0.6));
    pack.add("bg_wave_bar.png", bar);
    (void)defs;
}

// --- maps ----------------------------------------------------------------------------------------------

Doc placeButton(const std::string& label, const std::string& icon, const Colour& c) {
    // Draws the shadow, then the building or sign named by icon, then the name plate. An unknown
    // icon name is not reported: the button then has just its shadow and plate.
    Doc d = makeDoc(170, 130);
    std::string b = ellipse(85, 120, 60, 8, fill({80, 50, 40}, 0.2));
    if (icon == "castle")
        b += rect(45, 40, 80, 50, 4, fill({236, 228, 240}) + kSt) +
             polygon({35, 42, 60, 8, 85, 42}, fill({140, 150, 210}) + kSt) +
             polygon({85, 42, 110, 8, 135, 42}, fill({140, 150, 210}) + kSt);
    else if (icon == "square")
        b += rect(40, 50, 90, 40, 6, fill({240, 220, 180}) + kSt) +
             rect(60, 20, 50, 34, 4, fill({255, 250, 235}) + kSt) + circle(85, 37, 7, fill({220, 70, 70}));
    else if (icon == "street")
        b += rect(30, 40, 50, 50, 4, fill({255, 241, 220}) + kSt) +
             rect(90, 30, 50, 60, 4, fill({253, 227, 200}) + kSt) +
             polygon({26, 42, 55, 18, 84, 42}, fill({229, 143, 122}) + kSt) +
             polygon({86, 32, 115, 6, 144, 32}, fill({143, 179, 217}) + kSt);
    else if (icon == "lane")
        b += rect(50, 36, 70, 54, 6, fill({200, 180, 220}) + kSt) +
             polygon({40, 40, 85, 6, 130, 40}, fill({120, 90, 150}) + kSt) +
             path(starPath(85, 60, 14, 6, 5), fill({255, 225, 120}));
    else if (icon == "gate")
        b += rect(35, 30, 100, 60, 4, fill({220, 210, 190}) + kSt) +
             path("M60,90 V60 Q85,36 110,60 V90Z", fill({150, 105, 75}) + kSt) +
             polygon({35, 32, 50, 14, 65, 32}, fill({200, 110, 90}) + kSt) +
             polygon({105, 32, 120, 14, 135, 32}, fill({200, 110, 90}) + kSt);
    else if (icon == "dock")
        b += rect(30, 70, 110, 20, 3, fill({190, 140, 95}) + kSt) +
             path("M55,66 L115,66 L105,50 L65,50Z", fill({180, 120, 85}) + kSt) +
             line(85, 50, 85, 14, stroke(ink::line, 4)) +
             path("M88,16 Q112,32 88,48Z", fill({255, 255, 255}) + kSt);
    else if (icon == "port")
        b += path("M40,80 L130,80 L115,96 L55,96Z", fill({180, 120, 85}) + kSt) +
             line(85, 80, 85, 12, stroke(ink::line, 4)) +
             path("M88,14 Q130,46 88,76Z", fill({255, 255, 255}) + kSt) +
             path("M82,20 Q50,48 82,74Z", fill({250, 250, 245}) + kSt);
    else if (icon == "desert")
        b += rect(40, 50, 90, 40, 4, fill({245, 215, 150}) + kSt) +
             path("M55,52 Q55,14 85,10 Q115,14 115,52Z", fill({240, 180, 90}) + kSt);
    else if (icon == "flower")
        b += path("M45,90 V50 Q85,10 125,50 V90", " fill=\"none\"" + stroke({110, 170, 100}, 14)) +
             circle(60, 40, 9, fill({255, 150, 180}) + kSt) + circle(85, 26, 9, fill({255, 220, 120}) + kSt) +
             circle(110, 40, 9, fill({255, 150, 180}) + kSt);
    else if (icon == "back")
        b += path("M40,55 L80,25 L80,42 L130,42 L130,68 L80,68 L80,85Z", fill({169, 216, 240}) + kSt);
    // The plate comes last because the drawings reach below its top edge at y 88, as the castle's
    // wall does with its foot at 90. It is 36 high, so its middle is 106, and the label of size 22
    // gets a baseline of 114.36.
    b += rect(15, 88, 140, 36, 18, fill(c) + kSt) + text(85, baselineFor(106, 22), 22, label, ink::text);
    d.body = b;
    return d;
}

void drawMaps(const Scenery& scenery, Pack& pack) {
    pack.add("map_2.jpg", abroadMap());
    pack.add("place_2.png", placeButton("青禾城堡", "castle", {236, 228, 250}));
    pack.add("place_3.png", placeButton("镇广场", "square", {255, 236, 200}));
    pack.add("place_4.png", placeButton("长街", "street", {255, 226, 214}));
    pack.add("place_5.png", placeButton("占卜巷", "lane", {232, 222, 246}));
    pack.add("place_7.png", placeButton("城门练武场", "gate", {222, 240, 226}));
    pack.add("place_8.png", placeButton("河港码头", "dock", {214, 236, 250}));
    pack.add("place_6.png", placeButton("白帆港", "port", {214, 236, 250}));
    pack.add("place_0.png", placeButton("金沙古城", "desert", {255, 236, 190}));
    pack.add("place_18.png", placeButton("花语王都", "flower", {255, 222, 234}));
    pack.add("place_1.png", placeButton("回小镇", "back", {255, 248, 232}));
    Doc glow = makeDoc(200, 160);
    glow.defs = radialGradient("g", {{0.3, colour("#fff4b0"), 0.8}, {1, colour("#ffd0e0"), 0}});
    // The ellipse touches all four edges of the picture, and the gradient has faded to nothing
    // there, so the glow shows no rim.
    glow.body = ellipse(100, 80, 100, 80, " fill=\"url(#g)\"");
    pack.add("place_18b.png", glow);
    // The port's ship shares the centre of place_6.png: it sails in the top part of its picture, above
    // the port's name plate (from y 78 here).
    Doc ship = makeDoc(120, 110);
    // The waves are the lowest part. Their curves have control points at most 5 below y 73, which
    // takes the line down to 75.5, and half of its width of 3 makes 77, still above the plate's
    // 78.
    ship.body = path("M14,52 L106,52 L92,68 L28,68Z", fill({180, 120, 85}) + kSt) +
                line(60, 52, 60, 4, stroke(ink::line, 4)) +
                path("M63,6 Q96,28 63,48Z", fill({255, 255, 255}) + kSt) +
                path("M57,10 Q32,30 57,48Z", fill({250, 250, 245}) + kSt) +
                path("M8,73 q12,-5 24,0 q12,5 24,0 q12,-5 24,0 q12,5 24,0",
                     " fill=\"none\"" + stroke({255, 255, 255}, 3));
    pack.add("place_6_1.png", ship);
    // Cloud frames drifting over the maps: along the top and bottom edges only, clear of the places' names.
    for (int m = 1; m <= 2; ++m) {
        Doc d = makeDoc(772, 1136);
        // Fixed seeds, 17 and 34, give two different frames that come out the same on every run.
        // Each draw below has a statement of its own, which keeps the sequence of values
        // independent of how a compiler orders an expression.
        Rng r(static_cast<uint32_t>(m * 17));
        std::string b;
        for (int i = 0; i < 9; ++i) {
            // Clouds are 96 apart with a shift of up to 20 either way, so two neighbours are at
            // most 136 apart. With a half-width of 90 they still overlap, and the bank has no
            // gaps.
            const double x = i * 96 + r.uniform(-20, 20);
            const double fills[] = {0.95, 0.85};
            // The lower bank has its centres between 1106 and 1136 and rises to y 1056 at most;
            // the upper one reaches down to y 76. The two opacities alternate along a bank, and
            // the indices are opposed so that the upper and lower cloud of one step differ.
            b += ellipse(x, 1136 - r.uniform(0, 30), 90, 50, fill({255, 255, 255}, fills[i % 2]));
            b += ellipse(x + 40, r.uniform(0, 30), 90, 46, fill({255, 255, 255}, fills[(i + 1) % 2]));
        }
        d.body = b;
        pack.add("yun" + std::to_string(m) + ".png", d);
    }
    (void)scenery;
}

// --- course and competition animations -------------------------------------------------------------

std::string shopIcon(const std::string& name, int id);

// A course animation's frames: the backdrop and the course's prop; "icon:NAME" props are the goods shop's
// pictures of that name. The girl is not drawn here: the game stands her own figure (age, hair, outfit) on
// the left half of the circle, her feet on the floor's shadow.
struct Anim {
    // The number goes into the file names, so it must not occur twice in the table. Rows 20 and 21
    // are also treated apart by number in drawAnimations.
    int n;
    // Either the name of a scenery prop or "icon:" and a name that shopIcon can match. frameMotion
    // compares the whole text, so a name it does not know is drawn without movement.
    const char* propName;
    const char* colour;
    const char* bg;  // backdrop colour
    // At least 1. Some motions spread one movement over the frames and others add something with
    // each frame, so a larger count smooths the former and enlarges the latter.
    int frames;
};

// The order of the rows has no effect on the pictures, since the file names come from the first
// field.
const Anim kAnims[] = {
    {1, "openbook", "#f7b9c4", "#fdeedd", 3},     {2, "icon:算盘", "#fde3a0", "#eaf3fb", 3},
    {3, "sword", "#cfd5e3", "#fbe6dc", 5},        {4, "icon:水晶球", "#a98bd6", "#ece4f8", 3},
    {5, "teacup", "#f7b9c4", "#fdeef4", 3},       {6, "ribbon", "#f7b9c4", "#fde8f0", 4},
    {7, "easel", "#8fc3ea", "#eef6ea", 3},        {8, "icon:望远镜", "#5b6fa8", "#dfe4f6", 4},
    {9, "sacks", "#e8d3a8", "#f6efe2", 3},        {10, "crates", "#c9a27e", "#f7ecdc", 3},
    {11, "icon:小盆栽", "#bfe3b4", "#eaf6e4", 3}, {12, "teacup", "#a9d8f0", "#eee8f6", 5},
    {13, "cake", "#f7b9c4", "#fdeef0", 5},        {14, "sword", "#cfd5e3", "#e6ece0", 5},
    {15, "paper", "#fde3a0", "#f5efe2", 3},       {16, "cards", "#a98bd6", "#ece4f8", 3},
    {17, "icon:哑铃", "#fde3a0", "#fbe9d4", 3},   {18, "openbook", "#a9d8f0", "#e6f0fa", 3},
    {19, "ribbon", "#f7b9c4", "#fde8f0", 3},      {20, "cushion", "#f7b9c4", "#e8e4f6", 4},
    {21, "bag", "#c9a27e", "#eeeae6", 2},
};

// What moves in frame k of n: the prop's own motion (a transform about its foot at px, py) and what
// the work leaves in the air or on the page, drawn over it.
struct Motion {
    // Applied to the prop alone; empty when the prop keeps its place.
    std::string transform;
    // Already in picture coordinates: the transform is not applied to it, so whatever should
    // follow the prop has to be computed with the movement included.
    std::string over;
};

// Chooses the movement by comparing the prop's name. Frames count from 1, and px, py is where the
// prop's foot stands. A prop that matches no branch gets an empty transform and nothing drawn over
// it.
Motion frameMotion(const std::string& prop, const Colour& c, int k, int n, double px, double py) {
    Motion m;
    // The test avoids dividing by zero when there is one frame. Five frames give 0, 0.25, 0.5,
    // 0.75 and 1.
    const double t = n > 1 ? static_cast<double>(k - 1) / (n - 1) : 0;  // 0 on the first frame, 1 on the last
    // True on even frames, so a movement that depends on it starts at rest, or at its other
    // extreme, on the first frame.
    const bool up = k % 2 == 0;
    auto rotate = [&](double deg, double cx, double cy) {
        return "rotate(" + num(deg) + " " + num(cx) + " " + num(cy) + ")";
    };
    const std::string none = " fill=\"none\"";
    if (prop == "openbook") {
        // a page lifting off the right half and falling over to the left
        const double a = M_PI * (0.15 + 0.7 * t), tipX = px + 78 * std::cos(a),
                     tipY = py - 50 - 46 * std::sin(a);
        // The page is hinged on the spine from (px, py) up to py - 50, and its outer edge is also
        // 50 high. The angle runs from 27 to 153 degrees: in three frames the edge stands about
        // 69.5 to the right, then upright over the spine at its highest, then 69.5 to the left.
        m.over = path("M" + P(px, py) + " Q" + P(px + 30 * std::cos(a), py - 20 - 40 * std::sin(a)) + " " +
                          P(tipX, tipY + 50) + " L" + P(tipX, tipY) + " Q" +
                          P(px + 30 * std::cos(a), py - 70 - 40 * std::sin(a)) + " " + P(px, py - 50) + "Z",
                      fill({255, 248, 226}) + stroke(ink::line, 2.5));
    } else if (prop == "sword" || prop == "icon:木剑") {
        // a cut from high on the left through to the right, a swoosh behind the blade
        const double deg = -50 + 100 * t;
        // The blade turns about a point 20 below the foot, from 50 degrees left to 50 right. The
        // swoosh has to use the same centre and angle to stay with the blade.
        m.transform = rotate(deg, px, py + 20);
        // Nothing trails on the first frame, as no cut has been made yet. The arc covers the 40
        // degrees behind the blade at radius 130. Zero degrees points straight up, hence sine for
        // x and minus cosine for y: with the blade upright the arc ends at (px, py - 110) and
        // starts about 84 to the left.
        if (k > 1)
            m.over =
                path("M" +
                         P(px + 130 * std::sin((deg - 40) * M_PI / 180),
                           py + 20 - 130 * std::cos((deg - 40) * M_PI / 180)) +
                         " A130,130 0 0 1 " +
                         P(px + 130 * std::sin(deg * M_PI / 180), py + 20 - 130 * std::cos(deg * M_PI / 180)),
                     none + stroke({255, 255, 255}, 10) + " stroke-opacity=\"0.8\"");
    } else if (prop == "teacup") {
        // steam curling higher frame by frame, the cup raised and tipped on the sip
        m.transform = up ? rotate(-8, px, py) + " translate(0 -10)" : "";
        // Three wisps stand 26 apart and rise 6 per frame. The parity of i + k swaps them from
        // side to side each frame, which reads as curling, and the opacity falls from 0.9 to 0.65
        // to 0.4 with height.
        for (int i = 0; i < 3; ++i) {
            const double y = py - 60 - i * 26 - k * 6, x = px - 8 + ((i + k) % 2) * 12;
            m.over +=
                path("M" + P(x, y) + " q8,-10 0,-20 q-8,-10 0,-20",
                     none + stroke({190, 190, 205}, 3.5) + " stroke-opacity=\"" + num(0.9 - i * 0.25) + "\"");
        }
    } else if (prop == "ribbon") {
        // a dancer's ribbon streaming in a wave that travels along it
        std::string d = "M" + P(px - 10, py - 70);
        // Points lie 18 further left and 14 higher each, with a sine of height 22 added. The 1.6
        // radians added per frame shift the phase and not the points, so the wave appears to run
        // along the ribbon.
        for (int i = 1; i <= 6; ++i)
            d += " L" + P(px - 10 - i * 18, py - 70 - i * 14 + 22 * std::sin(i * 1.1 + k * 1.6));
        // Darker and wider first, then the colour, which leaves an edge 2 wide on both sides of
        // the ribbon.
        m.over = path(d, none + stroke(c.darker(0.2), 10)) + path(d, none + stroke(c, 6));
        m.transform = rotate(up ? 14 : -10, px, py);
    } else if (prop == "easel") {
        // the picture fills in: one more brush stroke each frame, the brush at the newest
        const Colour paint[] = {
            {240, 120, 120}, {120, 180, 110}, {250, 200, 80}, {120, 150, 220}, {200, 130, 200}};
        // Earlier strokes are drawn again in the same places, so a frame holds the picture so far.
        // The colours and the up-and-down offset repeat by index.
        for (int i = 0; i < k; ++i) {
            const double x = px - 55 + i * 24, y = py - 180 + (i % 2) * 40;
            m.over += path("M" + P(x, y) + " q14,-12 28,0 q10,10 20,2", none + stroke(paint[i % 5], 9));
        }
        // A stroke ends 48 to the right of its start, so 44 sets the brush at the fresh end of
        // stroke k - 1, and the tip takes that stroke's colour.
        const double bx = px - 55 + (k - 1) * 24 + 44, by = py - 180 + ((k - 1) % 2) * 40;
        m.over += line(bx, by, bx + 30, by + 46, stroke({150, 105, 75}, 6)) +
                  circle(bx, by, 5, fill(paint[(k - 1) % 5]));
    } else if (prop == "paper") {
        // the brush writes down the columns: the ink grows column by column, the brush at its end
        const double colX[] = {px + 37, px + 13, px - 11, px - 35};
        // The amount written, counted in columns: in three frames 1.33, 2.67 and 4. On the first
        // frame one column is full and the second has a third of its 110. The columns are listed
        // from right to left, as vertical Chinese text runs.
        const double written = 4.0 * k / n;
        for (int i = 0; i < 4 && i < written; ++i) {
            const double len = std::min(1.0, written - i) * 110;
            m.over += line(colX[i], py - 134, colX[i], py - 134 + len, stroke({40, 30, 30}, 6));
        }
        // The small subtraction keeps the brush at the foot of a column just finished instead of
        // at the head of the next. With 4 columns written it also gives index 3, the last one,
        // where 4 would be outside the array.
        const int col = std::min(3, static_cast<int>(written - 0.001));
        const double by = py - 134 + std::min(1.0, written - col) * 110;
        m.over += line(colX[col] + 4, by - 4, colX[col] + 34, by - 64, stroke({150, 105, 75}, 7)) +
                  path("M" + P(colX[col] - 1, by + 2) + " l6,-10 l4,4z", fill({40, 30, 30}));
    } else if (prop == "cake") {
        // the cream goes on, swirl by swirl, then the candle flame
        for (int i = 0; i < k && i < 4; ++i)
            m.over += path(starPath(px - 36 + i * 24, py - 52, 9, 5, 6),
                           fill({255, 255, 255}) + stroke(ink::line, 1.5));
        // The candle waits for the last frame. The cake has five frames and at most four swirls,
        // so the fifth keeps the four swirls and adds the candle.
        if (k == n)
            m.over += rect(px + 18, py - 90, 8, 30, 2, fill({180, 210, 250}) + stroke(ink::line, 2)) +
                      ellipse(px + 22, py - 98, 5, 9, fill({255, 200, 90}));
    } else if (prop == "sacks" || prop == "crates") {
        // one more load carried up and set on the pile, dust at its landing
        m.transform = up ? "translate(0 -14)" : "";
        m.over = ellipse(px - 20, py + 4, 12 + 4 * (k % 2), 5, fill({200, 180, 150}, 0.6)) +
                 ellipse(px + 110, py + 2, 10 + 4 * ((k + 1) % 2), 4, fill({200, 180, 150}, 0.6));
        // Frame k shows k - 1 extra loads, none on the first frame and two on the third, at py -
        // 94 and py - 128. They are not part of the transform, so the pile stays still while the
        // prop is lifted.
        for (int i = 1; i < k; ++i)
            m.over += rect(px + 40 - i * 4, py - 60 - i * 34, prop == "crates" ? 44 : 50, 30,
                           prop == "crates" ? 3 : 14,
                           fill(prop == "crates" ? Colour{200, 150, 100} : Colour{225, 200, 150}) +
                               stroke(ink::line, 3));
    } else if (prop == "cards") {
        // the fan opens wider, a card spinning up out of it
        m.transform = rotate(up ? 10 : -10, px, py);
        // The turning centre is the card's own middle: the card starts at px - 60 and py - 150 -
        // 8k and measures 40 x 60, so its middle is px - 40 and py - 120 - 8k. The centre must
        // rise with the card, or the card would swing round a fixed point instead of spinning.
        m.over =
            group(rotate(k * 60, px - 40, py - 120 - k * 8),
                  rect(px - 60, py - 150 - k * 8, 40, 60, 5, fill({250, 230, 190}) + stroke(ink::line, 2.5)) +
                      path(starPath(px - 40, py - 120 - k * 8, 9, 4, 5), fill({150, 120, 200})));
    } else if (prop == "cushion") {
        // sleep: the z's float up and away, one more each frame
        for (int i = 0; i < k; ++i)
            m.over += text(300 + i * 18 + (k % 2) * 6, 150 - i * 30, 30 + i * 8, "z", {138, 122, 184});
    } else if (prop == "bag") {
        m.transform = up ? rotate(-6, px, py) : "";
    } else if (prop == "icon:算盘") {
        // beads clicked along: sparks where the finger struck, the tally rising
        m.transform = up ? "translate(-8 0)" : "translate(8 0)";
        // The tally reads 4, 7 and 10 over the three frames, each time 10 higher.
        m.over = text(px + 10, py - 100 - k * 10, 28, std::to_string(k * 3 + 1), {220, 110, 90});
        m.over += path(starPath(px - 20 + k * 22, py - 44, 8, 3, 4), fill({255, 220, 110}));
    } else if (prop == "icon:水晶球") {
        // the ball's glow swells ring by ring
        for (int i = 0; i < k; ++i)
            m.over +=
                circle(px + 0, py - 34, 40 + i * 16,
                       none + stroke({200, 170, 250}, 4) + " stroke-opacity=\"" + num(0.8 - i * 0.2) + "\"");
        m.over += path(starPath(px - 40 + k * 20, py - 100 - (k % 2) * 20, 8, 3, 4), fill({255, 240, 160}));
    } else if (prop == "icon:望远镜") {
        // stars come out one by one where it looks, a shooting star crossing
        const double sx[] = {250, 300, 340, 280}, sy[] = {90, 70, 120, 140};
        for (int i = 0; i < k; ++i)
            m.over += path(starPath(sx[i % 4], sy[i % 4], 10, 4, 5), fill({255, 225, 120}));
        m.over += line(180 + k * 40, 60 + k * 10, 150 + k * 40, 50 + k * 10, stroke({255, 255, 255}, 3));
        m.transform = rotate(up ? -6 : 4, px, py);
    } else if (prop == "icon:小盆栽") {
        // watered, it grows: drops falling and the plant a little taller each frame
        m.transform = "translate(" + num(px) + " " + num(py) + ") scale(" + num(0.9 + 0.12 * t) +
                      ") translate(" + num(-px) + " " + num(-py) + ")";
        // The three drops take the three heights in turn. Each drop falls 16 per frame and returns
        // to the top after the third height.
        for (int i = 0; i < 3; ++i)
            m.over += ellipse(px - 10 + i * 14, py - 110 + ((i + k) % 3) * 16, 3, 5, fill({120, 180, 235}));
    } else if (prop == "icon:哑铃") {
        // the dumbbell lifted high and lowered, motion lines under it
        m.transform = up ? "translate(0 -60)" : "";
        if (up)
            m.over = line(px - 30, py - 10, px - 30, py + 20, stroke({200, 180, 160}, 3)) +
                     line(px + 30, py - 10, px + 30, py + 20, stroke({200, 180, 160}, 3));
    }
    return m;
}

// Draws one picture per frame of each row, named by number and frame: the round backdrop and
// floor, the prop with its movement, what lies over it, then the finishing stars.
void drawAnimations(const Figures& /*figures*/, const Scenery& scenery, Pack& pack) {
    for (const Anim& a : kAnims) {
        for (int k = 1; k <= a.frames; ++k) {
            Defs defs;
            Doc d = makeDoc(400, 400);
            std::string b = circle(200, 200, 190, fill(colour(a.bg)) + stroke(ink::line, 5));
            b += ellipse(200, 330, 150, 40, fill(colour(a.bg).darker(0.08)));
            const std::string prop = a.propName;
            // loads stand further in so the pile stays inside the circle
            const double px = prop == "crates" || prop == "sacks" ? 250 : 285, py = 250;
            const Motion m = frameMotion(prop, colour(a.colour), k, a.frames, px, py);
            std::string drawn;
            if (prop.rfind("icon:", 0) == 0) {
                // A prop has no item id, so a fixed 160 is passed. It selects the palette's fifth
                // colour (160 % 6 = 4) and lies outside 120..149, where a name not matched earlier
                // would be drawn as a cake. The first 5 characters dropped are "icon:".
                drawn = group(translate(px - 58, py - 84, 0.95), shopIcon(prop.substr(5), 160));
            } else {
                std::string propOps = "prop " + prop + " " + num(px) + " " + num(py) + " 1.0 " + a.colour;
                // The cushion lies lower and larger than the common foot position. This does not
                // disturb its motion, which has no transform and places the letters by fixed
                // coordinates; a movement about px, py would need the new position.
                if (a.n == 20) propOps = "prop cushion 285 340 1.1 #f7b9c4";
                drawn = scenery.compose(propOps, 400, 400, defs, pack.problems,
                                        "animation " + std::to_string(a.n));
            }
            b += m.transform.empty() ? drawn : group(m.transform, drawn);
            // Added outside the group, so the effects stay put while the prop turns and always lie
            // over it.
            b += m.over;
            // Stars mark a course finished on the last frame; rows 20 and 21 do without them.
            if (k == a.frames && a.n != 21 && a.n != 20)
                b += path(starPath(70, 90, 24, 10, 5), fill({255, 215, 90}) + kSt) +
                     path(starPath(330, 80, 16, 7, 5), fill({255, 215, 90}) + kSt);
            if (a.n == 21) b += text(300, 130, 40, k == 1 ? "…" : "……", ink::text);
            d.body = b;
            d.defs = defs.text;
            pack.add("dh_" + std::to_string(a.n) + "_" + std::to_string(k) + ".png", d);
        }
    }
}

// --- the card game ---------------------------------------------------------------------------------

void drawCards(Pack& pack) {
    // Lines, corners and stars scale by the width over 224, while positions use both sides. The
    // two sizes below share the proportions 4 : 5, so the small back (scale about 0.57) looks like
    // the large one (scale 2).
    auto back = [](double w, double h) {
        Doc d = makeDoc(w, h);
        const double s = w / 224;
        std::string b = rect(4, 4, w - 8, h - 8, 22 * s, fill({150, 120, 200}) + stroke(ink::line, 5 * s)) +
                        rect(18 * s, 18 * s, w - 36 * s, h - 36 * s, 14 * s,
                             " fill=\"none\"" + stroke({255, 230, 150}, 4 * s));
        b +=
            path(starPath(w / 2, h / 2, 46 * s, 20 * s, 5), fill({255, 230, 150}) + stroke(ink::line, 3 * s));
        // The lowest bit of i picks right or left and i < 2 the upper or lower pair, which puts
        // one star near each corner.
        for (int i = 0; i < 4; ++i)
            b += path(starPath(w * (i % 2 ? 0.78 : 0.22), h * (i < 2 ? 0.2 : 0.8), 12 * s, 5 * s, 4),
                      fill({255, 240, 190}));
        d.body = b;
        return d;
    };
    // The fan turns round the cards' top edges at x 180..453: a card this size stays inside the screen.
    pack.add("poker_back.png", back(128, 160));
    pack.add("poker_back2.png", back(448, 560));
    Doc front = makeDoc(448, 560);
    front.body = rect(4, 4, 440, 552, 40, fill({255, 250, 238}) + stroke(ink::line, 8)) +
                 rect(24, 24, 400, 512, 28, " fill=\"none\"" + stroke({230, 200, 150}, 4));
    pack.add("poker_front.png", front);
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // Red A to K come first as 1 to 13, then the same ranks dark as 14 to 26. Number 23 gives 22 %
    // 13 = 9, the entry "10". That rank has two characters, hence the smaller size for numbers 10
    // and 23.
    for (int i = 1; i <= 26; ++i) {
        Doc d = makeDoc(80, 80);
        const Colour c = i <= 13 ? Colour{220, 80, 90} : Colour{80, 70, 100};
        d.body = text(40, 42, i % 13 == 10 ? 46 : 58, ranks[(i - 1) % 13], c);
        pack.add("poker_" + std::to_string(i) + ".png", d);
    }
    // Suits in the order heart, diamond, club, spade, so the first two are red and the others
    // dark, in the same colours as the ranks. The spade is a heart turned upside down with a stem,
    // and the stem stands outside the rotated group so that it still points down.
    for (int s = 1; s <= 4; ++s) {
        Doc d = makeDoc(70, 70);
        const Colour red{220, 80, 90}, dark{80, 70, 100};
        if (s == 1)
            d.body = path(heartPath(35, 36, 26), fill(red) + kSt);
        else if (s == 2)
            d.body = polygon({35, 6, 60, 35, 35, 64, 10, 35}, fill(red) + kSt);
        else if (s == 3)
            d.body = circle(35, 22, 14, fill(dark)) + circle(21, 42, 14, fill(dark)) +
                     circle(49, 42, 14, fill(dark)) + polygon({35, 40, 44, 64, 26, 64}, fill(dark));
        else
            d.body = group("rotate(180 35 34)", path(heartPath(35, 32, 25), fill(dark))) +
                     polygon({35, 40, 44, 64, 26, 64}, fill(dark));
        pack.add("pokers_" + std::to_string(s) + ".png", d);
    }
}

// --- the lucky wheel -------------------------------------------------------------------------------

void drawWheel(const Items& items, Pack& pack) {
    // The index is the prize number stored in items.raffle, so the order of these texts ties the
    // words to the prizes. Numbers outside 0..7 are labelled 谢谢 further down.
    static const char* captions[] = {"再玩一次", "150金币", "300金币", "100金币",
                                     "500金币",  "50金币",  "200金币", "10金币"};
    Doc bg = makeDoc(640, 856);
    bg.body = rect(20, 60, 600, 736, 60, fill({255, 244, 226}) + stroke(ink::line, 6)) +
              circle(320, 428, 296, fill({240, 160, 140}) + stroke(ink::line, 6));
    // The 24 lamps are 15 degrees apart. An even count is needed for the two colours to alternate
    // without a repeat where the circle closes.
    for (int i = 0; i < 24; ++i) {
        const double a = i * 15 * M_PI / 180;
        bg.body += circle(320 + 285 * std::cos(a), 428 + 285 * std::sin(a), 6,
                          fill(i % 2 ? Colour{255, 240, 170} : Colour{255, 255, 255}));
    }
    bg.body += rect(200, 20, 240, 70, 35, fill({255, 200, 120}) + stroke(ink::line, 5)) +
               text(320, 55, 36, "幸运转盘", ink::text);
    pack.add("draw_bg.png", bg);
    // Sector k is centred k × (360 / n) degrees anticlockwise from the top: the wheel turns clockwise and
    // comes to rest with the chosen sector under the pointer.
    const int n = static_cast<int>(items.raffle.size());
    Doc wheel = makeDoc(560, 560);
    // The division is in floating point, so the sector count need not divide 360. The raffle must
    // have at least three entries: the arcs are drawn with the large-arc flag at 0, which is right
    // for sectors under 180 degrees, and the highlight below uses step even if no sector was
    // drawn.
    const double c = 280, r = 270, step = 360.0 / n;
    const Colour fills[] = {{253, 227, 160}, {247, 185, 196}, {169, 216, 240},
                            {191, 227, 180}, {217, 196, 240}, {255, 207, 168}};
    std::string b;
    for (int k = 0; k < n; ++k) {
        // With 8 entries step is 45: sector 0 has its middle at -90, the top, and sector 1 at
        // -135, the upper left. Turning the wheel clockwise by k x step therefore brings sector k
        // to the top.
        const double mid = -90 - k * step;  // SVG degrees (y down): anticlockwise on screen
        const double a0 = (mid - step / 2) * M_PI / 180, a1 = (mid + step / 2) * M_PI / 180;
        // From the centre to the edge at the smaller angle, along the rim with sweep flag 1, which
        // is clockwise on screen, and back. Swapping a0 and a1 without changing the flag would
        // bend the rim the wrong way. Colours repeat after six sectors.
        b += path("M" + P(c, c) + " L" + P(c + r * std::cos(a0), c + r * std::sin(a0)) + " A" + num(r) + "," +
                      num(r) + " 0 0 1 " + P(c + r * std::cos(a1), c + r * std::sin(a1)) + "Z",
                  fill(fills[k % 6]) + stroke(ink::line, 3));
        const int prize = items.raffle[static_cast<size_t>(k)];
        const std::string label = prize >= 0 && prize < 8 ? captions[prize] : "谢谢";
        const double tx = c + r * 0.66 * std::cos(mid * M_PI / 180),
                     ty = c + r * 0.66 * std::sin(mid * M_PI / 180);
        // Turns the label about its own anchor so that its top faces the rim. It is upright at the
        // top of the wheel, and with 8 entries sector 1 is tilted by -45, so a label reads level
        // once its sector has come to rest at the top.
        b += group("rotate(" + num(mid + 90) + " " + num(tx) + " " + num(ty) + ")",
                   text(tx, ty, 30, label, ink::text));
        const double ix = c + r * 0.36 * std::cos(mid * M_PI / 180),
                     iy = c + r * 0.36 * std::sin(mid * M_PI / 180);
        // Prize 0, another go, gets a star; other numbers get a coin.
        b += prize == 0 ? path(starPath(ix, iy, 18, 8, 5), fill({255, 215, 90}) + stroke(ink::line, 2))
                        : circle(ix, iy, 14, fill({250, 205, 80}) + stroke(ink::line, 2.5));
    }
    // The rim and hub come after the sectors to cover their outer edges and the tips that meet in
    // the middle.
    b += circle(c, c, r, " fill=\"none\"" + stroke(ink::line, 8)) +
         circle(c, c, 40, fill({255, 248, 232}) + stroke(ink::line, 4));
    wheel.body = b;
    pack.add("draw_draw.png", wheel);
    // The pointer: centred on the wheel (the start button sits on its middle), pointing up.
    Doc hand = makeDoc(224, 226);
    // The disc's centre (112, 113) is the exact middle of the picture, so placing the picture by
    // its centre puts the disc on the wheel's hub. The tip reaches up to y 2.
    hand.body = polygon({112, 2, 142, 70, 82, 70}, fill({240, 100, 110}) + stroke(ink::line, 4)) +
                circle(112, 113, 70, fill({240, 100, 110}) + stroke(ink::line, 4));
    pack.add("draw_hand.png", hand);
    // The highlight over the sector under the pointer (its apex on the wheel's centre).
    Doc choose = makeDoc(220, 286);
    // The apex is at the middle of the bottom edge, and the radius is 2 less than the wheel's.
    // With 8 sectors the wedge reaches about 102.6 to either side, and half of its outline adds 4,
    // which fits the 110 available. A wider sector would need a wider picture.
    const double ax = 110, ay = 286, rr = 268;
    const double h0 = (-90 - step / 2) * M_PI / 180, h1 = (-90 + step / 2) * M_PI / 180;
    choose.body =
        path("M" + P(ax, ay) + " L" + P(ax + rr * std::cos(h0), ay + rr * std::sin(h0)) + " A" + num(rr) +
                 "," + num(rr) + " 0 0 1 " + P(ax + rr * std::cos(h1), ay + rr * std::sin(h1)) + "Z",
             fill({255, 255, 200}, 0.55) + stroke({255, 240, 120}, 8));
    pack.add("draw_choose.png", choose);
}

// --- shop icons --------------------------------------------------------------------------------------

bool has(const std::string& name, std::initializer_list<const char*> words) {
    // True if any of the words occurs anywhere in the name. Comparing bytes is sufficient for
    // Chinese text in UTF-8, where one character's bytes cannot match the middle of another's.
    for (const char* w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

// Draws a 120 x 120 icon from an item's name. The id settles the base colour and, for a name that
// no earlier branch has matched, whether it is a cake. Colours come first, because the branches
// below paint with them.
std::string shopIcon(const std::string& name, int id) {
    const Colour palette[] = {{247, 185, 196}, {169, 216, 240}, {191, 227, 180},
                              {253, 227, 160}, {217, 196, 240}, {255, 207, 168}};
    // The id must not be negative, since % would then give a negative index.
    Colour c = palette[id % 6];
    // These are separate tests, not a chain, so the last match decides: a name with both 巧克力 and
    // 草莓 ends up pink, not brown.
    if (has(name, {"巧克力", "可可", "栗子", "红豆", "红薯"})) c = {170, 110, 80};
    if (has(name, {"草莓", "樱"})) c = {240, 130, 150};
    if (has(name, {"抹茶"})) c = {150, 200, 130};
    if (has(name, {"柠檬", "蜂蜜", "桂花", "枫糖", "焦糖"})) c = {250, 205, 100};
    if (has(name, {"蓝莓", "星空"})) c = {130, 140, 210};
    std::string b = ellipse(60, 108, 40, 7, fill({80, 50, 40}, 0.18));
    // An item with a drawing of its own takes precedence over the word tests below. It still
    // stands on the common shadow, and the colour worked out above is not passed to it.
    if (const std::string own = itemIcon(name); !own.empty()) return b + own;
    // From here the first matching branch draws the icon, so the order matters when a name holds
    // words from two of them: 可可布丁 becomes a cup, because 可可 is tested before 布丁. A new word has
    // to go ahead of any broader one that would catch its items.
    if (has(name, {"可可", "苏打", "撞奶", "双皮奶"})) {
        b += path("M30,40 L90,40 L84,104 L36,104Z", fill({255, 255, 250}) + kSt) +
             rect(30, 48, 60, 18, 0, fill(c)) +
             path("M90,54 q18,0 14,20 q-3,12 -14,12", " fill=\"none\"" + kSt);
        b += path("M50,30 q6,-10 0,-20 m14,20 q6,-10 0,-20", " fill=\"none\"" + stroke({200, 200, 210}, 3));
    } else if (has(name, {"汤圆", "圆子", "豆腐"})) {
        b += path("M16,60 L104,60 Q100,104 60,104 Q20,104 16,60Z", fill({255, 250, 245}) + kSt);
        for (int i = 0; i < 3; ++i)
            b += circle(40 + i * 20, 56, 12,
                        fill(i == 1 ? c.lighter(0.5) : Colour{255, 255, 255}) + stroke(ink::line, 2));
    } else if (has(name, {"冰淇淋", "圣代"})) {
        b += polygon({40, 60, 80, 60, 60, 108}, fill({230, 180, 120}) + kSt) +
             circle(60, 46, 24, fill(c) + kSt) + circle(60, 22, 8, fill({230, 70, 90}) + kSt);
    } else if (has(name, {"棒棒糖"})) {
        b += line(60, 60, 60, 108, stroke(ink::line, 6)) + circle(60, 44, 30, fill({255, 180, 200}) + kSt) +
             path("M60,44 m-18,0 a18,18 0 1,0 18,-18", " fill=\"none\"" + stroke({255, 255, 255}, 6));
    } else if (has(name, {"棉花糖"})) {
        b += line(60, 70, 60, 108, stroke(ink::line, 5)) +
             path(blobPath({30, 50, 40, 20, 70, 14, 92, 36, 86, 66, 50, 72}), fill({255, 210, 230}) + kSt);
    } else if (has(name, {"马卡龙"})) {
        // Stacked from the bottom up, 28 apart at y 92, 64 and 36. The colours come from the
        // palette by position, so neither the flavour nor the id changes them.
        for (int i = 0; i < 3; ++i) {
            const Colour mc = palette[(i + 2) % 6];
            b += ellipse(60, 92 - i * 28, 34, 11, fill(mc) + kSt) +
                 ellipse(60, 84 - i * 28, 30, 5, fill({255, 255, 255}));
        }
    } else if (has(name, {"果冻", "布丁"})) {
        b += path("M30,104 L36,50 Q60,34 84,50 L90,104Z", fill(c.lighter(0.2)) + kSt) +
             path("M36,56 Q60,44 84,56", " fill=\"none\"" + stroke(c.darker(0.3), 8)) +
             ellipse(60, 104, 40, 6, fill({255, 255, 255}) + kSt);
    } else if (has(name, {"红薯"})) {
        b += ellipse(60, 74, 44, 26, fill({200, 90, 110}) + kSt) +
             ellipse(60, 66, 26, 10, fill({255, 200, 100}));
    } else if (has(name, {"泡芙", "大福", "糕"})) {
        b += ellipse(60, 76, 40, 30,
                     fill(has(name, {"泡芙"}) ? Colour{240, 200, 140} : c.lighter(0.3)) + kSt) +
             ellipse(60, 64, 24, 8, fill({255, 255, 255}, 0.7));
    } else if (id >= 120 && id < 150) {
        // cakes, tarts, waffles, pancakes
        b += path("M22,104 L22,62 L98,62 L98,104Z", fill({255, 232, 200}) + kSt) +
             path("M22,62 Q60,40 98,62", fill(c) + kSt) + rect(22, 80, 76, 8, 0, fill(c.lighter(0.3))) +
             circle(60, 44, 9, fill({230, 70, 90}) + kSt);
    } else if (has(name, {"《", "图鉴", "手册", "绘本", "日记", "家训"})) {
        b += rect(28, 20, 64, 84, 6, fill(c) + kSt) +
             rect(36, 30, 48, 22, 3, fill({255, 250, 235}) + stroke(ink::line, 2)) +
             line(34, 20, 34, 104, stroke(c.darker(0.3), 4));
        // what the book is about, on its cover
        const Colour mark = c.darker(0.45);
        // The first matching subject is drawn. A book that matches none keeps the plain cover with
        // its label and spine.
        if (has(name, {"诗"}))
            b += path("M50,90 Q60,60 80,62 Q72,86 50,90Z", fill({140, 190, 120}) + stroke(ink::line, 2)) +
                 line(50, 90, 74, 68, stroke(ink::line, 1.5));
        else if (has(name, {"魔法"}))
            b += path(starPath(62, 76, 16, 7, 5), fill({255, 226, 120}) + stroke(ink::line, 2));
        else if (has(name, {"礼仪"}))
            b +=
                path("M48,72 q6,-10 14,0 q8,-10 14,0 l-14,16z", fill({240, 130, 150}) + stroke(ink::line, 2));
        else if (has(name, {"绘本"}))
            b += circle(52, 74, 8, fill({255, 210, 100}) + stroke(ink::line, 2)) +
                 path("M40,96 L56,80 L66,90 L74,82 L86,96Z", fill({140, 190, 120}) + stroke(ink::line, 2));
        else if (has(name, {"日记"}))
            b += rect(80, 56, 14, 30, 3, fill({214, 86, 86}) + stroke(ink::line, 2)) +
                 path(heartPath(60, 80, 9), fill(mark));
        else if (has(name, {"恶作剧"}))
            b += circle(60, 78, 13, fill({255, 250, 235}) + stroke(ink::line, 2)) +
                 circle(55, 75, 2, fill(ink::line)) + circle(65, 75, 2, fill(ink::line)) +
                 path("M53,82 q7,6 14,0", " fill=\"none\"" + stroke(ink::line, 2));
        else if (has(name, {"家训"}))
            b += rect(46, 62, 30, 34, 3, fill({255, 250, 235}) + stroke(ink::line, 2)) +
                 line(52, 70, 70, 70, stroke(mark, 2)) + line(52, 78, 70, 78, stroke(mark, 2)) +
                 line(52, 86, 66, 86, stroke(mark, 2));
    } else if (has(name, {"算盘"})) {
        b += rect(16, 30, 88, 64, 6, " fill=\"none\"" + stroke({150, 105, 75}, 8));
        for (int r = 0; r < 4; ++r) {
            b += line(20, 42 + r * 14, 100, 42 + r * 14, stroke(ink::line, 2));
            // Odd rows are shifted by 6 so that the beads do not line up in columns; the last bead
            // then stands at 96, clear of the frame at 104.
            for (int k = 0; k < 5; ++k)
                b += ellipse(30 + k * 15 + (r % 2) * 6, 42 + r * 14, 6, 5, fill({200, 120, 90}));
        }
    } else if (has(name, {"木剑"})) {
        b += line(60, 104, 60, 16, stroke(ink::line, 14)) +
             line(60, 104, 60, 16, stroke({220, 180, 130}, 8)) +
             rect(40, 80, 40, 8, 3, fill({150, 105, 75}) + kSt);
    } else if (has(name, {"沙袋"})) {
        b +=
            line(60, 6, 60, 20, stroke(ink::line, 3)) + rect(38, 20, 44, 84, 18, fill({200, 150, 100}) + kSt);
    } else if (has(name, {"水晶球"})) {
        b += circle(60, 54, 36, fill({190, 220, 250}) + kSt) + circle(48, 42, 9, fill({255, 255, 255}, 0.8)) +
             rect(36, 88, 48, 16, 5, fill({150, 105, 75}) + kSt);
    } else if (has(name, {"镜子"})) {
        b += ellipse(60, 48, 30, 36, fill({210, 235, 250}) + stroke({220, 170, 90}, 8)) +
             rect(54, 84, 12, 24, 4, fill({220, 170, 90}) + kSt);
    } else if (has(name, {"香膏", "罐头"})) {
        b += rect(32, 40, 56, 64, 10, fill(c) + kSt) + rect(28, 30, 64, 16, 6, fill(c.darker(0.2)) + kSt) +
             rect(40, 58, 40, 24, 4, fill({255, 250, 235}));
    } else if (has(name, {"手帕"})) {
        // folded corner to corner, a lace edge, and an embroidered flower with leaves
        b += path("M18,40 L60,18 L102,40 L60,104Z", fill({255, 250, 245}) + kSt) +
             path("M18,40 L60,62 L102,40", " fill=\"none\"" + stroke({230, 200, 200}, 2)) +
             path("M24,46 L60,96 L96,46",
                  " fill=\"none\"" + stroke({240, 150, 170}, 2.5) + " stroke-dasharray=\"4 4\"");
        // Five petals a fifth of a turn apart. Taking off a quarter turn, 1.57, puts the first one
        // straight up.
        for (int k = 0; k < 5; ++k)
            b += circle(60 + 8 * std::cos(k * 1.2566 - 1.57), 74 + 8 * std::sin(k * 1.2566 - 1.57), 6,
                        fill({240, 120, 150}) + stroke(ink::line, 1.5));
        b += circle(60, 74, 4, fill({255, 220, 110})) + ellipse(44, 84, 8, 4, fill({130, 190, 110})) +
             ellipse(76, 84, 8, 4, fill({130, 190, 110}));
    } else if (has(name, {"颜料"})) {
        b += path(blobPath({20, 70, 30, 30, 80, 24, 102, 60, 80, 96, 40, 98}), fill({240, 220, 190}) + kSt) +
             circle(44, 50, 8, fill({240, 100, 110})) + circle(66, 44, 8, fill({110, 170, 230})) +
             circle(82, 64, 8, fill({250, 210, 90}));
    } else if (has(name, {"口琴", "木琴"})) {
        b += rect(16, 52, 88, 30, 6, fill(c) + kSt);
        for (int i = 0; i < 6; ++i) b += rect(22 + i * 14, 58, 8, 18, 2, fill({255, 250, 235}));
    } else if (has(name, {"跳绳"})) {
        b += path("M26,40 Q60,130 94,40", " fill=\"none\"" + stroke(c.darker(0.2), 5)) +
             rect(18, 20, 14, 28, 6, fill({150, 105, 75}) + kSt) +
             rect(88, 20, 14, 28, 6, fill({150, 105, 75}) + kSt);
    } else if (has(name, {"暖手炉"})) {
        b += ellipse(60, 70, 40, 30, fill({220, 170, 90}) + kSt) +
             path("M34,50 Q60,10 86,50", " fill=\"none\"" + stroke(ink::line, 5));
    } else if (has(name, {"枕头"})) {
        b += rect(14, 44, 92, 50, 24, fill({210, 190, 240}) + kSt);
    } else if (has(name, {"望远镜"})) {
        // Drawn level and then tilted as one group about the icon's centre, so tube and eyepiece
        // stay in line.
        b += group("rotate(-30 60 60)", rect(18, 48, 84, 24, 8, fill(c) + kSt) +
                                            rect(88, 44, 18, 32, 5, fill(c.darker(0.2)) + kSt));
    } else if (has(name, {"盆栽"})) {
        b += path("M38,70 L82,70 L76,104 L44,104Z", fill({214, 130, 100}) + kSt) +
             ellipse(48, 52, 16, 8, fill({150, 210, 120}) + kSt) +
             ellipse(72, 46, 16, 8, fill({150, 210, 120}) + kSt) +
             line(60, 70, 60, 40, stroke({110, 170, 90}, 4));
    } else if (has(name, {"风筝"})) {
        b += polygon({60, 12, 96, 50, 60, 88, 24, 50}, fill(c) + kSt) +
             path("M60,88 q14,10 0,20", " fill=\"none\"" + stroke(ink::line, 2));
    } else if (has(name, {"弹弓"})) {
        b += path("M60,104 V64 M60,64 L36,26 M60,64 L84,26", " fill=\"none\"" + stroke({150, 105, 75}, 10)) +
             path("M36,26 Q60,50 84,26", " fill=\"none\"" + stroke({220, 80, 90}, 3));
    } else if (has(name, {"毛线"})) {
        b += circle(60, 60, 36, fill(c) + kSt) +
             path("M32,46 Q60,70 88,48 M30,66 Q60,88 90,66", " fill=\"none\"" + stroke(c.darker(0.3), 3));
    } else if (has(name, {"哑铃"})) {
        b += rect(36, 54, 48, 12, 4, fill({160, 160, 170}) + kSt) +
             rect(18, 38, 20, 44, 6, fill({90, 90, 100}) + kSt) +
             rect(82, 38, 20, 44, 6, fill({90, 90, 100}) + kSt);
    } else if (has(name, {"棋盘"})) {
        b += rect(18, 26, 84, 76, 4, fill({230, 190, 130}) + kSt);
        for (int i = 1; i < 4; ++i)
            b += line(18 + i * 21, 26, 18 + i * 21, 102, stroke(ink::line, 1.5)) +
                 line(18, 26 + i * 19, 102, 26 + i * 19, stroke(ink::line, 1.5));
        // The stones sit on crossings of the lines: those above lie at x 39, 60 and 81 and at y
        // 45, 64 and 83. Moving the grid means moving the stones.
        b += circle(60, 64, 8, fill({60, 60, 70})) +
             circle(81, 45, 8, fill({255, 255, 255}) + stroke(ink::line, 1.5));
    } else if (has(name, {"星图"})) {
        b += rect(18, 26, 84, 74, 6, fill({60, 70, 120}) + kSt) +
             path(starPath(44, 50, 10, 4, 5), fill({255, 225, 120})) +
             path(starPath(76, 72, 8, 3, 5), fill({255, 225, 120}));
    } else if (has(name, {"蜡烛"})) {
        b += rect(44, 50, 32, 54, 6, fill({230, 210, 250}) + kSt) +
             ellipse(60, 38, 7, 13, fill({255, 200, 90}) + stroke(ink::line, 2));
    } else {
        // The fallback is a plain star in the item's colour, so an item whose name matches nothing
        // still gets a picture.
        b += path(starPath(60, 60, 40, 18, 5), fill(c) + kSt);
    }
    return b;
}

void drawShopIcons(const Items& items, Pack& pack) {
    // Ids are kept as text: the file name uses the text unchanged, leading zeros included, while
    // the number is needed for the name and the colour. Text that is not a number counts as id 0.
    for (const auto& id : items.candy) {
        Doc d = makeDoc(120, 120);
        d.body = shopIcon(items.name(std::atoi(id.c_str())), std::atoi(id.c_str()));
        pack.add("food_" + id + ".png", d);
    }
    for (const auto& id : items.things) {
        Doc d = makeDoc(120, 120);
        d.body = shopIcon(items.name(std::atoi(id.c_str())), std::atoi(id.c_str()));
        pack.add("thing_" + id + ".png", d);
    }
}

// --- banners and logos -----------------------------------------------------------------------------

void drawBanners(Pack& pack) {
    struct B {
        const char* name;
        const char* title;
        const char* sub;
        Colour c;
    };
    const B banners[] = {{"newyear.png", "新年祭", "烟花与灯笼的夜晚", {239, 111, 111}},
                         {"chunjie.png", "春日祭", "桃花下的市集", {247, 160, 190}},
                         {"autumn.png", "秋收祭", "比一比谁最厉害", {240, 170, 90}}};
    for (const B& b : banners) {
        Doc d = makeDoc(520, 360);
        std::string s = rect(20, 40, 480, 280, 40, fill({255, 248, 232}) + stroke(ink::line, 6)) +
                        rect(40, 60, 440, 240, 28, " fill=\"none\"" + stroke(b.c, 6));
        // The ribbon is wider than the panel, from 10 to 510 against 20 to 500, and drawn after
        // it, so its notched ends stand out over the frame.
        s += path("M10,90 H510 L490,140 L510,190 H10 L30,140Z", fill(b.c) + stroke(ink::line, 5)) +
             text(260, 140, 64, b.title, {255, 250, 240});
        s += text(260, 240, 32, b.sub, ink::text);
        // One lantern near each side. The cord ends at the panel's top edge, y 40, and the
        // lantern's body, centred at 56, covers that end.
        for (int i = 0; i < 2; ++i) {
            const double x = i ? 470 : 50;
            s += line(x, 10, x, 40, stroke(ink::line, 3)) +
                 ellipse(x, 56, 22, 26, fill(b.c.lighter(0.2)) + kSt) +
                 rect(x - 10, 28, 20, 6, 2, fill({240, 190, 80}));
        }
        d.body = s;
        pack.add(b.name, d);
    }
    // The title screen's background is 768 wide, its buttons centred at x 384 of it, and the logo stands
    // at x 248 of it: the logo's drawing sits 272 px into its picture, so it is centred on the screen too.
    Doc logo = makeDoc(732, 260);
    // The sprout grows above the title, its stem clear of the characters.
    std::string l = logoSprout(230, 146, 0.8);
    // With paint-order set to stroke the cream outline is painted first and the fill over it, so
    // the 10 wide line shows as a halo outside the characters and does not eat into their strokes.
    l += text(230, 214, 70, "小芽成长记", ink::text, "middle", true,
              " stroke=\"#fff8e8\" stroke-width=\"10\" paint-order=\"stroke\"");
    l += text(230, 24, 22, "SPROUT", {240, 130, 150}, "middle", true, " letter-spacing=\"8\"");
    // The title is drawn round x 230 and moves to 502 here, which is 136 right of the picture's
    // middle at 366. With the picture centred at 248 the title stands at 248 + 136 = 384. Changing
    // the picture's width or either number moves it off the centre.
    logo.body = group(translate(272, 0), l);
    pack.add("logo.png", logo);
    Doc studio = makeDoc(400, 200);
    studio.body =
        circle(200, 80, 54, fill({191, 227, 180}) + stroke(ink::line, 5)) +
        path("M200,120 Q196,90 200,66", " fill=\"none\"" + stroke(ink::line, 8)) +
        path("M200,70 Q170,40 150,64 Q176,84 200,70Z", fill({255, 250, 240}) + stroke(ink::line, 3)) +
        path("M200,70 Q236,36 258,60 Q228,86 200,70Z", fill({255, 250, 240}) + stroke(ink::line, 3)) +
        text(200, 168, 36, "小芽工作室", ink::text);
    pack.add("logoquorin.png", studio);
}

}  // namespace

// The seven groups are independent and their order has no effect on what is drawn. Backgrounds and
// stories are not started from here, as they are functions of their own with their own input.
void drawGames(const Figures& figures, const Scenery& scenery, const Items& items, Pack& pack) {
    drawHubParts(pack);
    drawMaps(scenery, pack);
    drawAnimations(figures, scenery, pack);
    drawCards(pack);
    drawWheel(items, pack);
    drawShopIcons(items, pack);
    drawBanners(pack);
}

}  // namespace art
