#include "screens/economy/AttendLayer.h"

#include "app/GameManager.h"
#include "foundation/BoPoint.h"
#include "foundation/TueUtils.h"
#include "host/Quorin_android.h"
#include "menu/Menu.h"
#include "sprites/Sprite.h"
#include "state/Player.h"
#include "ui/FrameSheets.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/MissionsPanel.h"

template class ScreenOf<AttendLayer, eng::LayerColor>;

namespace {}  // namespace

bool AttendLayer::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 128))) return false;
    gm_ = GameManager::shareGameManager();
    player_ = gm_->player.get();
    setTouchEnabled(true);
    setTouchPriority(-128);
    setSwallowsTouches(true);

    const eng::Size win = BoPoint::windowSize();
    eng::Sprite* panel = FrameSheets::frame("bg_pop_1.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);
    eng::Sprite* invite = FrameSheets::frame("pop_sb_special_ft.png");
    invite->setPosition(289, 320);
    panel->addChild(invite);

    MenuItemSpriteScale* close = MenuItemSpriteScale::itemFromNormalSprite(
        FrameSheets::frame("button_close.png"), FrameSheets::frame("button_close.png"),
        eng::menuSelector(this, &AttendLayer::functionClose));
    close->setPosition(544, 478);
    MenuItemSpriteScale* follow = MenuItemSpriteScale::itemFromNormalSprite(
        eng::Sprite::create("button_concerm_ft.png"), eng::Sprite::create("button_concerm_ft.png"),
        eng::menuSelector(this, &AttendLayer::functionFaceBookAttend));
    follow->setPosition(288, 104);
    eng::Menu* menu =
        eng::Menu::create(static_cast<eng::MenuItem*>(close), static_cast<eng::MenuItem*>(follow));
    menu->setTouchPriority(-129);
    menu->setPosition(0, 0);
    panel->addChild(menu);
    return true;
}

bool AttendLayer::touchBegan(eng::Touch*) {
    return true;
}

void AttendLayer::functionFaceBookAttend(eng::Ref*) {
    gm_->audio->playEffect(31);
    if (!TueUtils::containsString(player_->missionsOnce, "41")) player_->missionsOnce.push_back("41");
    player_->attendShared = 1;
    player_->coins += 2000;
    player_->saveProfile();
    gm_->hostBridge->facebookAttention();
}

void AttendLayer::functionClose(eng::Ref*) {
    gm_->audio->playEffect(31);
    // The missions beside it on the hub see the follow at once.
    if (eng::Node* hub = getParent())
        for (eng::Node* child : hub->getChildren())
            if (auto* missions = dynamic_cast<MissionsPanel*>(child)) missions->detectMissions();
    removeFromParent();
}
