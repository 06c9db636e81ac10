/*
 * Feeds mono float samples to LAME in blocks and gathers the MP3 bytes in a string; an error from
 * setup or from a block closes the encoder and yields an empty string.
 */
#include "assets/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>

namespace assets {

std::string encodeMp3(const std::vector<float>& samples, int sampleRate, int kbps) {
    lame_t lame = lame_init();
    if (!lame) return "";
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    // The tag frame is reserved at the start and filled in after encoding, which does not fit
    // output that is only appended.
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return "";
    }
    std::string out;
    const int chunk = 8192;
    // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes, here 17440, so a
    // larger chunk needs a larger buffer.
    std::vector<unsigned char> buffer(static_cast<size_t>(1.25 * chunk + 7200));
    for (size_t pos = 0; pos < samples.size(); pos += chunk) {
        const int n = static_cast<int>(std::min<size_t>(chunk, samples.size() - pos));
        const int written = lame_encode_buffer_ieee_float(lame, samples.data() + pos, samples.data() + pos, n,
                                                          buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) {
            lame_close(lame);
            return "";
        }
        out.append(reinterpret_cast<char*>(buffer.data()), static_cast<size_t>(written));
    }
    // LAME holds back samples until a frame is full; the flush pushes out the last ones.
    const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (tail > 0) out.append(reinterpret_cast<char*>(buffer.data()), static_cast<size_t>(tail));
    lame_close(lame);
    return out;
}

}  // namespace assets
