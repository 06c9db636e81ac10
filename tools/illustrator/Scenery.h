#pragma once
// Backgrounds and story pictures composed from the scene language of the data files under
// content/art/illustrations/: one operation a line-part ("sky day; hills 700 #bfe3b4; house 120 820 ..."),
// each drawing a shared part of the scenery, a prop or a person of the cast.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "illustrator/Figures.h"

namespace art {

// Arguments of one operation of the scene language, read with defaults.
struct Args {
    std::vector<std::string> w;
    double n(size_t i, double d = 0) const {
        if (i >= w.size()) return d;
        char* end = nullptr;
        const double v = std::strtod(w[i].c_str(), &end);
        return end == w[i].c_str() ? d : v;
    }
    Colour c(size_t i, const std::string& d) const {
        Colour out = colour(d);
        if (i < w.size()) parseColour(w[i], out);
        return out;
    }
    std::string s(size_t i, const std::string& d = "") const { return i < w.size() ? w[i] : d; }
    std::string rest(size_t i) const {
        std::string out;
        for (size_t k = i; k < w.size(); ++k) out += (k > i ? " " : "") + w[k];
        return out;
    }
};

// A vertical gradient fill from top to bottom, and a radial glow of c fading out.
std::string gradientFill(Defs& defs, const Colour& top, const Colour& bottom);
std::string glowFill(Defs& defs, const Colour& c);

// Whole places drawn in depth (back wall, middle, foreground): the operations of Settings.cpp. False
// when `name` is none of them.
bool drawSetting(const std::string& name, const Args& a, double W, double H, Defs& defs, std::string& out);

class Scenery {
  public:
    explicit Scenery(const Figures& figures) : figures_(figures) {}

    // Named backgrounds ("bg_home" -> its operations), read from backgrounds.txt.
    bool loadBackgrounds(const std::string& text, std::vector<std::string>& problems);
    const std::map<std::string, std::string>& backgrounds() const { return backgrounds_; }

    // Draws the operations onto a canvas of w × h; "use NAME" pulls in a named background. Unknown
    // operations are reported into problems with `where`.
    std::string compose(const std::string& ops, double w, double h, Defs& defs,
                        std::vector<std::string>& problems, const std::string& where, int depth = 0) const;

  private:
    const Figures& figures_;
    std::map<std::string, std::string> backgrounds_;
};

// The sprout of the logo, its stem standing on (x, y), at scale s (1 = the logo's own size).
std::string logoSprout(double x, double y, double s);

// "a; b; c" -> {"a", "b", "c"}, and "op x y z" -> words.
std::vector<std::string> splitOps(const std::string& ops);
std::vector<std::string> words(const std::string& op);

}  // namespace art
