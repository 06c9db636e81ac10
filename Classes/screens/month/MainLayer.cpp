/*
 * Builds the hub screen of a month and leads from its buttons to other screens, overlays and
 * talks. init prepares the month and the pictures, iniUI lays out the parts and plays the entry
 * that the flags in GameState::hub() ask for, and onEnter then asks HubRules what the month opens
 * with. Events started here come back through onEventFin, which saves, refreshes her face and
 * returns the bottom menu. Changes of screen go through leave, which lets one succeed. Several
 * menus and buttons exist under some conditions only, so their pointers are tested before use.
 */
#include "screens/month/MainLayer.h"

#include <cstdlib>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "host/Quorin_android.h"
#include "menu/Menu.h"
#include "scene/Scene.h"
#include "screens/month/DatePlate.h"
#include "sprites/Sprite.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/GrowthHistory.h"
#include "state/HubRules.h"
#include "state/MonthOpening.h"
#include "state/Player.h"
#include "text/LabelAtlas.h"
#include "ui/ConfirmPopup.h"
#include "ui/EventOverlay.h"
#include "ui/FrameSheets.h"
#include "ui/HomeScenery.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/MenuTouch.h"
#include "ui/MissionsPanel.h"
#include "ui/PlayerSprite.h"
#include "ui/ScreenWaves.h"
#include "ui/TipsLayer.h"

namespace {

// Screens the hub leads to; one the router does not know logs one line and its button does nothing.
bool available(const char* screenName) {
    if (ScreenRouter::instance().hasScreen(screenName)) return true;
    eng::log("hub: no %s", screenName);
    return false;
}

const char* const kCommonSheet = "PcommentUsual_default.plist";
const char* const kCommonTextSheet = "PcommentText_default.plist";
const char* const kHubTextSheet = "PmainlayerText_default.plist";
const char* const kHubSheet = "PmainlayerUsual_default.plist";

// Carried by the mission button and the talk toggle, which sit in different menus; updateEverythig
// looks the mission button up by it. The pulse has a tag of its own so that functionTask can stop
// it.
const int kTagButton = 100;
const int kTagPulse = 7;

// A button from a pair of sheet frames ("..1.png" normal, "..2.png" pressed).
MenuItemSpriteScale* scaledButton(const std::string& normal, const std::string& pressed,
                                  eng::MenuCallback cb) {
    return MenuItemSpriteScale::itemFromNormalSprite(FrameSheets::localFrame(normal),
                                                     FrameSheets::localFrame(pressed), std::move(cb));
}

eng::MenuItemSprite* plainItem(const std::string& picture) {
    return eng::MenuItemSprite::create(FrameSheets::localFrame(picture), nullptr);
}

eng::Menu* menuAtOrigin() {
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    return menu;
}

}  // namespace

template class ScreenOf<MainLayer>;

MainLayer::~MainLayer() = default;

// The order matters: player_ and winSize_ are read by nearly every builder, the sheets must be in
// place before iniUI makes buttons from their frames, and the month is opened before onEnter asks
// for its first event.
bool MainLayer::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    GameState::plan().clothesDelta.clear();
    talkButtonMenu_ = nullptr;
    guideMenu_ = nullptr;
    setTouchEnabled(true);
    setTouchPriority(eng::Menu::kDefaultPriority);
    setSwallowsTouches(true);

    useSheets({SheetSet::kept(kCommonSheet),
               SheetSet::kept(BoPoint::LB(kCommonTextSheet)),
               {BoPoint::LB(kHubTextSheet)},
               {kHubSheet}});

    settingsOpen_ = false;
    talkOpen_ = false;
    setKeypadEnabled(true);
    GameState::hub().firstMainEntry = 0;
    GrowthHistory::start(*player_);
    MonthOpening::ensure(*player_);

    HomeScenery::Look home;
    home.outward = 30;
    home.languageFrames = true;
    HomeScenery::add(this, player_->year, home);

    GameAudio::shared().playMusci(1);
    iniUI();
    return true;
}

