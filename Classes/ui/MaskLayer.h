#pragma once
// An invisible modal mask: claims and swallows every touch at its priority while it is on the stage.
// Buttons of the pop-up above it use a menu with a lower priority number.
#include "scene/Layer.h"

class MaskLayer : public eng::Layer {
  public:
    static MaskLayer* createWithPriority(int priority);
    using eng::Layer::init;
    bool init(int priority);
    const char* className() const override { return "MaskLayer"; }

    bool touchBegan(eng::Touch* touch) override;
    int priority() const { return priority_; }

  private:
    int priority_ = -128;
};
