/*
 * Checks how numbered music and effect requests reach the sound engine, subject to the saved
 * "ismusic" preference. The engine is shared by the whole process and counts what it is asked to
 * play, so the fixture resets it before each test and the assertions read its counters. Volumes
 * are saved as percentages from 0 to 100 and reach the engine's backend as fractions from 0 to 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio/AudioEngine.h"
#include "data/DataTestSupport.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"

class GameAudioTest : public DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        eng::AudioEngine::instance().stopBackgroundMusic();
        eng::AudioEngine::instance().resetCounters();
        audio = new GameAudio();
    }
    // Undoes SetUp in reverse, so the audio object goes while the base fixture is still set up.
    void TearDown() override {
        audio->release();
        DataDirTest::TearDown();
    }
    eng::AudioEngine& engine() { return eng::AudioEngine::instance(); }
    // Holds the reference that came with new; release() gives it back.
    GameAudio* audio = nullptr;
};

// Asking again for the running track does not restart it, so the count stays at 1. Stopping sets
// currentMusic to 0, after which the same number starts afresh. A different number replaces the
// running track without a stop in between.
TEST_F(GameAudioTest, MusicStartsOnceUntilStopped) {
    BoPoint::saveBoolToXML(true, "ismusic");
    audio->playMusci(4);
    audio->playMusci(4);
    EXPECT_EQ(engine().musicStarts("music_4.mp3"), 1);
    EXPECT_EQ(audio->currentMusic, 4);
    audio->stopMusic();
    EXPECT_EQ(audio->currentMusic, 0);
    EXPECT_FALSE(engine().isBackgroundMusicPlaying());
    audio->playMusci(4);
    EXPECT_EQ(engine().musicStarts("music_4.mp3"), 2);
    audio->playMusci(1);
    EXPECT_EQ(engine().currentMusic(), "music_1.mp3");
}

// The refused request for track 4 leaves currentMusic at 2, and so does switching the preference
// off directly.
TEST_F(GameAudioTest, SoundOffPlaysNothing) {
    BoPoint::saveBoolToXML(true, "ismusic");
    audio->playMusci(2);
    BoPoint::saveBoolToXML(false, "ismusic");
    audio->playMusci(4);
    audio->playEffect(31);
    EXPECT_EQ(audio->currentMusic, 2);
    EXPECT_EQ(engine().musicStarts("music_4.mp3"), 0);
    EXPECT_EQ(engine().totalEffectPlays(), 0);
}

// Effects share the music_N.mp3 naming with the tracks but are counted apart, and they leave
// currentMusic alone.
TEST_F(GameAudioTest, EffectsPlayTheNumberedFileOnce) {
    BoPoint::saveBoolToXML(true, "ismusic");
    audio->playEffect(31);
    EXPECT_EQ(engine().effectPlays("music_31.mp3"), 1);
    EXPECT_EQ(engine().musicStarts("music_31.mp3"), 0);
    EXPECT_EQ(audio->currentMusic, 0);
}

TEST_F(GameAudioTest, PauseAndResumeReachMusicAndEffects) {
    BoPoint::saveBoolToXML(true, "ismusic");
    audio->playMusci(1);
    audio->pauseMusic();
    EXPECT_FALSE(engine().isBackgroundMusicPlaying());
    EXPECT_TRUE(engine().effectsPaused());
    audio->resumeMusic();
    EXPECT_TRUE(engine().isBackgroundMusicPlaying());
    EXPECT_FALSE(engine().effectsPaused());
}

namespace {

// A backend that only remembers the volumes it was given.
struct VolumeBackend : eng::AudioBackend {
    // These point to variables of the test, because the engine takes ownership of the backend and
    // the test keeps no pointer to it.
    float* music;
    float* effects;
    VolumeBackend(float* m, float* e) : music(m), effects(e) {}
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void preloadEffect(const std::string&) override {}
    void playEffect(const std::string&) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setMusicVolume(float v) override { *music = v; }
    void setEffectsVolume(float v) override { *effects = v; }
};

}  // namespace

TEST_F(GameAudioTest, VolumesAreSavedClampedAndReachTheSoundEngine) {
    // Never set: the music sits under the effects, which play at full volume.
    EXPECT_EQ(GameAudio::musicVolume(), 70);
    EXPECT_EQ(GameAudio::effectVolume(), 100);
    GameAudio::applyVolumes();
    // No clamped volume can be -1, so a match below shows that the backend was really told.
    float music = -1, effects = -1;
    engine().setBackend(std::make_unique<VolumeBackend>(&music, &effects));
    EXPECT_FLOAT_EQ(music, 0.7f);  // a backend set later gets the volumes at once
    EXPECT_FLOAT_EQ(effects, 1.0f);

    struct Case {
        int set, stored;
    } cases[] = {{50, 50}, {0, 0}, {130, 100}, {-5, 0}};
    // For example, 130 is stored as 100 and arrives as 1.0, while -5 is stored as 0 and arrives as
    // 0.0.
    for (const Case& c : cases) {
        audio->setMusicVolume(c.set);
        audio->setEffectVolume(c.set);
        EXPECT_EQ(GameAudio::musicVolume(), c.stored) << c.set;
        EXPECT_EQ(GameAudio::effectVolume(), c.stored) << c.set;
        EXPECT_FLOAT_EQ(music, c.stored / 100.0f) << c.set;
        EXPECT_FLOAT_EQ(effects, c.stored / 100.0f) << c.set;
    }
    // A damaged stored value reads clamped too.
    eng::UserDefault::instance().setInt("musicVolume", 4000);
    EXPECT_EQ(GameAudio::musicVolume(), 100);
    // The engine outlives this test, so the backend is taken out before the variables it writes to
    // go out of scope, and full volume is put back for later tests.
    engine().setBackend(nullptr);
    engine().setMusicVolume(1);
    engine().setEffectsVolume(1);
}
