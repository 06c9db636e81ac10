/*
 * Runs one spin of the wheel, from the start button to the prize and the way out. The toggle's
 * callback sets the speed and schedules the per-frame update; when the speed runs out, the rest
 * angle is matched to a sector, and a chain of actions leads through the snap and the blinking
 * marker to the pop-up. The prize id found at the stop decides both the money and the exit: id 0
 * reopens the wheel, any other id plays the closing event, whose end saves the profile and shows
 * the hub. The leaving flag lets only one exit run, and the outing's wheel flag carries the free
 * spin over to the next build of the screen.
 */
#include "screens/outings/Gameturntable.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/Plists.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "menu/Menu.h"
#include "platform/Plist.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/outings/PaidGameExit.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/BackButton.h"
#include "ui/EventOverlay.h"
#include "ui/FrameSheets.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/Popup.h"

namespace {

const char* const kSheet = "PgameTurn_default.plist";
const int kIntroEvent = 17;
const int kClosingEvent = 18;
const int kEventZ = 10;
// Outside the prize table, so prizeFor returns empty texts and no money. It can't be 0, because 0
// is the valid id for another spin.
const int kNoPrize = -1;

// The wheel's own generator, seeded from the clock at the first spin of a run.
std::function<unsigned()> clockSeededSource() {
    // Held by shared pointers because std::function may copy the lambda: every copy then draws
    // from the same generator and sees the same seeded flag.
    auto random = std::make_shared<eng::Random>();
    auto seeded = std::make_shared<bool>(false);
    return [random, seeded] {
        if (!*seeded) random->reseed(static_cast<uint32_t>(eng::Clock::seconds()));
        *seeded = true;
        return static_cast<unsigned>(random->next32());
    };
}

// Built on first use and handed out by reference, so setRandomSource can replace the source that
// update draws from.
std::function<unsigned()>& randomSource() {
    static std::function<unsigned()> source = clockSeededSource();
    return source;
}

}  // namespace

// The header declares this instantiation extern, so the template's code has to be instantiated in
// one source file, here.
template class ScreenOf<Gameturntable>;

void Gameturntable::setRandomSource(std::function<unsigned()> source) {
    if (source) {
        randomSource() = std::move(source);
    } else {
        // An empty function restores the default with a new generator, which takes its seed from
        // the clock at its next draw.
        randomSource() = clockSeededSource();
    }
}

Gameturntable::~Gameturntable() = default;

Gameturntable::Prize Gameturntable::prizeFor(int prizeId) {
    static const struct {
        const char* picture;
        int money;
    } kPrizes[] = {{"again.png", 0},
                   {"button_gold_150.png", 150},
                   {"button_gold_300.png", 300},
                   {"button_gold_100.png", 100},
                   {"button_gold_500.png", 500},
                   {"button_gold_50.png", 50},
                   {"button_gold_200.png", 200},
                   {"button_gold_10.png", 10}};
    // The id indexes the table directly, so anything outside 0 to 7, kNoPrize included, has to
    // stop here. The empty picture tells alertinit to leave the pop-up blank.
    if (prizeId < 0 || prizeId > 7) return {"", "", 0};
    const auto& prize = kPrizes[prizeId];
    const std::string caption = prizeId == 0
                                    ? BoPoint::caption("wheelAgain", "再玩一次")
                                    : BoPoint::caption("wheelCoins", "%i金币", {std::to_string(prize.money)});
    return {prize.picture, caption, prize.money};
}

std::vector<Gameturntable::Sector> Gameturntable::loadSectors() {
    const eng::PlistValue& raffle = Plists::get("rolling_raffle.plist");
    std::vector<Sector> sectors;
    const size_t n = raffle.size();
    for (size_t i = 0; i < n; ++i) {
        // Looked up by number rather than by walking the dictionary, so the sectors come out in
        // the order "0", "1", ... that landingFor relies on. A missing number is logged and
        // skipped, and the others are still loaded.
        const eng::PlistValue& entry = raffle.get(std::to_string(i));
        if (!entry.isDict()) {
            eng::log("rolling_raffle.plist: no sector %zu", i);
            continue;
        }
        sectors.push_back(
            {static_cast<int>(entry.get("range").asInt()), static_cast<int>(entry.get("ID").asInt())});
    }
    return sectors;
}

Gameturntable::Landing Gameturntable::landingFor(float rotation, const std::vector<Sector>& sectors) {
    Landing landing;
    // Keeps the division below from dividing by zero; the caller gets found = false.
    if (sectors.empty()) return landing;
    // Half a sector in whole degrees. Example with six sectors bounded at 60, 120, 180 and so on:
    // half is 30, a rest angle of 100 gives a = 130, the first bound reaching it is 180, and the
    // target is 180 - 60 = 120.
    const int half = 180 / static_cast<int>(sectors.size());
    int a = half + static_cast<int>(rotation) % 360;
    // Past the full circle the angle wraps to the first sector: with half = 30, a rest angle of
    // 350 gives 380, then 20. Exactly 360 stays, so it can still match a last bound of 360.
    if (a > 360) a -= 360;
    for (const Sector& sector : sectors) {
        // The first match wins, so the bounds must rise through the list.
        if (sector.range >= a) {
            landing.found = true;
            landing.prizeId = sector.prizeId;
            landing.target = sector.range - 2 * half;
            break;
        }
    }
    return landing;
}

