/*
 * Plays a list of frame names as an interval action. Animate takes its duration from the Animation
 * at creation; update then maps progress to a frame number across all loops and calls the target
 * only when that number changes. startWithTarget remembers the frame on show, so stop can put it
 * back if the Animation asks for that.
 */
#include "actions/Animation.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"

namespace eng {

Animation* Animation::create() {
    return createObject<Animation>();
}

Animation* Animation::create(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops) {
    return createObject<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops) {
    frames_ = frames;
    delay_ = delayPerUnit;
    loops_ = std::max(1u, loops);
    return true;
}

Animate* Animate::create(Animation* animation) {
    return createObject<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    frameTarget_ = dynamic_cast<SpriteFrameTarget*>(target);
    original_ = frameTarget_ ? frameTarget_->displayFrameName() : std::string();
    // No frame has number -1, so the first update shows even frame 0.
    shown_ = -1;
}

void Animate::stop() {
    if (frameTarget_ && animation_->getRestoreOriginalFrame() && target_)
        frameTarget_->setDisplayFrameByName(original_);
    frameTarget_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!frameTarget_ || frames.empty()) return;
    // Frame k of the whole run is shown from k * delay on; the last frame stays at the end.
    const size_t total = frames.size() * animation_->getLoops();
    // With 4 frames and 2 loops, t = 0.5 gives 4, the first frame again; t = 1 gives 8, cut to 7
    // below. The small addition keeps rounding from holding back a frame that is due.
    long k = static_cast<long>(std::floor(t * total + 1e-4));
    k = std::min<long>(k, static_cast<long>(total) - 1);
    if (k == shown_) return;
    shown_ = k;
    frameTarget_->setDisplayFrameByName(frames[static_cast<size_t>(k) % frames.size()]);
}

}  // namespace eng
