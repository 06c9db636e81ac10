// The driver's `player` command: the record as its two save strings would hold it now.
#include "app/GameManager.h"
#include "driver/DriverHooks.h"

namespace {

const bool installed = [] {
    PlayerRecordHook::install([] {
        Player* player = GameManager::shareGameManager()->player;
        return std::make_pair(player->slotString(), player->worldString());
    });
    return true;
}();

}  // namespace
