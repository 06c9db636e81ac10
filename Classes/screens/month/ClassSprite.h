#pragma once
// One course card of the planner's course panel: the course picture (grey while locked) and its price,
// or its pay for jobs and for classes at their top level.
#include <string>

#include "sprites/Sprite.h"

class ClassSprite : public eng::Sprite {
  public:
    static ClassSprite* newWithStickerTagGoldNumGray(int courseId, int price, bool grey);
    // The card's money: "+120" for what a block pays, "−80" for what it costs.
    static std::string moneyText(int amount, bool pays);
    using eng::Sprite::init;
    bool init(int courseId, int price, bool grey);
    const char* className() const override { return "ClassSprite"; }

    int courseId() const { return courseId_; }

  private:
    int courseId_ = 0;
};
