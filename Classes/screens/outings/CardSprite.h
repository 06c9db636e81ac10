#pragma once
// A two-faced card that turns over: the back turns edge-on and hides, then the front turns in from
// edge-on. It has no picture of its own; the front (tag 1, hidden at first) and the back (tag 2) sit at
// its origin.
#include "actions/Action.h"
#include "sprites/Sprite.h"

class CardSprite : public eng::Sprite {
  public:
    static constexpr int kTagFront = 1;
    static constexpr int kTagBack = 2;

    // A card of `front` and `back` whose turn takes `duration` seconds.
    static CardSprite* create(eng::Node* front, eng::Node* back, float duration);
    using eng::Sprite::init;
    bool init(eng::Node* front, eng::Node* back, float duration);
    const char* className() const override { return "CardSprite"; }

    // Starts the turn (once).
    void openCard();
    bool isOpened() const { return flag_; }

    eng::Node* front() const { return getChildByTag(kTagFront); }
    eng::Node* back() const { return getChildByTag(kTagBack); }

  private:
    bool flag_ = false;
    eng::Ptr<eng::FiniteTimeAction> turnIn_;   // the front's
    eng::Ptr<eng::FiniteTimeAction> turnOut_;  // the back's
};
