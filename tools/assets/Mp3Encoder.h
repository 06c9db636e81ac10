#pragma once
// MP3 encoding of mono samples through libmp3lame.
#include <string>
#include <vector>

namespace assets {

// Encodes samples in -1..1 as a mono MP3 at `kbps` and returns the bytes; empty on failure.
std::string encodeMp3(const std::vector<float>& samples, int sampleRate, int kbps = 96);

}  // namespace assets
