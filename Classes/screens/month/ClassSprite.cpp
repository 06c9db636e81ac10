/*
 * Builds one course card from a reward row: the button frame, the course picture, the effect text,
 * a coin and the money text. init lays everything out in one pass and asks addEffects whether the
 * row has effects to show, because that answer decides how large the picture may be. Both methods
 * look the row up in the shared catalogue by its id, so the text and the price come from the same
 * row.
 */
#include "screens/month/ClassSprite.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "data/OrderedDict.h"
#include "foundation/BoPoint.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/MonthRules.h"
#include "state/Player.h"
#include "state/RewardRanges.h"
#include "text/Label.h"

namespace {

const eng::Color3B kPayColour(46, 125, 50);
const eng::Color3B kCostColour(183, 58, 40);
const eng::Color3B kEffectColour(115, 67, 56);

}  // namespace

ClassSprite* ClassSprite::newWithStickerTagGoldNumGray(int courseId, const std::string& rewardRow,
                                                       bool grey) {
    return eng::createObject<ClassSprite>(courseId, rewardRow, grey);
}

bool ClassSprite::init(int courseId, const std::string& rewardRow, bool grey) {
    // A missing card picture leaves an empty card that still shows the course and its price.
    eng::Sprite::initWithSpriteFrameName("button_class.png");
    courseId_ = courseId;
    Player* player = &GameState::player();
    const int key = MonthRules::pictureKeyOf(courseId);
    eng::logDebug("strinckey is%d", key);

    char name[48];
    // The grey card uses the "b" picture of the key and the normal one the "a" picture: key 12
    // gives button_class_12b.png when grey.
    std::snprintf(name, sizeof name, grey ? "button_class_%db.png" : "button_class_%da.png", key);
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(BoPoint::LB(name));
    picture->setPosition(60, 56);
    addChild(picture);
    if (addEffects(rewardRow)) {
        // The picture gives the lower part of the card to what a block moves.
        picture->setScale(0.56f);
        picture->setPosition(60, 77);
    }

    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("img_gold.png");
    coin->setPosition(8, 120);
    addChild(coin);

    // What pays (jobs, a class at its top level) is green, what costs red.
    const Dict* row = Catalog::shared().rewardTable.get(rewardRow);
    // A missing row is logged and then priced as an empty Dict, so the card is still completed.
    if (!row) eng::log("course card %d: no reward row %s", courseId, rewardRow.c_str());
    const Dict none;
    const std::string money = RewardRanges::money(row ? *row : none, player->coinRate);
    // The sign written in front of the text decides the colour; text without a leading plus counts
    // as a cost.
    const bool pays = money[0] == '+';
    eng::Label* label = eng::Label::create(money, "Helvetica-Bold", 26);
    label->setColor(pays ? kPayColour : kCostColour);
    label->setAnchorPoint(eng::Vec2(0, 0.5f));
    label->setPosition(25, 120);
    addChild(label);
    return true;
}

bool ClassSprite::addEffects(const std::string& rewardRow) {
    const Dict* row = Catalog::shared().rewardTable.get(rewardRow);
    if (!row) return false;
    // Two effects a line, under the picture.
    const std::vector<std::string> effects = RewardRanges::effects(*row);
    std::string text;
    // The separator goes before an effect: four effects become "a b", a line break, then "c d".
    for (std::size_t i = 0; i < effects.size(); ++i)
        text += (i == 0 ? "" : i % 2 == 0 ? "\n" : " ") + effects[i];
    if (text.empty()) return false;
    eng::Label* label = eng::Label::create(text, "Helvetica-Bold", 12);
    label->setColor(kEffectColour);
    label->setAnchorPoint(eng::Vec2(0.5f, 1));
    label->setPosition(60, 47);
    addChild(label);
    return true;
}
