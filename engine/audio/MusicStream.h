#pragma once
// Plays one decoded track into the mixer's buffer: sample-exact loops (the end is followed by the
// loop start, an intro plays once), the music volume and the ducking under effects. `mix` runs on
// the audio thread; the rest on the game's.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "audio/Ducker.h"
#include "audio/PcmTrack.h"

namespace eng {

class MusicStream {
  public:
    explicit MusicStream(int sampleRate) : ducker_(sampleRate) {}

    void play(std::shared_ptr<PcmTrack> track, bool loop);
    void stop();
    void setPaused(bool paused);
    void setVolume(float volume);
    // Something plays and is not paused.
    bool playing() const;

    // Writes `frames` interleaved stereo frames (silence where nothing plays).
    void mix(int16_t* out, size_t frames, bool effectsActive);

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<PcmTrack> track_;
    size_t position_ = 0;
    bool loop_ = false;
    bool paused_ = false;
    float volume_ = 1;
    Ducker ducker_;
};

}  // namespace eng
