/*
 * Draws the whole map as one string of SVG markup. Small helpers return the markup of one thing at
 * a given point and size, and abroadMap joins them in painting order: what is added later covers
 * what came before, so sea and land come first, roads run over the river, and the edge goes last.
 * The places are fixed points that the roads and the desert's clearing share. One random generator
 * serves dunes, forest and waves in turn, so an extra draw early on shifts the later ones.
 */
#include "illustrator/AbroadMap.h"

#include <cmath>

namespace art {

namespace {

// Starts with a space because style strings are joined end to end inside the tag.
const std::string kNone = " fill=\"none\"";

// Where the places stand, top-down (the game's buttons are placed bottom-up on a 1136 px tall map).
struct Spot {
    double x, y;
};
constexpr double kHeight = 1136;
// Measured from the top, the desert stands at y 236, the capital at 420, the port at 756 and home
// at 888.
constexpr Spot kDesert{244, kHeight - 900}, kCapital{540, kHeight - 716}, kPort{280, kHeight - 380},
    kHome{576, kHeight - 248};

// The point (x, y) is the middle of the foot. The dark side is painted over the right half, then
// the snow, whose outer corners 18 * s below the peak sit on the slopes: 40 * 18 / 56 is about 13.
std::string mountain(double x, double y, double s) {
    const Colour rock{176, 160, 150}, snow{255, 255, 255};
    return polygon({x - 40 * s, y, x, y - 56 * s, x + 40 * s, y}, inked(rock, 2.5)) +
           polygon({x, y - 56 * s, x + 40 * s, y, x + 8 * s, y}, fill(rock.darker(0.18))) +
           polygon({x - 13 * s, y - 38 * s, x, y - 56 * s, x + 13 * s, y - 38 * s, x + 5 * s, y - 33 * s,
                    x - 3 * s, y - 39 * s, x - 8 * s, y - 33 * s},
                   fill(snow));
}

std::string pine(double x, double y, double s, const Colour& c) {
    return polygon({x - 12 * s, y, x, y - 30 * s, x + 12 * s, y}, inked(c, 2)) +
           line(x, y, x, y + 6 * s, stroke({130, 90, 60}, 3 * s));
}

std::string roundTree(double x, double y, double s, const Colour& c) {
    return line(x, y, x, y + 10 * s, stroke({130, 90, 60}, 3 * s)) +
           circle(x, y - 4 * s, 12 * s, inked(c, 2));
}

// A quadratic curve rises to half the height of its control point, so a dune of w = 40 spans 80 px
// and stands 18 px high, its crest a little left of the middle.
std::string dune(double x, double y, double w, const Colour& c) {
    return path("M" + num(x - w) + "," + num(y) + " Q" + num(x - w * 0.2) + "," + num(y - w * 0.9) + " " +
                    num(x + w) + "," + num(y) + "Z",
                inked(c, 2));
}

std::string house(double x, double y, double s, const Colour& wall, const Colour& roof) {
    return rect(x - 12 * s, y - 14 * s, 24 * s, 14 * s, 1, inked(wall, 2)) +
           polygon({x - 16 * s, y - 13 * s, x, y - 26 * s, x + 16 * s, y - 13 * s}, inked(roof, 2)) +
           rect(x - 3 * s, y - 8 * s, 6 * s, 8 * s, 1, fill(roof.darker(0.3)));
}

std::string waves(Rng& r, int n, double x0, double x1, double y0, double y1) {
    std::string b;
    for (int i = 0; i < n; ++i) {
        const double x = r.uniform(x0, x1), y = r.uniform(y0, y1);
        b += path("M" + num(x) + "," + num(y) + " q8,-7 16,0 q8,-7 16,0",
                  kNone + stroke({235, 248, 255}, 2.5));
    }
    return b;
}

// xy holds a start point, which must be there, then four numbers a curve: control point and end
// point. Six numbers make one curve and ten make two; an incomplete group at the end is left out.
std::string road(const std::vector<double>& xy) {
    std::string d = "M" + num(xy[0]) + "," + num(xy[1]);
    for (size_t i = 2; i + 3 < xy.size(); i += 4)
        d += " Q" + num(xy[i]) + "," + num(xy[i + 1]) + " " + num(xy[i + 2]) + "," + num(xy[i + 3]);
    return path(d, kNone + stroke({250, 240, 214}, 12)) +
           path(d, kNone + stroke({176, 120, 80}, 4) + " stroke-dasharray=\"10 10\"");
}

std::string compass(double x, double y) {
    const Colour gold{236, 190, 90};
    return circle(x, y, 46, fill({250, 244, 226}, 0.9) + stroke(lineOf(gold), 3)) +
           polygon({x, y - 58, x + 10, y, x, y + 58, x - 10, y}, inked({214, 86, 86}, 2)) +
           polygon({x - 58, y, x, y - 10, x + 58, y, x, y + 10}, inked(gold, 2)) +
           circle(x, y, 6, fill({255, 255, 255}) + stroke(ink::line, 2)) +
           text(x, y - 64, 22, "北", ink::text);
}

}  // namespace

Doc abroadMap() {
    Doc d = makeDoc(700, kHeight);
    // The url() fills below refer to these ids, so a renamed gradient must be renamed there too.
    d.defs = verticalGradient("abroadsea", {{0, colour("#8fd0f2")}, {1, colour("#5fa6dc")}}) +
             verticalGradient("abroadland",
                              {{0, colour("#f6e7c4")}, {0.45, colour("#d8ebb8")}, {1, colour("#c6e2a8")}});
    Rng r(72);
    std::string b = rect(0, 0, 700, kHeight, 0, " fill=\"url(#abroadsea)\"");
    // The land: all but the south-western bay; the port sits on its shore.
    const std::string coast =
        "M0,0 H700 V1136 H450 Q420,1060 432,990 Q450,930 390,880 Q350,820 330,800 Q300,830 250,842 "
        "Q190,850 150,808 Q120,770 70,780 Q30,786 0,760Z";
    // The wide white line is centred on the coast and the land then covers its inner half, which
    // leaves about 11 px of foam on the sea side.
    b += path(coast, fill({255, 255, 255}, 0.35) + stroke({255, 255, 255}, 22) + " stroke-opacity=\"0.45\"");
    b += path(coast, " fill=\"url(#abroadland)\"" + stroke({150, 120, 90}, 3));
    // The desert in the north-west: sand, dunes, an oasis and a caravan.
    b += path(blobPath({20, 60, 200, 20, 420, 60, 430, 250, 330, 390, 140, 410, 20, 340}),
              inked({244, 214, 150}, 2));
    for (int i = 0; i < 9; ++i) {
        // Three columns by three rows, each dune shifted at random. Both draws come before the
        // test, so a skipped dune still uses them up.
        const double x = 60 + (i % 3) * 120 + r.uniform(-20, 20), y = 90 + (i / 3) * 110 + r.uniform(-10, 10);
        // Keeps the ground round the desert's spot free: the dune for i = 5 starts from (300,
        // 200), about 67 px from (244, 236), and is left out.
        if (std::hypot(x - kDesert.x, y - kDesert.y) < 110) continue;
        b += dune(x, y, 40 + r.uniform(0, 16), {236, 196, 120});
    }
    b += ellipse(90, 300, 30, 14, inked({120, 190, 220}, 2)) + roundTree(70, 290, 0.8, {120, 180, 90}) +
         roundTree(112, 284, 0.7, {120, 180, 90});
    for (int i = 0; i < 3; ++i) {
        const double x = 360 - i * 22, y = 330 + i * 6;
        b += ellipse(x, y, 9, 5, fill({200, 150, 90}) + stroke(ink::line, 1.5)) +
             circle(x + 8, y - 7, 3, fill({200, 150, 90}));
    }
    // The mountains between the desert and the capital, snow on the peaks.
    const double peaks[] = {470, 150, 1.1, 560, 120, 1.4, 650, 160, 1.1,
                            420, 260, 0.9, 610, 250, 0.9, 520, 220, 1.0};
    // The table holds three numbers a peak: foot x, foot y and scale. Another peak needs the count
    // raised as well.
    for (int i = 0; i < 6; ++i) b += mountain(peaks[i * 3], peaks[i * 3 + 1], peaks[i * 3 + 2]);
    // The river from the mountains to the bay, past the capital.
    const std::string river = "M560,240 Q430,330 430,460 Q440,560 380,620 Q330,680 340,790";
    // The same course is drawn twice: 6 px of light water over 14 px leave a darker bank of 4 px
    // on each side.
    b += path(river, kNone + stroke({120, 180, 225}, 14)) + path(river, kNone + stroke({180, 222, 246}, 6));
    // Flower fields and orchards round the capital.
    for (int i = 0; i < 6; ++i) {
        const double x = 470 + (i % 3) * 70, y = 520 + (i / 3) * 40;
        // With three columns, odd and even i alternate down the rows as well as along them, which
        // makes a chequered pattern.
        const Colour c = i % 2 ? Colour{250, 190, 210} : Colour{255, 226, 140};
        b += path(
            blobPath({x, y + 16, x + 10, y + 2, x + 44, y, x + 58, y + 14, x + 46, y + 30, x + 8, y + 30}),
            inked(c, 2));
        for (int k = 0; k < 4; ++k) b += circle(x + 10 + k * 12, y + 15, 3, fill({255, 255, 255}, 0.8));
    }
    for (int i = 0; i < 7; ++i) b += roundTree(630 + (i % 2) * 22, 300 + i * 26, 0.8, {250, 170, 190});
    // Forests west of the river and by the way home.
    for (int i = 0; i < 14; ++i)
        b += pine(r.uniform(60, 320), r.uniform(460, 700), r.uniform(0.8, 1.2), {110, 170, 110});
    for (int i = 0; i < 6; ++i) b += pine(470 + i * 32, 1080 + (i % 2) * 14, 0.9, {110, 170, 110});
    // Home: the town's roofs and its fields in the south-east.
    for (int i = 0; i < 4; ++i) {
        const Colour c = i % 2 ? Colour{230, 210, 120} : Colour{170, 210, 120};
        b += polygon({470 + i * 50.0, 1010, 510 + i * 50.0, 1010, 500 + i * 50.0, 1050, 460 + i * 50.0, 1050},
                     inked(c, 2));
    }
    b += house(500, 960, 1.2, {255, 241, 220}, {229, 143, 122}) +
         house(650, 950, 1.1, {253, 227, 200}, {143, 179, 217}) +
         house(630, 990, 1.0, {228, 240, 232}, {169, 201, 143}) +
         house(520, 990, 1.0, {253, 227, 200}, {123, 95, 168});
    // Roads from home to every place.
    b += road({kHome.x, kHome.y, 420, 900, kPort.x + 40, kPort.y + 40});
    b += road({kHome.x, kHome.y, 620, 640, kCapital.x, kCapital.y + 40});
    // This road starts at the capital, so the desert is reached from home through it. Its two
    // curves meet at (380, 320), and it stops 40 px to the right of the desert's spot.
    b += road({kCapital.x, kCapital.y, 420, 360, 380, 320, 340, 280, kDesert.x + 40, kDesert.y});
    // The sea: waves, ships, a whale and the compass.
    b += waves(r, 16, 20, 400, 860, 1110);
    b += path("M150,960 q30,-26 60,0 q-30,18 -60,0Z", inked({110, 140, 190}, 2)) +
         path("M210,958 l14,-10 l0,20z", fill({110, 140, 190})) +
         path("M170,944 q-4,-14 4,-20 m0,20 q6,-14 14,-16", kNone + stroke({235, 248, 255}, 2));
    b += path("M300,1060 L360,1060 L350,1074 L310,1074Z", fill({180, 120, 85}) + stroke(ink::line, 2)) +
         line(330, 1060, 330, 1020, stroke(ink::line, 3)) +
         path("M333,1022 Q352,1040 333,1056Z", fill({255, 255, 255}) + stroke(ink::line, 2));
    b += compass(100, 1030);
    // A parchment edge round the whole map.
    b += rect(8, 8, 684, kHeight - 16, 18, kNone + stroke({150, 120, 90}, 5)) +
         rect(18, 18, 664, kHeight - 36, 12,
              kNone + stroke({250, 240, 214}, 3) + " stroke-dasharray=\"14 8\"");
    d.body = b;
    return d;
}

}  // namespace art
