#include "audio/PcmTrack.h"

#include <algorithm>
#include <cstring>

namespace eng {

PcmTrack::PcmTrack(size_t capacityFrames)
    : capacity_(capacityFrames), samples_(new int16_t[2 * std::max<size_t>(capacityFrames, 1)]()) {}

size_t PcmTrack::append(const int16_t* stereo, size_t count) {
    const size_t at = ready_.load(std::memory_order_relaxed);
    const size_t n = std::min(count, capacity_ - at);
    std::memcpy(samples_.get() + 2 * at, stereo, n * 2 * sizeof(int16_t));
    ready_.store(at + n, std::memory_order_release);
    return n;
}

}  // namespace eng
