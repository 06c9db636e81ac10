#include "app/GameManager.h"

#include "host/Quorin_android.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "ui/StoreNotice.h"

GameManager* GameManager::shareGameManager() {
    static GameManager* instance = new GameManager();
    return instance;
}

GameManager::GameManager() {
    // Again here (a later registration replaces an earlier one): this call is also what links the
    // routes' unit, whose start-up registration lets a scene that runs before the controller route.
    registerScreens();
    player = &GameState::player();
    audio = &GameAudio::shared();
    Catalog::shared();
    Quorin_android::shared().setShareListener([](int photo) { GameState::player().notePhotoShared(photo); });
    StoreNotice::install();
}

GameManager::~GameManager() = default;

// The screens by name are in GameManagerRoutes.cpp.
