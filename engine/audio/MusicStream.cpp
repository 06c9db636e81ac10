#include "audio/MusicStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

void MusicStream::play(std::shared_ptr<PcmTrack> track, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    track_ = std::move(track);
    position_ = 0;
    loop_ = loop;
    paused_ = false;
}

void MusicStream::stop() {
    std::shared_ptr<PcmTrack> old;
    std::lock_guard<std::mutex> lock(mutex_);
    old.swap(track_);  // freed after the lock, never on the audio thread's watch
}

void MusicStream::setPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
}

void MusicStream::setVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    volume_ = std::min(1.0f, std::max(0.0f, volume));
}

bool MusicStream::playing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return track_ && !paused_;
}

void MusicStream::mix(int16_t* out, size_t frames, bool effectsActive) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::memset(out, 0, frames * 2 * sizeof(int16_t));
    if (!track_ || paused_) return;
    for (size_t i = 0; i < frames; ++i) {
        if (position_ >= track_->ready()) {
            if (!track_->complete()) break;  // the decoder is behind: silence until it catches up
            if (!loop_ || track_->frames() == 0) {
                track_.reset();
                break;
            }
            position_ = track_->loopStart() < track_->frames() ? track_->loopStart() : 0;
        }
        const int16_t* in = track_->frame(position_++);
        const float gain = volume_ * ducker_.next(effectsActive);
        if (gain == 1.0f) {
            out[2 * i] = in[0];
            out[2 * i + 1] = in[1];
        } else {
            out[2 * i] = static_cast<int16_t>(std::lround(in[0] * gain));
            out[2 * i + 1] = static_cast<int16_t>(std::lround(in[1] * gain));
        }
    }
}

}  // namespace eng
