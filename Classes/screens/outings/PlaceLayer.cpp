/*
 * Runs one visit to a place, from its name plate to the return to the town map. init takes the
 * place number from the outing session and either starts an event or slides in a menu whose
 * callbacks start one or open a shop. Events play in an EventOverlay, and onEventFin picks what
 * follows by the finished event's id: fortune buttons, castle buttons, or the map. Where a place
 * has its own list, checkDynamicEvent is tried first. The way-back button marks a visit that can
 * still be undone, so it goes away as soon as a choice is made.
 */
#include "screens/outings/PlaceLayer.h"

#include <cstdlib>
#include <string>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/OutingPlaces.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/BackButton.h"
#include "ui/EventOverlay.h"
#include "ui/MenuItemSpriteScale.h"

namespace {

// Events cover the menus at z 0 and the lord's picture at z 2; the way-back button sits one below
// them.
const int kEventZ = 10;
const int kLordZ = 2;

const int kCastle = 2;
const int kStreet = 4;
const int kFortuneLane = 5;

const int kCastleGateEvent = 8201;  // the gate stays shut
const int kAudienceEvent = 8202;    // the way to an audience
const int kFortuneLaneFirstEvent = 42;
const int kHutEvent = 1101;
const int kDeclineEvent = 1102;
// Shares seenEvents with event ids written as text, so it must differ from every id.
const char* const kLordSeen = "chengzhu";

// Both ends are included: range(4001, 4008) gives eight ids. A last below first gives an empty
// list.
StringArray range(int first, int last) {
    StringArray ids;
    for (int id = first; id <= last; ++id) ids.push_back(std::to_string(id));
    return ids;
}

StringArray ids(std::initializer_list<int> list) {
    StringArray out;
    for (int id : list) out.push_back(std::to_string(id));
    return out;
}

bool seen(const Player& player, const std::string& id) {
    return TueUtils::containsString(player.seenEvents, id);
}

}  // namespace

template class ScreenOf<PlaceLayer>;

int PlaceLayer::placeNameText(int place) {
    return OutingPlaces::nameText(place);
}

// Places 4 and 5 have lists as well, drawn from by functionMarket and guangguang once the menu is
// answered. A place without a case, the castle among them, gets an empty list, which
// chooseEventFromArray answers by returning to the map.
StringArray PlaceLayer::placeEvents(int place) {
    switch (place) {
        case 3:
            return ids({3001, 3002, 3003, 3006, 3007, 3008, 3009});
        case 4:
            return range(4001, 4008);
        case 5:
            return ids({5001, 5002, 5003, 5008, 5009, 5010, 5011, 5012});
        case 6:
            return range(6001, 6008);
        case 7:
            return ids({7001, 7002, 7003, 7005, 7006, 7007, 7008, 7009});
        case 8:
            return range(8001, 8008);
        case 17:
            return range(12001, 12008);
        case 18:
            return range(18001, 18010);
        default:
            return {};
    }
}

int PlaceLayer::audienceButtonCount(int popularity) {
    if (popularity < 50) return 1;
    if (popularity < 100) return 2;
    if (popularity < 150) return 3;
    return 4;
}

// Only button 4 looks at the year: year 2 still draws from 8231 to 8235, year 3 from 8236 to 8240,
// year 5 and later from 8241 to 8245.
StringArray PlaceLayer::audienceEvents(int tag, int year) {
    switch (tag) {
        case 1:
            return range(8203, 8210);
        case 2:
            return range(8211, 8220);
        case 3:
            return range(8221, 8230);
        case 4:
            if (year <= 2) return range(8231, 8235);
            if (year <= 4) return range(8236, 8240);
            return range(8241, 8245);
        default:
            return {};
    }
}

StringArray PlaceLayer::fortuneEvents(int year) {
    if (year <= 2) return range(1103, 1112);
    if (year <= 4) return range(1113, 1122);
    return range(1123, 1132);
}

