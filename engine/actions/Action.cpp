/*
 * Turns frame times into progress and passes it to update, which subclasses override to change the
 * node. An action must be given a target before it is stepped, and starting it again resets its
 * progress. A null target marks an action as stopped, which RepeatForever checks after finishing a
 * round because the inner action may have stopped it.
 */
#include "actions/Action.h"

#include <algorithm>

#include "scene/Node.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // A zero duration ends on the first step and never reaches the division below. The epsilon
    // absorbs the rounding of many summed frame times.
    if (duration_ <= 0 || elapsed_ + kEpsilon >= duration_) {
        // Set before the update, so code called from it already sees the action as done.
        done_ = true;
        update(1);
    } else {
        update(static_cast<float>(elapsed_ / duration_));
    }
}

bool ActionInterval::isDone() const {
    return done_;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_) return;
    done_ = true;
    update(1);
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    // Keeps this action alive if something run by the inner update releases it.
    Ptr<Action> self(this);
    Node* target = target_;
    if (!target) return;
    double d = inner_->getDuration();
    elapsed_ += dt;
    if (d <= 0) {
        // A zero-length inner action runs once a frame.
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target);
        elapsed_ = 0;
        return;
    }
    // A long frame can finish several rounds: with d = 0.5 and 1.2 s elapsed, two rounds end and
    // 0.2 s is left, shown below as progress 0.4.
    while (elapsed_ + ActionInterval::kEpsilon >= d) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target);
        // A round may end up to the epsilon early, so the remainder is kept from going negative.
        elapsed_ = std::max(0.0, elapsed_ - d);
    }
    if (elapsed_ > 0) inner_->update(static_cast<float>(elapsed_ / d));
}

}  // namespace eng
