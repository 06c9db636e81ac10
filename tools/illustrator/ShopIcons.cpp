#include "illustrator/ShopIcons.h"

#include <cmath>
#include <functional>
#include <vector>

#include "illustrator/Svg.h"

namespace art {

namespace {

const std::string kSt = stroke(ink::line, 3);
const std::string kThin = stroke(ink::line, 2);
const std::string kNone = " fill=\"none\"";

std::string steam(double x, double y, const Colour& c = {205, 200, 210}) {
    return path("M" + num(x) + "," + num(y) + " q7,-9 0,-18 q-7,-9 0,-18 m16,36 q7,-9 0,-18 q-7,-9 0,-18",
                kNone + stroke(c, 3));
}

// A round bowl seen from slightly above, its rim an ellipse at rimY.
std::string bowl(double rimY, double rx, const Colour& body, const Colour& inside) {
    return path("M" + num(60 - rx) + "," + num(rimY) + " Q" + num(60 - rx + 4) + ",104 60,104 Q" +
                    num(60 + rx - 4) + ",104 " + num(60 + rx) + "," + num(rimY) + "Z",
                fill(body) + kSt) +
           ellipse(60, rimY, rx, rx * 0.22, fill(inside) + kSt);
}

std::string berry(double x, double y, double r, const Colour& c) {
    return circle(x, y, r, fill(c) + stroke(ink::line, 1.5)) +
           circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill({255, 255, 255}, 0.7));
}

std::string strawberry(double x, double y, double s) {
    return path("M" + num(x - 8 * s) + "," + num(y) + " Q" + num(x) + "," + num(y - 4 * s) + " " +
                    num(x + 8 * s) + "," + num(y) + " Q" + num(x + 6 * s) + "," + num(y + 12 * s) + " " +
                    num(x) + "," + num(y + 16 * s) + " Q" + num(x - 6 * s) + "," + num(y + 12 * s) + " " +
                    num(x - 8 * s) + "," + num(y) + "Z",
                fill({232, 70, 90}) + kThin) +
           path("M" + num(x - 6 * s) + "," + num(y - 1 * s) + " l6,-6 l6,6", fill({110, 180, 90}) + kThin) +
           circle(x - 3 * s, y + 5 * s, 1, fill({255, 230, 150})) +
           circle(x + 3 * s, y + 8 * s, 1, fill({255, 230, 150}));
}

struct Drawn {
    std::vector<const char*> words;
    std::function<std::string()> draw;
};

const std::vector<Drawn>& drawings() {
    static const std::vector<Drawn> kDrawings = {
        // --- drinks and spoon sweets: each in its own vessel
        {{"热可可"},
         [] {
             // a red mug with a heart, cocoa and two marshmallows, steam
             return path("M28,44 L92,44 L88,102 Q60,108 32,102Z", fill({214, 74, 70}) + kSt) +
                    path("M90,56 q22,0 18,22 q-4,14 -20,12", kNone + stroke(ink::line, 9)) +
                    path("M90,56 q22,0 18,22 q-4,14 -20,12", kNone + stroke({214, 74, 70}, 4)) +
                    ellipse(60, 44, 32, 7, fill({120, 70, 45}) + kSt) +
                    rect(44, 36, 12, 10, 3, fill({255, 250, 250}) + kThin) +
                    rect(62, 38, 12, 9, 3, fill({255, 220, 230}) + kThin) +
                    path(heartPath(60, 76, 9), fill({255, 240, 230})) + steam(50, 30);
         }},
        {{"双皮奶"},
         [] {
             // a wide white bowl, the wrinkled milk skin and a heap of red beans
             std::string b = bowl(58, 48, {250, 250, 246}, {255, 246, 220}) +
                             path("M20,80 Q60,92 100,80", kNone + stroke({120, 160, 210}, 3)) +
                             path("M26,58 q8,-4 16,0 t16,0 t16,0 t16,0", kNone + stroke({230, 210, 170}, 2));
             const double beans[] = {50, 52, 58, 48, 66, 52, 54, 56, 62, 56, 70, 56, 46, 56, 60, 44};
             for (int i = 0; i < 8; ++i)
                 b += ellipse(beans[i * 2], beans[i * 2 + 1], 5, 3.5,
                              fill({150, 40, 50}) + stroke(ink::line, 1));
             return b;
         }},
        {{"柠檬苏打"},
         [] {
             // a tall glass of fizz with ice, a lemon slice on the rim and a striped straw
             std::string b = path("M36,24 L84,24 L78,104 L42,104Z", fill({230, 246, 200}, 0.9) + kSt) +
                             path("M38,40 L82,40 L78,102 L42,102Z", fill({214, 236, 120})) +
                             rect(46, 50, 14, 14, 3, fill({255, 255, 255}, 0.7)) +
                             rect(60, 62, 13, 13, 3, fill({255, 255, 255}, 0.6));
             for (int i = 0; i < 6; ++i)
                 b += circle(48 + (i * 7) % 26, 94 - i * 9, 2.5, fill({255, 255, 255}, 0.9));
             b += line(70, 6, 62, 70, stroke(ink::line, 7)) +
                  line(70, 6, 62, 70, stroke({255, 255, 255}, 4)) +
                  line(70, 6, 62, 70, stroke({240, 110, 120}, 4) + " stroke-dasharray=\"5 5\"");
             b += circle(84, 26, 15, fill({250, 220, 60}) + kSt) + circle(84, 26, 10, fill({255, 245, 170})) +
                  path("M84,16 V36 M74,26 H94 M77,19 L91,33 M91,19 L77,33",
                       kNone + stroke({250, 220, 60}, 1.5));
             return b;
         }},
        {{"撞奶"},
         [] {
             // a small cup of set ginger milk on a saucer, a knob of ginger beside it
             return ellipse(60, 100, 46, 8, fill({220, 236, 246}) + kSt) +
                    path("M30,56 Q32,96 60,96 Q88,96 90,56Z", fill({255, 252, 244}) + kSt) +
                    ellipse(60, 56, 30, 7, fill({250, 236, 196}) + kSt) +
                    ellipse(54, 55, 8, 2, fill({255, 255, 255}, 0.8)) +
                    path("M34,74 Q60,80 86,74", kNone + stroke({220, 170, 90}, 3)) +
                    path(blobPath({86, 96, 92, 84, 102, 82, 110, 88, 106, 98, 94, 100}),
                         fill({228, 196, 130}) + kThin) +
                    line(96, 90, 104, 90, stroke({180, 140, 80}, 1.5));
         }},
        {{"汤圆"},
         [] {
             // a blue-and-white bowl, three white dumplings, one bitten open on black sesame, a spoon
             std::string b =
                 bowl(56, 46, {250, 252, 255}, {252, 244, 230}) +
                 path("M18,70 Q60,82 102,70", kNone + stroke({70, 110, 190}, 4)) +
                 path("M24,84 q6,-5 12,0 t12,0 t12,0 t12,0 t12,0 t12,0", kNone + stroke({70, 110, 190}, 2));
             b += circle(44, 52, 12, fill({255, 255, 255}) + kThin) +
                  circle(76, 52, 12, fill({255, 255, 255}) + kThin) +
                  circle(60, 46, 13, fill({255, 255, 255}) + kThin) +
                  path("M52,44 Q60,36 68,44 Q60,52 52,44Z", fill({50, 40, 45}));
             b += path("M88,48 L110,22", kNone + stroke(ink::line, 7)) +
                  path("M88,48 L110,22", kNone + stroke({250, 252, 255}, 3)) +
                  ellipse(86, 52, 9, 6, fill({250, 252, 255}) + kThin);
             return b;
         }},
        {{"杏仁豆腐"},
         [] {
             // white diamond cubes in a clear glass dish, goji berries and a mint leaf
             std::string b = path("M14,62 L106,62 L92,92 L28,92Z", fill({220, 240, 250}, 0.8) + kSt) +
                             rect(50, 92, 20, 8, 0, fill({220, 240, 250}) + kThin) +
                             ellipse(60, 102, 26, 5, fill({220, 240, 250}) + kThin);
             const double cubes[] = {34, 54, 54, 50, 74, 54, 44, 40, 64, 40, 84, 46};
             for (int i = 0; i < 6; ++i) {
                 const double x = cubes[i * 2], y = cubes[i * 2 + 1];
                 b += polygon({x, y - 8, x + 10, y, x, y + 8, x - 10, y}, fill({255, 253, 246}) + kThin);
             }
             b += berry(50, 34, 4, {230, 70, 60}) + berry(72, 36, 4, {230, 70, 60}) +
                  path("M58,30 Q66,18 78,22 Q70,32 58,30Z", fill({120, 190, 110}) + kThin);
             return b;
         }},
        {{"小圆子"},
         [] {
             // a brown earthen bowl of clear sweet broth, many tiny rice balls, osmanthus and egg threads
             Rng r(136);
             std::string b = bowl(54, 44, {170, 110, 70}, {250, 236, 200}) +
                             path("M20,66 Q60,76 100,66", kNone + stroke({130, 80, 50}, 3));
             for (int i = 0; i < 14; ++i)
                 b += circle(r.uniform(28, 92), 54 + r.uniform(-5, 5), 4,
                             fill({255, 255, 255}) + stroke(ink::line, 1));
             for (int i = 0; i < 10; ++i)
                 b += circle(r.uniform(26, 94), 54 + r.uniform(-6, 6), 1.6, fill({250, 170, 40}));
             b += path("M34,50 q6,3 12,0 M66,58 q6,3 12,0", kNone + stroke({255, 220, 100}, 2.5));
             return b;
         }},
        // --- cakes and bakes
        {{"松饼"},
         [] {
             // three pancakes stacked on a plate, a pat of butter and honey running down
             std::string b = ellipse(60, 100, 50, 9, fill({240, 246, 252}) + kSt);
             for (int i = 0; i < 3; ++i)
                 b += rect(20, 78 - i * 16, 80, 16, 8, fill({226, 168, 96}) + kSt) +
                      rect(24, 80 - i * 16, 72, 4, 2, fill({250, 214, 150}));
             b += path("M24,50 Q60,40 96,50 L96,58 Q90,74 86,58 Q70,64 58,58 Q50,80 44,58 Q30,62 24,56Z",
                       fill({250, 190, 60}, 0.9) + stroke({200, 130, 30}, 2)) +
                  rect(50, 38, 20, 12, 3, fill({255, 240, 160}) + kThin);
             return b;
         }},
        {{"大福"},
         [] {
             // a soft white mochi dusted with flour, cut open on a strawberry in red bean paste
             return path(blobPath({18, 96, 20, 60, 60, 36, 100, 60, 102, 96, 60, 102}),
                         fill({255, 250, 248}) + kSt) +
                    ellipse(60, 78, 26, 20, fill({120, 50, 55}) + kThin) + strawberry(60, 66, 1.3) +
                    circle(34, 58, 1.5, fill({230, 225, 220})) + circle(84, 62, 1.5, fill({230, 225, 220})) +
                    circle(44, 48, 1.5, fill({230, 225, 220}));
         }},
        {{"桂花糕"},
         [] {
             // translucent golden squares stacked on a bamboo leaf, flecked with orange osmanthus
             Rng r(123);
             std::string b = path("M8,98 Q60,80 112,98 Q60,110 8,98Z", fill({130, 190, 110}) + kSt);
             const double xs[] = {36, 84, 60}, ys[] = {78, 78, 52};
             for (int i = 0; i < 3; ++i) {
                 b += rect(xs[i] - 20, ys[i] - 14, 40, 28, 4, fill({250, 214, 110}) + kSt) +
                      rect(xs[i] - 16, ys[i] - 10, 32, 6, 2, fill({255, 240, 190}));
                 for (int k = 0; k < 5; ++k)
                     b += circle(xs[i] + r.uniform(-14, 14), ys[i] + r.uniform(-6, 10), 1.8,
                                 fill({240, 130, 30}));
             }
             return b;
         }},
        {{"焦糖布丁"},
         [] {
             // a wobbly custard on a plate, dark caramel running off its top, a cherry
             return ellipse(60, 102, 48, 8, fill({255, 255, 255}) + kSt) +
                    path("M30,100 L38,52 Q60,40 82,52 L90,100Z", fill({255, 220, 120}) + kSt) +
                    path("M37,58 Q60,42 83,58 L84,66 Q78,76 74,64 Q62,72 56,64 Q46,80 42,64 Q38,70 36,64Z",
                         fill({160, 80, 30}) + kThin) +
                    circle(60, 40, 8, fill({220, 40, 60}) + kThin) +
                    path("M60,32 q4,-10 12,-12", kNone + kThin);
         }},
        {{"蓝莓挞"},
         [] {
             // a round fluted tart seen from above, heaped with blueberries and a mint leaf
             std::string b = ellipse(60, 74, 50, 28, fill({224, 170, 100}) + kSt);
             for (int i = 0; i < 16; ++i) {
                 const double a = i * M_PI / 8;
                 b += circle(60 + 48 * std::cos(a), 74 + 26 * std::sin(a), 5, fill({224, 170, 100}));
             }
             b += ellipse(60, 72, 40, 20, fill({255, 244, 220}) + kThin);
             const double bs[] = {44, 70, 54, 64, 66, 66, 76, 72, 50, 80,
                                  62, 78, 72, 82, 58, 70, 40, 78, 80, 64};
             for (int i = 0; i < 10; ++i) b += berry(bs[i * 2], bs[i * 2 + 1], 6, {80, 90, 170});
             b += path("M60,58 Q70,44 82,50 Q72,60 60,58Z", fill({120, 190, 110}) + kThin);
             return b;
         }},
        {{"巧克力蛋糕"},
         [] {
             // a wedge of layered chocolate cake, ganache dripping, a strawberry on top
             return path("M12,72 L84,50 L108,70 L108,100 L12,100Z", fill({110, 60, 40}) + kSt) +
                    path("M12,84 L108,84", kNone + stroke({240, 220, 200}, 5)) +
                    path("M12,72 L84,50 L108,70 L36,92Z", fill({80, 40, 30}) + kThin) +
                    path("M12,72 L12,78 Q18,86 22,76 Q28,90 34,78 L108,70", fill({80, 40, 30})) +
                    strawberry(70, 50, 1.2) + path("M100,76 V96", kNone + stroke({140, 80, 55}, 2));
         }},
        {{"蒙布朗"},
         [] {
             // a tall dome of piped chestnut cream on a tart base, a glazed chestnut on top
             std::string b = rect(26, 88, 68, 14, 6, fill({220, 170, 110}) + kSt) +
                             path("M30,90 Q30,30 60,26 Q90,30 90,90Z", fill({190, 140, 90}) + kSt);
             for (int i = 0; i < 5; ++i) {
                 const double x = 38 + i * 11;
                 b += path("M" + num(x) + ",90 Q" + num(x + (i - 2) * 3) + ",50 60,30",
                           kNone + stroke({150, 100, 60}, 2.5));
             }
             b += ellipse(60, 40, 30, 4, fill({255, 250, 245}, 0.6)) +
                  path("M50,28 Q60,6 70,28 Q60,34 50,28Z", fill({150, 80, 40}) + kSt) +
                  ellipse(57, 20, 3, 5, fill({255, 255, 255}, 0.5));
             return b;
         }},
        {{"千层"},
         [] {
             // a tall square slice of many thin crêpe layers with cream between, fruit on top
             std::string b = path("M24,40 L96,40 L96,102 L24,102Z", fill({255, 246, 224}) + kSt);
             for (int i = 0; i < 8; ++i)
                 b += line(24, 48 + i * 7, 96, 48 + i * 7, stroke({240, 196, 120}, 3));
             b += path("M24,40 L40,28 L110,28 L96,40Z", fill({255, 240, 210}) + kSt) +
                  path("M96,40 L110,28 L110,90 L96,102Z", fill({244, 210, 150}) + kSt);
             b += strawberry(50, 18, 1.0) + circle(80, 28, 8, fill({140, 200, 80}) + kThin) +
                  circle(80, 28, 4, fill({230, 250, 190})) + berry(66, 30, 4, {90, 90, 170});
             return b;
         }},
        {{"星空果冻"},
         [] {
             // a night-blue jelly dome with stars set in it, a silver plate
             std::string b = ellipse(60, 102, 48, 8, fill({225, 230, 240}) + kSt) +
                             path("M24,100 Q20,36 60,30 Q100,36 96,100Z", fill({70, 70, 150}, 0.92) + kSt) +
                             path("M30,70 Q60,60 90,72 L94,100 L26,100Z", fill({140, 90, 190}, 0.7));
             b += path(starPath(48, 56, 7, 3, 5), fill({255, 230, 120})) +
                  path(starPath(72, 72, 5, 2, 5), fill({255, 230, 120})) +
                  path(starPath(62, 88, 4, 1.8, 5), fill({255, 255, 255})) +
                  circle(76, 50, 2, fill({255, 255, 255})) +
                  path("M36,50 Q42,38 54,36", kNone + stroke({255, 255, 255}, 3) + " stroke-opacity=\"0.6\"");
             return b;
         }},
        {{"圣代"},
         [] {
             // a footed sundae glass: three scoops, whipped cream, a cherry and a wafer stick
             return path("M30,40 L90,40 L66,80 L54,80Z", fill({235, 245, 250}, 0.9) + kSt) +
                    rect(56, 80, 8, 16, 2, fill({235, 245, 250}) + kThin) +
                    ellipse(60, 100, 20, 5, fill({235, 245, 250}) + kThin) +
                    circle(44, 40, 14, fill({250, 200, 210}) + kThin) +
                    circle(76, 40, 14, fill({150, 110, 80}) + kThin) +
                    circle(60, 34, 15, fill({255, 240, 200}) + kThin) +
                    path("M44,24 Q60,8 76,24 Q60,30 44,24Z", fill({255, 255, 255}) + kThin) +
                    circle(60, 12, 6, fill({220, 40, 60}) + kThin) +
                    rect(80, 6, 8, 30, 2, fill({230, 180, 110}) + kThin + " transform=\"rotate(20 84 20)\"") +
                    path("M36,58 L84,58", kNone + stroke({250, 200, 210}, 4));
         }},
        {{"华夫饼"},
         [] {
             // a square waffle at a tilt, its grid, maple syrup pooling and a butter pat
             std::string b = group(
                 "rotate(-8 60 66)", rect(20, 30, 80, 72, 10, fill({230, 170, 90}) + kSt) + [] {
                     std::string g;
                     for (int i = 1; i < 5; ++i)
                         g += line(20 + i * 16, 34, 20 + i * 16, 98, stroke({190, 120, 60}, 3)) +
                              line(24, 30 + i * 14.4, 96, 30 + i * 14.4, stroke({190, 120, 60}, 3));
                     return g;
                 }());
             b +=
                 path(blobPath({40, 50, 64, 42, 84, 56, 78, 80, 56, 84, 42, 70}), fill({190, 90, 30}, 0.75)) +
                 rect(54, 52, 16, 12, 3, fill({255, 240, 160}) + kThin);
             return b;
         }},
        {{"马卡龙"},
         [] {
             // a leaning tower of five macarons in rainbow colours
             const Colour cs[] = {
                 {240, 120, 130}, {250, 190, 90}, {250, 230, 120}, {150, 210, 130}, {140, 170, 230}};
             std::string b;
             for (int i = 0; i < 5; ++i) {
                 const double x = 60 + (i % 2 ? 5 : -3), y = 96 - i * 18;
                 b += ellipse(x, y, 30 - i * 2, 9, fill(cs[i]) + kThin) +
                      rect(x - 28 + i * 2, y - 5, 56 - i * 4, 4, 2, fill({255, 250, 240}));
             }
             return b;
         }},
        {{"泡芙"},
         [] {
             // a golden choux puff split by a band of cream, snowy with sugar
             return path(blobPath({22, 74, 30, 56, 60, 52, 92, 56, 98, 74, 60, 80}),
                         fill({250, 246, 236}) + kSt) +
                    path(blobPath({18, 84, 30, 74, 60, 78, 90, 74, 102, 84, 60, 104}),
                         fill({224, 160, 80}) + kSt) +
                    path(blobPath({26, 60, 40, 28, 62, 20, 86, 30, 96, 58, 60, 66}),
                         fill({232, 172, 90}) + kSt) +
                    circle(48, 34, 2, fill({255, 255, 255})) + circle(62, 28, 2, fill({255, 255, 255})) +
                    circle(76, 38, 2, fill({255, 255, 255})) + circle(56, 44, 2, fill({255, 255, 255}));
         }},
        {{"烤红薯"},
         [] {
             // a roasted sweet potato broken open, steaming, in a paper wrap
             return path("M22,82 Q40,40 92,46 Q108,60 96,80 Q60,104 22,82Z", fill({150, 60, 70}) + kSt) +
                    path("M38,70 Q56,52 86,56 Q90,66 82,72 Q60,82 38,70Z", fill({255, 190, 70}) + kThin) +
                    path("M14,80 L60,104 L60,84 L30,72Z", fill({236, 220, 190}) + kSt) + steam(54, 44);
         }},
        // --- goods that shared one shape
        {{"香膏"},
         [] {
             // a flat round tin of balm, its lid off and leaning behind, a flower pressed in the lid
             return ellipse(74, 52, 34, 30, fill({240, 190, 200}) + kSt) +
                    ellipse(74, 52, 26, 22, kNone + stroke({255, 240, 240}, 2)) +
                    path(heartPath(74, 54, 8), fill({230, 110, 140})) +
                    circle(74, 50, 3, fill({255, 220, 110})) +
                    path("M14,80 Q14,70 52,70 Q90,70 90,80 V94 Q90,104 52,104 Q14,104 14,94Z",
                         fill({220, 200, 220}) + kSt) +
                    ellipse(52, 80, 36, 8, fill({255, 236, 226}) + kThin) +
                    path("M40,80 q10,-5 22,0", kNone + stroke({240, 200, 190}, 2));
         }},
        {{"蛋白粉"},
         [] {
             // a tall tub with a screw lid, a flexed arm on its label and a scoop
             return rect(30, 32, 56, 72, 8, fill({90, 150, 210}) + kSt) +
                    rect(26, 18, 64, 18, 5, fill({240, 240, 245}) + kSt) +
                    line(30, 27, 86, 27, stroke({200, 200, 210}, 2)) +
                    rect(34, 50, 48, 36, 4, fill({255, 255, 255}) + kThin) +
                    path("M42,80 L42,70 Q42,58 52,60 Q58,56 60,64 Q70,62 70,72 L70,80Z",
                         fill({250, 200, 160}) + kThin) +
                    path("M88,96 L104,80", kNone + stroke(ink::line, 4)) +
                    ellipse(106, 78, 8, 5, fill({240, 240, 245}) + kThin);
         }},
        {{"口琴"},
         [] {
             // a silver harmonica at a slant, its row of square holes
             std::string b = group(
                 "rotate(-12 60 62)", rect(12, 48, 96, 30, 5, fill({210, 215, 225}) + kSt) +
                                          rect(12, 48, 96, 8, 3, fill({240, 244, 250})) + [] {
                                              std::string h;
                                              for (int i = 0; i < 8; ++i)
                                                  h += rect(18 + i * 11.2, 60, 7, 8, 1, fill({70, 70, 90}));
                                              return h;
                                          }());
             return b + path("M84,26 q6,-6 10,2 q4,8 -4,10 M96,20 v-10 l8,3",
                             kNone + stroke({240, 110, 130}, 2.5));
         }},
        {{"木琴"},
         [] {
             // a xylophone: bars of rainbow wood getting shorter, two rails, crossed mallets
             const Colour cs[] = {{240, 110, 110}, {250, 170, 80},  {250, 220, 90},
                                  {130, 200, 110}, {110, 160, 230}, {160, 120, 210}};
             std::string b = line(14, 50, 106, 60, stroke({150, 105, 75}, 6)) +
                             line(14, 94, 106, 84, stroke({150, 105, 75}, 6));
             for (int i = 0; i < 6; ++i) {
                 const double x = 18 + i * 15, top = 40 + i * 4, bottom = 104 - i * 4;
                 b += rect(x, top, 12, bottom - top, 3, fill(cs[i]) + kThin);
             }
             b += line(40, 20, 80, 8, stroke(ink::line, 3)) +
                  circle(40, 20, 6, fill({240, 110, 110}) + kThin) +
                  line(84, 24, 50, 6, stroke(ink::line, 3)) +
                  circle(84, 24, 6, fill({110, 160, 230}) + kThin);
             return b;
         }},
        // --- books: each its own binding and cover
        {{"诗选"},
         [] {
             // a thread-bound book in indigo: stitching down its right edge, a vertical title slip
             std::string b = rect(26, 16, 70, 90, 3, fill({70, 90, 150}) + kSt) +
                             line(86, 16, 86, 106, stroke({40, 50, 90}, 2)) +
                             rect(36, 24, 16, 54, 2, fill({250, 244, 220}) + kThin);
             for (int i = 0; i < 5; ++i)
                 b += line(86, 24 + i * 18, 96, 24 + i * 18, stroke({240, 230, 200}, 2));
             b += line(40, 32, 48, 32, stroke(ink::line, 2)) + line(40, 42, 48, 42, stroke(ink::line, 2)) +
                  line(40, 52, 48, 52, stroke(ink::line, 2)) + line(40, 62, 46, 62, stroke(ink::line, 2)) +
                  path("M60,96 Q64,76 80,70", kNone + stroke({150, 190, 120}, 2.5));
             return b;
         }},
        {{"魔法"},
         [] {
             // a fat leather grimoire at a tilt: gold corners, a star seal, a ribbon marker hanging out
             return group("rotate(-8 60 60)",
                          rect(24, 18, 76, 86, 6, fill({100, 60, 140}) + kSt) +
                              rect(24, 18, 12, 86, 4, fill({70, 40, 100}) + kThin) +
                              rect(100, 24, 8, 76, 2, fill({255, 250, 230}) + kThin) +
                              polygon({100, 18, 88, 18, 100, 30}, fill({240, 200, 90}) + kThin) +
                              polygon({100, 104, 88, 104, 100, 92}, fill({240, 200, 90}) + kThin) +
                              circle(66, 60, 18, kNone + stroke({240, 200, 90}, 3)) +
                              path(starPath(66, 60, 13, 5.5, 5), fill({255, 226, 120}) + kThin) +
                              path("M80,104 l0,12 l5,-4 l5,4 l0,-12", fill({220, 60, 80}) + kThin));
         }},
        {{"礼仪"},
         [] {
             // a slim pink booklet tied with a satin bow, a teacup printed on the cover
             return rect(30, 22, 60, 82, 4, fill({246, 190, 204}) + kSt) +
                    rect(30, 58, 60, 8, 0, fill({255, 255, 255}) + kThin) +
                    path("M60,62 q-18,-14 -18,0 q0,12 18,0 q18,12 18,0 q0,-14 -18,0",
                         fill({255, 255, 255}) + kThin) +
                    path("M60,62 l-8,18 M60,62 l8,18", kNone + stroke({255, 255, 255}, 4)) +
                    path("M48,34 L72,34 Q72,48 60,48 Q48,48 48,34Z", fill({255, 250, 245}) + kThin) +
                    path("M72,37 q6,0 4,6 q-2,3 -5,2", kNone + kThin);
         }},
        {{"绘本"},
         [] {
             // a wide picture book lying open: sun, hill and a house across its two pages
             return path("M8,38 Q34,30 60,40 Q86,30 112,38 L112,96 Q86,88 60,98 Q34,88 8,96Z",
                         fill({255, 250, 236}) + kSt) +
                    path("M60,40 V98", kNone + kThin) + circle(30, 54, 9, fill({255, 200, 80}) + kThin) +
                    path("M12,90 Q30,70 56,88 L56,94 Q34,88 12,94Z", fill({140, 200, 120})) +
                    path("M64,92 Q86,66 108,90 L108,92 Q86,86 64,96Z", fill({140, 200, 120})) +
                    rect(78, 64, 16, 14, 1, fill({250, 220, 180}) + kThin) +
                    polygon({74, 66, 86, 54, 98, 66}, fill({230, 100, 90}) + kThin) +
                    path("M20,98 Q34,92 60,102 Q86,92 100,98", kNone + stroke({120, 170, 220}, 4));
         }},
        {{"日记"},
         [] {
             // a plump red diary, a strap across with a little padlock, a heart
             return rect(24, 18, 70, 88, 10, fill({200, 70, 80}) + kSt) +
                    rect(26, 20, 8, 84, 4, fill({160, 50, 60})) +
                    rect(80, 52, 30, 16, 4, fill({130, 80, 50}) + kThin) +
                    rect(94, 50, 16, 18, 3, fill({240, 200, 90}) + kThin) +
                    path("M98,50 v-5 a4,4 0 0 1 8,0 v5", kNone + stroke({240, 200, 90}, 2.5)) +
                    circle(102, 59, 2, fill(ink::line)) +
                    path(heartPath(56, 48, 11), fill({255, 230, 230}) + kThin);
         }},
        {{"恶作剧"},
         [] {
             // a lime book whose cover has popped open: a grinning head on a spring jumps out
             std::string b = rect(22, 64, 72, 42, 4, fill({170, 210, 80}) + kSt) +
                             line(30, 64, 30, 106, stroke({120, 160, 50}, 3)) +
                             path("M22,64 L40,40 L110,50 L94,64Z", fill({190, 226, 100}) + kSt);
             b += path("M62,62 l-8,-5 l16,-5 l-16,-5 l16,-5 l-8,-5", kNone + stroke({150, 150, 160}, 3));
             b += circle(62, 24, 14, fill({255, 230, 120}) + kSt) + circle(57, 21, 2, fill(ink::line)) +
                  circle(67, 21, 2, fill(ink::line)) + path("M54,27 q8,8 16,0", fill({220, 80, 80}) + kThin) +
                  polygon({50, 14, 56, 2, 62, 12, 68, 2, 74, 14}, fill({230, 90, 120}) + kThin) +
                  path("M36,80 l8,-6 l4,8 l8,-6", kNone + stroke({250, 240, 120}, 3));
             return b;
         }},
        {{"家训"},
         [] {
             // a hanging scroll half unrolled: wooden rods, columns of script and a red seal
             std::string b = rect(30, 18, 60, 80, 0, fill({248, 238, 210}) + kSt) +
                             rect(24, 10, 72, 10, 5, fill({150, 100, 60}) + kSt) +
                             rect(26, 94, 68, 14, 7, fill({230, 218, 190}) + kSt) +
                             circle(22, 101, 5, fill({150, 100, 60}) + kThin) +
                             circle(98, 101, 5, fill({150, 100, 60}) + kThin) +
                             path("M50,10 L60,0 L70,10", kNone + kThin);
             for (int c = 0; c < 3; ++c)
                 for (int k = 0; k < 5; ++k)
                     b +=
                         line(72 - c * 14, 28 + k * 12, 72 - c * 14 + 6, 30 + k * 12, stroke(ink::line, 2.5));
             b += rect(36, 74, 10, 10, 1, fill({210, 50, 50}));
             return b;
         }},
    };
    return kDrawings;
}

}  // namespace

std::string itemIcon(const std::string& name) {
    for (const Drawn& d : drawings())
        for (const char* w : d.words)
            if (name.find(w) != std::string::npos) return d.draw();
    return "";
}

}  // namespace art