// addBelow hangs the bottom menu on waveBar_, so addWaves has to come first. The slide-ins start
// from finished positions and therefore follow all the builders.
void MainLayer::iniUI() {
    addTop();
    addTalkMenu();
    taskLayer_ = ScreenRouter::instance().open(screen::kMissions, this, 11);  // over the tips ticker: modal
    // When the router gives no missions panel, there is no mission button, and the badge and
    // functionTask quietly do nothing. A ready mission found here is picked up by updateEverythig,
    // which starts the pulse.
    if (auto* missions = dynamic_cast<MissionsPanel*>(taskLayer_)) {
        if (missions->hasMissions()) addTaskButton();
        GameState::hub().missionReady = missions->detectMissions();
    }
    addWaves();
    addBelow();
    addGuideButton();

    // Read now, because startRefresh clears both flags. The fade alone moves everything in; a
    // return from the wardrobe brings in the bar but leaves the waves in place, and with both
    // flags set the plates slide as well. With neither, the hub stands complete at once.
    const bool fade = GameState::hub().fadeToMain;
    const bool fromWardrobe = GameState::hub().wardrobeReturn;
    const float w = winSize_.width, h = winSize_.height;
    addFigure();
    if (fade) {
        // The plates and side buttons slide in from the edges.
        auto slideIn = [](eng::Node* node, float dx) {
            if (!node) return;
            // The place a builder gave the node is the target, so the layout needs no second set
            // of coordinates. The mission and guide items may be missing, hence the null test.
            const eng::Vec2 to = node->getPosition();
            node->setPosition(to.x + dx, to.y);
            node->runAction(eng::MoveTo::create(0.5f, to));
        };
        slideIn(dateItem_, -w / 2);
        slideIn(moneyItem_, w / 2);
        slideIn(missionItem_, w / 2);
        slideIn(guideItem_, w / 2);
        slideIn(talkButtonMenu_, -w / 2);
    }
    const float barX = w / 2 + waveBar_->getContentSize().width;
    // The waves rise for 0.5 s, then the tips appear and the refresh starts. The figure comes in
    // between 0.5 and 1.0 s, the bar between 1.0 and 1.5 s, when the waves are already standing.
    if (fade && !fromWardrobe) {
        wave_->setPositionY(-0.4f * h);
        waveTips_->setPositionY(-0.4f * h);
        waveTips_->runAction(eng::MoveTo::create(0.5f, eng::Vec2(w / 2, 0)));
        waveBar_->setPositionX(barX);
        wave_->runAction(eng::Sequence::create(
            eng::MoveTo::create(0.5f, eng::Vec2(w / 2, 0)), eng::CallFunc::create([this, w] {
                addTips();
                waveBar_->runAction(eng::Sequence::create(
                    eng::DelayTime::create(0.5f),
                    eng::EaseBackOut::create(eng::MoveTo::create(0.5f, eng::Vec2(w / 2, 100)))));
                startRefresh();
            })));
        figure_->setPosition(1.5f * w, 100);
        figure_->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                                 eng::MoveTo::create(0.5f, eng::Vec2(w / 2, 100))));
    } else if (fromWardrobe) {
        addTips();
        waveBar_->setPositionX(barX);
        waveBar_->runAction(eng::EaseBackOut::create(eng::MoveTo::create(0.5f, eng::Vec2(w / 2, 100))));
        startRefresh();
    } else {
        addTips();
        startRefresh();
    }
}

// Ends the entry. The test keeps a second call from scheduling the refresh twice, and clearing the
// flags makes the next entry a plain one unless they are set again.
void MainLayer::startRefresh() {
    if (!isScheduled("updateEverythig"))
        schedule("updateEverythig", [this](float dt) { updateEverythig(dt); });
    GameState::hub().fadeToMain = 0;
    GameState::hub().wardrobeReturn = 0;
    if (player_->noAds != 1) Quorin_android::shared().c2d_showAd();
}

void MainLayer::addTop() {
    auto* menu = menuAtOrigin();
    dateItem_ = plainItem("img_main_date.png");
    dateItem_->setCallback(eng::menuSelector(this, &MainLayer::functionCalendar));
    DatePlate::label(dateItem_, player_->year, player_->month);
    dateItem_->setPosition(BoPoint::spIOS1(136, 916));
    menu->addChild(dateItem_);

    moneyItem_ = plainItem("img_main_money.png");
    moneyItem_->setCallback(eng::menuSelector(this, &MainLayer::functionGold));
    moneyLabel_ = eng::LabelAtlas::create(std::to_string(player_->coins), "mumber_money.png", 24, 40, '0');
    // Anchored at its right edge, so a longer amount grows to the left and its last digit stays in
    // place.
    moneyLabel_->setAnchorPoint({1, 0.5f});
    moneyLabel_->setPosition(280, 28);
    moneyItem_->addChild(moneyLabel_);
    moneyItem_->setPosition(BoPoint::spIOS1(480, 916));
    menu->addChild(moneyItem_);
    addChild(menu);
    topMenu_ = menu;
}

// Called only when there are missions; otherwise missionMenu_, missionItem_ and missionBadge_ are
// not set here. The badge is a child of the button and so follows its slide and its pulse.
void MainLayer::addTaskButton() {
    missionMenu_ = menuAtOrigin();
    missionItem_ =
        MenuItemSpriteScale::itemFromNormalSprite(FrameSheets::localFrame("button_main_misson1.png"),
                                                  FrameSheets::localFrame("button_main_misson2.png"),
                                                  eng::menuSelector(this, &MainLayer::functionTask));
    missionItem_->setTag(kTagButton);
    missionItem_->setPosition(BoPoint::spIOS1(576, 816));
    missionMenu_->addChild(missionItem_);
    addChild(missionMenu_);
    // A mark on the button's shoulder while a reward waits inside.
    missionBadge_ = FrameSheets::localFrame("badge_reward.png");
    const eng::Size button = missionItem_->getContentSize();
    missionBadge_->setPosition(button.width - 14, button.height - 14);
    missionBadge_->setVisible(false);
    missionItem_->addChild(missionBadge_, 5);
}

