/*
 * Opens an MP3 with libmpg123, sizes a PcmTrack from its scanned length and fills the track piece
 * by piece. decode() prepares the handle and passes it on with the track, either to a worker
 * thread running decodeRest or to the slice list that decodeAhead works through. Whichever path
 * ends a track also deletes its handle and calls finish() on it. The destructor closes both paths.
 * decodeBytes stands apart and decodes a whole buffer in memory before it returns.
 */
#include "audio/TrackDecoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

// Reads four bytes, which the caller must have checked are there. Synchsafe numbers hold 7 bits
// per byte: 00 00 02 01 is 2 * 128 + 1 = 257 that way, but 513 read plainly.
uint32_t bigEndian(const unsigned char* p, bool synchsafe) {
    if (synchsafe)
        return (uint32_t(p[0] & 0x7f) << 21) | (uint32_t(p[1] & 0x7f) << 14) | (uint32_t(p[2] & 0x7f) << 7) |
               (p[3] & 0x7f);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

std::string readHead(const std::string& path, size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(&head[0], static_cast<std::streamsize>(bytes));
    // A short file gives a shorter string and an unreadable one an empty string, which the tag
    // parser turns down by its size.
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

struct Mpg123Library {
    Mpg123Library() { mpg123_init(); }
};

// Decodes about `frames` more frames into the track; true when the track is then whole (or the file
// ends early or breaks off: what came plays).
bool decodeSome(mpg123_handle* handle, PcmTrack& track, size_t frames) {
    int16_t buffer[2 * 4096];
    size_t decoded = 0;
    while (decoded < frames) {
        size_t done = 0;
        const int rc = mpg123_read(handle, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &done);
        // done counts bytes and a stereo frame takes 4, so a full buffer of 16384 bytes is 4096
        // frames.
        const size_t got = done / (2 * sizeof(int16_t));
        if (got > 0) track.append(buffer, got);
        decoded += got;
        // Tested only after the append, because samples can arrive together with an end code.
        // MPG123_NEW_FORMAT merely announces the output format, so decoding goes on.
        if (rc == MPG123_DONE || (rc != MPG123_OK && rc != MPG123_NEW_FORMAT)) return true;
        if (track.ready() == track.capacity()) return true;
    }
    return false;
}

// Body of a worker thread, which alone uses the handle. The stop flag is read between slices of
// about 4096 frames, so a join during shutdown waits for about one slice, not the whole file. The
// track is held by value and so outlives its last outside holder.
void decodeRest(mpg123_handle* handle, std::shared_ptr<PcmTrack> track, const std::atomic<bool>& stopping) {
    while (!stopping.load() && !decodeSome(handle, *track, 4096)) {
    }
    mpg123_delete(handle);
    track->finish();
}

}  // namespace

bool TrackDecoder::loopStartFromTag(const std::string& bytes, size_t& frame) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    frame = 0;
    if (bytes.size() < 10 || bytes.compare(0, 3, "ID3") != 0) return false;
    const int version = p[3];
    // The tag's size leaves out its own 10-byte header. Cutting it to the bytes at hand means a
    // frame reaching past them is not read.
    const size_t end = std::min<size_t>(bytes.size(), 10 + bigEndian(p + 6, true));
    size_t at = 10;
    // A zero byte where a frame name would start is the tag's padding.
    while (at + 10 <= end && p[at] != 0) {
        // Frame sizes became synchsafe with ID3v2.4; earlier versions store plain numbers.
        const size_t size = bigEndian(p + at + 4, version >= 4);
        // Stopping at size 0 also keeps size - 1 below from wrapping round.
        if (size == 0 || at + 10 + size > end) break;
        if (bytes.compare(at, 4, "TXXX") == 0) {
            // Encoding byte, description, NUL, value (both Latin-1 here).
            const std::string body = bytes.substr(at + 11, size - 1);
            const size_t nul = body.find('\0');
            // With LOOPSTART=44100 the frame's size is 1 + 9 + 1 + 5 = 16, body holds 15 bytes,
            // nul is 9 and value is "44100".
            if (nul != std::string::npos && body.compare(0, nul, "LOOPSTART") == 0) {
                const std::string value = body.substr(nul + 1);
                char* stop = nullptr;
                const unsigned long long n = std::strtoull(value.c_str(), &stop, 10);
                if (stop == value.c_str()) return false;
                frame = static_cast<size_t>(n);
                return true;
            }
        }
        at += 10 + size;
    }
    return false;
}

