#pragma once
// The settings pop-up of the title screen and the hub: music on and off, the music and effect volumes,
// the pace of text and of auto, whether skip runs through unread lines, the language (from the title,
// where nothing of a game in progress can be lost), and the host's contact page. Modal:
// it swallows every touch while it is on the stage.
#include <string>

#include "base/Types.h"
#include "scene/Layer.h"
#include "ui/ScreenOf.h"

namespace eng {
class Menu;
class MenuItemSprite;
}  // namespace eng
class SliderBar;
class Player;

class SetLayer : public ScreenOf<SetLayer, eng::LayerColor> {
  public:
    bool init() override;
    // The row of languages (the title's settings offer it).
    void addLanguageChoice();

    void musicON(eng::Ref* sender);
    void musicOFF(eng::Ref* sender);
    void gocredit(eng::Ref* sender);
    void quite(eng::Ref* sender);

    bool touchBegan(eng::Touch* touch) override;
    void keyBackClicked() override;
    void onExit() override;

  private:
    // Flips "ismusic" (both buttons do) and shows the new state.
    void flipMusic();
    void showMusicState(bool on);
    void addVolumeAndPace(eng::Node* panel);
    // Text pace when `text`, else auto's.
    void choosePace(bool text, int speed);
    void showPace();
    static std::string paceButton(int speed, bool on);
    void flipSkipUnread();

    Player* player_ = nullptr;
    eng::MenuItemSprite* musicOn_ = nullptr;
    eng::MenuItemSprite* musicOff_ = nullptr;
    eng::Menu* menu_ = nullptr;
    eng::Menu* paceMenu_ = nullptr;
    eng::Node* panel_ = nullptr;
    eng::MenuItemSprite* skipSwitch_ = nullptr;
    SliderBar* musicVolume_ = nullptr;
    SliderBar* effectVolume_ = nullptr;
    eng::Size winSize_;
};
extern template class ScreenOf<SetLayer, eng::LayerColor>;
