/*
 * Keeps track of the held list entry in the static pressedItem, which selected sets and unselected
 * or the destructor clears. The static itemsEnabled decides whether activate reaches the base
 * class. Both are shared by the entries of all lists, so turning itemsEnabled off silences every
 * one of them until it is turned on again.
 */
#include "ui/MenuItemSpriteScaleScroll.h"

#include <utility>

MenuItemSpriteScaleScroll* MenuItemSpriteScaleScroll::pressedItem = nullptr;
bool MenuItemSpriteScaleScroll::itemsEnabled = true;

MenuItemSpriteScaleScroll* MenuItemSpriteScaleScroll::itemFromNormalSprite(eng::Node* normal,
                                                                           eng::Node* selected,
                                                                           eng::Node* disabled,
                                                                           eng::MenuCallback callback) {
    return eng::createObject<MenuItemSpriteScaleScroll>(normal, selected, disabled, std::move(callback));
}

MenuItemSpriteScaleScroll* MenuItemSpriteScaleScroll::itemFromNormalSprite(eng::Node* normal,
                                                                           eng::Node* selected,
                                                                           eng::MenuCallback callback) {
    return itemFromNormalSprite(normal, selected, static_cast<eng::Node*>(nullptr), std::move(callback));
}

MenuItemSpriteScaleScroll* MenuItemSpriteScaleScroll::itemFromNormalSprite(eng::Node* normal,
                                                                           eng::Node* selected,
                                                                           eng::Node* disabled) {
    return itemFromNormalSprite(normal, selected, disabled, eng::MenuCallback());
}

MenuItemSpriteScaleScroll::~MenuItemSpriteScaleScroll() {
    // An entry destroyed while held would leave pressedItem pointing at freed memory; another
    // entry's mark is left alone.
    if (pressedItem == this) pressedItem = nullptr;
}

void MenuItemSpriteScaleScroll::selected() {
    if (!isEnabled()) return;
    pressedItem = this;
    eng::MenuItemSprite::selected();
    // Nothing here starts a scaling; this ends one running on the entry under the same tag.
    stopActionByTag(kScaleActionTag);
}

void MenuItemSpriteScaleScroll::unselected() {
    if (!isEnabled()) return;
    // If B was pressed after A, a late release of A leaves B recorded.
    if (pressedItem == this) pressedItem = nullptr;
    eng::MenuItemSprite::unselected();
    stopActionByTag(kScaleActionTag);
}

void MenuItemSpriteScaleScroll::activate() {
    if (itemsEnabled) eng::MenuItemSprite::activate();
}
