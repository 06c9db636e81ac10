#include "ui/ChangePopups.h"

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

std::vector<eng::Action*> ChangePopups::getAction(const Dict& reward, eng::Node* node, bool showCoins) {
    std::vector<eng::Action*> started;
    int i = 0;
    for (const std::string& key : Attributes::displayOrder()) {
        if (!showCoins && key == "coins") continue;
        const int v = std::atoi(reward.value(key).c_str());
        if (v == 0) continue;

        Dict& monthChanges = GameState::plan().monthChanges;
        const int total = std::atoi(monthChanges.value(key).c_str()) + v;
        monthChanges.set(key, std::to_string(total));  // the month report lists in order of last change
        if (!node) continue;

        const bool goodNews = key == "tired" ? v < 0 : v > 0;
        const int icon = Attributes::iconNumber(key);
        char frame[32] = "";
        if (icon > 0)
            std::snprintf(frame, sizeof frame, v >= 1 ? "att%d_1.png" : "att%d_2.png", icon);
        else
            eng::log("change of \"%s\" has no icon", key.c_str());
        eng::Sprite* popup =
            ChangeCell::create(frame, std::abs(v), goodNews ? "number_1.png" : "number_2.png");
        // A column down from under the top bar, above the faces of the figures on stage.
        popup->setPosition(BoPoint::spIOS1(320, 830 - 80 * i));

        popup->setScale(1.2f);
        popup->setOpacity(0);
        eng::Action* animation = eng::Sequence::create(
            eng::DelayTime::create(0.1f * i),
            eng::Spawn::create(eng::FadeIn::create(0.1f), eng::ScaleTo::create(0.1f, 1.0f)),
            eng::DelayTime::create(1.2f), eng::MoveBy::create(0.1f, eng::Vec2(0, 96)),
            eng::CallFuncN::create([](eng::Node* target) { actionCallF1(target); }));
        node->addChild(popup, 4);
        popup->runAction(animation);
        started.push_back(animation);
        ++i;
    }
    return started;
}
