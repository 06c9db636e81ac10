#pragma once
// The girl's paper doll: outfits, hair (tops, backs, back-fronts, whole hairdos) and head dresses worked
// out from the item names by the keyword rules of wardrobe.txt, drawn in body space, and the layer
// windows that make each picture meet the figure at its fixed position.
#include <map>
#include <string>
#include <vector>

#include "illustrator/People.h"

namespace art {

// A hairdo drawn on the paper doll: the fringe, the back hair and its tails, or a whole styled suit.
struct Hairstyle {
    std::string fringe = "straight";  // straight side middle curly wispy princess long cowlick
    std::string extra;                // bun bunny star bow flower drop band braid
    double length = 0.5;              // back hair: 0.3 chin, 0.55 shoulders, 1 waist, 1.3 hips
    double volume = 1.0;
    int tails = 0;                  // 1 ponytail, 2 twin tails
    std::string tailKind = "pony";  // pony braid bun
    double tailY = 0.5;             // 0 low .. 1 high
    bool curly = false;
    std::string suit;  // whole hairdos: updo highbun twinbuns curls warrior crown
};

// What she wears on her head (a bow, a hat, a crown...), its colours and motif.
struct Headpiece {
    std::string kind = "bow";
    Colour main{240, 120, 140}, accent{255, 230, 150};
    std::string motif;
};

// The keyword rules: "kind | keyword/keyword | key=value ..." lines.
class WardrobeRules {
  public:
    bool load(const std::string& text, std::vector<std::string>& problems);
    Outfit outfit(int id, const std::string& name) const;
    Hairstyle hair(int id, const std::string& name, bool top) const;
    Headpiece head(int id, const std::string& name) const;

  private:
    struct Rule {
        std::string kind;
        std::vector<std::string> words;
        std::map<std::string, std::string> set;
    };
    std::vector<Rule> rules_;
    std::vector<Colour> palette_;
    std::map<std::string, Colour> colours_;
    std::vector<const Rule*> matching(const std::string& kind, const std::string& name) const;
    bool colourOf(const std::string& name, Colour& out) const;
};

extern const Colour kGirlHair;

// Layer windows of the girl's figure, in body space, by age group.
struct DollFrame {
    double w, h;          // the outfit picture (the figure's own picture)
    double hairX, hairY;  // centre of every hair picture, body space
    double headX, headY;  // centre of the head-dress picture
    double hairW, hairH, headW, headH, faceW, faceH;
};
DollFrame dollFrame(int group);
// Converts a body-space point to the figure picture's y-up coordinates.
double figureX(double bodyX);
double figureY(double bodyY);

std::string girlHairBack(const Hairstyle& h, const Body& b);
std::string girlHairBackFront(const Hairstyle& h, const Body& b);
std::string girlHairTop(const Hairstyle& h, const Body& b);
std::string headDress(const Headpiece& h, const Body& b);

}  // namespace art
