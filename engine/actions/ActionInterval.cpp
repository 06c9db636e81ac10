/*
 * Implements the containers that combine actions and the timed changes to a node's properties. A
 * property action reads its starting value when it is started, not when it is created, and
 * computes each frame from that value, so rounding does not build up. Containers turn their
 * progress back into seconds or rounds and drive their children through startWithTarget, update
 * and stop, never through step. A child's update may run a call-back that stops or releases the
 * container, so containers hold a reference to themselves and check target_ before moving on.
 */
#include "actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"

namespace eng {

namespace {
// Null entries are dropped, so the containers can use their children unchecked.
std::vector<Ptr<FiniteTimeAction>> keep(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<Ptr<FiniteTimeAction>> out;
    for (FiniteTimeAction* a : actions)
        if (a) out.emplace_back(a);
    return out;
}
uint8_t lerp8(uint8_t a, uint8_t b, float t) {
    // Rounds to the nearest value: halfway from 0 to 255 is 127.5, which becomes 128.
    return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}
// Clamping comes before the narrowing, so 270 becomes 255 instead of wrapping to 14.
uint8_t clamp8(float v) {
    return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, v))));
}
}  // namespace

// Sequence ------------------------------------------------------------------------------------------

Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = keep(actions);
    double total = 0;
    for (auto& a : actions_) {
        total += a->getDuration();
        // The time at which this child ends, counted from the start of the sequence: durations
        // 0.5, 0 and 1 give 0.5, 0.5 and 1.5.
        ends_.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& a : actions_) copies.push_back(a->clone());
    return createWithArray(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One child without an opposite makes the whole sequence irreversible.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return createWithArray(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Children are not started here but in update, when their turn comes, so each reads the node
    // as the one before left it.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped when they ended and later
    // ones have not been started.
    if (currentStarted_ && current_ < actions_.size() && actions_[current_]->getTarget())
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // Keeps the sequence alive until this call returns, even if a child's call-back releases it.
    Ptr<Action> self(this);
    Node* target = target_;
    if (!target) return;
    double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    // Finish every child whose end time has been reached, in order.
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        // Progress 1 finishes all that is left, however the sums were rounded. With end times 0.5,
        // 0.5 and 1.5, progress 0.4 means 0.6 s: the first two children end in this call and the
        // third is shown at 0.1.
        bool reached = t >= 1 || now + kEpsilon >= ends_[current_];
        if (!reached) break;
        a->update(1);
        if (!target_) return;  // stopped by the child (a call-back stopping or removing its node)
        if (a->getTarget()) a->stop();
        ++current_;
        currentStarted_ = false;
    }
    if (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        double start = current_ == 0 ? 0 : ends_[current_ - 1];
        double d = a->getDuration();
        if (d > 0) a->update(static_cast<float>(std::min(1.0, std::max(0.0, (now - start) / d))));
    }
}

// Spawn ---------------------------------------------------------------------------------------------

Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = keep(actions);
    float d = 0;
    // The longest child sets the duration; shorter ones end early and are skipped from then on.
    for (auto& a : actions_) d = std::max(d, a->getDuration());
    finished_.assign(actions_.size(), false);
    return initWithDuration(d);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& a : actions_) copies.push_back(a->clone());
    return createWithArray(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start before any is updated, so they read the same initial state. Two moves in
    // one spawn therefore do not add up: each sets the position from that start, and the later one
    // in the list wins.
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i] && actions_[i]->getTarget()) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    Ptr<Action> self(this);
    double now = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Checked on each pass because the previous child may have stopped the spawn.
        if (!target_) return;
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        double d = a->getDuration();
        bool reached = t >= 1 || now + kEpsilon >= d;
        if (reached) {
            // Set before the update, so that a stop triggered from inside it skips this child,
            // which is stopped below if it still has a target.
            finished_[i] = true;
            a->update(1);
            if (a->getTarget()) a->stop();
        } else {
            // d is above 0 here, because a child of zero length always counts as reached.
            a->update(static_cast<float>(now / d));
        }
    }
}