bool Gameturntable::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = eng::Director::instance().winSize();
    holding_ = false;
    prizeId_ = 0;
    useSheets({{BoPoint::LB(kSheet)}});

    eng::Sprite* bg = eng::Sprite::create("bg_22.png");
    bg->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(bg);

    panel_ = FrameSheets::localFrame("draw_bg.png");
    panel_->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(panel_);
    const eng::Size panelSize = panel_->getContentSize();
    wheel_ = FrameSheets::localFrame("draw_draw.png");
    wheel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    wheel_->setPosition(panelSize.width / 2, panelSize.height / 2);
    panel_->addChild(wheel_);
    hand_ = FrameSheets::localFrame("draw_hand.png");
    hand_->setPosition(320, 428);
    // The hand is a child of the panel, not of the wheel, so it and the button on it stay still
    // while the wheel turns.
    panel_->addChild(hand_);

    auto* begin = MenuItemSpriteScale::itemFromNormalSprite(FrameSheets::localFrame("draw_button_begin.png"),
                                                            nullptr, nullptr);
    auto* over = MenuItemSpriteScale::itemFromNormalSprite(FrameSheets::localFrame("draw_button_over.png"),
                                                           nullptr, nullptr);
    // The order matters: index 0 shows the start picture and index 1 the stop picture, and began
    // tells the two taps apart by that index.
    toggle_ = eng::MenuItemToggle::create(eng::menuSelector(this, &Gameturntable::began), begin, over);
    toggle_->setSelectedIndex(0);
    toggle_->setPosition(112, 113);
    eng::Menu* menu = eng::Menu::create(toggle_);
    menu->setPosition(0, 0);
    hand_->addChild(menu);

    setKeypadEnabled(true);
    if (GameState::outing().wheelFlag) {
        // Set by alertButton for a free spin and used up here, so a later visit gets the
        // introduction again. Without an introduction no event end will bring the way back, so it
        // is shown at once.
        GameState::outing().wheelFlag = 0;
        showWayBack();
    } else {
        EventOverlay::start(this, kIntroEvent, kEventZ);
    }
    return true;
}

void Gameturntable::began(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    // Index 1 means the tap started the wheel. From here she has played, so the way back goes; the
    // wheel keeps its full speed while holding_ is true.
    if (toggle_->getSelectedIndex() == 1) {
        hideWayBack();
        GameState::outing().gamePaid = 0;  // played
        speed_ = 15;
        spinning_ = true;
        scheduleUpdate();
        holding_ = true;
        lastTick_ = 0;
    } else {
        // The stop tap only lets the slowing begin; update goes on until the speed is used up. The
        // button is hidden and disabled, so this screen gives one spin.
        holding_ = false;
        toggle_->setVisible(false);
        toggle_->setEnabled(false);
    }
}

void Gameturntable::update(float /*dt*/) {
    if (!spinning_) return;
    const float r = wheel_->getRotation();
    // A click for each stretch of more than 30 degrees. At the full 15 degrees a frame the angles
    // run 15, 30, 45, so it sounds on every third frame and comes less often as the wheel slows.
    if (r - static_cast<float>(lastTick_) > 30) {
        GameAudio::shared().playEffect(35);
        lastTick_ = static_cast<int>(r);
    }
    if (speed_ > 0) {
        // Each frame takes off 0.05 to 0.2975, so from 15 the wheel needs roughly 51 to 300 frames
        // to stop.
        if (!holding_) speed_ -= static_cast<float>(randomSource()() % 100) / 400.0f + 0.05f;
        wheel_->setRotation(r + speed_);
    } else {
        spinning_ = false;
        unscheduleUpdate();
        canRolling();
    }
}

void Gameturntable::canRolling() {
    const float rotation = wheel_->getRotation();
    const Landing landing = landingFor(rotation, loadSectors());
    int target = 0;
    if (landing.found) {
        prizeId_ = landing.prizeId;
        eng::logDebug("ID is %d", prizeId_);
        target = landing.target;
    } else {
        // Without a sector the prize would be "once more" for ever: no prize, and the way home.
        eng::log("rolling_raffle.plist: no sector for the angle %d", static_cast<int>(rotation) % 360);
        prizeId_ = kNoPrize;
    }
    // Drops the full turns, so the snap starts from the same whole-degree angle that landingFor
    // judged.
    wheel_->setRotation(static_cast<float>(static_cast<int>(rotation) % 360));
    wheel_->runAction(eng::Sequence::create(
        eng::EaseBounceOut::create(eng::RotateTo::create(1.0f, static_cast<float>(target))),
        eng::CallFuncN::create(eng::actionCallback(this, &Gameturntable::DialyplayFxs))));
}