void MainLayer::showMissionBadge() {
    auto* missions = dynamic_cast<MissionsPanel*>(taskLayer_);
    if (missionBadge_ && missions) missionBadge_->setVisible(missions->rewardWaiting());
}

void MainLayer::addWaves() {
    const ScreenWaves::Parts waves =
        ScreenWaves::add(this, 1, ScreenWaves::kWave | ScreenWaves::kTips | ScreenWaves::kBar, true);
    wave_ = waves.wave;
    waveTips_ = waves.tips;
    waveBar_ = waves.bar;
}

void MainLayer::addTips() {
    // One level below the missions panel, which iniUI opens at 11.
    addChild(TipsLayer::create(), 10);
}

void MainLayer::addBelow() {
    // The menu becomes a child of waveBar_: its positions count from the bar, and it travels with
    // the bar in every slide. buttonsMenuMoveOut shifts the menu inside the bar, so the bar itself
    // can stay.
    bottomMenu_ = menuAtOrigin();
    settingsToggle_ =
        eng::MenuItemToggle::create(eng::menuSelector(this, &MainLayer::functionSetting),
                                    plainItem("button_main_setup1.png"), plainItem("button_main_setup2.png"));
    settingsToggle_->setSelectedIndex(0);
    settingsToggle_->setPosition(128, 60);
    bottomMenu_->addChild(settingsToggle_);
    struct Button {
        const char* picture;
        float x;
        void (MainLayer::*callback)(eng::Ref*);
    };
    // Spaced 128 apart, continuing from the settings toggle at 128. Each name needs two frames,
    // ending in "1.png" and "2.png".
    const Button buttons[] = {
        {"button_main_stat", 256, &MainLayer::functionState},
        {"button_main_plan", 384, &MainLayer::functionSchedule},
        {"button_main_wardrobe", 512, &MainLayer::functionClothes},
        {"button_main_out", 640, &MainLayer::functionStore},
    };
    for (const Button& b : buttons) {
        auto* item = scaledButton(std::string(b.picture) + "1.png", std::string(b.picture) + "2.png",
                                  eng::menuSelector(this, b.callback));
        item->setPosition(b.x, 60);
        bottomMenu_->addChild(item);
    }
    waveBar_->addChild(bottomMenu_);
}

void MainLayer::addGuideButton() {
    const bool hostOffersGuide = Quorin_android::shared().canShowGBA();
    // guideMenu_ and guideItem_ then stay unset, and the code that slides or disables them skips
    // them.
    if (!hostOffersGuide) return;
    guideMenu_ = menuAtOrigin();
    guideItem_ = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_main_tips1.png"),
                                                           eng::Sprite::create("button_main_tips2.png"),
                                                           eng::menuSelector(this, &MainLayer::functionGBA));
    guideItem_->setPosition(BoPoint::spIOS1(576, 576));
    guideMenu_->addChild(guideItem_);
    addChild(guideMenu_);
}

// An ill child is shown with emote 4 instead of 1, and the last argument turns false. The anchor
// at the bottom centre keeps her feet still while the endless action shrinks her to 0.98 and back,
// two seconds each way.
void MainLayer::addFigure() {
    const bool ill = player_->isIll();
    figure_ = PlayerSprite::newWithIDAgeEmoteNictation(PlayerSprite::kChild, player_->age, ill ? 4 : 1, !ill);
    if (!figure_) return;
    figure_->setAnchorPoint({0.5f, 0});
    figure_->setPosition(winSize_.width / 2, 100);
    addChild(figure_.get());
    figure_->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(2, 0.98f), eng::ScaleTo::create(2, 1))));
}

// Runs on every entry of the layer, not once per object, and after init, so the parts that
// checkcomeEvent moves or disables already exist.
void MainLayer::onEnter() {
    BOLayer::onEnter();
    checkcomeEvent();
}

void MainLayer::checkcomeEvent() {
    // HubRules names one kind, so a single entry starts at most one of these openings.
    const HubRules::MonthStart check = HubRules::monthStart(*player_);
    switch (check.kind) {
        case HubRules::MonthStart::Endings:
            // The bottom menu hangs under the wave bar and not directly under the hub, so both are
            // switched off. Nothing should be tapped while the endings take over.
            MenuTouch::toggleMenuTouchFrom(this, false);
            MenuTouch::toggleMenuTouchFrom(waveBar_, false);
            if (available(screen::kEndings)) leave(screen::kEndings);
            break;
        case HubRules::MonthStart::Banner:
            // The hub's menus are switched off before the banner is added, so the banner's own
            // menus are not touched by that. closeHolidayBanner reverses both steps.
            buttonsMenuMoveOut();
            MenuTouch::toggleMenuTouchFrom(this, false);
            popHolidayAnimationWithString(check.picture);
            player_->monthFlags.push_back(check.flag);
            break;
        case HubRules::MonthStart::Event:
            EventOverlay::start(this, check.eventId, 10);
            // An empty marker means that there is nothing to record. The test keeps seenEvents
            // free of duplicates, and the save follows at once, so the marker is stored before the
            // event has ended.
            if (!check.marker.empty() && !TueUtils::containsString(player_->seenEvents, check.marker))
                player_->seenEvents.push_back(check.marker);
            player_->saveProfile();
            break;
        case HubRules::MonthStart::Tiredness:
            checkIll();
            break;
        case HubRules::MonthStart::Nothing:
            break;
    }
}

