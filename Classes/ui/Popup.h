#pragma once
// Builds the game's pop-ups: a mask that blocks every touch beneath it (dimmed or clear), a panel picture
// on it, pictures on the panel, and a menu of buttons just above the mask. Each step adds its nodes at
// once, in the order called, so a caller may add its own labels between them through panel().
//
//   Popup::dim(this, 100, -128).addPanel().popIn().addPlate().addButton(gotIt, at, callback);
#include <string>

#include "base/Types.h"
#include "menu/MenuItem.h"
#include "text/TextLayout.h"

namespace eng {
class Label;
class Layer;
class Menu;
class Node;
class Sprite;
}  // namespace eng
class MaskLayercolor;

class Popup {
  public:
    static constexpr const char* kPanel = "bg_pop_1.png";
    static constexpr const char* kPlate = "pop_sb_1.png";

    // A half-transparent black mask (MaskLayercolor) or an invisible one (MaskLayer) at `priority`,
    // added to `parent` at `z`.
    static Popup dim(eng::Node* parent, int z, int priority);
    static Popup clear(eng::Node* parent, int z, int priority);
    // Builds on a mask (or modal layer) the caller made; its buttons sit at `priority` - 1.
    static Popup onto(eng::Layer* mask, int priority);

    // The panel, a sheet frame, at `at` in the window (the window's centre by default).
    Popup& addPanel(const std::string& frame = kPanel);
    Popup& addPanel(const std::string& frame, const eng::Vec2& at);
    // A panel the caller made (a picture of its own, say).
    Popup& addPanel(eng::Sprite* panel, const eng::Vec2& at);
    // The panel grows from nothing to 1.1 in 0.2 s, shrinks to 0.9 in 0.1 s and settles at 1.0 in 0.1 s.
    Popup& popIn();
    // A sheet frame on the panel: the inner plate by default.
    Popup& addPlate(const std::string& frame = kPlate, const eng::Vec2& at = eng::Vec2(288, 310));
    // A message in "Helvetica-Bold" on the panel at `at`, in `box`: its type goes down from `size`, 2 at a
    // time to 20 at the least, until the wrapped lines fit the box's height.
    Popup& addMessage(const std::string& text, float size, const eng::Size& box, const eng::Vec2& at,
                      const eng::Color3B& colour, eng::TextHAlignment align = eng::TextHAlignment::Left,
                      eng::TextVAlignment valign = eng::TextVAlignment::Top);
    // The buttons' menu on the panel at `z`, taking touches at `priority` (by default the first button
    // makes it at the mask's priority - 1, at z 0).
    Popup& addMenu(int priority, int z = 0);
    // A button of a sheet frame (pressed: the same frame, grown) at `at` on the panel.
    Popup& addButton(const std::string& frame, const eng::Vec2& at, eng::MenuCallback callback, int tag = -1);
    // A button the caller made.
    Popup& addButton(eng::MenuItem* item, const eng::Vec2& at);
    // The button added last closes or cancels the pop-up (the focus does not start on it), or is its
    // primary action (the focus starts there).
    Popup& wayBack();
    Popup& primary();

    eng::Layer* mask() const { return mask_; }
    // The mask as the dimming one; nullptr for a clear mask.
    MaskLayercolor* dimMask() const;
    eng::Sprite* panel() const { return panel_; }
    eng::Menu* menu() const { return menu_; }
    eng::Label* message() const { return message_; }

  private:
    Popup(eng::Layer* mask, int priority) : mask_(mask), priority_(priority) {}

    eng::Layer* mask_ = nullptr;
    int priority_ = -128;
    eng::Sprite* panel_ = nullptr;
    eng::Menu* menu_ = nullptr;
    eng::MenuItem* lastButton_ = nullptr;
    eng::Label* message_ = nullptr;
};
