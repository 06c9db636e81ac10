/*
 * Shows numbered picture frames with the player's figure standing in them, and plays them in a
 * given order. initWith() reads the standing point, scale, faces and lifts from the plist, then
 * builds the figure for the player's age. showFrame() puts picture, height and face in step for
 * one frame, and play() strings such calls into a timed action.
 */
#include "ui/CourseAnimation.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "foundation/Plists.h"
#include "sprites/SpriteFrameCache.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "ui/PlayerSprite.h"

namespace {

const char* const kFigurePlist = "CourseFigure.plist";

// An empty cell between commas is kept, so later entries stay on their frame: "1a,,3b" gives three
// cells. An empty list gives none.
std::vector<std::string> cells(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    std::string cell;
    while (std::getline(in, cell, ',')) out.push_back(cell);
    return out;
}

}  // namespace

CourseAnimation* CourseAnimation::create(int n) {
    auto* animation = new CourseAnimation();
    if (!animation->initWith(n)) {
        animation->release();
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

std::string CourseAnimation::frameName(int k) const {
    char name[48];
    std::snprintf(name, sizeof name, "dh_%i_%i.png", n_, k);
    return name;
}

bool CourseAnimation::initWith(int n) {
    n_ = n;
    // A missing frame leaves the picture empty (after the sprite's own log line); she still stands.
    if (!eng::Sprite::init()) return false;
    initWithSpriteFrameName(frameName(1));

    const eng::PlistValue& plist = Plists::get(kFigurePlist);
    stand_ = eng::SpriteFrameCache::parsePoint(plist.get("stand").asString());
    const float scale = plist.has("scale") ? plist.get("scale").asFloat() : 0.36f;
    const eng::PlistValue& own = plist.get("animations").get(std::to_string(n));
    faces_ = cells(own.get("faces").asString());
    for (const std::string& lift : cells(own.get("lifts").asString()))
        lifts_.push_back(static_cast<float>(std::atof(lift.c_str())));

    figure_ =
        PlayerSprite::newWithIDAgeEmoteNictation(PlayerSprite::kChild, GameState::player().age, 1, false);
    // The anchor at the bottom middle makes stand_ the point under her, whatever the scale. Every
    // later use of figure_ allows for null.
    if (figure_) {
        figure_->setAnchorPoint({0.5f, 0});
        figure_->setScale(scale);
        addChild(figure_, 1);
    }
    // Comes last because it reads the figure, stand_, faces_ and lifts_ set above.
    showFrame(1);
    return true;
}

void CourseAnimation::showFrame(int k) {
    setSpriteFrame(frameName(k));
    if (!figure_) return;
    // Frames count from 1, the lists from 0. A frame past a list's end, or frame 0 (which wraps to
    // a huge index), gets lift 0 and face "1a". With faces "1a,,3b", frame 2 also falls back to
    // "1a" and frame 3 takes "3b".
    const size_t i = static_cast<size_t>(k - 1);
    const float lift = i < lifts_.size() ? lifts_[i] : 0.0f;
    figure_->setPosition(stand_.x, stand_.y + lift);
    const std::string face = i < faces_.size() && !faces_[i].empty() ? faces_[i] : "1a";
    char name[48];
    std::snprintf(name, sizeof name, "emote_%i_%i_%s.png", PlayerSprite::kChild, figure_->ageGroup(),
                  face.c_str());
    // A face that is not loaded leaves the one from the frame before.
    if (figure_->emoteLayer() && eng::SpriteFrameCache::instance().hasSpriteFrame(name))
        figure_->emoteLayer()->setSpriteFrame(name);
}

float CourseAnimation::play(const std::vector<int>& order, float frameSeconds, float pauseSeconds,
                            int repeats, std::function<void()> done) {
    std::vector<eng::FiniteTimeAction*> steps;
    for (int k : order) {
        // The picture changes before its wait, so the last one stays up through the pause as well.
        steps.push_back(eng::CallFunc::create([this, k] { showFrame(k); }));
        steps.push_back(eng::DelayTime::create(frameSeconds));
    }
    steps.push_back(eng::DelayTime::create(pauseSeconds));
    eng::FiniteTimeAction* all = eng::Repeat::create(eng::Sequence::createWithArray(steps), repeats);
    if (done) all = eng::Sequence::create(all, eng::CallFunc::create(std::move(done)));
    runAction(all);
    // Four frames of 0.5 s and a pause of 1 s, played twice, last 2 * (0.5 * 4 + 1) = 6 seconds.
    return repeats * (frameSeconds * static_cast<float>(order.size()) + pauseSeconds);
}
