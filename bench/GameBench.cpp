// Benchmarks of the game in this process: tables and scripts, the event search, the profile, one frame
// of the main screens, texture memory after each screen, decoding a picture, setting up a label.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/NativeEntry.h"
#include "audio/AudioEngine.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "context/Engine.h"
#include "foundation/GamePictures.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/SdlRenderer.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/character/clothesLayer.h"
#include "screens/economy/MainStore.h"
#include "screens/month/ExecuteLayer.h"
#include "screens/month/MainLayer.h"
#include "screens/month/ScheduleLayer.h"
#include "screens/month/StateLayer.h"
#include "screens/outings/MapLayer.h"
#include "screens/story/EventLayer.h"
#include "screens/title/BeginScene.h"
#include "sprites/TextureCache.h"
#include "state/Catalog.h"
#include "state/EventScript.h"
#include "state/GameState.h"
#include "state/GrowthHistory.h"
#include "state/Player.h"
#include "text/Label.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The game started once for every benchmark: content from the build, a throw-away store, a new game.
GameManager* game() {
    static GameManager* gm = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::Log::setMuted(true);
        new eng::Engine();  // the benchmarks' context, for the whole run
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
    game();
    for (auto _ : state) {
        Catalog::shared().loadDYMArray();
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
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Catalog::shared().checkEventwithDYM(kind, kind == 2 ? 1 : 0, 1, *gm->player));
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

// The start-up check of the content pack against the game's table of pictures.
void BM_StartUpPictureCheck(benchmark::State& state) {
    game();
    for (auto _ : state) benchmark::DoNotOptimize(GamePictures::checkPack());
}
BENCHMARK(BM_StartUpPictureCheck)->Unit(benchmark::kMicrosecond);

// The screens of the frame benchmarks. The month runs a class, a job and rest; the town map is an
// outing's after its introduction; the event is the first story event at its first line of dialogue.
eng::Scene* monthScene() {
    game();
    GameState::plan().schedule.clear();
    GameState::plan().schedule.set(0, "1");
    GameState::plan().schedule.set(1, "33");
    GameState::plan().schedule.set(2, "51");
    return ExecuteLayer::scene();
}
eng::Scene* townMapScene() {
    Player& p = *game()->player;
    for (const char* seen : {"8", "40"})
        if (std::find(p.seenEvents.begin(), p.seenEvents.end(), seen) == p.seenEvents.end())
            p.seenEvents.push_back(seen);
    return MapLayer::scene();
}
eng::Scene* eventScene() {
    game();
    return EventLayer::sceneWithID(2);
}

// One frame (update and draw with the software renderer at 640 x 1136) of a screen that has settled.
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

// The status screen with its growth chart open over six years of months, every attribute climbing.
eng::Scene* growthChartScene() {
    game();
    GrowthHistory::Months months;
    for (int m = 0; m < 72; ++m) {
        GrowthHistory::Month month;
        month.year = 1 + m / 12, month.month = 1 + m % 12, month.age = 12 + m / 12;
        for (int k = 0; k < 12; ++k) month.values.push_back((m * (k + 3) * 7 + k * 37) % (200 + 60 * k));
        months.push_back(month);
    }
    GrowthHistory::store(0, months);
    eng::Scene* scene = StateLayer::scene();
    if (auto* status = dynamic_cast<StateLayer*>(scene->getChildren().front()))
        status->showGrowthChart(nullptr);
    return scene;
}

void BM_FrameHub(benchmark::State& state) {
    frameOf(state, [] { return MainLayer::scene(); });
}
void BM_FramePlanner(benchmark::State& state) {
    frameOf(state, [] { return ScheduleLayer::scene(); });
}
void BM_FrameMonth(benchmark::State& state) {
    frameOf(state, monthScene);
}
void BM_FrameStore(benchmark::State& state) {
    frameOf(state, [] { return MainStore::scene(); });
}
void BM_FrameWardrobe(benchmark::State& state) {
    frameOf(state, [] { return clothesLayer::scene(); });
}
void BM_FrameTownMap(benchmark::State& state) {
    frameOf(state, townMapScene);
}
void BM_FrameEvent(benchmark::State& state) {
    frameOf(state, eventScene);
}
void BM_FrameStatus(benchmark::State& state) {
    frameOf(state, [] { return StateLayer::scene(); });
}
void BM_FrameGrowthChart(benchmark::State& state) {
    frameOf(state, growthChartScene);
}
void BM_FrameTitle(benchmark::State& state) {
    frameOf(state, [] { return BeginScene::scene(); });
}
BENCHMARK(BM_FrameHub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePlanner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWardrobe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTownMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameEvent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStatus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameGrowthChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTitle)->Unit(benchmark::kMillisecond);

// The frame that enters a screen from the title: building the screen and its first update and draw.
void enterOf(benchmark::State& state, const std::function<eng::Scene*()>& make) {
    game();
    auto renderer = eng::SdlRenderer::createHeadless(640, 1136);
    eng::Director& director = eng::Director::instance();
    director.setRenderer(renderer.get());
    show(make(), 30);  // once before, as a player would have been there
    for (auto _ : state) {
        state.PauseTiming();
        show(BeginScene::scene(), 30);
        state.ResumeTiming();
        director.replaceScene(make());
        director.mainLoop(kFrame);
    }
    director.setRenderer(nullptr);
    show(BeginScene::scene(), 2);
}
void BM_EnterHub(benchmark::State& state) {
    enterOf(state, [] { return MainLayer::scene(); });
}
void BM_EnterPlanner(benchmark::State& state) {
    enterOf(state, [] { return ScheduleLayer::scene(); });
}
void BM_EnterMonth(benchmark::State& state) {
    enterOf(state, monthScene);
}
void BM_EnterStore(benchmark::State& state) {
    enterOf(state, [] { return MainStore::scene(); });
}
void BM_EnterWardrobe(benchmark::State& state) {
    enterOf(state, [] { return clothesLayer::scene(); });
}
void BM_EnterTownMap(benchmark::State& state) {
    enterOf(state, townMapScene);
}
void BM_EnterEvent(benchmark::State& state) {
    enterOf(state, eventScene);
}
void BM_EnterGrowthChart(benchmark::State& state) {
    enterOf(state, growthChartScene);
}
BENCHMARK(BM_EnterHub)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterPlanner)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterMonth)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterStore)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterWardrobe)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterTownMap)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterEvent)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterGrowthChart)->Iterations(20)->Unit(benchmark::kMillisecond);

