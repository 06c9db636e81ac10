// Benchmarks of the game in this process: tables and scripts, the event search, the profile, one frame
// of the main screens, texture memory after each screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "data/Player.h"
#include "economy/MainStore.h"
#include "frame/GameManager.h"
#include "frame/NativeEntry.h"
#include "month/ExecuteLayer.h"
#include "month/MainLayer.h"
#include "month/ScheduleLayer.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/BeginScene.h"
#include "sprites/TextureCache.h"
#include "story/EventScript.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The game started once for every benchmark: content from the build, a throw-away store, a new game.
GameManager* game() {
    static GameManager* gm = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::Log::setMuted(true);
        char dir[] = "/tmp/sprout-bench-XXXXXX";
        eng::FileUtils::instance().setWritablePath(mkdtemp(dir) ? dir : "/tmp");
        eng::UserDefault::instance().open(eng::FileUtils::instance().writablePath());
        eng::FileUtils::instance().setSearchPaths({SPROUT_BENCH_CONTENT});
        eng::Clock::useVirtualTime();
        sprout_native_on_load(nullptr);
        sprout_native_init(640, 1136);
        GameManager* g = GameManager::shareGameManager();
        g->player->slotIndex = 0;
        g->player->newGameFile();
        g->player->newWorld();
        g->player->seenEvents.push_back("7");
        g->player->coins = 100000;
        g->player->saveProfile();
        return g;
    }();
    return gm;
}

void runFrames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(kFrame);
}

void show(eng::Scene* scene, int settleFrames) {
    eng::Director::instance().replaceScene(scene);
    runFrames(settleFrames);
}

void BM_LoadTablesAndScripts(benchmark::State& state) {
    GameManager* gm = game();
    for (auto _ : state) {
        gm->loadDYMArray();
        int rows = 0;
        for (int id = 1; id <= 100; ++id) {
            std::vector<EventScript::Row> script;
            if (EventScript::load(id, script)) rows += static_cast<int>(script.size());
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_LoadTablesAndScripts)->Unit(benchmark::kMillisecond);

void BM_CheckEventwithDYM(benchmark::State& state) {
    GameManager* gm = game();
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(gm->checkEventwithDYM(kind, kind == 2 ? 1 : 0, 1));
}
BENCHMARK(BM_CheckEventwithDYM)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoadProfile(benchmark::State& state) {
    Player& p = *game()->player;
    for (auto _ : state) {
        p.saveProfile();
        p.loadProfile();
    }
}
BENCHMARK(BM_SaveAndLoadProfile)->Unit(benchmark::kMicrosecond);

// The month's end: the save, then the copy of the store that a damaged store falls back to.
void BM_SaveAndKeepLastGoodCopy(benchmark::State& state) {
    Player& p = *game()->player;
    for (auto _ : state) {
        p.saveProfile();
        eng::UserDefault::instance().keepLastGoodCopy();
    }
}
BENCHMARK(BM_SaveAndKeepLastGoodCopy)->Unit(benchmark::kMicrosecond);

// One frame (update and draw with the software renderer at 640 x 1136) of a screen.
void frameOf(benchmark::State& state, const std::function<eng::Scene*()>& make) {
    game();
    auto renderer = eng::SdlRenderer::createHeadless(640, 1136);
    eng::Director& director = eng::Director::instance();
    director.setRenderer(renderer.get());
    show(make(), 120);
    for (auto _ : state) director.mainLoop(kFrame);
    director.setRenderer(nullptr);
    show(BeginScene::scene(), 2);
}

void BM_FrameHub(benchmark::State& state) {
    frameOf(state, [] { return MainLayer::scene(); });
}
void BM_FramePlanner(benchmark::State& state) {
    frameOf(state, [] { return ScheduleLayer::scene(); });
}
void BM_FrameMonth(benchmark::State& state) {
    frameOf(state, [] {
        GameManager* gm = game();
        gm->schedule.clear();
        gm->schedule.set(0, "1");
        gm->schedule.set(1, "33");
        gm->schedule.set(2, "51");
        return ExecuteLayer::scene();
    });
}
void BM_FrameStore(benchmark::State& state) {
    frameOf(state, [] { return MainStore::scene(); });
}
BENCHMARK(BM_FrameHub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePlanner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStore)->Unit(benchmark::kMillisecond);

// Pictures something still holds (cached pictures nothing holds are the cache's to keep or let go).
double texturesHeld() {
    return static_cast<double>(eng::Texture::liveBytes() - eng::TextureCache::instance().stats().idleBytes);
}

// Texture memory still held after leaving a screen for the title, against the title's own (counter
// "extra_bytes").
void textureAfter(benchmark::State& state, const std::function<eng::Scene*()>& make) {
    game();
    show(BeginScene::scene(), 120);
    const double baseline = texturesHeld();
    double extra = 0;
    for (auto _ : state) {
        show(make(), 60);
        show(BeginScene::scene(), 60);
        extra = texturesHeld() - baseline;
    }
    state.counters["title_bytes"] = baseline;
    state.counters["extra_bytes"] = extra;
}
void BM_TexturesAfterHub(benchmark::State& state) {
    textureAfter(state, [] { return MainLayer::scene(); });
}
void BM_TexturesAfterPlanner(benchmark::State& state) {
    textureAfter(state, [] { return ScheduleLayer::scene(); });
}
void BM_TexturesAfterStore(benchmark::State& state) {
    textureAfter(state, [] { return MainStore::scene(); });
}
BENCHMARK(BM_TexturesAfterHub)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturesAfterPlanner)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturesAfterStore)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
