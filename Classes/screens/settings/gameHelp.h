#pragma once
// The help screen: five pages of pictures turned with arrows; the arrows grey at either end and
// ignore presses while a page moves.
#include "base/Types.h"
#include "scene/Scene.h"
#include "ui/ScreenOf.h"

namespace eng {
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace eng
class Player;

class gameHelp : public ScreenOf<gameHelp> {
  public:
    static constexpr int kLastPage = 4;
    static constexpr float kPageMoveSeconds = 0.5f;

    bool init() override;

    void functionLeft(eng::Ref* sender);
    void functionRight(eng::Ref* sender);
    void quit(eng::Ref* sender);
    void keyBackClicked() override;
    // The tab keys turn the pages as the arrows do.
    bool keyTabClicked(int direction) override;

    int page() const { return pageIndex_; }
    bool isTurning() const { return incoming_ != nullptr; }

  private:
    // Slides the page `pageIndex_` in from `fromX` while the page shown leaves to `leaveTo`.
    void turnTo(float fromX, const eng::Vec2& leaveTo);
    void pageInCallFo();
    static std::string pageName(int index);

    Player* player_ = nullptr;
    eng::Size winSize_;
    int pageIndex_ = 0;
    eng::MenuItemSprite* left_ = nullptr;
    eng::MenuItemSprite* right_ = nullptr;
    eng::Sprite* page_ = nullptr;
    eng::Sprite* incoming_ = nullptr;
    eng::Menu* menu_ = nullptr;
};
extern template class ScreenOf<gameHelp>;
