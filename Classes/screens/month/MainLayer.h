#pragma once
// The main hub: the child at home, the date and the money, and the buttons to every other part of the
// month. Each time it enters the stage it runs the month-start checks (game end, festival banners,
// one-time events, tiredness). It also hosts the talk menu, the hospital offer and the missions layer.
#include <string>

#include "base/Types.h"
#include "ui/ScreenOf.h"

namespace eng {
class LabelAtlas;
class Menu;
class MenuItem;
class MenuItemToggle;
class Scene;
class Sprite;
class Touch;
}  // namespace eng
class Player;
class PlayerSprite;

class MainLayer : public ScreenOf<MainLayer> {
  public:
    bool init() override;
    ~MainLayer() override;

    void onEnter() override;

    // Month-start checks, in order; the first that acts ends the run.
    void checkcomeEvent();
    void updateEverythig(float dt);
    void buttonsMenuMoveIn();
    void buttonsMenuMoveOut();
    void popHolidayAnimationWithString(const std::string& picture);
    void dismissHolidayBg(eng::Ref* sender);
    // Puts the wave bar in its place; then adds `eventLayer` (when given) at z-order 4.
    void goDownBelow(bool withEvent, BOLayer* eventLayer = nullptr);
    void onEventFin(EventOverlay* layer) override;
    void updateGold();
    // The missions layer (a MissionsPanel).
    eng::Node* taskLayer() const { return taskLayer_; }

    void keyBackClicked() override;
    void keyMenuClicked() override;
    bool touchBegan(eng::Touch* touch) override;

    // Buttons.
    void onSave(eng::Ref* sender);
    void functionCalendar(eng::Ref* sender);
    void functionSchedule(eng::Ref* sender);
    void functionState(eng::Ref* sender);
    void functionClothes(eng::Ref* sender);
    void functionStore(eng::Ref* sender);
    void functionGold(eng::Ref* sender);
    void functionSetting(eng::Ref* sender);
    void settingMenuCallF();
    void onHome(eng::Ref* sender);
    void onSound(eng::Ref* sender);
    // The settings pop-up's save slots and options (volume, text and auto speed).
    void onSlots(eng::Ref* sender);
    void onOptions(eng::Ref* sender);
    static constexpr int kOverlayZ = 200;
    void functionTask(eng::Ref* sender);
    void functionGBA(eng::Ref* sender);

    // Talk, illness and hospital.
    void addTalkMenu();
    void functiongTalk(eng::Ref* sender);
    void talkMenuCallF();
    void talkWithSender(eng::Ref* sender);
    void checkIll();
    void goToHospital();
    int getHospitalMoney();
    void onHospital(eng::Ref* sender);

    // Pieces (tests and the missions layer).
    PlayerSprite* figure() const { return figure_.get(); }
    eng::LabelAtlas* moneyLabel() const { return moneyLabel_; }
    eng::Menu* talkButtonMenu() const { return talkButtonMenu_; }
    eng::Menu* talkOptionsMenu() const { return talkOptionsMenu_; }
    eng::Menu* hospitalMenu() const { return hospitalMenu_; }
    eng::Menu* settingsPopup() const { return settingsPopup_; }
    eng::Menu* bottomMenu() const { return bottomMenu_; }
    eng::Sprite* waveBar() const { return waveBar_; }
    eng::Node* holidayBg() const { return holidayBg_; }

  private:
    void iniUI();
    void addTop();
    void addTaskButton();
    void addWaves();
    void addBelow();
    void addGuideButton();
    void addFigure();
    void addTips();
    void startRefresh();
    void closeSettings();
    void closeTalkOptions();
    void setSideMenusEnabled(bool enabled);
    void closeHolidayBanner();
    void leave(const char* screenName);

    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Ptr<PlayerSprite> figure_;  // held: an event may take it off the stage
    eng::Menu* talkButtonMenu_ = nullptr;
    eng::LabelAtlas* moneyLabel_ = nullptr;
    eng::Menu* missionMenu_ = nullptr;
    eng::Menu* bottomMenu_ = nullptr;
    eng::Sprite* waveBar_ = nullptr;
    eng::Menu* settingsPopup_ = nullptr;
    eng::Menu* talkOptionsMenu_ = nullptr;
    eng::Menu* guideMenu_ = nullptr;
    eng::MenuItemToggle* settingsToggle_ = nullptr;
    eng::Node* taskLayer_ = nullptr;  // the missions pop-up
    bool settingsOpen_ = false;
    bool talkOpen_ = false;
    eng::MenuItem* dateItem_ = nullptr;
    eng::MenuItem* moneyItem_ = nullptr;
    eng::MenuItemToggle* talkToggle_ = nullptr;
    eng::MenuItem* missionItem_ = nullptr;
    eng::Sprite* missionBadge_ = nullptr;  // shown while a mission's reward waits
    float badgeCheck_ = 0;
    void showMissionBadge();
    eng::MenuItem* guideItem_ = nullptr;
    eng::Menu* hospitalMenu_ = nullptr;

    eng::Node* topMenu_ = nullptr;
    eng::Sprite* wave_ = nullptr;
    eng::Sprite* waveTips_ = nullptr;
    eng::Node* holidayBg_ = nullptr;
    bool leaving_ = false;  // a scene change was asked for
};
extern template class ScreenOf<MainLayer>;