void MainLayer::updateEverythig(float dt) {
    // Compares the shown text with the real amount, so coins changed by an event or another
    // overlay appear without anyone calling updateGold.
    if (moneyLabel_ && std::atoi(moneyLabel_->getString().c_str()) != player_->coins) updateGold();
    // A talk or the status card may fulfil a mission while the hub is shown.
    badgeCheck_ -= dt;
    // The reward test runs about four times a second instead of in every frame.
    if (badgeCheck_ <= 0) {
        badgeCheck_ = 0.25f;
        showMissionBadge();
    }
    // The flag is used up here whether or not a button exists, so one report starts one pulse. The
    // pulse grows to 1.1 and back in 0.6 s and runs until functionTask stops it by its tag.
    if (GameState::hub().missionReady) {
        if (missionMenu_) {
            if (eng::Node* button = missionMenu_->getChildByTag(kTagButton)) {
                auto* pulse = eng::RepeatForever::create(
                    eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.1f), eng::ScaleTo::create(0.3f, 1)));
                pulse->setTag(kTagPulse);
                button->runAction(pulse);
            }
        }
        GameState::hub().missionReady = 0;
    }
}

void MainLayer::updateGold() {
    if (moneyLabel_) moneyLabel_->setString(std::to_string(player_->coins));
}

// Counterpart of buttonsMenuMoveOut. Running moves are stopped first, since an unfinished move out
// would otherwise pull against this one. The target (0, 0) is the menu's place inside the bar.
void MainLayer::buttonsMenuMoveIn() {
    if (!bottomMenu_) return;
    bottomMenu_->setEnabled(true);
    bottomMenu_->stopAllActions();
    bottomMenu_->runAction(eng::MoveTo::create(0.5f, eng::Vec2(0, 0)));
}

void MainLayer::buttonsMenuMoveOut() {
    if (!bottomMenu_) return;
    // Disabled at once, not after the slide, so a button cannot be tapped while it leaves.
    bottomMenu_->setEnabled(false);
    bottomMenu_->stopAllActions();
    bottomMenu_->runAction(eng::MoveTo::create(0.5f, BoPoint::spIOS1(1080, 0)));
}

void MainLayer::popHolidayAnimationWithString(const std::string& picture) {
    GameAudio::shared().playEffect(32);
    const float w = winSize_.width, h = winSize_.height;
    eng::Sprite* bg = eng::Sprite::create(picture == "chunjie.png" ? "bg_22.png" : "bg_19.jpg");
    bg->setPosition(w / 2, h / 2);
    addChild(bg, 100);
    holidayBg_ = bg;
    // The tag becomes holidayId when the banner is tapped: 1 for newyear.png, 2 for chunjie.png
    // and 3 for any other picture.
    const int tag = picture == "newyear.png" ? 1 : picture == "chunjie.png" ? 2 : 3;
    auto* item = eng::MenuItemSprite::create(FrameSheets::localFrame(picture), nullptr,
                                             eng::menuSelector(this, &MainLayer::dismissHolidayBg));
    item->setTag(tag);
    item->setPosition(0, 0);
    // A tap anywhere on the festival's picture opens it, as a tap on its card does.
    const eng::Size size = bg->getContentSize();
    // Sized to the whole background, so its menu item covers all of it. It carries the same tag
    // and callback as the card, which makes the two taps equal.
    eng::Sprite* cover = eng::Sprite::create("blank.png", eng::Rect(0, 0, size.width, size.height));
    cover->setContentSize(size);
    auto* anywhere =
        eng::MenuItemSprite::create(cover, nullptr, eng::menuSelector(this, &MainLayer::dismissHolidayBg));
    anywhere->setTag(tag);
    anywhere->setPosition(size.width / 2, size.height / 2);
    eng::Menu* coverMenu = eng::Menu::create(anywhere);
    coverMenu->setPosition(0, 0);
    bg->addChild(coverMenu);
    // Added after the cover's menu, so the card is drawn over it. It swells to 1.2 and settles at
    // 1.
    eng::Menu* menu = eng::Menu::create(item);
    menu->setPosition(size.width / 2, size.height / 2);
    bg->addChild(menu);
    menu->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(0.2f, 1)));
}

