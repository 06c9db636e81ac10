#pragma once
// The game's sound player: music tracks and effects by number, all from "music_%d.mp3".
// Music loops; everything stays silent while the preference "ismusic" is false.
#include <string>

#include "base/Ref.h"

class GameAudio : public eng::Ref {
  public:
    // The game's one sound player, built on first use and kept for the process.
    static GameAudio& shared();

    // Preloads tracks 1..31 as music and 32..38 as effects.
    GameAudio();

    // Starts track n looping, unless it already plays or sound is off.
    void playMusci(int n);
    // Plays file n once as an effect when sound is on (any number, 31 is the button click).
    void playEffect(int n);
    // Music on or off ("ismusic"): off stops it, on plays track 1.
    void toggleSounds();
    // Stops the music and all effects; the next playMusci starts again.
    void stopMusic();
    void pauseMusic();
    void resumeMusic();

    static std::string fileName(int n);

    // Volumes in percent, saved as "musicVolume" and "effectVolume" once changed (music 70 and effects
    // 100 until then; values outside 0..100 are clamped).
    static int musicVolume();
    static int effectVolume();
    void setMusicVolume(int percent);
    void setEffectVolume(int percent);
    // Hands the saved volumes to the sound engine.
    static void applyVolumes();

    int currentMusic = 0;  // track playing, 0 = none
};
