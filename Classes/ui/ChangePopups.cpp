/*
 * Turns a reward into month totals and animated pop-ups. getAction walks the attributes in display
 * order, adds each non-zero change to the month plan and, given a node, builds a ChangeCell,
 * places it with slot() and starts its animation. The animation ends in actionCallF1, which
 * removes the pop-up, so the caller has nothing to clean up.
 */
#include "ui/ChangePopups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "sprites/Sprite.h"
#include "state/Attributes.h"
#include "state/GameState.h"
#include "ui/ChangeCell.h"

void ChangePopups::actionCallF1(eng::Node* sprite) {
    if (sprite) sprite->removeFromParentAndCleanup(true);
}

// Fills rows from the top until the one holding i is reached. With three changes, the rows at y
// 856 and 802 both lie beside the counter and hold two each: the first two pop-ups go to x 320 and
// 530, the third alone to 425.
ChangePopups::Slot ChangePopups::slot(int i, int count) {
    if (count <= 2) return {356, 830 - 80.0f * i, 1.0f};  // one column, right of the day counter
    // Three columns of smaller plates from the top bar down; rows beside the day counter (the month
    // screen's top left, down to y 794) leave its column free.
    constexpr float kScale = 0.68f, kPitch = 210, kRowPitch = 54, kTop = 856, kCounterBottom = 794;
    constexpr float kHalfHeight = 38 * 1.2f * kScale;  // at the pop-in's largest
    int first = 0;
    for (float y = kTop;; y -= kRowPitch) {
        // 856 and 802 less or plus the half height of about 31 still reach past 794, so the left
        // column stays free there; at 748 the upper edge is 779 and all three columns are used.
        const int firstColumn = y + kHalfHeight < kCounterBottom ? 0 : 1;
        const int inRow = std::min(3 - firstColumn, count - first);
        if (inRow <= 0) return {320, y, kScale};  // i past count
        if (i < first + inRow) {
            // The middle of the usable columns: 320 for three (110, 320, 530), 425 for the right
            // two.
            const float centre = 320 + kPitch * (firstColumn + 2) / 2.0f - kPitch;
            return {centre + (i - first - (inRow - 1) / 2.0f) * kPitch, y, kScale};
        }
        first += inRow;
    }
}

std::vector<eng::Action*> ChangePopups::getAction(const Dict& reward, eng::Node* node, bool showCoins) {
    auto shown = [&](const std::string& key) {
        return (showCoins || key != "coins") && std::atoi(reward.value(key).c_str()) != 0;
    };
    // Counted ahead because slot() needs the total to choose the layout and centre the last row.
    // The filter must agree with the skips in the loop below.
    int count = 0;
    for (const std::string& key : Attributes::displayOrder()) count += shown(key);
    std::vector<eng::Action*> started;
    int i = 0;
    for (const std::string& key : Attributes::displayOrder()) {
        if (!showCoins && key == "coins") continue;
        const int v = std::atoi(reward.value(key).c_str());
        if (v == 0) continue;

        Dict& monthChanges = GameState::plan().monthChanges;
        const int total = std::atoi(monthChanges.value(key).c_str()) + v;
        monthChanges.set(key, std::to_string(total));  // the month report lists in order of last change
        // Without a node the totals above are still updated; only the display is left out.
        if (!node) continue;

        // Less tiredness is good, so "tired" at -5 shows a 5 in number_1.png digits, while its
        // icon follows the sign alone and takes the "_2" frame.
        const bool goodNews = key == "tired" ? v < 0 : v > 0;
        const int icon = Attributes::iconNumber(key);
        char frame[32] = "";
        if (icon > 0)
            std::snprintf(frame, sizeof frame, v >= 1 ? "att%d_1.png" : "att%d_2.png", icon);
        else
            eng::log("change of \"%s\" has no icon", key.c_str());
        eng::Sprite* popup = ChangeCell::create(icon > 0 ? BoPoint::LB(frame) : std::string(), std::abs(v),
                                                goodNews ? "number_1.png" : "number_2.png");
        const Slot at = slot(i, count);
        popup->setPosition(BoPoint::spIOS1(std::lround(at.x), std::lround(at.y)));
        popup->setScale(1.2f * at.scale);
        popup->setOpacity(0);
        // Each pop-up starts 0.1 s after the one before. The third waits 0.2 s, fades in while
        // shrinking from 1.2 times its scale, stands 1.2 s, rises 96 and is removed about 1.6 s
        // after the start.
        eng::Action* animation = eng::Sequence::create(
            eng::DelayTime::create(0.1f * i),
            eng::Spawn::create(eng::FadeIn::create(0.1f), eng::ScaleTo::create(0.1f, at.scale)),
            eng::DelayTime::create(1.2f), eng::MoveBy::create(0.1f, eng::Vec2(0, 96)),
            eng::CallFuncN::create([](eng::Node* target) { actionCallF1(target); }));
        node->addChild(popup, 4);
        popup->runAction(animation);
        started.push_back(animation);
        ++i;
    }
    return started;
}