void MainLayer::dismissHolidayBg(eng::Ref* sender) {
    auto* item = static_cast<eng::MenuItem*>(sender);
    // Set before the change of screen, so it is already in the hub state when the festival screen
    // is built. If the router has no such screen, the banner closes and the hub can be used again.
    GameState::hub().holidayId = item->getTag();
    if (!available(screen::kFestival)) {
        closeHolidayBanner();
        return;
    }
    MenuTouch::toggleMenuTouchFrom(waveBar_, false);
    MenuTouch::toggleMenuTouchFrom(this, false);
    if (holidayBg_) MenuTouch::toggleMenuTouchFrom(holidayBg_, false);
    leave(screen::kFestival);
}

// Clears the pointer along with the node, then gives the hub its touches and the bottom menu back,
// as they were before the banner.
void MainLayer::closeHolidayBanner() {
    if (holidayBg_) holidayBg_->removeFromParent();
    holidayBg_ = nullptr;
    MenuTouch::toggleMenuTouchFrom(this, true);
    buttonsMenuMoveIn();
}

void MainLayer::goDownBelow(bool withEvent, BOLayer* eventLayer) {
    if (!waveBar_) return;
    // The event layer may have no parent yet, as with a talk, so this pointer keeps it alive for
    // the 0.2 s until addChild takes it over. Without an event, or with a null one, the bar just
    // returns to its resting place.
    eng::Ptr<BOLayer> held(withEvent ? eventLayer : nullptr);
    waveBar_->runAction(eng::Sequence::create(eng::MoveTo::create(0.2f, eng::Vec2(winSize_.width / 2, 100)),
                                              eng::CallFunc::create([this, held] {
                                                  if (held) addChild(held.get(), 4);
                                              })));
}

void MainLayer::onEventFin(EventOverlay* layer) {
    // What the event changed (its rewards, a talk's date) is kept even if the player leaves for the
    // title next, which does not save.
    player_->saveProfile();
    // Events change her face as they go; back on the hub she looks as she feels (well again once the
    // hospital is paid).
    if (figure_) figure_->setEmote(player_->isIll() ? 4 : 1);
    // Event 32 leads to the choice between paying and staying. The events that follow the choice,
    // 33, 34 and 36, also end here but do not open it again.
    if (layer && layer->eventId == 32) goToHospital();
    goDownBelow(false);
    buttonsMenuMoveIn();
}

void MainLayer::keyBackClicked() {
    // The missions, settings, slots and events take the key themselves while they are up over the hub;
    // the question to leave is answered "no" by it.
    for (eng::Node* child : getChildren())
        if (auto* question = dynamic_cast<ConfirmPopup*>(child)) {
            // Return straight away: cancelling may take the question out of the child list that
            // this loop is walking.
            question->cancel();
            return;
        }
    onHome(nullptr);
}

void MainLayer::keyMenuClicked() {}

bool MainLayer::touchBegan(eng::Touch* /*touch*/) {
    // A tap beside the pop-up closes it. The toggle's picture is set back by hand, because
    // closeSettings leaves it alone.
    if (settingsOpen_) {
        closeSettings();
        settingsToggle_->setSelectedIndex(0);
    }
    return true;
}

void MainLayer::onSave(eng::Ref*) {}

void MainLayer::functionCalendar(eng::Ref*) {}

void MainLayer::functionSchedule(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (available(screen::kPlanner)) leave(screen::kPlanner);
}

void MainLayer::functionState(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    leave(screen::kStatus);
}

void MainLayer::functionClothes(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (!available(screen::kWardrobe)) return;
    const float w = winSize_.width;
    // The mirror of the entry: everything leaves by the side it came from. The start positions
    // repeat those of addTop, addTaskButton and addGuideButton and must change with them. The talk
    // button moves as a whole menu, which rests at 0, so its target is simply -w / 2.
    auto out = [](eng::Node* node, const eng::Vec2& to) {
        if (node) node->runAction(eng::MoveTo::create(0.5f, to));
    };
    out(waveBar_, eng::Vec2(w / 2 + waveBar_->getContentSize().width, 100));
    out(moneyItem_, BoPoint::spIOS1(480, 916) + eng::Vec2(w / 2, 0));
    out(dateItem_, BoPoint::spIOS1(136, 916) - eng::Vec2(w / 2, 0));
    out(talkButtonMenu_, eng::Vec2(-w / 2, 0));
    out(missionItem_, BoPoint::spIOS1(576, 816) + eng::Vec2(w / 2, 0));
    out(guideItem_, BoPoint::spIOS1(576, 576) + eng::Vec2(w / 2, 0));
    // She may be in the middle of her breathing, anywhere between 0.98 and 1, so the current scale
    // is stored in the hub state before leaving.
    if (figure_) GameState::hub().figureScale = figure_->getScale();
    MenuTouch::toggleMenuTouchFrom(this, false);
    MenuTouch::toggleMenuTouchFrom(waveBar_, false);
    // Waits exactly as long as the slides take. The menus were switched off above, so no other
    // button can interfere during that half second.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                    eng::CallFunc::create([this] { leave(screen::kWardrobe); })));
}

void MainLayer::functionStore(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (available(screen::kMainStore)) leave(screen::kMainStore);
}

void MainLayer::functionGold(eng::Ref*) {
    if (available(screen::kMainStore)) leave(screen::kMainStore);
}

