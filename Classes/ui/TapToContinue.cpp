#include "ui/TapToContinue.h"

#include <algorithm>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "foundation/BoPoint.h"
#include "menu/Menu.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
#include "ui/KeyHint.h"

namespace {

const eng::Color3B kHintColour(110, 83, 38);  // on the lemon plate
const char* const kPlate = "bg_subtitle.png";

}  // namespace

eng::Node* TapToContinue::addHint(eng::Node* parent, int z, float y) {
    if (!parent) return nullptr;
    // Under keys or a controller, the key or button that goes on: "Enter 继续", "Ⓐ 继续".
    KeyHint* board =
        KeyHint::create(BoPoint::caption("tapToContinue", "点击继续"),
                        {{KeyHint::Action::Press, BoPoint::caption("continue", "继续")}}, 24, kHintColour);
    // On a plate of its own, so it reads over any picture; it blinks by showing and hiding.
    board->setPlate(kPlate, 24, eng::Sprite::create(kPlate)->getContentSize().width);
    board->setPosition(BoPoint::windowSize().width / 2, y);
    parent->addChild(board, z);
    board->runAction(
        eng::RepeatForever::create(eng::Sequence::create(eng::DelayTime::create(0.8f), eng::Hide::create(),
                                                         eng::DelayTime::create(0.4f), eng::Show::create())));
    return board;
}

eng::Menu* TapToContinue::add(eng::Node* parent, int z, eng::MenuCallback callback) {
    if (!parent) return nullptr;
    const eng::Size window = BoPoint::windowSize();
    eng::Sprite* cover = eng::Sprite::create("blank.png", eng::Rect(0, 0, window.width, window.height));
    cover->setContentSize(window);
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(cover, nullptr, std::move(callback));
    item->setPosition(window.width / 2, window.height / 2);
    eng::Menu* menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    addHint(menu, 1, 140);
    return menu;
}
