#pragma once
// Rigged poses read from poses.txt: where the hips sink to, how far the upper body turns, and where each
// knee and foot go. The upper body is drawn in body space without legs and set onto the hips; the legs
// are drawn from the hips through the knees to the feet, so kneeling, sitting on the ground, lying and
// riding are whole bodies rather than a standing figure moved about.
#include <map>
#include <string>
#include <vector>

#include "illustrator/People.h"

namespace art {

struct LegRig {
    // Knee and foot in leg lengths (the standing hips' height) from the ground under the figure's centre,
    // x to the right, y up.
    double kx = 0, ky = 0.5, fx = 0, fy = 0;
    enum class Layer { Behind, Front, Hidden } layer = Layer::Behind;
    bool sole = false;  // the foot points away from us: its sole shows
};

struct Rig {
    std::string name;
    Pose arms = Pose::Stand;  // what the arms do (a pose word of the scene language)
    double hips = 0.5;        // height of the hips above the ground, in leg lengths
    double tilt = 0;          // degrees the upper body turns about the hips (-90: on its back, head left)
    LegRig legs[2];           // the figure's right (on our left) and its left
};

class Rigs {
  public:
    // Lines "NAME | ARMS | hips H [tilt DEG] | KX KY FX FY [behind|front|hidden] [sole] | ...": the
    // second leg part is the leg on our right. Broken lines go to problems.
    bool load(const std::string& text, std::vector<std::string>& problems);
    const Rig* find(const std::string& name) const;

  private:
    std::map<std::string, Rig> rigs_;
};

// The whole figure in the rig: `upper` is the body drawn in body space without its legs (hair, head and
// arms included); the legs take the outfit's trouser or stocking colour and its shoes.
std::string rigFigure(const Rig& rig, const Body& b, const Outfit& o, const std::string& upper);

}  // namespace art