void MainLayer::setSideMenusEnabled(bool enabled) {
    // Menus that were not built, or were removed after this month's talk, are null and skipped.
    for (eng::Menu* menu : {talkButtonMenu_, missionMenu_, guideMenu_})
        if (menu) menu->setEnabled(enabled);
}

void MainLayer::functionSetting(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // The same button opens and closes. The state is settingsOpen_, and the toggle's index is set
    // explicitly below so that the picture agrees with it.
    if (settingsOpen_) {
        closeSettings();
        return;
    }
    settingsOpen_ = true;
    setSideMenusEnabled(false);
    settingsToggle_->setSelectedIndex(1);
    // The items are placed low and the whole menu then rises by 450: options end at y 670, slots
    // at 558, home at 446 and sound at 334.
    auto* home = scaledButton("button_main_menu1.png", "button_main_menu2.png",
                              eng::menuSelector(this, &MainLayer::onHome));
    home->setPosition(64, -4);
    auto* sound =
        eng::MenuItemToggle::create(eng::menuSelector(this, &MainLayer::onSound),
                                    plainItem("button_main_sound1.png"), plainItem("button_main_sound2.png"));
    sound->setSelectedIndex(BoPoint::loadBoolFromXML("ismusic") ? 0 : 1);
    sound->setPosition(64, -116);
    auto* slots = scaledButton("button_main_slots1.png", "button_main_slots2.png",
                               eng::menuSelector(this, &MainLayer::onSlots));
    slots->setPosition(64, 108);
    auto* options = scaledButton("button_main_options1.png", "button_main_options2.png",
                                 eng::menuSelector(this, &MainLayer::onOptions));
    options->setPosition(64, 220);
    settingsPopup_ = eng::Menu::createWithArray({slots, options, home, sound});
    settingsPopup_->setPosition(0, 0);
    // Not tappable during the 0.4 s rise; settingMenuCallF enables it at the end.
    settingsPopup_->setEnabled(false);
    addChild(settingsPopup_);
    settingsPopup_->runAction(
        eng::Sequence::create(eng::EaseBackOut::create(eng::MoveBy::create(0.4f, eng::Vec2(0, 450))),
                              // The pop-up's own action: it may outlive the hub, and then calls nothing.
                              eng::CallFunc::create([hub = eng::WeakRef<MainLayer>(this)] {
                                  if (MainLayer* h = hub.get()) h->settingMenuCallF();
                              })));
}

void MainLayer::settingMenuCallF() {
    if (settingsPopup_) settingsPopup_->setEnabled(true);
}

// Works without an open pop-up too, as onHome relies on when the back key calls it. The toggle's
// index is not changed here; callers other than the toggle itself set it to 0.
void MainLayer::closeSettings() {
    if (settingsPopup_) settingsPopup_->removeFromParent();
    settingsPopup_ = nullptr;
    setSideMenusEnabled(true);
    settingsOpen_ = false;
}

void MainLayer::onHome(eng::Ref*) {
    // Everything the month did so far is saved as it happened; the question says so.
    closeSettings();
    if (settingsToggle_) settingsToggle_->setSelectedIndex(0);
    // One question at a time: while one is up, a further call adds no second one. The hub is left
    // only from the callback given to the question.
    for (eng::Node* child : getChildren())
        if (dynamic_cast<ConfirmPopup*>(child)) return;
    ConfirmPopup::show(this, kOverlayZ,
                       BoPoint::caption("leaveToTitle", "回到标题？这个月的进度已经保存好了。"),
                       [this] { leave(screen::kTitle); });
}

void MainLayer::leave(const char* screenName) {
    // One scene change: a second tap in the same frame would build the next screen twice.
    if (leaving_) return;
    // The mark is set only when the change succeeded, so after a refused one the buttons still
    // work.
    if (ScreenRouter::instance().show(screenName)) leaving_ = true;
}

void MainLayer::onSlots(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    closeSettings();
    settingsToggle_->setSelectedIndex(0);
    ScreenRouter::instance().open(screen::kSlots, this, kOverlayZ, {1});
}

void MainLayer::onOptions(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    closeSettings();
    settingsToggle_->setSelectedIndex(0);
    ScreenRouter::instance().open(screen::kSettings, this, kOverlayZ);
}

void MainLayer::onSound(eng::Ref*) {
    GameAudio::shared().toggleSounds();
}

void MainLayer::functionTask(eng::Ref* sender) {
    if (auto* button = static_cast<eng::Node*>(static_cast<eng::MenuItem*>(sender))) {
        // The pulse would run forever, and stopping it can leave the button at any size up to 1.1,
        // so the scale is put back to 1.
        button->stopActionByTag(kTagPulse);
        button->setScale(1);
    }
    if (auto* missions = dynamic_cast<MissionsPanel*>(taskLayer_)) missions->showWindow();
}

void MainLayer::functionGBA(eng::Ref*) {
    eng::logDebug("攻略点击");
    Quorin_android::shared().showGBA();
}

// Talk.