// Repeat --------------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    // Zero times is treated as one.
    times_ = std::max(1u, times);
    return initWithDuration(action->getDuration() * times_);
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Ptr<Action> self(this);
    Node* target = target_;
    if (!target) return;
    double d = inner_->getDuration();
    // Counts rounds, not seconds. A 0.5 s action repeated 4 times lasts 2 s, so progress 0.6 gives
    // 2.4: two rounds are complete and the third is at 0.4. With a zero-length inner action all
    // rounds run in the first update.
    double now = t >= 1 ? times_ : (d > 0 ? static_cast<double>(t) * duration_ / d : times_);
    // Complete every round whose end has been reached.
    while (count_ < times_ && (t >= 1 || now + kEpsilon >= count_ + 1)) {
        inner_->update(1);
        if (!target_) return;
        if (inner_->getTarget()) inner_->stop();
        ++count_;
        // Starting afresh makes the inner action read the node again, so a repeated MoveBy
        // continues from where the last round ended.
        if (count_ < times_) inner_->startWithTarget(target);
    }
    if (count_ < times_) inner_->update(static_cast<float>(std::max(0.0, now - count_)));
}

// Simple interval actions ---------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Set from the stored start, so a position given to the node by other code during the move is
    // overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    // The offset is unknown until the node is, so it stays zero here and the destination is kept
    // in end_.
    a->init(duration, Vec2());
    a->end_ = position;
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out anew at each start: going from (10, 0) to (40, 0) gives (30, 0), which MoveBy's
    // update then applies.
    delta_ = end_ - start_;
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return createObject<ScaleTo>(duration, sx, sy);
}

bool ScaleTo::init(float duration, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = new ScaleBy();
    a->init(duration, sx, sy);
    a->autorelease();
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Here endX_ and endY_ are factors, not final scales. A factor of 2 on a scale of 1.5 gives a
    // change of 1.5 and ends at 3. This replaces the change that ScaleTo has just computed.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createObject<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->init(duration, 0);
    a->end_ = degrees;
    a->autorelease();
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Normalise the start to (-360, 360) and turn by the shorter way, within [-180, 180].
    start_ = std::fmod(start_, 360.0f);
    float diff = std::fmod(end_ - start_, 360.0f);
    // From 350 to 10 the difference is -340, which becomes 20, so the node turns on to 370 rather
    // than back by 340. A difference of exactly 180 either way is left as it is.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    angle_ = diff;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerp8(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    // Only the final opacity is fixed. The fade begins at the node's current opacity, so a node
    // already at 255 does not change.
    a->init(duration, 255);
    a->autorelease();
    return a;
}

FadeTo* FadeIn::reverse() const {
    // The opposite is a fade to 0 of the same length, not a return to the opacity the node had
    // before.
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->init(duration, 0);
    a->autorelease();
    return a;
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createObject<TintTo>(duration, r, g, b);
}

bool TintTo::init(float duration, uint8_t r, uint8_t g, uint8_t b) {
    to_ = Color3B(r, g, b);
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(
            Color3B(lerp8(from_.r, to_.r, t), lerp8(from_.g, to_.g, t), lerp8(from_.b, to_.b, t)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return createObject<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    // The changes are signed, so a channel can be darkened as well as brightened.
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    // Each frame starts from the stored colour, so a clamped channel loses nothing along the way:
    // 250 changed by 20 reaches 255 at progress 0.25 and stays there.
    if (target_)
        target_->setColor(
            Color3B(clamp8(from_.r + dr_ * t), clamp8(from_.g + dg_ * t), clamp8(from_.b + db_ * t)));
}

// Bezier --------------------------------------------------------------------------------------------

namespace {
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    // A cubic Bezier curve, which gives a at t = 0 and d at t = 1. The values 0, 10, 20 and 30
    // give 15 at the halfway point.
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createObject<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    // The points are offsets from the node's starting position, so the curve begins at 0.
    float x = bezierAt(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    float y = bezierAt(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    target_->setPosition(start_ + Vec2(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->init(duration, config);
    // The given points are kept apart because each start overwrites config_ with offsets.
    a->absolute_ = config;
    a->autorelease();
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Always derived from absolute_, so a second run from another position still passes the same
    // points; subtracting from config_ itself would shift them further at each start.
    config_.controlPoint_1 = absolute_.controlPoint_1 - start_;
    config_.controlPoint_2 = absolute_.controlPoint_2 - start_;
    config_.endPosition = absolute_.endPosition - start_;
}

}  // namespace eng
