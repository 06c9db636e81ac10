/*
 * Runs a timed change from one scene to another and draws it. Entering the transition turns
 * touches off and enters the incoming scene, update counts the time, and finish asks the director
 * to put the incoming scene in its place. The transition's exit then completes the exit of the
 * outgoing scene. The fades take what they draw from progress.
 */
#include "scene/Transition.h"

#include <algorithm>

#include "input/TouchDispatcher.h"
#include "scene/Director.h"
#include "scene/Layer.h"

namespace eng {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    in_ = scene;
    duration_ = std::max(0.0f, duration);
    return true;
}

float TransitionScene::progress() const {
    // A zero duration counts as complete, which also avoids dividing by zero.
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

// Must come before onEnter, which tells the outgoing scene that its exit has started.
void TransitionScene::takeOutgoing(Scene* out, bool cleanupOut) {
    out_ = out;
    cleanupOut_ = cleanupOut;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::instance().touchDispatcher().setDispatchEvents(false);
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    // The swap waits for the next frame, so a further update must not call finish again.
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ + 1e-5 >= duration_) {
        elapsed_ = duration_;
        finished_ = true;
        finish();
    }
}

void TransitionScene::finish() {
    // The director swaps this transition for the incoming scene at the start of the next frame.
    Director::instance().replaceScene(in_.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::instance().touchDispatcher().setDispatchEvents(true);
    if (out_) {
        // The local reference keeps the scene alive through its own exit and cleanup.
        Ptr<Scene> out = out_;
        if (out->isRunning()) out->onExit();
        if (cleanupOut_) out->cleanup();
    }
    if (finished_) {
        in_->onEnterTransitionDidFinish();
    } else if (in_->isRunning()) {
        // Interrupted (another scene change replaced the transition): the incoming scene leaves too.
        in_->onExitTransitionDidStart();
        in_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Drop the outgoing scene once done; the incoming one lives on in the director.
    out_.reset();
}

// Fade through a colour -----------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createObject<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) return false;
    // The cover is not added as a child; visit draws it by hand over the scene.
    cover_ = LayerColor::create(Color4B(color, 0));
    return true;
}

uint8_t TransitionFade::coverOpacity() const {
    float p = progress();
    // Rises to full at the halfway point and falls again: progress 0.25 and 0.75 both give 128.
    float a = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, a * 255 + 0.5f)));
}

void TransitionFade::visit(Renderer* renderer, const DrawState& parentState) {
    // The scenes change places when the cover is opaque, which hides the cut.
    Scene* shown = progress() < 0.5f ? out_.get() : in_.get();
    if (shown) shown->visit(renderer, parentState);
    cover_->setOpacity(coverOpacity());
    cover_->visit(renderer, parentState);
}

// Cross-fade ----------------------------------------------------------------------------------------

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    return createObject<TransitionCrossFade>(duration, scene);
}

void TransitionCrossFade::visit(Renderer* renderer, const DrawState& parentState) {
    in_->visit(renderer, parentState);
    if (!out_) return;
    DrawState fading = parentState;
    // Rounds to nearest: parent opacity 200 at progress 0.25 gives 150.
    fading.opacity = static_cast<uint8_t>(parentState.opacity * (1 - progress()) + 0.5f);
    if (fading.opacity > 0) out_->visit(renderer, fading);
}

}  // namespace eng
