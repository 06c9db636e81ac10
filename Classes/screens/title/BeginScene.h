#pragma once
// The title screen: new game, continue, the album, settings, help and more games; the back key asks
// whether to quit. The continue and album buttons are shown only while a saved game exists.
#include <string>

#include "base/Types.h"
#include "menu/MenuItem.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "ui/FrameSheets.h"
#include "ui/ScreenOf.h"

namespace eng {
class Menu;
class Sprite;
}  // namespace eng
class MaskLayercolor;
class Player;

class BeginScene : public ScreenOf<BeginScene, eng::LayerColor> {
  public:
    static constexpr int kSnowZ = 10;
    static constexpr int kPopupZ = 20;
    static constexpr int kSetLayerZ = 100;

    bool init() override;

    // Buttons.
    void functionBegin(eng::Ref* sender);
    void newGamebegan(eng::Ref* sender);
    void functionGoon(eng::Ref* sender);
    void functionFhoto(eng::Ref* sender);
    void funcitonSet(eng::Ref* sender);
    void functionSlots(eng::Ref* sender);
    void functionHelp(eng::Ref* sender);
    void functionMore(eng::Ref* sender);
    // The quit pop-up and its answers.
    void back();
    void endGame(eng::Ref* sender);
    void deletNewGameAlert(eng::Ref* sender);

    void keyBackClicked() override;
    // The menu key (F1 in a window) opens the help, as its button does.
    void keyMenuClicked() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // "%s v %s (%s)" of the host's channel, version and build code.
    static std::string versionLine(const std::string& channel, const std::string& version,
                                   const std::string& code);
    MaskLayercolor* popup() const { return popup_; }

  private:
    void showPopup(int message, eng::MenuCallback onYes);

    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Menu* menu_ = nullptr;
    MaskLayercolor* popup_ = nullptr;
    eng::Sprite* background_ = nullptr;
    SheetSet sheets_;
};
extern template class ScreenOf<BeginScene, eng::LayerColor>;
