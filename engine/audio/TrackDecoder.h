#pragma once
// Decodes music files into PcmTrack: MP3 through libmpg123 (gapless: the encoder's delay and padding
// that the LAME header names are cut, so a track is exactly the frames it was made of), so that a long
// track starts at once: on a worker thread, or, where there are no threads (the page), in slices the
// mixer asks for as it plays. An ID3 "TXXX" frame LOOPSTART=N names the frame a loop returns to after
// an intro.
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
    enum class Mode { Worker, Slices };
    // Frames a track has decoded when decode() returns in Slices mode.
    static constexpr size_t kFirstSliceFrames = 4096;

    explicit TrackDecoder(int sampleRate, Mode mode = defaultMode()) : sampleRate_(sampleRate), mode_(mode) {}
    ~TrackDecoder();
    // Slices where the platform has no threads, else Worker.
    static Mode defaultMode();
    Mode mode() const { return mode_; }

    // The track (filled on as the worker, or decodeAhead, decodes), or nullptr with `error` set.
    std::shared_ptr<PcmTrack> decode(const std::string& path, std::string& error);
    // Slices mode: decodes about `frames` more frames, of the newest unfinished track first; a track
    // nobody else holds any more is dropped unfinished. Nothing to do in Worker mode.
    void decodeAhead(size_t frames);
    // Tracks still being decoded in slices.
    size_t unfinished() const { return slices_.size(); }

    // Decodes MP3 bytes whole, on the calling thread: interleaved stereo frames, empty on failure.
    static std::vector<int16_t> decodeBytes(const std::string& bytes, int sampleRate);

    // The loop start an ID3v2 tag at the front of `bytes` names; false when it names none.
    static bool loopStartFromTag(const std::string& bytes, size_t& frame);

  private:
    int sampleRate_;
    Mode mode_;
    std::atomic<bool> stopping_{false};
    struct Slice {
        void* handle;  // mpg123_handle
        std::shared_ptr<PcmTrack> track;
    };
    std::vector<Slice> slices_;  // newest last
    struct Worker {
        std::thread thread;
        std::shared_ptr<PcmTrack> track;
    };
    std::mutex workersMutex_;
    std::vector<Worker> workers_;
};

}  // namespace eng
