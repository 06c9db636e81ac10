#pragma once
// Backgrounds and story pictures composed from the scene language of the data files under
// content/art/illustrations/: one operation a line-part ("sky day; hills 700 #bfe3b4; house 120 820 ..."),
// each drawing a shared part of the scenery, a prop or a person of the cast.
#include <map>
#include <string>
#include <vector>

#include "illustrator/Figures.h"

namespace art {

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

// "a; b; c" -> {"a", "b", "c"}, and "op x y z" -> words.
std::vector<std::string> splitOps(const std::string& ops);
std::vector<std::string> words(const std::string& op);

}  // namespace art
