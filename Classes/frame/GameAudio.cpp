/*
 * Plays numbered files as looping music or as effects through the audio engine, after preloading 1
 * to 31 as music and 32 to 38 as effects. The "ismusic" setting must be on for either to start,
 * and currentMusic remembers which track was started last.
 */
#include "frame/GameAudio.h"

#include <cstdio>

#include "audio/AudioEngine.h"
#include "frame/BoPoint.h"

std::string GameAudio::fileName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "music_%d.mp3", n);
    return name;
}

GameAudio::GameAudio() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    for (int n = 1; n <= 31; ++n) audio.preloadBackgroundMusic(fileName(n));
    for (int n = 32; n <= 38; ++n) audio.preloadEffect(fileName(n));
}

void GameAudio::playMusci(int n) {
    // Asking for the current track again leaves it running instead of starting it over.
    if (n == currentMusic) return;
    if (!BoPoint::loadBoolFromXML("ismusic")) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(fileName(n), true);
    currentMusic = n;
}

void GameAudio::playEffect(int n) {
    if (BoPoint::loadBoolFromXML("ismusic")) eng::AudioEngine::instance().playEffect(fileName(n));
}

void GameAudio::stopMusic() {
    // Without this reset, asking for the same track after a stop would return early and stay
    // silent.
    currentMusic = 0;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopBackgroundMusic();
    audio.stopAllEffects();
}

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
