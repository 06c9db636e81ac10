/*
 * Plays numbered music and effects through the audio engine and keeps the volumes in the
 * preference store. currentMusic remembers the track last started, so asking for it again does not
 * restart it. Volumes are whole percents in the store and become fractions only in applyVolumes,
 * which reads them back from there; the setters must therefore save before they call it.
 */
#include "foundation/GameAudio.h"

#include <cstdio>

#include "audio/AudioEngine.h"
#include "foundation/BoPoint.h"

std::string GameAudio::fileName(int n) {
    // The longest int, -2147483648, gives a name of 21 characters, so 32 bytes hold any number.
    char name[32];
    std::snprintf(name, sizeof name, "music_%d.mp3", n);
    return name;
}

namespace {

const char* const kMusicVolumeKey = "musicVolume";
const char* const kEffectVolumeKey = "effectVolume";

// Until the player moves a slider: music under the effects, effects full.
const int kDefaultMusicPercent = 70;
const int kDefaultEffectPercent = 100;

int percentOf(const char* key, int unset) {
    // An absent key would read as 0, so it is tested first: a saved 0 means silence, a missing key
    // the default.
    if (!BoPoint::hasKey(key)) return unset;
    const int v = BoPoint::loadIntegerFromXML(key);
    // The stored value is clamped on reading too: 130 reads as 100, -5 as 0.
    return v < 0 ? 0 : v > 100 ? 100 : v;
}

int clampPercent(int v) {
    return v < 0 ? 0 : v > 100 ? 100 : v;
}

}  // namespace

int GameAudio::musicVolume() {
    return percentOf(kMusicVolumeKey, kDefaultMusicPercent);
}

int GameAudio::effectVolume() {
    return percentOf(kEffectVolumeKey, kDefaultEffectPercent);
}

void GameAudio::setMusicVolume(int percent) {
    BoPoint::saveIntegerToXML(clampPercent(percent), kMusicVolumeKey);
    applyVolumes();
}

void GameAudio::setEffectVolume(int percent) {
    BoPoint::saveIntegerToXML(clampPercent(percent), kEffectVolumeKey);
    applyVolumes();
}

void GameAudio::applyVolumes() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // The float divisor matters: 70 / 100.0f gives 0.7, while an integer division would give 0 for
    // everything below 100.
    audio.setMusicVolume(musicVolume() / 100.0f);
    audio.setEffectsVolume(effectVolume() / 100.0f);
}

GameAudio& GameAudio::shared() {
    static GameAudio* audio = new GameAudio();
    return *audio;
}

GameAudio::GameAudio() {
    // applyVolumes is static and needs no instance. Calling shared() here instead would re-enter
    // the initialisation of its static variable while that is still running.
    applyVolumes();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    for (int n = 1; n <= 31; ++n) audio.preloadBackgroundMusic(fileName(n));
    for (int n = 32; n <= 38; ++n) audio.preloadEffect(fileName(n));
}

void GameAudio::toggleSounds() {
    if (BoPoint::loadBoolFromXML("ismusic")) {
        BoPoint::saveBoolToXML(false, "ismusic");
        stopMusic();
    } else {
        // The preference has to be true before playMusci, which returns early while it is false.
        // Switching off went through stopMusic, which set currentMusic to 0, so track 1 is not
        // taken for one already playing.
        BoPoint::saveBoolToXML(true, "ismusic");
        playMusci(1);
    }
}

void GameAudio::playMusci(int n) {
    if (n == currentMusic) return;
    if (!BoPoint::loadBoolFromXML("ismusic")) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(fileName(n), true);
    // Set only after the start: a request refused because sound is off leaves the number as it
    // was, so the same track can be asked for again later.
    currentMusic = n;
}

// Leaves currentMusic alone, so an effect does not change which track counts as playing.
void GameAudio::playEffect(int n) {
    if (BoPoint::loadBoolFromXML("ismusic")) eng::AudioEngine::instance().playEffect(fileName(n));
}

void GameAudio::stopMusic() {
    currentMusic = 0;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopBackgroundMusic();
    audio.stopAllEffects();
}

// Unlike stopMusic, this keeps currentMusic: the paused track still counts as playing, and
// playMusci with its number does nothing. resumeMusic carries it on.
void GameAudio::pauseMusic() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
}

void GameAudio::resumeMusic() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}
