/*
 * Builds the town map and decides from the outing's shared state whether an event opens it. The
 * step count and the unvisited flag live in GameState, not in the layer, because the map is built
 * anew after each place. While an event runs the menu is disabled; onEventFin then either enables
 * it again or, after a closing or home event, moves the day on and shows the month. Place buttons
 * go through visitPlace, which records the visit before it opens the place screen.
 */
#include "screens/outings/MapLayer.h"

#include <string>

#include "actions/Action.h"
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
#include "screens/outings/MapClouds.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "ui/EventOverlay.h"
#include "ui/MenuItemSpriteScale.h"

namespace {

// The place number serves as the button's tag and as part of its picture's name.
struct PlaceButton {
    int place;
    int x, y;
};

// Place buttons in the map picture's coordinates; the picture of place n is "place_n.png".
const PlaceButton kPlaces[] = {
    {2, 371, 768}, {3, 480, 460}, {4, 596, 676}, {5, 590, 960}, {7, 180, 540}, {8, 176, 942},
};
// Place 8 (the river harbour) is found in a story first.
const char* const kHarbourFoundEvent = "3403";
const int kEventZ = 0;

}  // namespace

// Matches the extern declaration in the header: the template's code is instantiated here.
template class ScreenOf<MapLayer>;

bool MapLayer::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = eng::Director::instance().winSize();

    map_ = eng::Sprite::create("map_1.jpg");
    map_->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(map_);

    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    for (const PlaceButton& b : kPlaces) {
        // Without the harbour event among the seen ones the button isn't created at all, so the
        // place can't be tapped.
        if (b.place == 8 && !TueUtils::containsString(player_->seenEvents, kHarbourFoundEvent)) continue;
        MenuItemSpriteScale* item = MenuItemSpriteScale::plainFromLocalFile(
            "place_" + std::to_string(b.place) + ".png", eng::menuSelector(this, &MapLayer::onNext));
        // onNext reads the place back from this tag.
        item->setTag(b.place);
        item->setPosition(static_cast<float>(b.x), static_cast<float>(b.y));
        menu_->addChild(item);
    }
    MenuItemSpriteScale* abroad = MenuItemSpriteScale::plainFromLocalFile(
        "buttonbg_8.png", eng::menuSelector(this, &MapLayer::goOutCity));
    abroad->setPosition(576, 284);
    menu_->addChild(abroad);
    MenuItemSpriteScale* home = MenuItemSpriteScale::plainFromLocalFile(
        "buttonbg_gohome.png", eng::menuSelector(this, &MapLayer::gohome));
    home->setPosition(200, 284);
    menu_->addChild(home);
    // The menu hangs on the map picture, so the button positions count from the picture's corner,
    // not the window's.
    map_->addChild(menu_);

    // Clouds drift to and fro over the map.
    MapClouds::add(this, "yun1.png", winSize_.width);

    const int steps = GameState::outing().outingSteps;
    const bool backUnvisited = GameState::outing().backUnvisited;
    // Read and cleared in the same build, so the flag silences the greeting just once.
    GameState::outing().backUnvisited = 0;
    if (steps <= 0 && backUnvisited) {
        // Back from a place she only looked at: the outing goes on where it was.
    } else if (steps <= 0) {
        if (!TueUtils::containsString(player_->seenEvents, std::to_string(kIntroEvent))) {
            EventOverlay::start(this, kIntroEvent, kEventZ);
            menu_->setEnabled(false);
            player_->saveProfile();
        } else {
            // Going out is course 52: its lists may give the greeting and the closing in variants.
            greeting_ = GameState::courseEvents().courseListEvent("DailyEvent", "52", kGreetingEvent);
            EventOverlay::start(this, greeting_, kEventZ);
            menu_->setEnabled(false);
        }
    } else if (steps >= kVisitsPerOuting) {
        closing_ = GameState::courseEvents().courseListEvent("EndEvent", "52", kClosingEvent);
        EventOverlay::start(this, closing_, kEventZ);
        menu_->setEnabled(false);
    }
    GameAudio::shared().playMusci(19);
    return true;
}

// Static, so it works on GameState alone and needs no town map. With 2 visits made, the third is
// counted and opens its place; the next town map then finds 3 and plays the closing event. A call
// at 3 changes nothing.
bool MapLayer::visitPlace(int place) {
    if (GameState::outing().outingSteps >= kVisitsPerOuting) return false;
    GameState::outing().outingPlace = place;
    GameState::outing().outingSteps += 1;
    GameState::player().countPlaceVisit(place);
    ScreenRouter::instance().show(screen::kPlace);
    return true;
}

void MapLayer::onNext(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    visitPlace(button->getTag());
}

// Opening the abroad map doesn't count as a visit; the steps stay as they are.
void MapLayer::goOutCity(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    ScreenRouter::instance().show(screen::kAbroad);
}

void MapLayer::gohome(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    // Off while the home event plays, so no place can be chosen on the way out.
    menu_->setEnabled(false);
    EventOverlay::start(this, kHomeEvent, kEventZ);
}

void MapLayer::onEventFin(EventOverlay* layer) {
    if (!layer) return;
    const int id = layer->eventId;
    // Tested against the fixed ids and the variant raised on this map; greeting_ and closing_ stay
    // 0 when init raised none.
    if (id == kIntroEvent || id == kGreetingEvent || id == greeting_) {
        menu_->setEnabled(true);
    } else if (id == kClosingEvent || id == kHomeEvent || id == closing_) {
        // The outing took one day; the month goes on from the next.
        player_->day += 1;
        ScreenRouter::instance().show(screen::kMonth);
    }
}
