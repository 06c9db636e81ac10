#include "screens/month/ClassSprite.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "state/GameState.h"
#include "state/MonthRules.h"
#include "state/Player.h"
#include "text/Label.h"

namespace {

const eng::Color3B kPayColour(46, 125, 50);
const eng::Color3B kCostColour(183, 58, 40);

}  // namespace

ClassSprite* ClassSprite::newWithStickerTagGoldNumGray(int courseId, int price, bool grey) {
    return eng::createObject<ClassSprite>(courseId, price, grey);
}

bool ClassSprite::init(int courseId, int price, bool grey) {
    // A missing card picture leaves an empty card that still shows the course and its price.
    eng::Sprite::initWithSpriteFrameName("button_class.png");
    courseId_ = courseId;
    Player* player = &GameState::player();
    const int key = MonthRules::pictureKeyOf(courseId);
    eng::logDebug("strinckey is%d", key);

    char name[48];
    std::snprintf(name, sizeof name, grey ? "button_class_%db.png" : "button_class_%da.png", key);
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(BoPoint::LB(name));
    picture->setPosition(60, 56);
    addChild(picture);

    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("img_gold.png");
    coin->setPosition(8, 120);
    addChild(coin);

    // Jobs pay, and so does a class attended 30 blocks or more (its top level); pay doubles with the rate.
    const bool job = courseId >= 34 && courseId <= 47;
    const bool topClass = std::atoi(player->classDays.value(std::to_string(key)).c_str()) >= 30;
    const bool pays = job || topClass;
    const int shown = pays && player->coinRate == 2 ? price * 2 : price;
    eng::Label* label = eng::Label::create(moneyText(shown, pays), "Helvetica-Bold", 26);
    label->setColor(pays ? kPayColour : kCostColour);
    label->setAnchorPoint(eng::Vec2(0, 0.5f));
    label->setPosition(25, 120);
    addChild(label);
    return true;
}

std::string ClassSprite::moneyText(int amount, bool pays) {
    // What a block earns is added to her money, what it costs taken away.
    if (amount == 0) return "0";
    return (pays ? "+" : "\u2212") + std::to_string(amount);
}
