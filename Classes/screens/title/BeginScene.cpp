#include "screens/title/BeginScene.h"

#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "effects/ParticleSystem.h"
#include "effects/Ripple3D.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "host/Quorin_android.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/GrowthHistory.h"
#include "state/MonthOpening.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/BOLayer.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/Popup.h"
#include "ui/StoreNotice.h"

namespace {

const eng::Color3B kMessageColor(115, 67, 56);
const eng::Color3B kTitleColor(255, 90, 0);
const eng::Color3B kVersionColor(96, 86, 82);

// The title's own sheets (let go when it leaves); the shared ones stay for the next screens.
std::string ownTextSheet() {
    return BoPoint::LB("PgameBeganText_default.plist");
}
const char* const kOwnUsualSheet = "PgameBeganUsual_default.plist";

// A pop-up message in its box: the given size, or smaller where a long text would not fit the box.
}  // namespace

template class ScreenOf<BeginScene, eng::LayerColor>;

namespace {

// The title's rows, in the background's space, and the sizes of its buttons.
constexpr float kTopRowY = 420, kMiddleRowY = 272, kLowerRowY = 168;
constexpr float kPrimaryScale = 1.3f, kAlbumScale = 0.9f;

void sized(MenuItemSpriteScale* item, float scale) {
    if (!item) return;
    item->normalScale = scale;
    item->pressedScale = scale * 1.1f;
    item->setScale(scale);
}

// The buttons there are (nulls left out) spread evenly across `width` at height `y`.
void spread(const std::vector<MenuItemSpriteScale*>& items, float width, float y) {
    std::vector<MenuItemSpriteScale*> shown;
    for (MenuItemSpriteScale* item : items)
        if (item) shown.push_back(item);
    const float parts = static_cast<float>(shown.size() + 1);
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->setPosition(width * static_cast<float>(i + 1) / parts, y);
}

}  // namespace

// Channel "demo", version "1.2" and code "7" give "demo v 1.2 (7)".
std::string BeginScene::versionLine(const std::string& channel, const std::string& version,
                                    const std::string& code) {
    return channel + " v " + version + " (" + code + ")";
}

