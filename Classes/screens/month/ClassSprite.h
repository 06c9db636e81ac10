#pragma once
// One course card of the planner's course panel: the course picture (grey while locked), its price, or
// its pay for jobs and for classes at their top level, and the attributes a block moves, all as the
// ranges of the course's reward row.
#include <string>

#include "sprites/Sprite.h"

class ClassSprite : public eng::Sprite {
  public:
    // `rewardRow`: the id of the reward row the card shows (the level she would attend).
    static ClassSprite* newWithStickerTagGoldNumGray(int courseId, const std::string& rewardRow, bool grey);
    using eng::Sprite::init;
    bool init(int courseId, const std::string& rewardRow, bool grey);
    const char* className() const override { return "ClassSprite"; }

    int courseId() const { return courseId_; }

  private:
    // Adds the attributes the row moves under the picture; false when it moves none.
    bool addEffects(const std::string& rewardRow);

    int courseId_ = 0;
};
