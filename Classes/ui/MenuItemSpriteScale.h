#pragma once
// A picture button that grows while pressed (to 1.25 unless set) and shrinks back on release.
#include <string>

#include "menu/MenuItem.h"

class MenuItemSpriteScale : public eng::MenuItemSprite {
  public:
    static constexpr int kScaleActionTag = 999;

    static MenuItemSpriteScale* itemFromNormalSprite(eng::Node* normal, eng::Node* selected,
                                                     eng::Node* disabled, eng::MenuCallback callback);
    static MenuItemSpriteScale* itemFromNormalSprite(eng::Node* normal, eng::Node* selected,
                                                     eng::MenuCallback callback);
    static MenuItemSpriteScale* itemFromNormalSprite(eng::Node* normal, eng::Node* selected,
                                                     eng::Node* disabled);
    // A button of the loaded sheet frame `frame`, pressed showing the same frame (grown).
    static MenuItemSpriteScale* itemFromFrame(const std::string& frame, eng::MenuCallback callback);
    // Buttons with no pressed picture (pressing only grows them): of the loaded sheet frame `frame`, or
    // of the picture file `file` in its language variant (BoPoint::LB).
    static MenuItemSpriteScale* plainFromFrame(const std::string& frame, eng::MenuCallback callback);
    static MenuItemSpriteScale* plainFromLocalFile(const std::string& file, eng::MenuCallback callback);
    const char* className() const override { return "MenuItemSpriteScale"; }

    void selected() override;
    void unselected() override;
    void activate() override;

    // 0 means the default (1.0 normal, 1.25 pressed).
    float normalScale = 0;
    float pressedScale = 0;

  private:
    void scaleTo(float scale);
};
