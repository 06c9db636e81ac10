#include <gtest/gtest.h>

#include "audio/AudioEngine.h"
#include "data/DataTestSupport.h"
#include "frame/BoPoint.h"
#include "frame/GameAudio.h"

class GameAudioTest : public DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        eng::AudioEngine::instance().stopBackgroundMusic();
        eng::AudioEngine::instance().resetCounters();
        audio = new GameAudio();
    }
    void TearDown() override {
        audio->release();
        DataDirTest::TearDown();
    }
    eng::AudioEngine& engine() { return eng::AudioEngine::instance(); }
    GameAudio* audio = nullptr;
};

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
