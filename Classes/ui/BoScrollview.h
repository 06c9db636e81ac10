#pragma once
// The game's scroll view: it sees touches first (priority -130) without swallowing them, so a
// ScrollMenu inside still gets the press; past either vertical end the content follows the finger at
// half speed.
#include "widgets/ScrollView.h"

class BoScrollview : public eng::ScrollView {
  public:
    static constexpr int kTouchPriority = -130;

    static BoScrollview* create(const eng::Size& viewSize, eng::Node* container);
    using eng::ScrollView::init;
    bool init(const eng::Size& viewSize, eng::Node* container);
    const char* className() const override { return "BoScrollview"; }

  protected:
    eng::Vec2 dragDelta(const eng::Vec2& delta) override;
};
