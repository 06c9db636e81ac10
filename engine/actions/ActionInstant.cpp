/*
 * Carries out one-shot changes to a node and call-backs. The work sits in update, which ignores
 * its progress argument; the base class calls it once per start, on the first step, and a
 * container may call it directly. Actions that need a node do nothing without a target, while
 * CallFunc runs regardless.
 */
#include "actions/ActionInstant.h"

#include "scene/Node.h"

namespace eng {

namespace {
// The result is already autoreleased, so whoever wants to keep it must retain it.
template <class A>
A* make() {
    A* a = new A();
    a->autorelease();
    return a;
}
}  // namespace

Show* Show::create() {
    return make<Show>();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return make<Hide>();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return make<ToggleVisibility>();
}
void ToggleVisibility::update(float) {
    // The state is read when the action runs, so earlier changes to the node count.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
    Place* a = make<Place>();
    a->position_ = position;
    return a;
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    RemoveSelf* a = make<RemoveSelf>();
    a->cleanup_ = cleanup;
    return a;
}
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    CallFunc* a = make<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}
void CallFunc::update(float) {
    if (fn_) {
        auto fn = fn_;  // the call may release this action
        fn();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    CallFuncN* a = make<CallFuncN>();
    a->fn_ = std::move(fn);
    return a;
}
void CallFuncN::update(float) {
    if (fn_ && target_) {
        auto fn = fn_;
        // Keeps the node alive until the call-back returns, even if that call removes it from its
        // parent.
        Ptr<Node> node(target_);
        fn(node.get());
    }
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    CallFuncND* a = make<CallFuncND>();
    a->fn_ = std::move(fn);
    a->data_ = data;
    return a;
}
void CallFuncND::update(float) {
    if (fn_ && target_) {
        auto fn = fn_;
        Ptr<Node> node(target_);
        fn(node.get(), data_);
    }
}

}  // namespace eng
