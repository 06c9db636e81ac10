#pragma once
// A horizontal slider from 0 to 100: a track, the filled part and a knob. A touch on the track (or near
// it) moves the knob there and drags it; the value is reported while it moves and once when the finger
// lifts (to save it).
#include <functional>

#include "scene/Layer.h"

namespace eng {
class Sprite;
}  // namespace eng

class SliderBar : public eng::Layer {
  public:
    using Changed = std::function<void(int value, bool done)>;

    static SliderBar* create(int value, Changed changed, int priority = -130);
    using eng::Layer::init;
    bool init(int value, Changed changed, int priority);
    const char* className() const override { return "SliderBar"; }

    int value() const { return value_; }
    void setValue(int value);
    // The value a point along the track (in the slider's own space) stands for.
    int valueAt(float x) const;

    bool touchBegan(eng::Touch* touch) override;
    bool claimsTouchAt(const eng::Vec2& designPoint) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;

  private:
    void follow(eng::Touch* touch, bool done);

    eng::Sprite* track_ = nullptr;
    eng::Sprite* fill_ = nullptr;
    eng::Sprite* knob_ = nullptr;
    Changed changed_;
    int value_ = 0;
    float width_ = 320;
};
