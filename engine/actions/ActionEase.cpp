/*
 * Plays an interval action along a curve. The wrapper keeps the time, ease maps its even progress
 * to a new value, and the inner action receives only that value through update, never a step of
 * its own. Start and stop are passed on so that the inner action has a target while the wrapper
 * runs. Clones also clone the inner action, because it holds the state of a single run.
 */
#include "actions/ActionEase.h"

#include <cmath>

namespace eng {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    // The duration is copied once, so a later change to the inner action's duration has no effect
    // here.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end passes exactly 1, whatever the curve rounds to, so the inner action lands on its
    // final value.
    inner_->update(t >= 1 ? 1.0f : ease(t));
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
    rate_ = rate;
    return initWithAction(action);
}

namespace {
template <class E>
E* makeRate(ActionInterval* action, float rate) {
    E* e = new E();
    // Init fails on a null action. The object is not yet autoreleased at that point, so it is
    // deleted directly.
    if (!e->init(action, rate)) {
        delete e;
        return nullptr;
    }
    e->autorelease();
    return e;
}
template <class E>
E* makePlain(ActionInterval* action) {
    E* e = new E();
    if (!e->initWithAction(action)) {
        delete e;
        return nullptr;
    }
    e->autorelease();
    return e;
}
}  // namespace

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return makeRate<EaseIn>(action, rate);
}
EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}
float EaseIn::ease(float t) const {
    // With rate 2, progress 0.5 becomes 0.25, a slow start.
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return makeRate<EaseOut>(action, rate);
}
EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}
float EaseOut::ease(float t) const {
    // With rate 2, progress 0.25 becomes 0.5, a fast start.
    return std::pow(t, 1 / rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return makeRate<EaseInOut>(action, rate);
}
EaseInOut* EaseInOut::clone() const {
    return create(inner_->clone(), rate_);
}
float EaseInOut::ease(float t) const {
    // Each half gets its own curve. With rate 2, 0.25 becomes 0.125 and 0.75 becomes 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return makePlain<EaseBackOut>(action);
}
EaseBackOut* EaseBackOut::clone() const {
    return create(inner_->clone());
}
float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    // Shifting t to -1..0 makes the curve end at 1. At the halfway point it is already about 1.09,
    // past the end value.
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return makePlain<EaseBounceOut>(action);
}
EaseBounceOut* EaseBounceOut::clone() const {
    return create(inner_->clone());
}
float EaseBounceOut::ease(float t) const {
    // Four parabolas joined at height 1. 7.5625 is 2.75 squared, so the first reaches 1 at 1/2.75;
    // the next three dip to 0.75, 0.9375 and 0.984375 between their ends.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace eng
