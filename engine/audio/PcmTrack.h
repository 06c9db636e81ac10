#pragma once
// A music track decoded to 16-bit stereo PCM. A decoder fills it from another thread while the mixer
// already plays the front: `ready()` frames may be read at any time, and `complete()` says the decoder
// is done (`frames()` is then final). `loopStart` is the frame a loop returns to (0: the whole track;
// past it: an intro plays once before the loop).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace eng {

class PcmTrack {
  public:
    // Room for `capacityFrames` frames; a decoder never writes past it.
    explicit PcmTrack(size_t capacityFrames);

    size_t capacity() const { return capacity_; }
    size_t ready() const { return ready_.load(std::memory_order_acquire); }
    bool complete() const { return complete_.load(std::memory_order_acquire); }
    // Frames in the whole track: the ready ones once complete.
    size_t frames() const { return ready(); }
    size_t loopStart() const { return loopStart_.load(std::memory_order_acquire); }

    // Left and right sample of a ready frame.
    const int16_t* frame(size_t index) const { return samples_.get() + 2 * index; }

    // Decoder side: appends interleaved stereo frames (as many as fit) and returns how many it took.
    size_t append(const int16_t* stereo, size_t count);
    void setLoopStart(size_t frame) { loopStart_.store(frame, std::memory_order_release); }
    void finish() { complete_.store(true, std::memory_order_release); }

  private:
    size_t capacity_;
    std::unique_ptr<int16_t[]> samples_;
    std::atomic<size_t> ready_{0};
    std::atomic<size_t> loopStart_{0};
    std::atomic<bool> complete_{false};
};

}  // namespace eng
