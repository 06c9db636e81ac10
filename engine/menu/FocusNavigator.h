#pragma once
// Focus for keys and controllers over the buttons a tap can reach: the visible, enabled items of the
// menus on stage that a touch at their centre would be delivered to (a mask or a pop-up above them keeps
// them out, as it keeps the finger out). The arrow keys move the focus to the nearest such button in
// their direction, Next and Previous go through them in reading order, and press taps the focused one at
// its centre as a finger would. A ring made by the game marks the focus while keys are in use; the mouse
// or a finger hides it until the next key.
#include <functional>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "menu/MenuItem.h"

namespace eng {

class Scene;
class ScrollView;

enum class FocusMove { Up, Down, Left, Right, Next, Previous };
// The hand that played last: prompts show its glyphs, and a text field asks it how to take text.
enum class InputDevice { Pointer, Keyboard, Controller };

class FocusNavigator {
  public:
    static FocusNavigator& instance();

    // Makes the node that marks the focus. It is put on top of the running scene at the focused button's
    // centre, its content size the button's box plus `kRingMargin` on each side (so its anchor should be
    // the middle).
    using RingMaker = std::function<Node*()>;
    void setRingMaker(RingMaker maker);
    static constexpr float kRingMargin = 6;

    // The buttons a tap reaches now, in reading order (rows from the top, left to right). None while a
    // scene transition runs.
    static std::vector<MenuItem*> reachableItems();

    // A focus move. The first key after the pointer (or none yet) only shows the ring, on the button the
    // focus had or on the first one. False when no button is reachable.
    bool move(FocusMove direction);
    // Taps the focused button; when the ring was hidden it only shows it. False when nothing is reachable.
    bool press();
    // Taps `item` at its centre, as a finger would, when a tap reaches it now; the focus stays. False
    // when it is out of reach.
    static bool tapIfReachable(MenuItem* item);
    // Puts the focus (and the ring) on `item` when a tap reaches it; false otherwise.
    bool focusOn(MenuItem* item);
    // Scrolls the list that holds the focused button (else the one under the middle of the screen) by
    // `notches` wheel steps, positive towards its start. False when no list moved.
    bool scroll(float notches);
    // A page of that list (its view's length) forwards (+1) or back (-1).
    bool page(int direction);

    // The mouse or a finger was used: the ring hides until the next key.
    void pointerUsed();
    // A key or a controller's button or stick was used (the host says which, before the command).
    void setDevice(InputDevice device) { device_ = device; }
    InputDevice device() const { return device_; }
    // Whether keys are in use (the ring shows when a button is focused).
    bool active() const { return active_; }
    // The focused button while keys are in use and it is still reachable, else nullptr.
    MenuItem* focused() const;
    // The ring node, when it is on stage and shown (for tests and the driver).
    Node* ring() const;

    // Called each frame while keys are in use: follows the focused button, moves the focus on when it
    // went away (back to a button a closed pop-up had covered, else the nearest, else the first on a new
    // screen) and keeps the ring on top of the running scene.
    void update();
    // Forgets the focus and the ring.
    void reset();

    FocusNavigator() = default;
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

  private:
    bool ensureFocus();
    MenuItem* choose(FocusMove direction, const std::vector<MenuItem*>& items) const;
    bool moveAlongList(FocusMove direction);
    void placeRing();
    void setFocus(MenuItem* item);

    RingMaker ringMaker_;
    Ptr<Node> ring_;
    bool active_ = false;
    InputDevice device_ = InputDevice::Pointer;
    Ptr<MenuItem> focus_;
    std::vector<Ptr<MenuItem>> covered_;  // focused buttons a pop-up covered, the last on top
    Vec2 lastCentre_;
    const Scene* scene_ = nullptr;  // the scene the focus was on, only compared
};

}  // namespace eng