bool BeginScene::init() {
    if (!initWithColor(eng::Color4B(150, 210, 255, 255))) return false;
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    setKeypadEnabled(true);
    sheets_.use({SheetSet::kept("PcommentUsual_default.plist"),
                 SheetSet::kept(BoPoint::LB("PcommentText_default.plist")),
                 {kOwnUsualSheet},
                 {ownTextSheet()}});

    background_ = eng::Sprite::create("bg_30.jpg");
    background_->setPosition(BoPoint::spIOS1(320, 480));
    // Without its picture the background still spans the window, so the buttons keep their places.
    if (!background_->hasPicture()) background_->setContentSize(winSize_);
    addChild(background_);
    const float width = background_->getContentSize().width;

    const bool saved = BoPoint::loadBoolFromXML("playerInfo");
    MenuItemSpriteScale* newGame = MenuItemSpriteScale::itemFromFrame(
        BoPoint::LB("button_newgame.png"), eng::menuSelector(this, &BeginScene::functionBegin));
    MenuItemSpriteScale* goOn = nullptr;
    MenuItemSpriteScale* album = nullptr;
    if (saved) {
        goOn = MenuItemSpriteScale::itemFromFrame(BoPoint::LB("button_continue.png"),
                                                  eng::menuSelector(this, &BeginScene::functionGoon));
        album = MenuItemSpriteScale::itemFromFrame(BoPoint::LB("button_album.png"),
                                                   eng::menuSelector(this, &BeginScene::functionFhoto));
    }
    MenuItemSpriteScale* setup = MenuItemSpriteScale::itemFromFrame(
        BoPoint::LB("button_setup.png"), eng::menuSelector(this, &BeginScene::funcitonSet));
    MenuItemSpriteScale* help = MenuItemSpriteScale::itemFromFrame(
        BoPoint::LB("button_help.png"), eng::menuSelector(this, &BeginScene::functionHelp));
    MenuItemSpriteScale* more = nullptr;
    if (Quorin_android::shared().canShowMoreGames())
        more = MenuItemSpriteScale::itemFromFrame(BoPoint::LB("button_more.png"),
                                                  eng::menuSelector(this, &BeginScene::functionMore));
    MenuItemSpriteScale* slots = MenuItemSpriteScale::itemFromFrame(
        BoPoint::LB("button_slots.png"), eng::menuSelector(this, &BeginScene::functionSlots));
    // Rows of what there is, each spread evenly: the way into a game (new, and continue with a save)
    // largest on top, the slots (and the album, a little smaller) in the middle, settings, help and
    // "more" at the bottom.
    sized(newGame, kPrimaryScale);
    sized(goOn, kPrimaryScale);
    sized(album, kAlbumScale);
    spread({newGame, goOn}, width, kTopRowY);
    spread({slots, album}, width, kMiddleRowY);
    spread({setup, help, more}, width, kLowerRowY);
    menu_ = eng::Menu::createWithArray({newGame, goOn, album, setup, help, more, slots});
    menu_->setPosition(0, 0);
    background_->addChild(menu_);

    eng::Sprite* copyright = eng::Sprite::createWithSpriteFrameName("login_copyright.png");
    copyright->setPosition(384, 112);
    background_->addChild(copyright);

    // The logo fades in while its picture ripples.
    const eng::Vec2 logoAt = BoPoint::isThePad() == 2   ? eng::Vec2(248, 756)
                             : BoPoint::isThePad() == 1 ? eng::Vec2(200, 800)
                                                        : eng::Vec2(180, 686);
    eng::Sprite* logo = eng::Sprite::createWithSpriteFrameName(BoPoint::LB("logo.png"));
    logo->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    logo->setPosition(logoAt);
    logo->setOpacity(0);
    background_->addChild(logo);
    logo->runAction(eng::Spawn::create(eng::FadeIn::create(2),
                                       eng::Ripple3D::create(2, eng::Size(30, 30), logoAt, 600, 2, 10)));

    eng::ParticleSystem* snow = eng::ParticleSystem::create("snow.plist");
    snow->setPosition(240, winSize_.height);
    eng::ParticleBatchNode* batch = eng::ParticleBatchNode::createWithTexture(snow->getTexture(), 500);
    batch->addChild(snow);
    addChild(batch, kSnowZ);

    GameAudio::shared().playMusci(24);

    const std::string channel = Quorin_android::shared().c2d_get_umeng_channel();
    const std::string gameVersion = Quorin_android::shared().c2d_get_game_version();
    const std::string code = Quorin_android::shared().c2d_get_game_code();
    eng::Label* version = eng::Label::create(versionLine(channel, gameVersion, code), "Helvetica", 12);
    version->setColor(kVersionColor);
    version->setAnchorPoint(eng::Vec2(1, 1));
    version->setPosition(winSize_.width - 5, winSize_.height - 5);
    // Over the snow, which would cover it.
    addChild(version, kSnowZ + 1);

    if (player_->noAds != 1) {
        Quorin_android::shared().c2d_hideAd();
        Quorin_android::shared().c2d_ShowInterstitialAd();
    }
    return true;
}

void BeginScene::onEnter() {
    eng::LayerColor::onEnter();
    // A screen that left before this one entered may have unloaded a sheet this screen shares.
    sheets_.take();
}

// During a transition the outgoing screen can exit after this one has entered, and may unload
// shared sheets as it does so. The sheets are therefore taken a second time here, before any
// notice is shown.
void BeginScene::onEnterTransitionDidFinish() {
    eng::LayerColor::onEnterTransitionDidFinish();
    sheets_.take();
    // A store restored or emptied at start-up says so here, before Continue.
    StoreNotice::showPending();
}

void BeginScene::onExit() {
    sheets_.release();
    eng::LayerColor::onExit();
}

// New game and continue.