bool PlaceLayer::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = eng::Director::instance().winSize();
    place_ = GameState::outing().outingPlace;
    setKeypadEnabled(true);

    const int nameText = placeNameText(place_);
    if (nameText == 0) {
        // Nothing to visit: the map comes back once this screen is on stage.
        eng::log("outing place %d does not exist, back to the town map", place_);
        // Only marks the visit; onEnter reads the flag after its base call and switches screens.
        // No name plate or background is built on this path.
        unknownPlace_ = true;
        return true;
    }
    // Only the castle, the street and the lane call this, so background_ stays null for other
    // places and must be checked before use. At z -1 the picture lies behind the menus.
    auto addBackground = [this](const char* picture) {
        background_ = eng::Sprite::create(picture);
        background_->setPosition(winSize_.width / 2, winSize_.height / 2);
        addChild(background_, -1);
    };
    addPlaceName(BoPoint::RB(nameText));

    if (place_ == kCastle) {
        addBackground("bg_2.jpg");
        GameAudio::shared().playMusci(2);
        // An iq of 99 still finds the gate shut; 100 is the first value that plays the audience
        // event, whose end makes onEventFin put up the castle buttons.
        playEvent(TueUtils::toInt(player_->attributes.value("iq")) > 99 ? kAudienceEvent : kCastleGateEvent);
    } else if (place_ == kStreet) {
        addBackground("bg_4.jpg");
        // The heights pair with the buttons in list order. No member keeps this menu: the tag is
        // how removeSlidingMenu and leaveUnvisited find it.
        slidingMenu({{"candyButton.png", eng::menuSelector(this, &PlaceLayer::functionCandy)},
                     {"zahuoButton.png", eng::menuSelector(this, &PlaceLayer::functionZahuo)},
                     {"buttonguanggung.png", eng::menuSelector(this, &PlaceLayer::functionMarket)}},
                    {388, 300, 212})
            ->setTag(kSlidingMenuTag);
        showWayBack();
    } else if (place_ == kFortuneLane) {
        addBackground("bg_5.jpg");
        // The lane offers its menu only once event 42 is among the seen ones; until then that
        // event plays by itself, with no way back.
        if (seen(*player_, std::to_string(kFortuneLaneFirstEvent))) {
            slidingMenu({{"buttonzhanpu.png", eng::menuSelector(this, &PlaceLayer::zhanpu)},
                         {"buttonguanggung.png", eng::menuSelector(this, &PlaceLayer::guangguang)}},
                        {300, 212})
                ->setTag(kSlidingMenuTag);
            showWayBack();
        } else {
            playEvent(kFortuneLaneFirstEvent);
        }
    } else if (!checkDynamicEvent(place_)) {
        chooseEventFromArray(placeEvents(place_));
    }
    return true;
}

void PlaceLayer::onEnter() {
    BOLayer::onEnter();
    if (unknownPlace_) backToMap();
}

// The text is a child of the plate, so removing the old plate takes its label along.
void PlaceLayer::addPlaceName(const std::string& text) {
    if (namePlate_) namePlate_->removeFromParent();
    namePlate_ = eng::Sprite::create("bg_scenename.png");
    namePlate_->setPosition(BoPoint::spIOS1(166, 912));
    // Over the place's events (z 10), whose backgrounds and narration would hide it.
    addChild(namePlate_, 20);
    eng::Label* name = eng::Label::create(text, "Helvetica-Bold", 32);
    name->setColor(eng::Color3B(115, 67, 56));
    name->setAnchorPoint(eng::Vec2(0, 0.5f));
    name->setPosition(70, 40);
    namePlate_->addChild(name, 1);
}

// Each button starts with its right edge 200 beyond the window, and the menu then moves 220 to the
// left, so the edge comes to rest 20 inside. Tags count from 1 in list order, which
// chosesdivination relies on to find its first button. The shorter of the two lists decides how
// many buttons appear.
eng::Menu* PlaceLayer::slidingMenu(const std::vector<std::pair<std::string, eng::MenuCallback>>& buttons,
                                   const std::vector<int>& ys) {
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    for (size_t i = 0; i < buttons.size() && i < ys.size(); ++i) {
        MenuItemSpriteScale* item =
            MenuItemSpriteScale::plainFromLocalFile(buttons[i].first, buttons[i].second);
        item->setAnchorPoint(eng::Vec2(1, 0.5f));
        item->setPosition(winSize_.width + 200, static_cast<float>(ys[i]));
        item->setTag(static_cast<int>(i) + 1);
        menu->addChild(item);
    }
    addChild(menu, 0);
    menu->runAction(eng::MoveBy::create(0.5f, eng::Vec2(-220, 0)));
    return menu;
}

// The way back goes together with the menu: after a choice the visit counts and leaveUnvisited no
// longer acts.
void PlaceLayer::removeSlidingMenu() {
    removeChildByTag(kSlidingMenuTag);
    hideWayBack();
}

void PlaceLayer::showWayBack() {
    if (!wayBack_)
        wayBack_ = BackButton::add(this, kEventZ - 1, eng::menuSelector(this, &PlaceLayer::leaveUnvisited));
}

