#pragma once
// One attribute change as the block end, the wardrobe and the story events show it: the attribute's
// icon and the size of the change in big digits, on a plate of its own so it reads over any picture.
#include <string>

namespace eng {
class Sprite;
}

class ChangeCell {
  public:
    // A plate of 296 x 76 holding `icon` (an "att%d_1/2.png" frame) at its left and `amount` in the digit
    // strip `digits` (glyphs 48 x 80 from '0') after it.
    static eng::Sprite* create(const std::string& icon, int amount, const std::string& digits);
};
