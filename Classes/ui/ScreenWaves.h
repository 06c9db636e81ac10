#pragma once
// The strip along the bottom of most screens: the wave and its tips standing on the window's bottom
// edge, and the wave bar (which holds the tabs) 100 units up; each centred across the window.
namespace eng {
class Node;
class Sprite;
}  // namespace eng

class ScreenWaves {
  public:
    enum Piece { kWave = 1, kTips = 2, kBar = 4 };
    struct Parts {
        eng::Sprite* wave = nullptr;
        eng::Sprite* tips = nullptr;
        eng::Sprite* bar = nullptr;
    };

    // Adds the pieces asked for to `parent` at `z`, in the order wave, tips, bar; `languageFrames` takes
    // the frames' language variants.
    static Parts add(eng::Node* parent, int z, int pieces = kWave | kTips, bool languageFrames = false);
};
