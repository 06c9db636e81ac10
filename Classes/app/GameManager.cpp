#include "app/GameManager.h"

#include "foundation/BoPoint.h"
#include "foundation/StoreNotice.h"
#include "host/Quorin_android.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/Player.h"

GameManager* GameManager::shareGameManager() {
    static GameManager* instance = new GameManager();
    return instance;
}

GameManager::GameManager() {
    player = &GameState::player();
    audio = &GameAudio::shared();
    Catalog::shared();
    hostBridge = new Quorin_android(nullptr, [](int photo) { GameState::player().notePhotoShared(photo); });
    StoreNotice::install();
}

GameManager::~GameManager() {
    delete hostBridge;
}

// The screens by name and moveToNextMonth are in GameManagerRoutes.cpp; event overlays, the condition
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
