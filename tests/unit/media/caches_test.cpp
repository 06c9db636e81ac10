/*
 * Drives the picture, sprite-frame and sound-effect caches with small files made on the spot, then
 * checks the screenshot command and frame animation on a rendered stage. Most tests write into a
 * TempContent, whose directory comes first in the search path, and load from it by bare name. The
 * texture and frame caches are single shared instances, so tests clear the texture cache before
 * counting and put its default budget back after changing it. Draining the autorelease pool stands
 * for the end of a frame: after it, only what a Ptr or the scene holds is still in use.
 */
#include <SDL_image.h>

#include <sstream>

#include "RenderFixture.h"
#include "actions/Animation.h"
#include "audio/SdlMixerBackend.h"
#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "sprites/Sprite.h"

using namespace media_test;

namespace {
// The jpg flag picks the encoder, not the name's extension, so the two must agree. The tests using
// these files look at sizes and cache entries, not at the striped colours.
void savePicture(const TempContent& content, const std::string& name, int w, int h, bool jpg = false) {
    SDL_Surface* s = makePicture(w, h, [](int x, int) { return x % 2 ? kRed : kBlue; });
    if (jpg)
        IMG_SaveJPG(s, content.file(name).c_str(), 90);
    else
        IMG_SavePNG(s, content.file(name).c_str());
    SDL_FreeSurface(s);
}
}  // namespace

TEST_F(RenderTest, TextureCacheReusesCountsBytesAndUnloads) {
    TempContent content;
    savePicture(content, "a.png", 16, 8);
    savePicture(content, "b.jpg", 10, 10, true);
    eng::TextureCache& cache = eng::TextureCache::instance();
    // Empties the shared cache, so that the byte total below counts these two pictures and nothing
    // else.
    cache.removeAllTextures();
    eng::Texture* a = cache.addImage("a.png");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, cache.addImage("a.png"));
    ASSERT_NE(nullptr, cache.addImage("b.jpg"));
    // 16 x 8 x 4 = 512 bytes for the PNG plus 10 x 10 x 3 = 300 for the JPG, 812 in all. The
    // second request for a.png adds nothing.
    EXPECT_EQ(16u * 8 * 4 + 10u * 10 * 3, cache.totalBytes());  // the JPG at 3 bytes a pixel
    // Without this the pool would still hold b.jpg, and removeUnusedTextures would have to keep
    // it.
    eng::AutoreleasePool::drain();

    eng::Ptr<eng::Sprite> holder = eng::Sprite::create("a.png");
    cache.removeUnusedTextures();  // b.jpg goes, a.png is held
    EXPECT_EQ(1u, cache.count());
    EXPECT_NE(nullptr, cache.textureForKey("a.png"));
    // Removing by key drops the entry even while a sprite uses the picture, unlike
    // removeUnusedTextures.
    cache.removeTextureForKey("a.png");
    EXPECT_EQ(0u, cache.totalBytes());
    EXPECT_TRUE(holder->hasPicture());  // the sprite keeps its own reference

    // A file that exists but cannot be decoded is reported in the same words as one that is not
    // there.
    content.write("broken.png", "not a picture");
    LogCapture log;
    EXPECT_EQ(nullptr, cache.addImage("broken.png"));
    EXPECT_EQ(1, log.count("missing picture broken.png"));
}

