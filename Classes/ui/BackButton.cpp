#include "ui/BackButton.h"

#include "foundation/BoPoint.h"
#include "menu/Menu.h"
#include "ui/MenuItemSpriteScale.h"

eng::Menu* BackButton::add(eng::Node* parent, int z, eng::MenuCallback callback) {
    if (!parent) return nullptr;
    MenuItemSpriteScale* item =
        MenuItemSpriteScale::plainFromLocalFile("button_back.png", std::move(callback));
    item->setFocusRole(eng::FocusRole::Back);
    const eng::Size size = item->getContentSize();
    const eng::Size window = BoPoint::windowSize();
    // Clear of the corner by as much as the name plates on the left keep.
    item->setPosition(window.width - size.width / 2 - 16, BoPoint::spIOS1(0, 912).y);
    eng::Menu* menu = eng::Menu::create(item);
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return menu;
}