std::vector<int16_t> TrackDecoder::decodeBytes(const std::string& bytes, int sampleRate) {
    static Mpg123Library library;
    std::vector<int16_t> out;
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (!handle) return out;
    mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    // Clearing the list first leaves the format set next as the only one accepted.
    mpg123_format_none(handle);
    mpg123_format(handle, sampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle) == MPG123_OK &&
        mpg123_feed(handle, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) ==
            MPG123_OK) {
        std::vector<int16_t> buffer(2 * 4096);
        for (;;) {
            size_t done = 0;
            const int rc = mpg123_read(handle, reinterpret_cast<unsigned char*>(buffer.data()),
                                       buffer.size() * sizeof(int16_t), &done);
            out.insert(out.end(), buffer.begin(), buffer.begin() + long(done / sizeof(int16_t)));
            // Once the fed bytes run out, mpg123 asks for more, which ends the loop just as a
            // normal end does.
            if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) break;
        }
    }
    mpg123_delete(handle);
    return out;
}

std::shared_ptr<PcmTrack> TrackDecoder::decode(const std::string& path, std::string& error) {
    static Mpg123Library library;
    int rc = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &rc);
    if (!handle) {
        error = mpg123_plain_strerror(rc);
        return nullptr;
    }
    mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    mpg123_format_none(handle);
    mpg123_format(handle, sampleRate_, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // The scan goes through the whole file so that the length below, which fixes the track's
    // capacity, is counted and not estimated.
    if (mpg123_open(handle, path.c_str()) != MPG123_OK || mpg123_scan(handle) != MPG123_OK) {
        // The message is fetched through the handle, so it must be copied before the delete.
        error = mpg123_strerror(handle);
        mpg123_delete(handle);
        return nullptr;
    }
    const off_t length = mpg123_length(handle);
    if (length <= 0) {
        error = "no length";
        mpg123_delete(handle);
        return nullptr;
    }
    auto track = std::make_shared<PcmTrack>(static_cast<size_t>(length));
    size_t loopStart = 0;
    // The result can be ignored: without a usable tag loopStart is 0, the beginning of the track.
    loopStartFromTag(readHead(path, 4096), loopStart);
    track->setLoopStart(loopStart);
    if (mode_ == Mode::Slices) {
        if (decodeSome(handle, *track, kFirstSliceFrames)) {
            mpg123_delete(handle);
            track->finish();
        } else {
            slices_.push_back({handle, track});
        }
        return track;
    }
    std::lock_guard<std::mutex> lock(workersMutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (!it->track->complete()) {
            ++it;
            continue;
        }
        // A std::thread must be joined before it is destroyed, or the program terminates; finished
        // workers are therefore cleared out here, at the next decode.
        it->thread.join();
        it = workers_.erase(it);
    }
    // std::cref is needed because std::thread copies its arguments and an atomic cannot be copied.
    workers_.push_back({std::thread(decodeRest, handle, track, std::cref(stopping_)), track});
    return track;
}

TrackDecoder::Mode TrackDecoder::defaultMode() {
#ifdef __EMSCRIPTEN__
    return Mode::Slices;  // the page has no threads
#else
    return Mode::Worker;
#endif
}

void TrackDecoder::decodeAhead(size_t frames) {
    while (!slices_.empty()) {
        Slice& slice = slices_.back();
        auto* handle = static_cast<mpg123_handle*>(slice.handle);
        // A count of 1 means that only this list still holds the track.
        const bool orphan = slice.track.use_count() == 1;
        if (orphan || decodeSome(handle, *slice.track, frames)) {
            mpg123_delete(handle);
            slice.track->finish();
            slices_.pop_back();
            // Dropping an orphan decodes nothing, so the call moves on to the next track;
            // otherwise it ends after working on one.
            if (orphan) continue;
        }
        return;
    }
}

TrackDecoder::~TrackDecoder() {
    for (Slice& slice : slices_) {
        mpg123_delete(static_cast<mpg123_handle*>(slice.handle));
        slice.track->finish();
    }
    // Set before the joins, which would otherwise wait until each file is fully decoded.
    stopping_.store(true);
    std::lock_guard<std::mutex> lock(workersMutex_);
    for (auto& worker : workers_) worker.thread.join();
}

}  // namespace eng
