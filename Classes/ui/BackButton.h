#pragma once
// The kit's way out of a screen: "返回" (button_back.png) in the top right corner, in a menu of its own
// so the screen can take it away once the way out no longer applies.
#include "menu/MenuItem.h"

namespace eng {
class Menu;
class Node;
}  // namespace eng

class BackButton {
  public:
    // Adds the button's menu to `parent` at `z`; nullptr without a parent.
    static eng::Menu* add(eng::Node* parent, int z, eng::MenuCallback callback);
};
