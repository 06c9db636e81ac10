// Fault tests of the preference store, set through the environment:
//   SPROUT_KILL_AFTER_COMMIT=N  the process is killed (SIGKILL) right after the store's Nth commit;
//   SPROUT_COMMIT_TRACE=FILE    after each commit a line "N<TAB>slot string<TAB>world string" of the
//                               record in memory at that moment ("-" before the game has one);
//   SPROUT_STORE_PAGES=N        writes that would grow the store past N pages fail, as on a full disk.
#include "driver/StoreFaultHooks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameManager.h"
#include "platform/UserDefault.h"

namespace {

FILE* trace = nullptr;
bool gameReady = false;
int commits = 0;

}  // namespace

void installStoreFaultHooks() {
    auto& store = eng::UserDefault::instance();
    if (const char* n = std::getenv("SPROUT_KILL_AFTER_COMMIT")) store.killAfterCommits(std::atoi(n));
    if (const char* n = std::getenv("SPROUT_STORE_PAGES")) store.limitPages(std::atoi(n));
    const char* path = std::getenv("SPROUT_COMMIT_TRACE");
    if (!path || trace) return;
    trace = std::fopen(path, "w");
    if (!trace) return;
    store.setCommitListener([] {
        ++commits;
        std::string slot = "-", world = "-";
        if (gameReady) {
            const Player* player = GameManager::shareGameManager()->player;
            slot = player->slotString();
            world = player->worldString();
        }
        std::fprintf(trace, "%d\t%s\t%s\n", commits, slot.c_str(), world.c_str());
        std::fflush(trace);
    });
}

void storeFaultHooksGameReady() {
    GameManager::shareGameManager();
    gameReady = true;
}
