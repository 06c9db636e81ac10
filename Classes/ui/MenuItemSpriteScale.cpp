/*
 * Adds a short scale action to a menu item's press and release. The factories all end in the
 * four-argument itemFromNormalSprite, which creates the object. After that selected and unselected
 * swap the picture through the base class and hand the wanted size to scaleTo.
 */
#include "ui/MenuItemSpriteScale.h"

#include "actions/ActionInterval.h"
#include "foundation/BoPoint.h"
#include "sprites/Sprite.h"
#include "ui/FrameSheets.h"

MenuItemSpriteScale* MenuItemSpriteScale::itemFromNormalSprite(eng::Node* normal, eng::Node* selected,
                                                               eng::Node* disabled,
                                                               eng::MenuCallback callback) {
    return eng::createObject<MenuItemSpriteScale>(normal, selected, disabled, std::move(callback));
}

MenuItemSpriteScale* MenuItemSpriteScale::itemFromNormalSprite(eng::Node* normal, eng::Node* selected,
                                                               eng::MenuCallback callback) {
    return itemFromNormalSprite(normal, selected, static_cast<eng::Node*>(nullptr), std::move(callback));
}

MenuItemSpriteScale* MenuItemSpriteScale::itemFromNormalSprite(eng::Node* normal, eng::Node* selected,
                                                               eng::Node* disabled) {
    return itemFromNormalSprite(normal, selected, disabled, eng::MenuCallback());
}

void MenuItemSpriteScale::scaleTo(float scale) {
    // A quick release can come before the 0.05 seconds of growing are over; without this stop two
    // scalings would pull on the item at once. The tag leaves its other actions running.
    stopActionByTag(kScaleActionTag);
    eng::Action* action = eng::ScaleTo::create(0.05f, scale);
    action->setTag(kScaleActionTag);
    runAction(action);
}

MenuItemSpriteScale* MenuItemSpriteScale::itemFromFrame(const std::string& frame,
                                                        eng::MenuCallback callback) {
    // Two sprites are made of the one frame because a node can have only one parent and the item
    // holds both pictures.
    return itemFromNormalSprite(FrameSheets::frame(frame), FrameSheets::frame(frame), std::move(callback));
}

MenuItemSpriteScale* MenuItemSpriteScale::plainFromFrame(const std::string& frame,
                                                         eng::MenuCallback callback) {
    return itemFromNormalSprite(FrameSheets::frame(frame), nullptr, std::move(callback));
}

MenuItemSpriteScale* MenuItemSpriteScale::plainFromLocalFile(const std::string& file,
                                                             eng::MenuCallback callback) {
    return itemFromNormalSprite(eng::Sprite::create(BoPoint::LB(file)), nullptr, std::move(callback));
}

void MenuItemSpriteScale::selected() {
    if (!isEnabled()) return;
    eng::MenuItemSprite::selected();
    scaleTo(pressedScale == 0 ? 1.25f : pressedScale);
}

void MenuItemSpriteScale::unselected() {
    if (!isEnabled()) return;
    eng::MenuItemSprite::unselected();
    // The target is an absolute scale: an item laid out at 0.8 needs normalScale 0.8 to return to
    // it, since with 0 it ends at 1.0.
    scaleTo(normalScale == 0 ? 1.0f : normalScale);
}

void MenuItemSpriteScale::activate() {
    eng::MenuItemSprite::activate();
}
