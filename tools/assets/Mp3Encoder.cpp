/*
 * Encodes float stereo to a constant-bitrate MP3 in memory with libmp3lame. encodeMp3() feeds the
 * samples in chunks, flushes the encoder, then overwrites the placeholder frame at the front with
 * the finished header. For a loop, loopStartTag() supplies an ID3 tag that goes before the audio.
 */
#include "assets/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>

namespace assets {

namespace {

// Fills the bytes from the last to the first. A synchsafe number keeps 7 bits per byte: 300
// becomes 00 00 02 2C, against 00 00 01 2C in plain form.
std::string bigEndian32(size_t v, bool synchsafe) {
    std::string out(4, '\0');
    for (int i = 3; i >= 0; --i) {
        out[static_cast<size_t>(i)] = static_cast<char>(synchsafe ? v & 0x7f : v & 0xff);
        v >>= synchsafe ? 7 : 8;
    }
    return out;
}

}  // namespace

std::string loopStartTag(size_t frame) {
    // A text encoding byte, the description, a zero byte and the value as decimal digits. For
    // frame 0 that is 1 + 9 + 1 + 1 = 12 bytes.
    const std::string body =
        std::string(1, '\0') + "LOOPSTART" + std::string(1, '\0') + std::to_string(frame);
    // In ID3v2.3 a frame's size is a plain number while the size of the whole tag is synchsafe, so
    // the two calls differ. Neither size counts its own 10-byte header.
    const std::string txxx = "TXXX" + bigEndian32(body.size(), false) + std::string(2, '\0') + body;
    // The explicit length is needed because the version and flag bytes contain zeros, which would
    // end a C string.
    return "ID3" + std::string("\x03\x00\x00", 3) + bigEndian32(txxx.size(), true) + txxx;
}

std::string encodeMp3(const std::vector<float>& left, const std::vector<float>& right, int sampleRate,
                      int kbps, long loopStart) {
    if (left.size() != right.size()) return "";
    lame_t lame = lame_init();
    if (!lame) return "";
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    // Makes lame put a placeholder frame at the start of the stream, which is replaced below.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return "";
    }
    std::string out;
    const int chunk = 8192;
    // The worst case that lame documents for one call: 1.25 * 8192 + 7200 = 17440 bytes.
    std::vector<unsigned char> buffer(static_cast<size_t>(1.25 * chunk + 7200));
    for (size_t pos = 0; pos < left.size(); pos += chunk) {
        const int n = static_cast<int>(std::min<size_t>(chunk, left.size() - pos));
        const int written = lame_encode_buffer_ieee_float(lame, left.data() + pos, right.data() + pos, n,
                                                          buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) {
            lame_close(lame);
            return "";
        }
        out.append(reinterpret_cast<char*>(buffer.data()), static_cast<size_t>(written));
    }
    const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (tail > 0) out.append(reinterpret_cast<char*>(buffer.data()), static_cast<size_t>(tail));
    // The header frame lame kept room for at the front, now that delay and padding are known.
    const size_t header = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    // The header has to be fetched before this call, which frees the encoder state.
    lame_close(lame);
    if (header == 0 || header > out.size()) return "";
    // Same length out as in, so the audio frames behind it do not move.
    out.replace(0, header, reinterpret_cast<char*>(buffer.data()), header);
    return loopStart >= 0 ? loopStartTag(static_cast<size_t>(loopStart)) + out : out;
}

}  // namespace assets
