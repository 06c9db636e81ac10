#include "app/GameManager.h"

#include <cstdlib>

#include "base/Clock.h"
#include "foundation/BoPoint.h"
#include "foundation/Plists.h"
#include "foundation/StoreNotice.h"
#include "host/Quorin_android.h"
#include "state/Catalog.h"
#include "state/MonthRules.h"

GameManager* GameManager::shareGameManager() {
    static GameManager* instance = new GameManager();
    return instance;
}

GameManager::GameManager() {
    player = eng::Ptr<Player>(new Player());
    player->release();  // the Ptr holds the one reference
    audio = eng::Ptr<GameAudio>(new GameAudio());
    audio->release();
    Catalog::shared();
    hostBridge = new Quorin_android();
    StoreNotice::install();
}

GameManager::~GameManager() {
    delete hostBridge;
}

int GameManager::courseListEvent(const std::string& list, const std::string& course, int fallback) {
    const eng::PlistValue& events = Plists::get(list + ".plist");
    int& last = lastVariants[list + "/" + course];
    srand48(static_cast<long>(eng::Clock::seconds()));
    const int id = MonthRules::pickVariant(events.get(course).asString(), last, lrand48());
    if (id == 0) return fallback;
    last = id;
    return id;
}

// Scene routing (goScene, moveToNextMonth) is in GameManagerRoutes.cpp; event overlays, the condition
// search and the change pop-ups in GameManagerEvents.cpp.

void GameManager::toggleSounds() {
    if (BoPoint::loadBoolFromXML("ismusic")) {
        BoPoint::saveBoolToXML(false, "ismusic");
        audio->stopMusic();
    } else {
        BoPoint::saveBoolToXML(true, "ismusic");
        audio->playMusci(1);
    }
}