void MainLayer::addTalkMenu() {
    // Dates never written read as "0". The button is built first and removed again when this
    // month's talk has taken place, so talkWithSender can call this method once more after writing
    // the date to make the button vanish.
    const std::string talkMonth = player_->talkDates.value("talkMonth", "0");
    const std::string talkYear = player_->talkDates.value("talkYear", "0");
    if (!talkButtonMenu_) {
        talkToggle_ = eng::MenuItemToggle::create(eng::menuSelector(this, &MainLayer::functiongTalk),
                                                  plainItem("button_main_talk1.png"),
                                                  plainItem("button_main_talk2.png"));
        talkToggle_->setSelectedIndex(0);
        talkToggle_->setTag(kTagButton);
        talkToggle_->setPosition(BoPoint::spIOS1(64, 816));
        talkButtonMenu_ = menuAtOrigin();
        talkButtonMenu_->addChild(talkToggle_);
        addChild(talkButtonMenu_);
    }
    // Both parts must match: a talk in month 5 of one year hides the button for that month, and in
    // month 5 of the next year it is there again.
    if (std::atoi(talkYear.c_str()) == player_->year && std::atoi(talkMonth.c_str()) == player_->month) {
        talkButtonMenu_->removeFromParent();
        talkButtonMenu_ = nullptr;
        // The toggle went with its menu. Other methods test this pointer before setting the
        // picture, so it must not be left dangling.
        talkToggle_ = nullptr;
    }
}

void MainLayer::functiongTalk(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // A second tap on the toggle takes the list back. The toggle's own menu is therefore left
    // enabled below, while the bottom, mission and guide menus are switched off until the list
    // goes.
    if (talkOptionsMenu_) {
        closeTalkOptions();
        return;
    }
    talkOpen_ = true;
    if (bottomMenu_) bottomMenu_->setEnabled(false);
    if (missionMenu_) missionMenu_->setEnabled(false);
    if (guideMenu_) guideMenu_->setEnabled(false);
    if (talkToggle_) talkToggle_->setSelectedIndex(1);
    struct Topic {
        const char* picture;
        int fromX, toX, y;
    };
    const Topic topics[] = {
        {"button_talk_a", -332, 137, 556},
        {"button_talk_b", -366, 164, 468},
        {"button_talk_c", -366, 164, 379},
    };
    talkOptionsMenu_ = menuAtOrigin();
    talkOptionsMenu_->setEnabled(false);
    for (int i = 0; i < 3; ++i) {
        const Topic& t = topics[i];
        auto* item = scaledButton(std::string(t.picture) + "1.png", std::string(t.picture) + "2.png",
                                  eng::menuSelector(this, &MainLayer::talkWithSender));
        // Tags 1 to 3 are the topic numbers that talkWithSender hands to HubRules.
        item->setTag(i + 1);
        item->setPosition(BoPoint::spIOS1(t.fromX, t.y));
        talkOptionsMenu_->addChild(item);
        // The topics start 0, 0.1 and 0.2 s after the tap, so the last one arrives after 0.4 s.
        // The menu is enabled after 0.8 s, when all of them stand still.
        item->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.1f * i),
            eng::EaseBackOut::create(eng::MoveTo::create(0.2f, BoPoint::spIOS1(t.toX, t.y)))));
    }
    addChild(talkOptionsMenu_);
    talkOptionsMenu_->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.8f), eng::CallFunc::create([hub = eng::WeakRef<MainLayer>(this)] {
            if (MainLayer* h = hub.get()) h->talkMenuCallF();
        })));
}

void MainLayer::talkMenuCallF() {
    if (talkOptionsMenu_) talkOptionsMenu_->setEnabled(true);
}

// Undoes what functiongTalk switched off. Setting the pointer to null is what lets the next tap
// open the list again.
void MainLayer::closeTalkOptions() {
    talkOpen_ = false;
    if (bottomMenu_) bottomMenu_->setEnabled(true);
    if (missionMenu_) missionMenu_->setEnabled(true);
    if (guideMenu_) guideMenu_->setEnabled(true);
    if (talkOptionsMenu_) talkOptionsMenu_->removeFromParent();
    talkOptionsMenu_ = nullptr;
    if (talkToggle_) talkToggle_->setSelectedIndex(0);
}

