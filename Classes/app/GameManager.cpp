#include "app/GameManager.h"

#include <cstdlib>

#include "base/Clock.h"
#include "foundation/BoPoint.h"
#include "foundation/Plists.h"
#include "foundation/StoreNotice.h"
#include "host/Quorin_android.h"
#include "state/Catalog.h"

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
    const int id = drawVariant(list + "/" + course, Plists::get(list + ".plist").get(course).asString());
    return id == 0 ? fallback : id;
}

int GameManager::drawVariant(const std::string& key, const std::string& entry) {
    srand48(static_cast<long>(eng::Clock::seconds()));
    return variants().drawFor(key, entry, lrand48());
}

int GameManager::scriptFor(int eventId) {
    const std::string id = std::to_string(eventId);
    const std::string entry = Plists::get("EventVariants.plist").get(id).asString();
    if (entry.empty()) return eventId;  // most events: no draw, the random sequence left alone
    const int script = drawVariant("event/" + id, entry);
    return script == 0 ? eventId : script;
}

EventVariants& GameManager::variants() {
    if (variantsStamp_ != player->playthroughStamp) {
        variants_.clear();
        variantsStamp_ = player->playthroughStamp;
    }
    return variants_;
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
