#pragma once
// MP3 encoding through libmp3lame. The stream starts with a LAME "Info" header that names the
// encoder's delay and padding, so a gapless decoder gives back exactly the frames that went in. A loop
// (music) is marked by an ID3v2 TXXX frame LOOPSTART: the frame it returns to, past 0 after an intro.
#include <cstddef>
#include <string>
#include <vector>

namespace assets {

// Encodes `left` and `right` (equal lengths; the same vector twice for mono sources) in -1..1 at
// `kbps` and returns the bytes; empty on failure.
std::string encodeMp3(const std::vector<float>& left, const std::vector<float>& right, int sampleRate,
                      int kbps = 128, long loopStart = -1);  // -1: no loop

// The ID3v2.3 tag holding LOOPSTART=frame.
std::string loopStartTag(size_t frame);

}  // namespace assets
