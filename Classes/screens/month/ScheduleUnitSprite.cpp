/*
 * Stacks all the looks of a day cell as children of one button and switches between them by
 * visibility alone. A pick shows the highlight and the focus number, and then either a cancel
 * undoes it or a planned course puts its icon on top. isChosen_ records that a course was planned,
 * and decides which look a later cancel returns to.
 */
#include "screens/month/ScheduleUnitSprite.h"

#include "actions/Action.h"
#include "actions/ActionInterval.h"
#include "sprites/Sprite.h"
#include "text/LabelAtlas.h"

namespace {

constexpr int kPulseTag = 77;

// The three tables run side by side, one entry per block, and share one index.
const char* const kTiles[3] = {"plan_tile_a1.png", "plan_tile_b1.png", "plan_tile_c1.png"};
const char* const kTilesSelected[3] = {"plan_tile_a2.png", "plan_tile_b2.png", "plan_tile_c2.png"};
const char* const kDigits[3] = {"number_plan_a.png", "number_plan_b.png", "number_plan_c.png"};

}  // namespace

ScheduleUnitSprite* ScheduleUnitSprite::newWithDayColorWeekday(int day, int colour, int /*weekday*/,
                                                               eng::MenuCallback callback) {
    return eng::createObject<ScheduleUnitSprite>(day, colour, std::move(callback));
}

bool ScheduleUnitSprite::init(int day, int colour, eng::MenuCallback callback) {
    eng::Sprite* base = eng::Sprite::create("blank.png", eng::Rect(0, 0, 80, 80));
    base->setContentSize(eng::Size(80, 80));
    if (!eng::MenuItemSprite::init(base, nullptr, nullptr, std::move(callback))) return false;
    setContentSize(eng::Size(80, 80));
    // Keeps the index inside the three-entry tables: -1 becomes 0 and 3 becomes 2.
    if (colour < 0) colour = 0;
    if (colour > 2) colour = 2;
    dayNumber_ = day;
    const eng::Vec2 centre(40, 40);
    const std::string number = std::to_string(day);

    tile_ = eng::Sprite::createWithSpriteFrameName(kTiles[colour]);
    tile_->setPosition(centre);
    addChild(tile_);
    tileSelected_ = eng::Sprite::createWithSpriteFrameName(kTilesSelected[colour]);
    tileSelected_->setPosition(centre);
    tileSelected_->setVisible(false);
    addChild(tileSelected_);
    // Has no picture until changeSubjectIcon gives it one, so it must stay hidden until then.
    subjectIcon_ = eng::Sprite::create();
    subjectIcon_->setPosition(centre);
    subjectIcon_->setVisible(false);
    addChild(subjectIcon_, 1);
    dayLabel_ = eng::LabelAtlas::create(number, kDigits[colour], 24, 48, '0');
    dayLabel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    dayLabel_->setPosition(centre);
    addChild(dayLabel_);
    focusLabel_ = eng::LabelAtlas::create(number, "number_planf.png", 24, 40, '0');
    focusLabel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    focusLabel_->setPosition(centre);
    focusLabel_->setVisible(false);
    addChild(focusLabel_, 1);
    return true;
}

// On a planned cell, hiding the icon is enough: the highlighted tile was left on beneath it when
// the course was chosen.
void ScheduleUnitSprite::isTouched() {
    if (subjectIcon_->isVisible()) {
        subjectIcon_->setVisible(false);
    } else {
        tileSelected_->setVisible(true);
    }
    focusLabel_->setVisible(true);
}

// A planned cell gets its icon back and keeps the highlight under it; an unplanned one returns to
// the plain tile and day number.
void ScheduleUnitSprite::isCancelTouch() {
    if (isChosen_) {
        subjectIcon_->setVisible(true);
    } else {
        tileSelected_->setVisible(false);
    }
    focusLabel_->setVisible(false);
}

void ScheduleUnitSprite::changeSubjectIcon(const std::string& frame) {
    subjectIcon_->setSpriteFrame(frame);
    subjectIcon_->setVisible(true);
    focusLabel_->setVisible(false);
    dayLabel_->setVisible(false);
    isChosen_ = true;
}

void ScheduleUnitSprite::zoomEffect(bool on) {
    // Stopping first keeps repeated calls from stacking pulses, and the scale is reset because the
    // stop may catch the cell between 1.0 and 1.1.
    stopActionByTag(kPulseTag);
    setScale(1.0f);
    if (!on) return;
    eng::Action* pulse = eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.1f), eng::ScaleTo::create(0.2f, 1.0f)));
    pulse->setTag(kPulseTag);
    runAction(pulse);
}