// Clearing the pointer also disarms the back key, since leaveUnvisited returns at once without it,
// and lets showWayBack add a new button later.
void PlaceLayer::hideWayBack() {
    if (wayBack_) wayBack_->removeFromParent();
    wayBack_ = nullptr;
}

void PlaceLayer::leaveUnvisited(eng::Ref* /*sender*/) {
    // The back key can arrive while an event plays; without this check it would take back a visit
    // that did happen. Hiding the button below likewise stops a second call from subtracting
    // twice.
    if (!wayBack_) return;
    GameAudio::shared().playEffect(31);
    hideWayBack();
    for (eng::Menu* menu : castleMenus_) menu->setEnabled(false);
    removeChildByTag(kSlidingMenuTag);
    // Nothing happened here: the visit is not one of the outing's.
    OutingSession& outing = GameState::outing();
    // The step count does not go below 0, even if it was 0 already.
    if (outing.outingSteps > 0) outing.outingSteps -= 1;
    outing.backUnvisited = 1;
    player_->countPlaceVisit(place_, -1);
    backToMap();
}

void PlaceLayer::keyBackClicked() {
    leaveUnvisited(nullptr);
}

void PlaceLayer::playEvent(int eventId) {
    EventOverlay::start(this, eventId, kEventZ);
}

void PlaceLayer::chooseEventFromArray(const StringArray& list) {
    if (list.empty()) {
        eng::log("outing place %d has no events, back to the town map", place_);
        backToMap();
        return;
    }
    // Told in turns, as variants are: the ones this list played least, never the last one again.
    std::string entry;
    // Joins the ids into one entry such as "4001|4002|4003". The key handed to drawVariant uses
    // the first id, here "place/4001", so lists that begin with different ids draw under different
    // keys. The empty check has to stay ahead of front().
    for (const std::string& id : list) entry += (entry.empty() ? "" : "|") + id;
    playEvent(GameState::courseEvents().drawVariant("place/" + list.front(), entry));
}

bool PlaceLayer::checkDynamicEvent(int place) {
    // An id of 0 means that no conditional event fits, and the caller then draws from the place's
    // list.
    const int id = Catalog::shared().checkEventwithDYM(2, place, 0, *player_);
    if (id == 0) return false;
    playEvent(id);
    const std::string text = std::to_string(id);
    // The id is entered once, however often the event plays. The save comes as soon as the event
    // has started, not when it ends.
    if (!seen(*player_, text)) player_->seenEvents.push_back(text);
    player_->saveProfile();
    return true;
}

void PlaceLayer::backToMap() {
    ScreenRouter::instance().show(screen::kTownMap);
}

void PlaceLayer::functionCandy(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    removeSlidingMenu();
    ScreenRouter::instance().show(screen::kCandyStore);
}

void PlaceLayer::functionZahuo(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    removeSlidingMenu();
    ScreenRouter::instance().show(screen::kPropStore);
}

void PlaceLayer::functionMarket(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    removeSlidingMenu();
    // Same order as in init: the conditional event first, the street's own list only if none
    // started.
    if (!checkDynamicEvent(place_)) chooseEventFromArray(placeEvents(kStreet));
}

void PlaceLayer::zhanpu(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    removeSlidingMenu();
    // The lane's sprite is reused for the hut: it gets the new picture while fully transparent and
    // fades in over half a second.
    if (background_) {
        background_->setTexture("cg_44.jpg");
        background_->setOpacity(0);
        background_->runAction(eng::FadeIn::create(0.5f));
    }
    addPlaceName(BoPoint::caption("fortuneHut", "占卜小屋"));
    GameAudio::shared().playMusci(13);
    // When this event ends, onEventFin calls chosesdivination, so the fortune buttons come after
    // the hut's scene.
    playEvent(kHutEvent);
}

void PlaceLayer::guangguang(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    removeSlidingMenu();
    if (!checkDynamicEvent(place_)) chooseEventFromArray(placeEvents(kFortuneLane));
}

void PlaceLayer::chosesdivination() {
    // This menu is kept in a member instead of being tagged, and no way back is shown with it: the
    // player has to take one of the two answers.
    fortuneMenu_ =
        slidingMenu({{"button_divination_1.png", eng::menuSelector(this, &PlaceLayer::godivination)},
                     {"button_divination_2.png", eng::menuSelector(this, &PlaceLayer::nodivination)}},
                    {300, 212});
    // With 99 coins the first button is greyed and disabled; with exactly 100 it works. Declining
    // costs nothing and stays open.
    if (player_->coins < kFortunePrice) {
        eng::Node* tell = fortuneMenu_->getChildByTag(1);
        if (auto* item = dynamic_cast<eng::MenuItem*>(tell)) item->setEnabled(false);
        if (tell) tell->setColor(eng::Color3B(166, 166, 166));
    }
}