void Gameturntable::DialyplayFxs(eng::Node* /*sender*/) {
    eng::Sprite* choose = FrameSheets::localFrame("draw_choose.png");
    choose->setPosition(113, 256);
    hand_->addChild(choose, -1);
    // The marker blinks twice, silently the first time and with the sound the second, then fades
    // out and passes itself to callRemove. With the last fade-in there, the pop-up comes about 1.8
    // seconds after the snap.
    choose->runAction(eng::Sequence::create(
        eng::FadeOut::create(0.3f), eng::FadeIn::create(0.3f),
        eng::CallFuncND::create(eng::actionCallback(this, &Gameturntable::nothing), nullptr),
        eng::FadeOut::create(0.3f), eng::FadeIn::create(0.3f),
        eng::CallFuncND::create(eng::actionCallback(this, &Gameturntable::playFxs), nullptr),
        eng::FadeOut::create(0.3f),
        eng::CallFuncN::create(eng::actionCallback(this, &Gameturntable::callRemove))));
}

void Gameturntable::nothing(eng::Node* /*sender*/, void* /*data*/) {}

void Gameturntable::playFxs(eng::Node* /*sender*/, void* /*data*/) {
    GameAudio::shared().playEffect(36);
}

// Takes nothing away: it fades the marker in once more, so it stays lit behind the pop-up, and
// then opens the prize.
void Gameturntable::callRemove(eng::Node* node) {
    node->runAction(
        eng::Sequence::create(eng::FadeIn::create(0.3f),
                              eng::CallFuncN::create(eng::actionCallback(this, &Gameturntable::alertinit))));
}

void Gameturntable::alertinit(eng::Node* /*sender*/) {
    // One pop-up at a time, which also keeps the prize from being paid twice.
    if (popup_) return;
    Popup popup = Popup::dim(this, 10, -128).addPanel(BoPoint::LB("draw_pop-up.png")).popIn();
    popup_ = popup.dimMask();
    eng::Sprite* panel = popup.panel();
    popup.addMenu(eng::Menu::kDefaultPriority)
        .addButton(BoPoint::LB("button_gotit.png"), eng::Vec2(288, 99),
                   eng::menuSelector(this, &Gameturntable::alertButton));

    const Prize prize = prizeFor(prizeId_);
    if (*prize.picture) {
        eng::Sprite* picture = FrameSheets::localFrame(prize.picture);
        picture->setPosition(288, 376);
        panel->addChild(picture);
        eng::Label* caption = eng::Label::create(prize.caption, "Helvetica-Bold", 36);
        caption->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        caption->setColor(eng::Color3B(115, 67, 56));
        caption->setPosition(288, 204);
        panel->addChild(caption);
    }
    // Paid when the pop-up opens, not when it is closed. The profile is saved later, at the end of
    // the closing event.
    player_->coins += prize.money;
}

void Gameturntable::alertButton(eng::Ref* /*sender*/) {
    if (leaving_ || !popup_) return;
    GameAudio::shared().playEffect(31);
    popup_->removeFromParent();
    popup_ = nullptr;
    // kNoPrize takes this branch too, so a spin without a sector still ends at the hub.
    if (prizeId_ != 0) {
        EventOverlay::start(this, kClosingEvent, kEventZ);
    } else {
        leaving_ = true;
        GameState::outing().wheelFlag = 1;
        ScreenRouter::instance().show(screen::kWheel);
    }
}

void Gameturntable::onEventFin(EventOverlay* layer) {
    // Both checks are needed: after the stop tap the index is back at 0 while the wheel is still
    // turning.
    if (layer && layer->eventId == kIntroEvent && !spinning_ && toggle_->getSelectedIndex() == 0)
        showWayBack();
    if (!layer || layer->eventId != kClosingEvent || leaving_) return;
    leaving_ = true;
    player_->saveProfile();
    ScreenRouter::instance().show(screen::kHub);
}

void Gameturntable::showWayBack() {
    // One layer below the events, so an overlay lies above the button.
    if (!wayBack_ && !leaving_)
        wayBack_ = BackButton::add(this, kEventZ - 1, eng::menuSelector(this, &Gameturntable::leaveUnplayed));
}

void Gameturntable::hideWayBack() {
    if (wayBack_) wayBack_->removeFromParent();
    wayBack_ = nullptr;
}

void Gameturntable::leaveUnplayed(eng::Ref* /*sender*/) {
    // The button doubles as the permission to leave: once the spin has started it is gone, and the
    // back key, which also comes through here, does nothing.
    if (!wayBack_ || leaving_) return;
    hideWayBack();
    leaving_ = true;
    PaidGameExit::refundAndGoHome(*player_);
}

void Gameturntable::keyBackClicked() {
    leaveUnplayed(nullptr);
}