TEST_F(RenderTest, TextureCacheKeepsWhatFitsItsBudgetAndLetsTheRestGo) {
    TempContent content;
    for (const char* name : {"held.png", "old.png", "new.png", "often.png", "once.png"})
        savePicture(content, name, 16, 16);  // 1 kB each
    eng::TextureCache& cache = eng::TextureCache::instance();
    cache.removeAllTextures();
    // Starts the statistics from zero, so the totals at the end cover this test's loads only.
    cache.resetCounts();
    // Looks without loading. These lookups are not among the hits counted at the end.
    auto cached = [&](const char* name) { return cache.textureForKey(name) != nullptr; };
    // Loads with room for all, then the frame ends and the budget holds two and a half pictures again.
    auto load = [&](std::initializer_list<const char*> names) {
        // The large budget keeps loading from pushing anything out midway; the choice falls when
        // the budget shrinks, after the drain has released the new pictures.
        cache.setBudget(1 << 20);
        for (const char* name : names) EXPECT_NE(nullptr, cache.addImage(name)) << name;
        eng::AutoreleasePool::drain();
        // 2560 bytes hold two pictures of 16 x 16 x 4 = 1024 bytes, not three. As held.png always
        // stays, there is room for just one more.
        cache.setBudget(2 * 1024 + 512);
    };

    eng::Ptr<eng::Sprite> held = eng::Sprite::create("held.png");
    load({"old.png", "new.png"});
    EXPECT_FALSE(cached("old.png")) << "the least recently used picture nothing holds goes first";
    EXPECT_TRUE(cached("new.png"));
    EXPECT_TRUE(cached("held.png")) << "a picture in use is never let go";

    // A picture two scenes used outlasts one only the latest scene used, however recent.
    cache.sceneChanged();
    // new.png is a hit in its second scene and once.png a first decode. Together with held.png
    // they make 3072 bytes, so one of the two has to go.
    load({"new.png", "once.png"});
    EXPECT_TRUE(cached("new.png"));
    EXPECT_FALSE(cached("once.png"));

    // A picture let go keeps its count: back in two more scenes it outlasts new.png's two.
    cache.sceneChanged();
    // once.png is decoded again and now has two scenes, like new.png. The hit expected in the next
    // scene means that it stays here and new.png, used longer ago, goes.
    load({"once.png"});
    cache.sceneChanged();
    load({"once.png", "often.png"});
    EXPECT_TRUE(cached("once.png"));
    // With once.png beside held.png the budget is full, so these two cannot both be cached.
    EXPECT_FALSE(cached("new.png") && cached("often.png"));

    const eng::TextureCache::Stats stats = cache.stats();
    EXPECT_EQ(6u, stats.misses);  // held, old, new, once, once again, often
    EXPECT_EQ(2u, stats.hits);    // new in its second scene, once in its third
    EXPECT_EQ(5u, stats.distinct) << "once.png decoded twice is one picture";
    EXPECT_EQ(6u * 1024, stats.decodedBytes);
    EXPECT_LE(stats.bytes, stats.budget);
    // Idle bytes are those of pictures nothing holds: 2048 cached less 1024 for held.png leaves
    // 1024.
    EXPECT_EQ(stats.bytes - 1024, stats.idleBytes);  // all but held.png

    // Pictures in use stay even when they exceed the budget, so held.png survives a budget of
    // zero.
    cache.setBudget(0);  // keeps only what is in use
    EXPECT_EQ(1u, cache.count());
    EXPECT_TRUE(cached("held.png"));
    // The cache outlives this test, and a zero budget would carry over to the next one.
    cache.setBudget(eng::TextureCache::kDefaultBudget);
}

// A large picture the same scenes used goes before small ones, however recently used: it frees as much
// as a thousand of them for one decode.
TEST_F(RenderTest, TextureCacheLetsLargePicturesGoBeforeSmallOnes) {
    TempContent content;
    savePicture(content, "big.png", 512, 512);  // 1 MB
    for (const char* name : {"a.png", "b.png", "c.png"}) savePicture(content, name, 16, 16);
    eng::TextureCache& cache = eng::TextureCache::instance();
    cache.removeAllTextures();
    // big.png takes 512 x 512 x 4 = 1048576 bytes, so the budget fits it with a.png and b.png
    // exactly. c.png then goes 1024 over.
    cache.setBudget((size_t{1} << 20) + 2048);
    for (const char* name : {"a.png", "b.png", "big.png", "c.png"}) {
        EXPECT_NE(nullptr, cache.addImage(name)) << name;
        // Draining after each picture leaves big.png unheld when c.png arrives; a picture in use
        // could not be let go.
        eng::AutoreleasePool::drain();
    }
    EXPECT_EQ(nullptr, cache.textureForKey("big.png"));
    for (const char* name : {"a.png", "b.png", "c.png"})
        EXPECT_NE(nullptr, cache.textureForKey(name)) << name;
    cache.setBudget(eng::TextureCache::kDefaultBudget);
}

