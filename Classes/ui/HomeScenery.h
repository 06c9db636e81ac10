#pragma once
// The home's backdrop behind the hub, the wardrobe and the status card: a picture filling the window
// with the sky, two drifting clouds and the plant of the playthrough's year behind and on it.
#include <string>

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class HomeScenery {
  public:
    struct Look {
        std::string background = "bg_home.png";
        float firstCloudX = 250;
        float outward = 20;           // seconds of the clouds' first leg; the way back takes 20
        bool firstCloudLeft = false;  // the first cloud sets off to the left (else to the right)
        bool languageFrames = false;  // the frames' language variants (BoPoint::LB)
    };

    // Adds the backdrop to `parent` at the window's centre and returns it.
    static eng::Sprite* add(eng::Node* parent, int year, const Look& look);
};
