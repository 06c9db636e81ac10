/*
 * Keeps the stack of scenes and runs the frame: scene change, actions, scheduled callbacks,
 * drawing, then the release of autoreleased objects. Stack calls only record the wanted scene in
 * next_; the switch happens at the start of the next animated frame, so a scene is not torn down
 * in the middle of its own callback. It also maps points between the window and the letter-boxed
 * design area.
 */
#include "scene/Director.h"

#include <algorithm>

#include "actions/ActionManager.h"
#include "base/Clock.h"
#include "base/Context.h"
#include "base/Log.h"
#include "input/KeyDispatcher.h"
#include "input/TextInput.h"
#include "input/TouchDispatcher.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

namespace eng {

Director& Director::instance() {
    return ContextSlot<Director>::get("the director");
}

Director::Director()
    : scheduler_(new Scheduler()),
      actions_(new ActionManager()),
      touch_(new TouchDispatcher()),
      keys_(new KeyDispatcher()),
      text_(new TextInputDispatcher()) {
    // The stage only borrows these pointers; the director deletes them in its destructor.
    stage_.scheduler = scheduler_;
    stage_.actions = actions_;
    stage_.design = design_;
}

Director::~Director() {
    // Has to come first, as purge() still uses the actions, scheduler and touch objects deleted
    // below.
    purge();
    delete text_;
    delete keys_;
    delete touch_;
    delete actions_;
    delete scheduler_;
}

Scene* Director::runningScene() const {
    return running_.get();
}

bool Director::isTransitionRunning() const {
    return running_ && running_->isTransition();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    stack_.emplace_back(scene);
    next_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // Holds the old scene while its stack slot is overwritten, so that dropUnstarted() can still
    // look at it.
    Ptr<Scene> dropped = stack_.back();
    stack_.back() = scene;
    next_ = scene;
    dropUnstarted(dropped.get());
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    stack_.emplace_back(scene);
    next_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    Ptr<Scene> dropped = stack_.back();
    stack_.pop_back();
    dropUnstarted(dropped.get());
    if (stack_.empty()) {
        end();
        return;
    }
    next_ = stack_.back();
}

// A scene given up before it ever ran still holds the actions and schedules its nodes started in their
// set-up; they keep those nodes alive and would never run, so they stop with it.
void Director::dropUnstarted(Scene* scene) {
    // The running scene is left to applyPendingScene(), which lets it exit before its cleanup.
    if (!scene || scene == running_ || scene->isRunning()) return;
    // The same scene can be on the stack more than once, or be replaced by itself; it is still
    // wanted then.
    if (std::find(stack_.begin(), stack_.end(), scene) != stack_.end()) return;
    scene->cleanup();
}

void Director::applyPendingScene() {
    if (!next_) return;
    Ptr<Scene> incoming = next_;
    // Cleared before any scene callback runs, so a change requested from onEnter() or onExit()
    // survives until the next frame.
    next_.reset();
    if (incoming == running_) return;
    Ptr<Scene> outgoing = running_;
    // A scene covered by pushScene() is still on the stack: it exits but keeps its actions and
    // schedules for its return.
    const bool outgoingStays = outgoing && std::find(stack_.begin(), stack_.end(), outgoing) != stack_.end();

    if (incoming->isTransition()) {
        // The transition runs the outgoing scene's exit when it finishes.
        incoming->takeOutgoing(outgoing.get(), !outgoingStays);
    } else if (outgoing) {
        if (outgoing->isRunning()) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
        }
        if (!outgoingStays) outgoing->cleanup();
    }
    running_ = incoming;
    sceneChanged_ = true;
    // A scene already entered by a finishing transition is not entered again.
    if (!incoming->isRunning()) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    if (ended_) return;
    // An end requested during a frame is carried out here, outside the callbacks of the scene
    // being destroyed.
    if (endRequested_) {
        purge();
        return;
    }
    if (!animating_) return;
    applyPendingScene();
    // Both updates come before drawing, so the frame shows their results. Inside them time_ and
    // frames_ still hold the previous frame's values.
    actions_->update(dt);
    scheduler_->update(dt);
    Clock::advance(dt);
    time_ += dt;
    ++frames_;
    drawScene();
    // Drained after drawing, so objects autoreleased during the updates last through the frame.
    AutoreleasePool::drain();
    if (sceneChanged_) {
        // The pictures only the scene that left held are free now; the cache keeps what fits its budget.
        sceneChanged_ = false;
        for (auto& listener : sceneChangeListeners_) listener();
    }
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame();
    if (running_) running_->visit(renderer_, DrawState());
    renderer_->endFrame();
}

void Director::restoreGraphics() {
    // Runs over a copy, so a hook may add or remove hooks; one added now waits for the next
    // restore.
    auto hooks = restoreHooks_;
    for (auto& hook : hooks) hook.second();
}

void Director::purge() {
    Ptr<Scene> running = running_;
    // Emptied before the exit callbacks, which therefore see no running scene.
    running_.reset();
    next_.reset();
    if (running) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
    }
    std::vector<Ptr<Scene>> stack;
    stack.swap(stack_);
    for (auto& s : stack)
        if (s != running) s->cleanup();
    stack.clear();
    // The last references held here go before the drain.
    running.reset();
    actions_->removeAllActions();
    scheduler_->unscheduleAll();
    touch_->removeAllDelegates();
    AutoreleasePool::drain();
    endRequested_ = false;
    ended_ = true;
}

void Director::reset() {
    purge();
    // purge() has just set ended_, which would keep mainLoop() idle. Design size, frame size,
    // listeners and hooks survive a reset.
    ended_ = false;
    animating_ = true;
    frames_ = 0;
    time_ = 0;
    renderer_ = nullptr;
    touch_->setDispatchEvents(true);
    text_->attach(nullptr);
}

// Resolution ----------------------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    frame_ = Size(width, height);
    hasFrame_ = true;
}

void Director::setDesignResolution(float width, float height) {
    // Refusing these keeps the divisors in viewport() and the conversions above zero; the previous
    // size stays.
    if (width <= 0 || height <= 0) {
        eng::log("design resolution %gx%g ignored", width, height);
        return;
    }
    design_ = Size(width, height);
    stage_.design = design_;
}

Rect Director::viewport() const {
    if (frame_.width <= 0 || frame_.height <= 0) return {};
    // The smaller ratio fits both sides: design 640x960 in a 1280x1440 frame gives min(2, 1.5) =
    // 1.5, an area of 960x1440 and bars 160 wide left and right.
    float scale = std::min(frame_.width / design_.width, frame_.height / design_.height);
    float w = design_.width * scale, h = design_.height * scale;
    return {(frame_.width - w) / 2, (frame_.height - h) / 2, w, h};
}

Vec2 Director::convertToDesign(const Vec2& p) const {
    Rect v = viewport();
    if (v.size.width <= 0) return {};
    float scale = v.size.width / design_.width;
    // Flips y: in that example window point (160, 1440) becomes design (0, 0). Points on the bars
    // fall outside the design area and are not clamped.
    return {(p.x - v.origin.x) / scale, design_.height - (p.y - v.origin.y) / scale};
}

Vec2 Director::convertToWindow(const Vec2& p) const {
    Rect v = viewport();
    float scale = v.size.width / design_.width;
    return {v.origin.x + p.x * scale, v.origin.y + (design_.height - p.y) * scale};
}

}  // namespace eng
