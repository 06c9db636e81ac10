#include "ui/MenuItemSpriteScaleScroll.h"

#include "app/GameManager.h"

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
    GameManager* gm = GameManager::shareGameManager();
    if (gm->pressedScrollItem == this) gm->pressedScrollItem = nullptr;
}

void MenuItemSpriteScaleScroll::selected() {
    if (!isEnabled()) return;
    GameManager::shareGameManager()->pressedScrollItem = this;
    eng::MenuItemSprite::selected();
    stopActionByTag(kScaleActionTag);
}

void MenuItemSpriteScaleScroll::unselected() {
    if (!isEnabled()) return;
    GameManager* gm = GameManager::shareGameManager();
    if (gm->pressedScrollItem == this) gm->pressedScrollItem = nullptr;
    eng::MenuItemSprite::unselected();
    stopActionByTag(kScaleActionTag);
}

void MenuItemSpriteScaleScroll::activate() {
    if (GameManager::shareGameManager()->scrollItemsEnabled) eng::MenuItemSprite::activate();
}
