/*
 * Turns touches into a whole percentage and lays out the fill and knob from it. A claimed touch,
 * its moves and its lift all go through follow(), which converts the finger's x with valueAt(),
 * stores it with setValue() and then calls the callback. setValue() itself does not call back, so
 * code can set a value without being notified.
 */
#include "ui/SliderBar.h"

#include <cmath>

#include "input/Touch.h"
#include "sprites/Sprite.h"

namespace {

const float kReach = 30;  // how far above or below the track a touch still takes it

}  // namespace

SliderBar* SliderBar::create(int value, Changed changed, int priority) {
    return eng::createObject<SliderBar>(value, std::move(changed), priority);
}

bool SliderBar::init(int value, Changed changed, int priority) {
    if (!eng::Layer::init()) return false;
    changed_ = std::move(changed);
    track_ = eng::Sprite::create("slider_track.png");
    track_->setAnchorPoint(eng::Vec2(0, 0.5f));
    addChild(track_);
    // A track without width keeps the default 320, so valueAt() does not divide by zero.
    if (track_->getContentSize().width > 0) width_ = track_->getContentSize().width;
    fill_ = eng::Sprite::create("slider_fill.png");
    fill_->setAnchorPoint(eng::Vec2(0, 0.5f));
    addChild(fill_);
    knob_ = eng::Sprite::create("slider_knob.png");
    addChild(knob_);
    setContentSize(eng::Size(width_, 0));
    setAnchorPoint(eng::Vec2(0, 0));
    setValue(value);
    setTouchPriority(priority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void SliderBar::setValue(int value) {
    value_ = value < 0 ? 0 : value > 100 ? 100 : value;
    const float x = width_ * static_cast<float>(value_) / 100.0f;
    fill_->setScaleX(static_cast<float>(value_) / 100.0f);
    knob_->setPosition(x, 0);
}

int SliderBar::valueAt(float x) const {
    // On a 320 wide track x = 100 gives 31.25, so 31; x = -30 gives -9, clamped to 0.
    const float v = std::round(x / width_ * 100.0f);
    return v < 0 ? 0 : v > 100 ? 100 : static_cast<int>(v);
}

bool SliderBar::claimsTouchAt(const eng::Vec2& designPoint) {
    if (!isVisibleOnStage()) return false;
    const eng::Vec2 p = convertToNodeSpace(designPoint);
    return p.x >= -kReach && p.x <= width_ + kReach && std::fabs(p.y) <= kReach;
}

bool SliderBar::touchBegan(eng::Touch* touch) {
    if (!claimsTouchAt(touch->getLocation())) return false;
    follow(touch, false);
    return true;
}

void SliderBar::touchMoved(eng::Touch* touch) {
    follow(touch, false);
}

void SliderBar::touchEnded(eng::Touch* touch) {
    follow(touch, true);
}

void SliderBar::follow(eng::Touch* touch, bool done) {
    const int v = valueAt(convertToNodeSpace(touch->getLocation()).x);
    // Compared before setValue() overwrites value_: a drag within one step stays silent, but a
    // lift reports even an unchanged value.
    const bool moved = v != value_;
    setValue(v);
    if ((moved || done) && changed_) changed_(value_, done);
}
