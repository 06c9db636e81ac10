/*
 * Builds the abroad map and passes its place buttons to MapLayer::visitPlace, so both maps draw on
 * one visit count. A visit begun here ends on the town map, which then checks whether the closing
 * event is due. Buttons, glow and sign hang on the map picture and share its coordinates, while
 * the clouds are added to the layer itself.
 */
#include "screens/outings/OutContry.h"

#include <string>

#include "actions/Action.h"
#include "actions/ActionInterval.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/outings/MapClouds.h"
#include "screens/outings/MapLayer.h"
#include "sprites/Sprite.h"
#include "ui/MenuItemSpriteScale.h"

namespace {

struct PlaceButton {
    const char* picture;
    int place;
    int x, y;
};

// In the map picture's coordinates.
const PlaceButton kPlaces[] = {
    {"place_0.png", 17, 244, 900},
    {"place_18.png", 18, 540, 716},
    {"place_6.png", 6, 280, 380},
};

eng::Sprite* picture(const std::string& name) {
    return eng::Sprite::create(BoPoint::LB(name));
}

}  // namespace

template class ScreenOf<OutContry>;

bool OutContry::init() {
    if (!BOLayer::init()) return false;
    winSize_ = eng::Director::instance().winSize();

    map_ = eng::Sprite::create("map_2.jpg");
    map_->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(map_);

    // The capital's glow breathes behind its button.
    eng::Sprite* glow = picture("place_18b.png");
    glow->setPosition(540, 716);
    glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(2, 1.3f), eng::ScaleTo::create(2, 1.0f))));
    // The glow uses the same point as button 18 in kPlaces, so the two must be moved together. It
    // is added before the menu to stay behind it.
    map_->addChild(glow);

    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    MenuItemSpriteScale* back = MenuItemSpriteScale::plainFromLocalFile(
        "place_1.png", eng::menuSelector(this, &OutContry::goBackCity));
    back->setPosition(576, 248);
    menu_->addChild(back);
    for (const PlaceButton& b : kPlaces) {
        eng::MenuItemSprite* item = eng::MenuItemSprite::create(picture(b.picture), nullptr,
                                                                eng::menuSelector(this, &OutContry::onNext));
        item->setTag(b.place);
        item->setPosition(static_cast<float>(b.x), static_cast<float>(b.y));
        menu_->addChild(item);
    }
    map_->addChild(menu_);

    // The desert city's sign pulses, rests, pulses.
    eng::Sprite* sign = picture("place_6_1.png");
    sign->setPosition(280, 380);
    // A round takes 5 seconds: 2 growing, 2 shrinking, 1 at rest. ScaleTo aims at absolute sizes,
    // so the sign returns to exactly 1.0 and no error builds up.
    sign->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(2, 1.06f), eng::ScaleTo::create(2, 1.0f), eng::DelayTime::create(1))));
    // z 2 lifts the sign above the menu, whose button 6 sits at the same point.
    map_->addChild(sign, 2);

    MapClouds::add(this, "yun2.png", winSize_.width);

    GameAudio::shared().playMusci(13);
    return true;
}

void OutContry::onNext(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    // The result is not needed: with 3 visits already made visitPlace returns false, and the tap
    // only makes its sound.
    if (auto* button = dynamic_cast<eng::Node*>(sender)) MapLayer::visitPlace(button->getTag());
}

void OutContry::goBackCity(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    ScreenRouter::instance().show(screen::kTownMap);
}