TEST_F(RenderTest, FrameSheetsLoadOnceAndUnload) {
    TempContent content;
    savePicture(content, "ui.png", 32, 16);
    // The two frames use different notations: one rectangle string, and separate x, y, width and
    // height keys. Both must be read.
    content.write("ui.plist", R"(<plist><dict><key>frames</key><dict>
<key>one.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string></dict>
<key>two.png</key><dict><key>x</key><integer>16</integer><key>y</key><integer>0</integer>
  <key>width</key><integer>16</integer><key>height</key><integer>16</integer></dict>
</dict><key>metadata</key><dict><key>textureFileName</key><string>ui.png</string></dict></dict></plist>)");
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ui.plist"));
    // Loading a sheet again succeeds and adds no frames, as the count of 2 shows.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ui.plist"));
    EXPECT_EQ(2u, frames.count());
    EXPECT_EQ(eng::Rect(16, 0, 16, 16), frames.spriteFrameByName("two.png")->getRect());

    eng::Ptr<eng::Sprite> holder = eng::Sprite::createWithSpriteFrameName("one.png");
    // Releases the pool's hold on the frames, leaving one.png held by the sprite and two.png by
    // nothing but the cache.
    eng::AutoreleasePool::drain();
    frames.removeUnusedSpriteFrames();
    EXPECT_TRUE(frames.hasSpriteFrame("one.png"));
    EXPECT_FALSE(frames.hasSpriteFrame("two.png"));
    // A later sheet with a frame of the same name keeps it when the first sheet goes.
    content.write("more.plist", R"(<plist><dict><key>frames</key><dict>
<key>one.png</key><dict><key>frame</key><string>{{16,0},{16,16}}</string></dict>
</dict><key>metadata</key><dict><key>textureFileName</key><string>ui.png</string></dict></dict></plist>)");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("more.plist"));
    // one.png now belongs to more.plist, so removing the first sheet must not take it along.
    frames.removeSpriteFramesFromFile("ui.plist");
    EXPECT_FALSE(frames.isSheetLoaded("ui.plist"));
    ASSERT_TRUE(frames.hasSpriteFrame("one.png"));
    // ui.plist has one.png at x 0 and more.plist has it at x 16, so this rectangle shows that the
    // later definition took over.
    EXPECT_EQ(eng::Rect(16, 0, 16, 16), frames.spriteFrameByName("one.png")->getRect());
    frames.removeSpriteFramesFromFile("more.plist");
    EXPECT_EQ(0u, frames.count());

    content.write("lost.plist", R"(<plist><dict><key>frames</key><dict/>
<key>metadata</key><dict><key>textureFileName</key><string>lost.png</string></dict></dict></plist>)");
    LogCapture log;
    EXPECT_FALSE(frames.addSpriteFramesWithFile("lost.plist"));
    // Comparing the whole list also proves that nothing else was logged.
    EXPECT_EQ((std::vector<std::string>{"missing picture lost.png"}), log.lines);
}

TEST(SheetStrings, ParseTheUsualForms) {
    EXPECT_EQ(eng::Rect(1, 2, 30, 40), eng::SpriteFrameCache::parseRect("{{1,2},{30,40}}"));
    EXPECT_EQ(eng::Rect(-1.5f, 2, 3, 4), eng::SpriteFrameCache::parseRect("{ {-1.5, 2}, {3, 4} }"));
    EXPECT_EQ(eng::Vec2(3, -4), eng::SpriteFrameCache::parsePoint("{3,-4}"));
    // A string that breaks off keeps the numbers read so far and leaves the others at 0.
    EXPECT_EQ(eng::Rect(7, 0, 0, 0), eng::SpriteFrameCache::parseRect("{{7"));
}

namespace {
// A mono 16-bit WAV of `ms` milliseconds of a square wave.
void writeWav(const std::string& path, int ms) {
    // 200 ms give 22050 * 200 / 1000 = 4410 samples, or 8820 bytes. The product is an int, which
    // limits ms to about 97000.
    int rate = 22050, samples = rate * ms / 1000;
    std::string data;
    for (int i = 0; i < samples; ++i) {
        // The sign changes every 50 samples, so a full wave takes 100, about 220 Hz.
        int16_t v = (i / 50) % 2 ? 8000 : -8000;
        data.append(reinterpret_cast<const char*>(&v), 2);
    }
    // Both helpers copy the bytes in the host's order. WAV wants little-endian, so this relies on
    // a little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    std::string wav = "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) +
                      u16(1) + u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate) * 2) +
                      u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
    eng::FileUtils::writeFileAtomically(path, wav);
}
}  // namespace

TEST(SdlMixerBackend, PlaysOnTheDummyDeviceAndReportsAMissingFileOnce) {
    // SDL reads this when the audio device is opened, so it must be set before the backend is
    // created.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempContent content;
    writeWav(content.file("tick.wav"), 200);
    writeWav(content.file("song.wav"), 3000);
    std::unique_ptr<eng::SdlMixerBackend> backend = eng::SdlMixerBackend::create();
    ASSERT_TRUE(backend->isOpen());
    backend->preloadEffect(content.file("tick.wav"));
    backend->playEffect(content.file("tick.wav"));
    // Preloading and then playing the same file leaves one loaded effect, not two.
    EXPECT_EQ(1u, backend->loadedEffects());
    backend->playMusic(content.file("song.wav"), true);
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->pauseMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->resumeMusic();
    EXPECT_TRUE(backend->isMusicPlaying());

    LogCapture log;
    backend->playEffect("gone.mp3");
    backend->playEffect("gone.mp3");
    backend->playMusic("gone_music.mp3", false);
    EXPECT_FALSE(backend->isMusicPlaying());  // the old track stops too
    backend->playMusic("gone_music.mp3", false);
    // Each missing file was asked for twice and appears once, for effects and music alike.
    EXPECT_EQ((std::vector<std::string>{"missing file gone.mp3", "missing file gone_music.mp3"}), log.lines);
    backend->stopAllEffects();
    backend->stopMusic();
}

