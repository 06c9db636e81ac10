/*
 * Keeps a tree of retained children sorted by z-order and carries stage entry, scheduling,
 * transforms and drawing through it. Adding a node under a running parent enters it at once, and
 * removal runs the exit callbacks before the parent link is cut. The running flag decides whether
 * new schedules and actions start paused; entering resumes them and leaving pauses them. Geometry
 * setters mark cached transforms stale, and the matrices are rebuilt on the next read, with stamps
 * telling descendants that an ancestor moved. Drawing passes a combined transform, colour and
 * opacity from parent to child.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>

#include "base/Context.h"
#include "base/Log.h"
#include "input/Touch.h"
#include "scene/Scheduler.h"

namespace eng {

namespace {
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
// Shares the key space of schedule(), so callers must not use this key for their own callbacks.
const char* const kUpdateKey = "__update";
}  // namespace

// The stage is looked up once and kept for life, even if another one becomes current later.
Node::Node() : stage_(&ContextSlot<Stage>::get("the stage")) {}

Node::~Node() {
    // Scheduled callbacks may capture this node as a raw pointer, as scheduleUpdate does, so they
    // must go before the memory does.
    stage_->scheduler->unscheduleAllForTarget(this);
    // A tree dropped while on stage: its children still leave the stage, so that nothing they
    // registered with on entering (touches, keys) keeps pointing at them.
    std::vector<Node*> children;
    // The list is emptied first and each parent link cut before onExit, so an exit callback cannot
    // reach back into this half-destroyed node.
    children.swap(children_);
    for (Node* child : children) {
        child->parent_ = nullptr;
        if (child->running_) child->onExit();
        child->release();
    }
}

Node* Node::create() {
    return createObject<Node>();
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Vec2& p) {
    // An unchanged position keeps the cached matrices valid.
    if (p == position_) return;
    position_ = p;
    transformChanged();
}
void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    transformChanged();
}
Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}
void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    transformChanged();  // the anchor in points moves with it
}
void Node::setScale(float s) {
    setScaleX(s);
    setScaleY(s);
}
void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
    transformChanged();
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
    transformChanged();
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformChanged();
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformChanged();
}

bool Node::isVisibleOnStage() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setZOrder(int z) {
    // Under a parent the change must go through reorderChild, or the sorted list that insertion
    // and drawing rely on would break.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

Color3B Node::getDisplayedColor() const {
    Color3B c = color_;
    for (const Node* p = parent_; p; p = p->parent_) {
        if (!p->cascadesColorAndOpacity()) continue;
        // Integer division truncates at each ancestor: 128 under a parent of 128 gives 16384 / 255
        // = 64.
        c.r = static_cast<uint8_t>(c.r * p->color_.r / 255);
        c.g = static_cast<uint8_t>(c.g * p->color_.g / 255);
        c.b = static_cast<uint8_t>(c.b * p->color_.b / 255);
    }
    return c;
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned o = opacity_;
    for (const Node* p = parent_; p; p = p->parent_)
        if (p->cascadesColorAndOpacity()) o = o * p->opacity_ / 255;
    return static_cast<uint8_t>(o);
}

// Children ------------------------------------------------------------------------------------------

void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    child->arrival_ = nextArrival();
    // The upper bound lands after equal z values, so adding z 0 to children with z 0, 0, 5 inserts
    // at index 2. The child must not be in the list already.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const Node* n) { return zz < n->zOrder_; });
    children_.insert(at, child);
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kNoTag);
}
void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        eng::log("addChild: node already has a parent");
        return;
    }
    // This reference is given back by removeChild or by the parent's destructor.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    child->worldValid_ = false;
    insertChild(child, z);
    // The child is fully linked before its callbacks run, so they can use the parent. With no
    // transition to wait for, both callbacks follow each other.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Keep the child alive through its exit callbacks.
    child->retain();
    // Leaving the list before the callbacks makes a nested removal of the same child a no-op,
    // while parent_ stays readable until they are done.
    children_.erase(it);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and schedules stay paused and resume if the node enters a stage
    // again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->worldValid_ = false;
    child->release();  // the parent's reference
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) removeChild(children_.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // This may free the node, so the caller must not touch it afterwards unless it holds a
    // reference.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // No exit or enter callbacks run. Even with an unchanged z the child moves behind its equals:
    // A, B, C at z 0 become B, C, A after reordering A to 0.
    children_.erase(it);
    insertChild(child, z);
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only; with duplicate tags the first in drawing order wins.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// Stage ---------------------------------------------------------------------------------------------

// Callbacks iterate over a retained copy: a callback may add or remove siblings.
namespace {
template <class F>
void forEachChild(const std::vector<Node*>& children, F f) {
    std::vector<Ptr<Node>> copy(children.begin(), children.end());
    for (auto& child : copy) f(child.get());
}
}  // namespace

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks is entered by
    // addChild.
    running_ = true;
    forEachChild(children_, [this](Node* c) {
        // Skips children that a sibling's callback removed, and those it removed and added again,
        // which have already entered.
        if (c->parent_ == this && !c->running_) c->onEnter();
    });
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    forEachChild(children_, [this](Node* c) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChild(children_, [this](Node* c) {
        if (c->parent_ == this) c->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so anything they add or schedule on this node now starts
    // off stage and paused.
    running_ = false;
    forEachChild(children_, [this](Node* c) {
        if (c->parent_ == this && c->running_) c->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild(children_, [](Node* c) { c->cleanup(); });
}

// Scheduling ----------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    // Interval 0 and endless repeat give one call per frame; the last argument starts the schedule
    // paused while the node is off stage.
    stage_->scheduler->schedule(
        this, kUpdateKey, [this](float dt) { update(dt); }, 0, kRepeatForever, 0, !running_);
}

void Node::unscheduleUpdate() {
    stage_->scheduler->unschedule(this, kUpdateKey);
}

void Node::update(float) {}

void Node::schedule(const std::string& key, ScheduleCallback callback, float interval, unsigned repeat,
                    float delay) {
    stage_->scheduler->schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::string& key, ScheduleCallback callback, float delay) {
    // A repeat count of 0 means a single call.
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    stage_->scheduler->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return stage_->scheduler->isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    stage_->scheduler->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    stage_->scheduler->pauseTarget(this);
    stage_->actions->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    stage_->scheduler->resumeTarget(this);
    stage_->actions->resumeTarget(this);
}

// Actions -------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    stage_->actions->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    stage_->actions->removeAllActionsFromTarget(this);
}
void Node::stopActionByTag(int tag) {
    stage_->actions->removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return stage_->actions->getActionByTag(tag, this);
}
size_t Node::numberOfRunningActions() const {
    return stage_->actions->numberOfRunningActionsInTarget(this);
}

// Transforms ----------------------------------------------------------------------------------------

const AffineTransform& Node::nodeToParentTransform() const {
    if (localValid_) return local_;
    // Unrotated nodes skip the trigonometry and keep exact factors.
    float c = 1, s = 0;
    if (rotation_ != 0) {
        const double rad = rotation_ * M_PI / 180.0;
        c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
    }
    AffineTransform& t = local_;
    // Scale, then rotate clockwise (y up), about the anchor.
    t.a = scaleX_ * c;
    t.b = -scaleX_ * s;
    t.c = scaleY_ * s;
    t.d = scaleY_ * c;
    Vec2 anchor = getAnchorPointInPoints();
    // This is where the anchor must land in the parent's space; the translation is then solved to
    // put it there. With position (100, 100), anchor point (50, 20) and scale 2, tx = 100 - 2 * 50
    // = 0 and ty = 100 - 2 * 20 = 60. Ignoring the anchor moves the target to (150, 120), giving
    // 50 and 80.
    Vec2 at = ignoreAnchor_ ? position_ + anchor : position_;
    t.tx = at.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = at.y - (t.b * anchor.x + t.d * anchor.y);
    localValid_ = true;
    return t;
}

namespace {
// One counter serves all nodes and starts at 1, so a stamp is never reused by another parent and 0
// can stand for no parent.
uint64_t nextWorldStamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}
}  // namespace

const AffineTransform& Node::nodeToWorldTransform() const {
    // Composed from the root down, as drawing composes it.
    const AffineTransform* parentWorld = parent_ ? &parent_->nodeToWorldTransform() : nullptr;
    // Must be read after the recursive call above, which may have rebuilt the parent and given it
    // a new stamp.
    const uint64_t parentStamp = parent_ ? parent_->worldStamp_ : 0;
    if (worldValid_ && worldParent_ == parent_ && worldParentStamp_ == parentStamp) return world_;
    world_ = parentWorld ? nodeToParentTransform().concat(*parentWorld) : nodeToParentTransform();
    worldValid_ = true;
    worldParent_ = parent_;
    worldParentStamp_ = parentStamp;
    // The new stamp makes each child's cached world transform mismatch on its next read, so no
    // walk down the tree is needed.
    worldStamp_ = nextWorldStamp();
    return world_;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(const Vec2& localPoint) const {
    return nodeToWorldTransform().apply(localPoint);
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::boundingBox() const {
    AffineTransform t = nodeToParentTransform();
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                       t.apply({contentSize_.width, contentSize_.height})};
    // Rotation or negative scale can make any corner the extreme one, so all four are compared: a
    // 100 x 40 node turned by 90 degrees gives a 40 x 100 box.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Drawing -------------------------------------------------------------------------------------------

DrawState Node::stateUnder(const DrawState& parent) const {
    DrawState s;
    // The parent's state already holds every ancestor's contribution, so one step is enough here.
    s.transform = nodeToParentTransform().concat(parent.transform);
    s.color = Color3B(static_cast<uint8_t>(color_.r * parent.color.r / 255),
                      static_cast<uint8_t>(color_.g * parent.color.g / 255),
                      static_cast<uint8_t>(color_.b * parent.color.b / 255));
    s.opacity = static_cast<uint8_t>(unsigned(opacity_) * parent.opacity / 255);
    return s;
}

void Node::visit(Renderer* renderer, const DrawState& parentState) {
    if (!visible_) return;
    // Keeps this node alive should its own drawing remove it from the tree.
    Ptr<Node> self(this);
    DrawState state = stateUnder(parentState);
    DrawState childState = state;
    if (!cascadesColorAndOpacity()) {
        // The children still get this node's transform, but the colour and opacity from above it.
        childState.color = parentState.color;
        childState.opacity = parentState.opacity;
    }
    // The local reference keeps beforeDraw and afterDraw paired on the same effect even if the
    // grid is replaced while drawing.
    Ptr<GridEffect> grid = grid_;
    if (grid) grid->beforeDraw(renderer, this, state);
    // Drawing does not change the tree; should a node's drawing add or remove children all the same,
    // each child is kept alive while it draws and the index stays within the list.
    size_t i = 0;
    // Sorting puts negative z first, so the loop stops at the first other child and the later loop
    // carries on from the same index.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        Ptr<Node>(children_[i])->visit(renderer, childState);
    draw(renderer, state);
    for (; i < children_.size(); ++i) Ptr<Node>(children_[i])->visit(renderer, childState);
    if (grid) grid->afterDraw(renderer, this, state);
}

void Node::draw(Renderer*, const DrawState&) {}

}  // namespace eng