void MainLayer::talkWithSender(eng::Ref* sender) {
    // Read before the menu is removed below, since the sender belongs to that menu and may go with
    // it.
    const int topic = static_cast<eng::Node*>(static_cast<eng::MenuItem*>(sender))->getTag();
    talkOpen_ = false;
    if (bottomMenu_) bottomMenu_->setEnabled(true);
    if (missionMenu_) missionMenu_->setEnabled(true);
    if (guideMenu_) guideMenu_->setEnabled(true);
    GameAudio::shared().playEffect(31);
    if (talkOptionsMenu_) talkOptionsMenu_->removeFromParent();
    talkOptionsMenu_ = nullptr;

    // The group's talks that fit her come round in turns, as variants do.
    const std::string talks = HubRules::talkList(topic, *player_, Catalog::shared().talkTable);
    // The list itself is part of the key, so a different set of fitting talks is drawn under a
    // different key. A result of 0 means no talk, and the month's date is then left unwritten.
    const int eventId = GameState::courseEvents().drawVariant("talk/" + talks, talks);
    if (eventId == 0) {
        // No talk fits (a topic outside the table, or a finished playthrough): keep the talk for later.
        eng::log("talk topic %d: no talk event for year %d", topic, player_->year);
        if (talkToggle_) talkToggle_->setSelectedIndex(0);
        return;
    }
    buttonsMenuMoveOut();
    if (HubRules::talkRecordsSeen(topic, *player_)) {
        const std::string id = std::to_string(eventId);
        // A talk seen before adds nothing, so the missions are examined again only when the list
        // of seen events has grown.
        if (!TueUtils::containsString(player_->seenEvents, id)) {
            player_->seenEvents.push_back(id);
            if (auto* missions = dynamic_cast<MissionsPanel*>(taskLayer_))
                GameState::hub().missionReady = missions->detectMissions();
        }
    }
    // Opened without a parent on purpose: goDownBelow adds it to the hub once the bar has settled.
    auto* event = dynamic_cast<BOLayer*>(
        ScreenRouter::instance().open(screen::kEvent, nullptr, 0, {eventId, figure_.get()}));
    goDownBelow(true, event);
    // Both dates have to be written before addTalkMenu, which compares them with the current month
    // and then removes the button. They reach the saved profile in onEventFin.
    player_->talkDates.set("talkMonth", std::to_string(player_->month));
    player_->talkDates.set("talkYear", std::to_string(player_->year));
    addTalkMenu();
    eng::logDebug("这里是谈话的时候啊");
}

// Illness and hospital.

void MainLayer::checkIll() {
    // An id of 0 means that her tiredness calls for no event.
    if (const int eventId = HubRules::tirednessEvent(*player_)) EventOverlay::start(this, eventId, 10);
}

void MainLayer::goToHospital() {
    // A choice still on screen is replaced, so there are never two sets of buttons.
    if (hospitalMenu_) hospitalMenu_->removeFromParent();
    auto* pay =
        MenuItemSpriteScale::itemFromNormalSprite(FrameSheets::localFrame("button_hospa.png"), nullptr,
                                                  eng::menuSelector(this, &MainLayer::onHospital));
    // Tag 1 pays and tag 2 stays; onHospital tells the two buttons apart by these numbers.
    pay->setTag(1);
    pay->setPosition(BoPoint::spIOS1(400, 436));
    auto* price =
        eng::LabelAtlas::create(std::to_string(getHospitalMoney()), "number_money.png", 24, 48, '0');
    price->setAnchorPoint({0, 0.5f});
    // The price reads as money: a coin before it.
    eng::Sprite* coin = FrameSheets::localFrame("img_golda.png");
    coin->setScale(0.55f);
    coin->setPosition(202, 43);
    pay->addChild(coin);
    price->setPosition(222, 43);
    pay->addChild(price);
    auto* stay =
        MenuItemSpriteScale::itemFromNormalSprite(FrameSheets::localFrame("button_hospb.png"), nullptr,
                                                  eng::menuSelector(this, &MainLayer::onHospital));
    stay->setTag(2);
    stay->setPosition(BoPoint::spIOS1(400, 340));
    hospitalMenu_ = eng::Menu::create(pay, stay);
    hospitalMenu_->setPosition(0, 0);
    addChild(hospitalMenu_, 0);
}

// Used for the price on the button and again for the payment, so both follow the same rule.
int MainLayer::getHospitalMoney() {
    return HubRules::hospitalPrice(*player_);
}

void MainLayer::onHospital(eng::Ref* sender) {
    // Taken before the menu is removed, as the button belongs to it. Removing the menu ahead of
    // the branches also means that a choice is made once.
    const int choice = static_cast<eng::Node*>(static_cast<eng::MenuItem*>(sender))->getTag();
    GameAudio::shared().playEffect(31);
    if (hospitalMenu_) hospitalMenu_->removeFromParent();
    hospitalMenu_ = nullptr;
    const int price = getHospitalMoney();
    // Exactly enough is enough: with a price of 200, 200 coins pay and leave 0, while 199 lead to
    // event 36 and cost nothing. Staying plays event 34.
    if (choice == 1 && player_->coins >= price) {
        player_->coins -= price;
        updateGold();
        // Attributes are kept as text, hence the string. The tiredness is reset before the event
        // starts, so that onEventFin already finds the new value when it picks her face.
        player_->attributes.set("tired", "0.0");
        EventOverlay::start(this, 33, figure_.get(), 4);
        // Saved at once, so the payment and the cure are stored together and do not depend on the
        // event being played to its end.
        player_->saveProfile();
    } else if (choice == 1) {
        EventOverlay::start(this, 36, figure_.get(), 4);
    } else {
        EventOverlay::start(this, 34, figure_.get(), 4);
    }
}
