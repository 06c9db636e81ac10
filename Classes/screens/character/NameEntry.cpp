/*
 * Lays a menu of two items on a naming field's frame: an invisible one covering the field and a
 * picker button to its right. Both lead to openPicker(), but the covering item does so only when a
 * controller is in use and otherwise starts text input on the field.
 */
#include "screens/character/NameEntry.h"

#include "foundation/GameAudio.h"
#include "menu/FocusNavigator.h"
#include "menu/Menu.h"
#include "screens/character/NamePicker.h"
#include "sprites/Sprite.h"
#include "ui/FrameSheets.h"
#include "ui/MenuItemSpriteScale.h"
#include "widgets/TextField.h"

NamePicker* NameEntry::openPicker(eng::Node* screen, eng::TextField* field, int maxLength,
                                  const Picked& picked) {
    // System text input is ended before the picker opens, so the two never edit the name together,
    // and the text is read only after that.
    if (field->isEditing()) field->detachWithIME();
    return NamePicker::open(screen, field->getText(), maxLength, picked);
}

eng::Menu* NameEntry::attach(eng::Node* screen, eng::Node* frame, eng::TextField* field, int maxLength,
                             Picked picked) {
    const eng::Size size = frame->getContentSize();
    eng::Sprite* clear = eng::Sprite::create("blank.png", eng::Rect(0, 0, size.width, size.height));
    clear->setContentSize(size);
    // The lambda copies the screen and field pointers without owning them, so both must outlive
    // the menu. The device is read at each press, so switching from keyboard to controller takes
    // effect without attaching again.
    eng::MenuItemSprite* over = eng::MenuItemSprite::create(clear, nullptr, [=](eng::Ref*) {
        if (eng::FocusNavigator::instance().device() == eng::InputDevice::Controller)
            openPicker(screen, field, maxLength, picked);
        else
            field->attachWithIME();
    });
    over->setPosition(size.width / 2, size.height / 2);
    MenuItemSpriteScale* button = MenuItemSpriteScale::itemFromNormalSprite(
        eng::Sprite::create(kPickerButton), nullptr, [=](eng::Ref*) {
            GameAudio::shared().playEffect(31);
            openPicker(screen, field, maxLength, picked);
        });
    // Leaves a gap of 8 beside the frame: with a frame 200 wide and a button 40 wide, the centre
    // is at 200 + 8 + 20 = 228.
    button->setPosition(size.width + 8 + button->getContentSize().width / 2, size.height / 2);
    eng::Menu* menu = eng::Menu::create(over, static_cast<eng::MenuItem*>(button));
    menu->setPosition(0, 0);
    frame->addChild(menu, 1);
    return menu;
}
