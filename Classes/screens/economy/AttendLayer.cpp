/*
 * Shows a modal pop-up over the hub with a follow button and a close button. Following notes the
 * mission, pays the coins, saves the profile and then hands over to the platform's page call.
 * Closing has the hub's missions panel check itself again before the pop-up goes.
 */
#include "screens/economy/AttendLayer.h"

#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/TueUtils.h"
#include "host/Quorin_android.h"
#include "menu/Menu.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "ui/FrameSheets.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/MissionsPanel.h"
#include "ui/Popup.h"

template class ScreenOf<AttendLayer, eng::LayerColor>;

bool AttendLayer::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 128))) return false;
    player_ = &GameState::player();
    setTouchEnabled(true);
    setTouchPriority(-128);
    setSwallowsTouches(true);

    // The follow button is a picture of its own, not a sheet frame.
    MenuItemSpriteScale* follow = MenuItemSpriteScale::itemFromNormalSprite(
        eng::Sprite::create("button_concerm_ft.png"), eng::Sprite::create("button_concerm_ft.png"),
        eng::menuSelector(this, &AttendLayer::functionFaceBookAttend));
    Popup::onto(this, -128)
        .addPanel()
        .addPlate("pop_sb_special_ft.png", eng::Vec2(289, 320))
        .addButton("button_close.png", eng::Vec2(544, 478),
                   eng::menuSelector(this, &AttendLayer::functionClose))
        .wayBack()
        .addButton(follow, eng::Vec2(288, 104));
    return true;
}

// Claiming the touch, together with swallowing set in init, keeps taps from reaching the hub
// beneath.
bool AttendLayer::touchBegan(eng::Touch*) {
    return true;
}

void AttendLayer::functionFaceBookAttend(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // The list is searched first so that the entry is not added twice.
    if (!TueUtils::containsString(player_->missionsOnce, "41")) player_->missionsOnce.push_back("41");
    player_->attendShared = 1;
    player_->coins += 2000;
    // Saved before the call out of the game, so the reward is on record whatever happens there.
    player_->saveProfile();
    Quorin_android::shared().facebookAttention();
}

// The search starts from getParent(), so it has to run before removeFromParent cuts that link.
void AttendLayer::functionClose(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // The missions beside it on the hub see the follow at once.
    if (eng::Node* hub = getParent())
        for (eng::Node* child : hub->getChildren())
            if (auto* missions = dynamic_cast<MissionsPanel*>(child)) missions->detectMissions();
    removeFromParent();
}
