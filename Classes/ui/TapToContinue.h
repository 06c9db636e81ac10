#pragma once
// A screen that waits for a tap anywhere: a clear button as large as the window, and a small blinking
// "点击继续" near the bottom so the player knows it waits.
#include "menu/MenuItem.h"

namespace eng {
class Menu;
class Node;
}  // namespace eng

class TapToContinue {
  public:
    // Adds the button's menu to `parent` at `z` (the parent covering the window from its origin).
    static eng::Menu* add(eng::Node* parent, int z, eng::MenuCallback callback);
    // Only the blinking hint, on a tap target the caller made; centred at `y` in `parent`.
    static eng::Node* addHint(eng::Node* parent, int z, float y);
};
