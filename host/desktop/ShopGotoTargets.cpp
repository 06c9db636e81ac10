// Driver goto targets of the wardrobe and the stores:
//   goto wardrobe | goto store | goto goods-shop | goto dessert-shop
//   goto store-after-birthday      the main store as the birthday event opens it (leaving plays 28 or 29
//                                  and returns to the month execution underneath)
#include "SetupCommands.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/character/clothesLayer.h"
#include "screens/economy/CandyStore.h"
#include "screens/economy/MainStore.h"
#include "screens/economy/PropStore.h"
#include "screens/month/ExecuteLayer.h"
#include "state/GameState.h"

namespace {

const bool added = [] {
    SetupCommands::addGotoTarget("wardrobe", "the wardrobe", [] { return clothesLayer::scene(); });
    SetupCommands::addGotoTarget("store", "the main store", [] { return MainStore::scene(); });
    SetupCommands::addGotoTarget("goods-shop", "the household-goods shop", [] { return PropStore::scene(); });
    SetupCommands::addGotoTarget("dessert-shop", "the dessert shop", [] { return CandyStore::scene(); });
    SetupCommands::addGotoTarget("store-after-birthday",
                                 "the main store over the month execution, as after the birthday event", [] {
                                     eng::Director& director = eng::Director::instance();
                                     // The month stays underneath, as under the birthday event's scene that
                                     // the store replaces.
                                     director.replaceScene(ExecuteLayer::scene());
                                     director.pushScene(eng::Scene::create());
                                     GameState::store().storeFromEvent = 1;
                                     return MainStore::scene();
                                 });
    return true;
}();

}  // namespace
