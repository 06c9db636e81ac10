// Driver goto targets of the wardrobe and the stores:
//   goto wardrobe | goto store | goto goods-shop | goto dessert-shop
//   goto store-after-birthday      the main store as the birthday event opens it (leaving plays 28 or 29
//                                  and returns to the month execution underneath)
#include "driver/SetupCommands.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "state/GameState.h"

namespace {

const bool added = [] {
    SetupCommands::addGotoTarget("wardrobe", "the wardrobe", SetupCommands::routed(screen::kWardrobe));
    SetupCommands::addGotoTarget("store", "the main store", SetupCommands::routed(screen::kMainStore));
    SetupCommands::addGotoTarget("goods-shop", "the household-goods shop",
                                 SetupCommands::routed(screen::kPropStore));
    SetupCommands::addGotoTarget("dessert-shop", "the dessert shop",
                                 SetupCommands::routed(screen::kCandyStore));
    SetupCommands::addGotoTarget("store-after-birthday",
                                 "the main store over the month execution, as after the birthday event", [] {
                                     eng::Director& director = eng::Director::instance();
                                     // The month stays underneath, as under the birthday event's scene that
                                     // the store replaces.
                                     ScreenRouter::instance().show(screen::kMonth);
                                     director.pushScene(eng::Scene::create());
                                     GameState::store().storeFromEvent = 1;
                                     return ScreenRouter::instance().scene(screen::kMainStore);
                                 });
    return true;
}();

}  // namespace
