#pragma once
// A layer of menu items. It claims touches at priority -128 by default and swallows them; the item under
// the finger is selected on touch-down, the selection follows the finger, and the item is activated
// when the finger lifts over the item that is selected. A new menu sits at the centre of the design
// area; items are placed in its space.
#include <vector>

#include "menu/MenuItem.h"
#include "scene/Layer.h"

namespace eng {

class Menu : public Layer {
  public:
    static constexpr int kDefaultPriority = -128;

    static Menu* create();
    template <class... Rest>
    static Menu* create(MenuItem* first, Rest*... rest) {
        return createWithArray({first, static_cast<MenuItem*>(rest)...});
    }
    // Null entries are skipped.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);
    const char* className() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItem* selectedItem() const { return selected_; }

    void alignItemsVerticallyWithPadding(float padding);

    // The topmost visible, enabled item at a design point, or nullptr.
    MenuItem* itemForTouch(const Vec2& designPoint) const;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    bool claimsTouchAt(const Vec2& designPoint) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

  private:
    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selected_ = nullptr;
};

}  // namespace eng
