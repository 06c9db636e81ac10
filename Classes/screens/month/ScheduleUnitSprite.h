#pragma once
// One day cell of the planner's calendar: an 80x80 button tagged with its day index, coloured by block,
// showing the day number, or the icon of the course planned for its block.
#include <string>

#include "menu/MenuItem.h"

namespace eng {
class LabelAtlas;
class Sprite;
}  // namespace eng

class ScheduleUnitSprite : public eng::MenuItemSprite {
  public:
    // `day` is 1-based, `colour` the block 0..2; the weekday is not used.
    static ScheduleUnitSprite* newWithDayColorWeekday(int day, int colour, int weekday,
                                                      eng::MenuCallback callback);
    using eng::MenuItem::init;
    bool init(int day, int colour, eng::MenuCallback callback);
    const char* className() const override { return "ScheduleUnitSprite"; }

    // The block was picked: the cell shows its focus number over the highlighted tile.
    void isTouched();
    // The pick was cancelled.
    void isCancelTouch();
    // A course was planned for the block: its icon replaces the day number.
    void changeSubjectIcon(const std::string& frame);
    // Pulses for ever while on; off stops it.
    void zoomEffect(bool on);

    bool chosen() const { return isChosen_; }
    int dayNumber() const { return dayNumber_; }

  private:
    eng::Sprite* tile_ = nullptr;
    eng::Sprite* tileSelected_ = nullptr;
    eng::Sprite* subjectIcon_ = nullptr;
    eng::LabelAtlas* dayLabel_ = nullptr;
    eng::LabelAtlas* focusLabel_ = nullptr;
    int dayNumber_ = 0;
    bool isChosen_ = false;
};