void PlaceLayer::godivination(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    // Only an enabled button gets here; the price is checked again all the same.
    if (player_->coins < kFortunePrice) return;
    player_->coins -= kFortunePrice;
    // Disabling the menu keeps a second press from charging again while the fortune plays.
    fortuneMenu_->setEnabled(false);
    fortuneMenu_->setVisible(false);
    // None of these ids is the hut or the audience event, so onEventFin goes to the map
    // afterwards.
    chooseEventFromArray(fortuneEvents(player_->year));
}

void PlaceLayer::nodivination(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    fortuneMenu_->setEnabled(false);
    fortuneMenu_->setVisible(false);
    playEvent(kDeclineEvent);
}

void PlaceLayer::runCastleChoose() {
    const int n = audienceButtonCount(TueUtils::toInt(player_->attributes.value("popularity")));
    for (int i = 1; i <= n; ++i) {
        MenuItemSpriteScale* item = MenuItemSpriteScale::plainFromLocalFile(
            "wc_" + std::to_string(i) + "1.png", eng::menuSelector(this, &PlaceLayer::onCastle));
        item->setTag(i);
        // With three buttons the heights passed on are 386, 298 and 210: the last button gets 210
        // whatever n is, and earlier ones are spaced 88 apart from it.
        item->setPosition(BoPoint::spIOS1(916, 122 + 88 * (n - i + 1)));
        // Each button has a menu of its own, so onCastle can hide the pressed one through its
        // parent while the others stay in view, disabled.
        eng::Menu* menu = eng::Menu::create(item);
        menu->setPosition(0, 0);
        addChild(menu, 0);
        menu->runAction(eng::MoveBy::create(0.5f, eng::Vec2(-400, 0)));
        castleMenus_.push_back(menu);
    }
    showWayBack();
}

void PlaceLayer::onCastle(eng::Ref* button) {
    auto* item = dynamic_cast<eng::Node*>(button);
    if (!item) return;
    GameAudio::shared().playEffect(31);
    // One audience a visit: the other buttons stop answering too.
    for (eng::Menu* menu : castleMenus_) menu->setEnabled(false);
    hideWayBack();
    if (eng::Node* menu = item->getParent()) menu->setVisible(false);

    const int tag = item->getTag();
    // Kept in a member because the first meeting with the lord delays the draw: caterllanrun reads
    // the list after the entrance.
    castleEvents_ = audienceEvents(tag, player_->year);
    if (tag == 4 && !seen(*player_, kLordSeen)) {
        castellanAnimation();
        // Recorded and saved while the entrance is still running, so later audiences skip it and
        // go straight to the draw below.
        player_->seenEvents.push_back(kLordSeen);
        player_->saveProfile();
        // The 3.5 seconds match castellanAnimation: half a second of fading in, then three seconds
        // of movement.
        runAction(eng::Sequence::create(eng::DelayTime::create(3.5f),
                                        eng::CallFuncN::create([this](eng::Node* n) { caterllanrun(n); })));
        return;
    }
    chooseEventFromArray(castleEvents_);
}

void PlaceLayer::castellanAnimation() {
    lord_ = eng::Sprite::create("bg_100.jpg");
    lord_->setAnchorPoint(eng::Vec2(0.5f, 0));
    lord_->setPosition(winSize_.width / 2, 0);
    lord_->setOpacity(0);
    addChild(lord_, kLordZ);
    // The picture starts with its bottom on the window's bottom and sinks by its extra height,
    // ending with its top at the window's top. A picture 1500 high in a window of 1136 moves down
    // by 364.
    const float rise = lord_->getContentSize().height - winSize_.height;
    lord_->runAction(
        eng::Sequence::create(eng::FadeIn::create(0.5f), eng::MoveBy::create(3, eng::Vec2(0, -rise))));
}

void PlaceLayer::caterllanrun(eng::Node* /*sender*/) {
    eng::logDebug("the lord has come in, the audience begins");
    chooseEventFromArray(castleEvents_);
}

void PlaceLayer::onEventFin(EventOverlay* layer) {
    if (!layer) return;
    switch (layer->eventId) {
        case kHutEvent:
            chosesdivination();
            break;
        case kAudienceEvent:
            runCastleChoose();
            break;
        default:
            // The shut gate, the lane's first event, the fortunes, the refusal and all drawn
            // events end here.
            backToMap();
            break;
    }
}
