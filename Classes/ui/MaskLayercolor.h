#pragma once
// A half-transparent black modal mask over the whole window (black at opacity 128); claims and
// swallows every touch at its priority while it is on the stage.
#include "scene/Layer.h"

class MaskLayercolor : public eng::LayerColor {
  public:
    static MaskLayercolor* createWithPriority(int priority);
    using eng::LayerColor::init;
    bool init(int priority);
    const char* className() const override { return "MaskLayercolor"; }

    bool touchBegan(eng::Touch* touch) override;
    int priority() const { return priority_; }

  private:
    int priority_ = -128;
};
