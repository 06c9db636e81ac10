/*
 * Prepares both halves of the turn in init and runs them side by side in openCard; each sequence
 * lasts the full duration, so the faces change over at its midpoint.
 */
#include "screens/outings/CardSprite.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "effects/OrbitCamera.h"

CardSprite* CardSprite::create(eng::Node* front, eng::Node* back, float duration) {
    return eng::createObject<CardSprite>(front, back, duration);
}

bool CardSprite::init(eng::Node* front, eng::Node* back, float duration) {
    if (!eng::Sprite::init() || !front || !back) return false;
    const float half = duration / 2;
    // Waits out the first half, then turns from 270 to 360 degrees; with a duration of 1 the front
    // appears at 0.5 s, just as the back hides.
    turnIn_ = eng::Sequence::create(eng::DelayTime::create(half), eng::Show::create(),
                                    eng::OrbitCamera::create(half, 1, 0, 270, 90, 0, 0));
    turnOut_ = eng::Sequence::create(eng::OrbitCamera::create(half, 1, 0, 0, 90, 0, 0), eng::Hide::create(),
                                     eng::DelayTime::create(half));
    front->setPosition(0, 0);
    front->setVisible(false);
    addChild(front, 0, kTagFront);
    back->setPosition(0, 0);
    addChild(back, 0, kTagBack);
    return true;
}

void CardSprite::openCard() {
    if (flag_) return;
    flag_ = true;
    front()->runAction(turnIn_.get());
    back()->runAction(turnOut_.get());
}
