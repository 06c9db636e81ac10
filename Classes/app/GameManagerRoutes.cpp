// Scene routing of the controller: the screens the router knows by name.
#include <algorithm>
#include <cstddef>

#include "app/GameManager.h"
#include "base/Log.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/character/clothesLayer.h"
#include "screens/character/set_callnameLayer.h"
#include "screens/character/set_nameLayer.h"
#include "screens/economy/AttendLayer.h"
#include "screens/economy/CandyStore.h"
#include "screens/economy/MainStore.h"
#include "screens/economy/PropStore.h"
#include "screens/economy/gametask.h"
#include "screens/endings/EndLayer.h"
#include "screens/endings/PhotoAlbumLayer.h"
#include "screens/festival/FestivalLayer.h"
#include "screens/month/ExecuteLayer.h"
#include "screens/month/MainLayer.h"
#include "screens/month/ScheduleLayer.h"
#include "screens/month/StateLayer.h"
#include "screens/outings/Gamecard.h"
#include "screens/outings/Gameturntable.h"
#include "screens/outings/MapLayer.h"
#include "screens/outings/OutContry.h"
#include "screens/outings/PlaceLayer.h"
#include "screens/settings/SetLayer.h"
#include "screens/settings/SlotsLayer.h"
#include "screens/settings/gameHelp.h"
#include "screens/story/EventLayer.h"
#include "screens/title/BeginCGLayer.h"
#include "screens/title/BeginScene.h"
#include "state/GameState.h"
#include "state/GrowthHistory.h"
#include "ui/PlayerSprite.h"

namespace {

using SceneFactory = eng::Scene* (*)();

// One row pairs a router name with a plain function pointer, so the table can hold only factories
// that take no arguments. A scene that needs the route's number or follow-up gets its own lambda
// in registerScreens, as the event scene does.
struct ScreenEntry {
    const char* name;
    SceneFactory make;
};

// The screens a screen may ask the router for, each by its scene factory.
const ScreenEntry kScreens[] = {
    {screen::kTitle, &BeginScene::scene},
    {screen::kOpening, &BeginCGLayer::scene},
    {screen::kHelp, &gameHelp::scene},
    {screen::kNaming, &set_nameLayer::scene},
    {screen::kCallName, &set_callnameLayer::scene},
    {screen::kHub, &MainLayer::scene},
    {screen::kPlanner, &ScheduleLayer::scene},
    {screen::kMonth, &ExecuteLayer::scene},
    {screen::kStatus, &StateLayer::scene},
    {screen::kWardrobe, &clothesLayer::scene},
    {screen::kMainStore, &MainStore::scene},
    {screen::kCandyStore, &CandyStore::scene},
    {screen::kPropStore, &PropStore::scene},
    {screen::kFestival, &FestivalLayer::scene},
    {screen::kWheel, &Gameturntable::scene},
    {screen::kCards, &Gamecard::scene},
    {screen::kTownMap, &MapLayer::scene},
    {screen::kPlace, &PlaceLayer::scene},
    {screen::kAbroad, &OutContry::scene},
    {screen::kEndings, &EndLayer::scene},
    {screen::kAlbum, &PhotoAlbumLayer::scene},
};

// The names are known before any screen runs, whichever scene the process starts with.
const bool screensRegistered = (GameManager::registerScreens(), true);

}  // namespace

// Runs during static initialisation through screensRegistered and again from the GameManager
// constructor, so it must stay repeatable and must not need a GameManager instance. Keep kScreens
// defined above screensRegistered: objects of one source file that need run-time initialisation
// get it in the order of their definition, and this loop reads the table.
void GameManager::registerScreens() {
    ScreenRouter& router = ScreenRouter::instance();
    for (const ScreenEntry& entry : kScreens) {
        SceneFactory make = entry.make;
        // The factory pointer is captured by value, so the stored function does not depend on the
        // loop's variables. Route arguments are ignored for the screens of the table; a number
        // passed along with them has no effect.
        router.addScreen(entry.name, [make](const RouteArgs&) { return make(); });
    }
    // The event scene is the one full screen here that uses its arguments: the event's number, and
    // the follow-up with its fade, which are handed on unchanged.
    router.addScreen(screen::kEventScene, [](const RouteArgs& args) {
        return EventLayer::sceneWithID(args.number, args.then, args.thenFade);
    });

    // Number 1: opened from the title, which offers the languages.
    router.addOverlay(screen::kSettings, [](const RouteArgs& args) {
        SetLayer* settings = SetLayer::create();
        // When create gives null, the choice is skipped and the null goes back to the router. A
        // number other than 1 opens the same settings without the language choice.
        if (settings && args.number == 1) settings->addLanguageChoice();
        return settings;
    });
    // The number serves as a flag here: 0 passes false, and every other value, 1 or -1 alike,
    // passes true.
    router.addOverlay(screen::kSlots,
                      [](const RouteArgs& args) { return SlotsLayer::create(args.number != 0); });
    router.addOverlay(screen::kMissions, [](const RouteArgs&) { return gametask::create(); });
    router.addOverlay(screen::kFollowReward, [](const RouteArgs&) { return AttendLayer::create(); });
    router.addOverlay(screen::kEvent, [](const RouteArgs& args) -> eng::Node* {
        // The cast checks the type at run time: a figure that is null or no PlayerSprite reaches
        // newLayer as null, so newLayer has to cope with an event opened without a figure.
        return EventLayer::newLayer(args.number, dynamic_cast<PlayerSprite*>(args.figure), nullptr);
    });
}
