#pragma once
// An entry of a scrolling list: shows its pressed picture while held (without growing), records which
// entry is held, and fires only while scroll entries may fire.
#include "menu/MenuItem.h"

class MenuItemSpriteScaleScroll : public eng::MenuItemSprite {
  public:
    static constexpr int kScaleActionTag = 999;

    static MenuItemSpriteScaleScroll* itemFromNormalSprite(eng::Node* normal, eng::Node* selected,
                                                           eng::Node* disabled, eng::MenuCallback callback);
    static MenuItemSpriteScaleScroll* itemFromNormalSprite(eng::Node* normal, eng::Node* selected,
                                                           eng::MenuCallback callback);
    static MenuItemSpriteScaleScroll* itemFromNormalSprite(eng::Node* normal, eng::Node* selected,
                                                           eng::Node* disabled);
    ~MenuItemSpriteScaleScroll() override;
    const char* className() const override { return "MenuItemSpriteScaleScroll"; }

    void selected() override;
    void unselected() override;
    void activate() override;

    // The entry held down now (none: nullptr), and whether entries fire (a store turns it off while it
    // slides its list).
    static MenuItemSpriteScaleScroll* pressedItem;
    static bool itemsEnabled;

    // Kept for the callers; entries do not change their scale.
    float normalScale = 0;
    float pressedScale = 0;
};
