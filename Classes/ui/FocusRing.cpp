#include "ui/FocusRing.h"

#include "actions/Action.h"
#include "actions/ActionInterval.h"
#include "menu/FocusNavigator.h"
#include "sprites/Scale9Sprite.h"

namespace FocusRing {

namespace {

const char* const kPicture = "focus_ring.png";

eng::Node* makeRing() {
    // Corners of 20 of the picture's 60 pixels: the round corner and the sprout.
    eng::Scale9Sprite* ring = eng::Scale9Sprite::create(kPicture, eng::Rect(20, 20, 20, 20));
    if (!ring) return nullptr;
    ring->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    auto* breathe = eng::Sequence::create(eng::FadeTo::create(0.6f, 170), eng::FadeTo::create(0.6f, 255));
    ring->runAction(eng::RepeatForever::create(breathe));
    return ring;
}

}  // namespace

void install() {
    eng::FocusNavigator::instance().setRingMaker(&makeRing);
}

}  // namespace FocusRing
