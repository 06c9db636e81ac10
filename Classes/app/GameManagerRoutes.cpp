// Scene routing of the controller: goScene by route code and the calendar step of moveToNextMonth.
#include <algorithm>
#include <cstddef>

#include "app/GameManager.h"
#include "base/Log.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Transition.h"
#include "screens/character/set_nameLayer.h"
#include "screens/economy/MainStore.h"
#include "screens/endings/EndLayer.h"
#include "screens/endings/PhotoAlbumLayer.h"
#include "screens/month/ExecuteLayer.h"
#include "screens/month/MainLayer.h"
#include "screens/outings/MapLayer.h"
#include "screens/title/BeginScene.h"
#include "state/GrowthHistory.h"

namespace {

using SceneFactory = eng::Scene* (*)();

enum class Screen { Title, MainHub, TownMap, MainStore, MonthExecution, Naming, Endings, PhotoAlbum };

struct ScreenEntry {
    Screen screen;
    const char* name;
    SceneFactory make;  // nullptr until the screen exists
};

// The screens the controller can route to. Each screen puts its scene factory on its line.
const ScreenEntry kScreens[] = {
    {Screen::Title, "title screen", &BeginScene::scene},
    {Screen::MainHub, "main hub", &MainLayer::scene},
    {Screen::TownMap, "town map", &MapLayer::scene},
    {Screen::MainStore, "main store", &MainStore::scene},
    {Screen::MonthExecution, "month execution", &ExecuteLayer::scene},
    {Screen::Naming, "naming screen", &set_nameLayer::scene},
    {Screen::Endings, "endings", &EndLayer::scene},
    {Screen::PhotoAlbum, "photo album", &PhotoAlbumLayer::scene},
};

bool isAvailable(Screen screen) {
    for (const ScreenEntry& entry : kScreens)
        if (entry.screen == screen) return entry.make != nullptr;
    return false;
}

// Replaces the running scene with a screen (through a fade of `fadeSeconds` when above 0). A screen
// that has no factory or cannot be built logs one line and changes nothing.
void replaceWith(Screen screen, float fadeSeconds = 0) {
    for (const ScreenEntry& entry : kScreens) {
        if (entry.screen != screen) continue;
        if (!entry.make) {
            eng::log("route to the %s: that screen is not available, staying", entry.name);
            return;
        }
        eng::Scene* scene = entry.make();
        if (!scene) {
            eng::log("route to the %s: the screen could not be built, staying", entry.name);
            return;
        }
        eng::Director& director = eng::Director::instance();
        if (fadeSeconds > 0) {
            director.replaceScene(eng::TransitionFade::create(fadeSeconds, scene));
        } else {
            director.replaceScene(scene);
        }
        return;
    }
}

}  // namespace

void GameManager::goScene() {
    switch (sceneRoute) {
        case 0:
            eng::logDebug("错误的跳转提示");
            break;
        case 1:
            replaceWith(Screen::Title);
            break;
        case 2:
            replaceWith(Screen::MainHub, fadeToMain ? 1.0f : 0.0f);
            break;
        case 3:
            replaceWith(Screen::TownMap);
            break;
        case 4:
            if (storeFromEvent && !isAvailable(Screen::MainStore) &&
                eng::Director::instance().sceneCount() > 1) {
                // Without a store the birthday goes straight back to the month underneath.
                eng::log("route 4: the main store is not available, back to the month");
                storeFromEvent = 0;
                eng::Director::instance().popScene();
                break;
            }
            replaceWith(Screen::MainStore);
            break;
        case 5:
            if (eng::Director::instance().sceneCount() > 1) {
                eng::Director::instance().popScene();
            } else {
                // Popping the only scene would end the game.
                eng::log("route 5: no scene underneath to go back to, staying");
            }
            break;
        case 6:
            replaceWith(Screen::MonthExecution);
            break;
        case 7:
            replaceWith(Screen::Naming);
            break;
        default:
            break;
    }
}

void GameManager::moveToNextMonth() {
    player->monthFlags.clear();
    player->day = 1;
    bool finished = false;
    if (player->month > 11) {
        player->month = 1;
        // Year 7 is the finished game; no year goes past it.
        player->year = std::min(player->year, 6) + 1;
        finished = player->year > 6;
    } else {
        player->month = std::max(player->month, 0) + 1;
    }
    {
        // The month's record of the growth chart goes with the save, in one transaction.
        eng::UserDefault::Batch batch;
        GrowthHistory::noteMonthEnd(*player);
        player->saveProfile();
    }
    // The month's end as saved is the copy a damaged store falls back to.
    if (!eng::UserDefault::instance().lastWriteFailed()) eng::UserDefault::instance().keepLastGoodCopy();
    showSceneAfterMonth(finished);
}

void GameManager::showMainHub() {
    replaceWith(Screen::MainHub);
}

void GameManager::showEndings() {
    replaceWith(Screen::Endings);
}

void GameManager::showPhotoAlbum() {
    replaceWith(Screen::PhotoAlbum);
}

void GameManager::showSceneAfterMonth(bool finished) {
    replaceWith(finished ? Screen::Endings : Screen::MainHub);
}
