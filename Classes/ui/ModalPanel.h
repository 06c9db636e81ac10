#pragma once
// A modal pop-up panel over a screen: a dim layer and a panel picture in the middle with a close button.
// The close button, the back key (the panel is on top while it is up) or a tap that starts and ends
// outside the panel closes it.
#include <string>

#include "scene/Layer.h"

namespace eng {
class Sprite;
}  // namespace eng

class ModalPanel : public eng::LayerColor {
  public:
    // The panel's touches come at `priority`, its buttons just above it.
    bool initPanel(const std::string& picture, int priority, const eng::Vec2& closeAt);
    eng::Sprite* panel() const { return panel_; }
    int priority() const { return priority_; }

    virtual void close();
    bool isClosing() const { return closed_; }

    bool touchBegan(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void keyBackClicked() override;

  protected:
    // False keeps the panel open on a tap outside (a pop-up that must be answered).
    bool closesOnTapOutside = true;
    eng::Sprite* panel_ = nullptr;

  private:
    bool outsidePanel(eng::Touch* touch) const;

    int priority_ = -140;
    bool pressedOutside_ = false;
    bool closed_ = false;
};