// The frame that enters the title from the hub, as leaving a game does.
void BM_EnterTitle(benchmark::State& state) {
    game();
    auto renderer = eng::SdlRenderer::createHeadless(640, 1136);
    eng::Director& director = eng::Director::instance();
    director.setRenderer(renderer.get());
    show(BeginScene::scene(), 30);
    for (auto _ : state) {
        state.PauseTiming();
        show(MainLayer::scene(), 30);
        state.ResumeTiming();
        director.replaceScene(BeginScene::scene());
        director.mainLoop(kFrame);
    }
    director.setRenderer(nullptr);
    show(BeginScene::scene(), 2);
}
BENCHMARK(BM_EnterTitle)->Iterations(20)->Unit(benchmark::kMillisecond);

// The floor the frames are measured against: one full-screen picture at 640 x 1136 through the software
// renderer, blended (a picture with transparent pixels) and copied (an opaque one), with the frame's clear.
void floorOf(benchmark::State& state, bool translucent) {
    auto renderer = eng::SdlRenderer::createHeadless(640, 1136);
    renderer->setDesignSize(eng::Size(640, 1136));
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < pixels->h; ++y)
        for (int x = 0; x < pixels->w; ++x) {
            uint8_t* p = static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 128;
            p[3] = translucent && (x + y) % 7 == 0 ? 128 : 255;
        }
    eng::Ptr<eng::Texture> picture(eng::Texture::createWithSurface(pixels));
    const eng::Vec2 corners[4] = {{0, 0}, {640, 0}, {640, 1136}, {0, 1136}};
    const eng::Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (auto _ : state) {
        renderer->beginFrame();
        renderer->drawQuad(picture.get(), corners, uvs, eng::Color4B(255, 255, 255, 255));
        renderer->endFrame();
    }
}
void BM_FloorFullScreenBlend(benchmark::State& state) {
    floorOf(state, true);
}
void BM_FloorFullScreenCopy(benchmark::State& state) {
    floorOf(state, false);
}
BENCHMARK(BM_FloorFullScreenBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorFullScreenCopy)->Unit(benchmark::kMillisecond);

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

// Decoding one picture of the pack into the texture cache: a frame sheet (PNG) and a background (JPG).
void decodeOf(benchmark::State& state, const char* name) {
    game();
    eng::TextureCache& cache = eng::TextureCache::instance();
    size_t bytes = 0;
    for (auto _ : state) {
        cache.removeTextureForKey(name);
        eng::Texture* picture = cache.addImage(name);
        if (!picture) {
            state.SkipWithError("the picture is missing");
            return;
        }
        bytes = picture->bytes();
    }
    state.counters["pixel_bytes"] = static_cast<double>(bytes);
}
void BM_DecodeSheetPng(benchmark::State& state) {
    decodeOf(state, "PmainlayerUsual_default.png");
}
void BM_DecodeBackgroundJpg(benchmark::State& state) {
    decodeOf(state, "bg_4.jpg");
}
BENCHMARK(BM_DecodeSheetPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBackgroundJpg)->Unit(benchmark::kMillisecond);

// A wrapped label built as screens build them (text, then box, size and alignment by setters) and
// drawn once: the text is laid out by each setter and drawn into its picture once.
void BM_LabelSetUpAndDraw(benchmark::State& state) {
    game();
    const std::string text = "春天来了，花园里的花都开了，小女孩每天都去看它们。她把最喜欢的一朵画了下来。";
    int round = 0;
    for (auto _ : state) {
        eng::Label* label = eng::Label::create(text + std::to_string(++round), "Helvetica", 24);
        label->setDimensions(eng::Size(300, 0));
        label->setFontSize(26);
        label->setVerticalAlignment(eng::TextVAlignment::Center);
        benchmark::DoNotOptimize(label->getTexture());
        eng::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_LabelSetUpAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