void BeginScene::functionBegin(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (!BoPoint::loadBoolFromXML("playerInfo")) {
        player_->slotIndex = 0;
        player_->newGameFile();
        player_->newWorld();
        MonthOpening::clear();
        ScreenRouter::instance().show(screen::kOpening);
        return;
    }
    showPopup(1, eng::menuSelector(this, &BeginScene::newGamebegan));
}

void BeginScene::newGamebegan(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    player_->slotIndex = 0;
    player_->newGameFile();
    GrowthHistory::clear(0);
    MonthOpening::clear();  // the new playthrough's first month opens on the hub
    GameState::title().replayEnding = 0;
    ScreenRouter::instance().show(screen::kOpening);
}

void BeginScene::functionGoon(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    player_->slotIndex = 0;
    // The profile must be loaded before the year is tested, or the choice below would rest on
    // whatever the record held before.
    player_->loadProfile();
    // Year 6 still goes on to the hub; year 7 or later goes to the endings with replayEnding set
    // to 1. Both branches write the flag, so no value from an earlier visit survives.
    if (player_->year < 7) {
        GameState::title().replayEnding = 0;
        ScreenRouter::instance().show(screen::kHub);
    } else {
        GameState::title().replayEnding = 1;
        ScreenRouter::instance().show(screen::kEndings);
    }
}

// The other buttons.

void BeginScene::functionFhoto(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    ScreenRouter::instance().show(screen::kAlbum);
}

void BeginScene::funcitonSet(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (eng::Node* settings = ScreenRouter::instance().open(screen::kSettings, this, kSetLayerZ, {1})) {
        settings->setPosition(0, 0);
        GameState::title().settingsOpen = 1;
    }
}

void BeginScene::functionSlots(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    ScreenRouter::instance().open(screen::kSlots, this, kSetLayerZ, {0});
}

void BeginScene::functionHelp(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    ScreenRouter::instance().show(screen::kHelp);
}

void BeginScene::functionMore(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    Quorin_android::shared().c2d_moregames();
}

// Pop-ups and the back key.

void BeginScene::back() {
    // Uses the same box as a new game, with message 3 and endGame behind the yes button.
    showPopup(3, eng::menuSelector(this, &BeginScene::endGame));
}

void BeginScene::endGame(eng::Ref*) {
    eng::Director::instance().end();
    Quorin_android::shared().c2d_exit_game();
}

// Serves both the cancel button and the back key, hence the unused sender. Clearing popup_ matters
// as much as removing the node: it makes the next back key open the quit question again and keeps
// showPopup from touching a removed node.
void BeginScene::deletNewGameAlert(eng::Ref*) {
    if (popup_) {
        popup_->removeFromParent();
        popup_ = nullptr;
    }
}

void BeginScene::keyMenuClicked() {
    if (!popup_) functionHelp(nullptr);
}

void BeginScene::keyBackClicked() {
    // The settings and slots pop-ups sit over the title and take the key themselves while they are up.
    if (popup_) {
        deletNewGameAlert(nullptr);
    } else {
        back();
    }
}

void BeginScene::showPopup(int message, eng::MenuCallback onYes) {
    if (popup_) popup_->removeFromParent();
    Popup popup =
        Popup::dim(this, kPopupZ, -128).addPanel(Popup::kPanel, BoPoint::spIOS1(320, 490)).popIn().addPlate();
    popup_ = popup.dimMask();
    eng::Sprite* panel = popup.panel();

    popup.addMessage(BoPoint::RB(message), 36, eng::Size(303, 108), eng::Vec2(288, 280), kMessageColor);
    eng::Label* title = eng::Label::create(BoPoint::RB(2), "Helvetica-Bold", 40, eng::Size(195, 65),
                                           eng::TextHAlignment::Center);
    title->setColor(kTitleColor);
    title->setPosition(288, 360);
    panel->addChild(title);

    popup
        .addButton(BoPoint::LB("button_cancel.png"), eng::Vec2(169, 104),
                   eng::menuSelector(this, &BeginScene::deletNewGameAlert))
        .wayBack()
        .addButton(BoPoint::LB("button_yes.png"), eng::Vec2(409, 104), std::move(onYes));
}
