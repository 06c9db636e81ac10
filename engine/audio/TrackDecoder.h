#pragma once
// Decodes music files into PcmTrack: MP3 through libmpg123 (gapless: the encoder's delay and padding
// that the LAME header names are cut, so a track is exactly the frames it was made of), on a worker
// thread so a long track starts at once. An ID3 "TXXX" frame LOOPSTART=N names the frame a loop
// returns to after an intro.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/PcmTrack.h"

namespace eng {

class TrackDecoder {
  public:
    explicit TrackDecoder(int sampleRate) : sampleRate_(sampleRate) {}
    ~TrackDecoder();

    // The track (filled on as the worker decodes), or nullptr with `error` set.
    std::shared_ptr<PcmTrack> decode(const std::string& path, std::string& error);

    // Decodes MP3 bytes whole, on the calling thread: interleaved stereo frames, empty on failure.
    static std::vector<int16_t> decodeBytes(const std::string& bytes, int sampleRate);

    // The loop start an ID3v2 tag at the front of `bytes` names; false when it names none.
    static bool loopStartFromTag(const std::string& bytes, size_t& frame);

  private:
    int sampleRate_;
    std::atomic<bool> stopping_{false};
    struct Worker {
        std::thread thread;
        std::shared_ptr<PcmTrack> track;
    };
    std::mutex workersMutex_;
    std::vector<Worker> workers_;
};

}  // namespace eng