// Defined beside the command's registration in host/desktop.
CommandResult screenshotCommand(Driver&, const std::vector<std::string>& args);

TEST_F(RenderTest, ScreenshotCommandWritesThePictureOnStage) {
    picture("logo.png", 100, 60, [](int x, int) { return x < 50 ? kRed : kGreen; });
    eng::Sprite* logo = eng::Sprite::create("logo.png");
    logo->setPosition(320, 480);
    scene->addChild(logo);
    eng::Director::instance().setRenderer(nullptr);  // as in headless runs
    TempContent content;
    // Finding the command by name also checks that it is registered.
    const DriverCommands::Entry* command = DriverCommands::find("screenshot");
    ASSERT_NE(nullptr, command);
    std::ostringstream out;
    Driver driver(out);
    CommandResult r = command->handler(driver, {content.file("shot.png")});
    EXPECT_EQ(CommandResult::Status::Ok, r.status) << r.line;
    SDL_Surface* shot = IMG_Load(content.file("shot.png").c_str());
    ASSERT_NE(nullptr, shot);
    // Converts to a fixed RGBA layout, so pixels can be compared whatever format the PNG was
    // loaded in.
    Frame f(SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(shot);
    EXPECT_EQ(640, f.surface()->w);
    EXPECT_EQ(960, f.surface()->h);
    // The logo is 100 wide and centred at x 320, so it spans 270 to 370 and changes from red to
    // green at 320.
    EXPECT_EQ(kRed, f.at(300, 480));
    EXPECT_EQ(kGreen, f.at(340, 480));
    EXPECT_EQ(kBlack, f.at(10, 10));

    // A missing argument is an error of the script, while a path that cannot be written is a
    // failure of the command.
    EXPECT_EQ(CommandResult::Status::ScriptError, screenshotCommand(driver, {}).status);
    LogCapture log;
    EXPECT_EQ(CommandResult::Status::Failed, command->handler(driver, {"/nonexistent/dir/shot.png"}).status);
}

TEST_F(RenderTest, FrameAnimationShowsEachFrameAndRestoresTheFirst) {
    picture("strip.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    // The picture helper has put strip.png into the texture cache under its name, so both frames
    // cut their halves from one texture.
    eng::Texture* strip = eng::TextureCache::instance().textureForKey("strip.png");
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    frames.addSpriteFrame(eng::SpriteFrame::create(strip, eng::Rect(0, 0, 10, 10)), "walk1.png");
    frames.addSpriteFrame(eng::SpriteFrame::create(strip, eng::Rect(10, 0, 10, 10)), "walk2.png");
    eng::Sprite* walker = eng::Sprite::create("strip.png");
    walker->setPosition(100, 100);
    scene->addChild(walker);
    eng::Animation* walk = eng::Animation::create({"walk1.png", "walk2.png"}, 0.1f);
    // Without this the walker would not be expected to return to strip.png at the end.
    walk->setRestoreOriginalFrame(true);
    walker->runAction(eng::Animate::create(walk));
    step(1.0f / 60);
    EXPECT_EQ("walk1.png", walker->pictureName());
    EXPECT_EQ(kRed, frame().at(100, 100));
    // Seven steps of 1/60 s make about 0.117 s, past the 0.1 s of the first frame and short of the
    // end at 0.2 s.
    for (int i = 0; i < 6; ++i) step(1.0f / 60);
    EXPECT_EQ("walk2.png", walker->pictureName());
    EXPECT_EQ(kGreen, frame().at(100, 100));
    // Seventeen steps make about 0.283 s, so the animation is over.
    for (int i = 0; i < 10; ++i) step(1.0f / 60);
    EXPECT_EQ("strip.png", walker->pictureName());
    // The frames are 10 x 10, so the size has to be restored along with the picture.
    EXPECT_EQ(eng::Size(20, 10), walker->getContentSize());
}
