#pragma once
// A menu inside a scroll view: it does not swallow touches (so the scroll view under it sees the same
// drag), and a released entry fires only when the finger ended less than 20 units from where it went
// down, so a drag that scrolls the list does not fire the entry under the finger.
#include "menu/Menu.h"

class ScrollMenu : public eng::Menu {
  public:
    static constexpr float kTapDistance = 20;

    static ScrollMenu* create();
    bool init() override;
    const char* className() const override { return "ScrollMenu"; }

    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;

  private:
    eng::Vec2 touchDown_;  // design space
    bool tracking_ = false;
};
