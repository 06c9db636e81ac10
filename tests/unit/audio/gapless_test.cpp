/*
 * Checks that a looping track survives encoding, decoding and playback without losing, adding or
 * shifting a frame. The helpers render a short score, encode it as MP3 with its loop start and
 * decode it back to interleaved stereo samples. The first tests look at the decoder alone, on its
 * worker and in slices, and at the reading of the loop tag. The last one plays a track through the
 * mixer backend into a raw file and compares that file with the decoded samples, so it relies on
 * the decoder being exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "assets/Mp3Encoder.h"
#include "assets/Synth.h"
#include "audio/SdlMixerBackend.h"
#include "audio/TrackDecoder.h"
#include "media/MediaTestSupport.h"
#include "platform/FileUtils.h"

namespace {

using media_test::TempContent;

// Every decoded frame of a track (waits for the worker, or asks for slices until it is whole).
std::vector<int16_t> decodeAll(const std::string& path, size_t& loopStart,
                               eng::TrackDecoder::Mode mode = eng::TrackDecoder::Mode::Worker) {
    eng::TrackDecoder decoder(44100, mode);
    std::string error;
    auto track = decoder.decode(path, error);
    EXPECT_TRUE(track) << error;
    if (!track) return {};
    while (!track->complete()) {
        // In slices mode nothing decodes between calls, so without this request the loop would
        // never end.
        if (mode == eng::TrackDecoder::Mode::Slices)
            decoder.decodeAhead(1000);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    loopStart = track->loopStart();
    // A frame is a left and a right sample, so the end lies 2 * frames() values on. The copy
    // outlives the track and its decoder.
    return std::vector<int16_t>(track->frame(0), track->frame(0) + 2 * track->frames());
}

// The loop start found while rendering goes into the MP3 itself, so a reader of the file needs no
// score to loop it.
std::string writeTrack(TempContent& dir, const char* name, const std::string& scoreText) {
    assets::Score score;
    std::string error;
    EXPECT_TRUE(assets::parseScore(scoreText, score, error)) << error;
    const assets::Rendered pcm = assets::renderScore(score, 44100);
    const std::string path = dir.file(name);
    eng::FileUtils::writeFileAtomically(
        path, assets::encodeMp3(pcm.left, pcm.right, 44100, 128, long(pcm.loopStart)));
    return path;
}

// Mean power of both channels in decibels, relative to a sample value of 1: a steady 1000 gives 60
// dB. The tiny addend keeps silence at -90 dB where the logarithm of zero would be minus infinity.
// The window must be non-empty and lie inside pcm.
double windowDb(const std::vector<int16_t>& pcm, size_t firstFrame, size_t frames) {
    double sum = 0;
    for (size_t i = 2 * firstFrame; i < 2 * (firstFrame + frames); ++i) sum += double(pcm[i]) * pcm[i];
    return 10 * std::log10(sum / (2.0 * frames) + 1e-9);
}

// Half a second of intro, then a one-second loop whose notes and room ring over its end.
const char* kFixture =
    "tempo 240\nloop 1\nreverb 0.5 0.5\n"
    "voice ring pluck 0.5 1.5 reverb=0.3 pan=-0.4\nvoice hum saw 0.2 cutoff=900 pan=0.4\n"
    "section I\nring: G3/1 B3/1\nhum: G2/2\n"
    "section A\nring: C4/1 E4/1 G4/1 C5/1\nhum: C3/4\n"
    "form I | A\n";

}  // namespace

TEST(Gapless, EncoderHeaderGivesBackExactlyTheFramesThatWentIn) {
    TempContent dir;
    // 14700 frames are not a multiple of the 1152 in an MP3 frame, so the encoder has to pad and
    // the count matches only if the padding is trimmed again.
    std::vector<float> left(44100 / 3), right(left.size());
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 220 * i / 44100.0));
        right[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 330 * i / 44100.0));
    }
    for (auto mode : {eng::TrackDecoder::Mode::Worker, eng::TrackDecoder::Mode::Slices})
        for (long loopStart : {-1L, 0L, 5000L}) {
            SCOPED_TRACE(mode == eng::TrackDecoder::Mode::Slices ? "in slices" : "on the worker");
            const std::string path = dir.file("tone" + std::to_string(loopStart) + ".mp3");
            eng::FileUtils::writeFileAtomically(path, assets::encodeMp3(left, right, 44100, 128, loopStart));
            // 99 is none of the expected loop starts, so a value left unset shows up.
            size_t decodedLoop = 99;
            const std::vector<int16_t> pcm = decodeAll(path, decodedLoop, mode);
            ASSERT_EQ(2 * left.size(), pcm.size()) << "no delay nor padding survives decoding";
            // A track encoded with -1 is expected to loop from frame 0, just as one encoded with
            // 0.
            EXPECT_EQ(size_t(std::max(0L, loopStart)), decodedLoop);
            // In place, not shifted: the first frames match the source's.
            double error = 0;
            // The codec is lossy, so the match is loose, yet a shift of four frames would already
            // move this 220 Hz tone by about 0.06 at its steepest.
            for (size_t i = 0; i < 2000; ++i)
                error = std::max(error, std::fabs(pcm[2 * i] / 32768.0 - left[i]));
            EXPECT_LT(error, 0.05);
        }
}

// Without threads a track decodes only as the mixer asks: decode() gives the first slice, each
// decodeAhead about as many frames more as asked, and a track nobody holds is dropped unfinished.
TEST(Gapless, SlicesDecodeOnlyWhatIsAskedFor) {
    TempContent dir;
    std::vector<float> left(44100 * 2, 0.25f), right(left.size(), -0.25f);
    const std::string path = dir.file("long.mp3");
    eng::FileUtils::writeFileAtomically(path, assets::encodeMp3(left, right, 44100, 128, -1));
    eng::TrackDecoder decoder(44100, eng::TrackDecoder::Mode::Slices);
    std::string error;
    auto track = decoder.decode(path, error);
    ASSERT_TRUE(track) << error;
    EXPECT_FALSE(track->complete());
    const size_t first = track->ready();
    EXPECT_GE(first, eng::TrackDecoder::kFirstSliceFrames);
    // MP3 decodes in blocks of 1152 frames, so the count may run past the request; 4096 leaves
    // room for that.
    EXPECT_LT(first, eng::TrackDecoder::kFirstSliceFrames + 4096);
    decoder.decodeAhead(10000);
    EXPECT_GE(track->ready(), first + 10000);
    EXPECT_LT(track->ready(), first + 10000 + 4096);
    EXPECT_EQ(1u, decoder.unfinished());

    // Decoding the same path again gives a track of its own, which is why two are unfinished
    // below.
    auto second = decoder.decode(path, error);
    // The weak pointer watches the first track without holding it, so the reset on the next line
    // leaves the test with no claim on it.
    std::weak_ptr<eng::PcmTrack> firstTrack = track;
    track.reset();
    decoder.decodeAhead(1000);  // the newest first: the second track
    EXPECT_EQ(2u, decoder.unfinished());
    // Now neither track is held here, and the next request has to drop both instead of finishing
    // them.
    second.reset();
    decoder.decodeAhead(1000);
    EXPECT_EQ(0u, decoder.unfinished());
    EXPECT_TRUE(firstTrack.expired());
}

TEST(Gapless, LoopTagIsFoundOnlyWhereItIsWhole) {
    const std::string tag = assets::loopStartTag(1234);
    // The length is given because the literal starts with a zero byte, at which the string would
    // otherwise end.
    const std::string title = "TIT2" + std::string("\0\0\0\x02\0\0\0", 7) + "x";
    // The last of the ten header bytes holds the size of what follows: 4 + 7 + 1 = 12.
    const std::string otherFrames =
        "ID3\x03" + std::string(5, '\0') + std::string(1, char(title.size())) + title;
    struct Case {
        const char* what;
        std::string bytes;
        bool found;
        size_t frame;
    } cases[] = {
        {"a tag before the first frame", tag + "\xff\xfb", true, 1234},
        {"a loop from the top", assets::loopStartTag(0), true, 0},
        {"no tag", "\xff\xfb\x90\x00", false, 0},
        {"a tag cut short", tag.substr(0, tag.size() - 3), false, 0},
        {"a tag of other frames", otherFrames, false, 0},
    };
    for (const auto& c : cases) {
        // Starting from 99 shows that a failed search also sets the frame, to 0.
        size_t frame = 99;
        EXPECT_EQ(c.found, eng::TrackDecoder::loopStartFromTag(c.bytes, frame)) << c.what;
        EXPECT_EQ(c.frame, frame) << c.what;
    }
}

// A short track as the engine plays it (the intro, then the loop twice), written by SDL's disk driver:
// sample-exact across the intro's end and the loop's seam, with no gap and no step.
TEST(Gapless, EngineLoopsATrackWithoutGapOrStep) {
    TempContent dir;
    const std::string track = writeTrack(dir, "loop.mp3", kFixture);
    size_t loopStart = 0;
    const std::vector<int16_t> ref = decodeAll(track, loopStart);
    const size_t frames = ref.size() / 2;
    // At tempo 240 a beat lasts a quarter second: two beats of intro make 22050 frames, and four
    // of loop make 44100 more, 66150 in all.
    ASSERT_EQ(22050u, loopStart);
    ASSERT_EQ(66150u, frames);
    const size_t period = frames - loopStart;
    // Frame n of what the player should hear.
    auto expected = [&](size_t n, int ch) {
        // Past the end, frames wrap into the loop and not to the top: n = 66150 maps to 22050, the
        // loop's first frame.
        const size_t f = n < frames ? n : loopStart + (n - frames) % period;
        return ref[2 * f + size_t(ch)];
    };
    const size_t heard = frames + period;

    const std::string raw = dir.file("out.raw");
    // SDL reads these when audio is opened, so they must be set before the backend is created.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "4", 1);  // a 1024-frame buffer each 4 ms: about six times real time
    {
        // The backend lives only in this block, so it is gone before the file is read for
        // comparison.
        std::unique_ptr<eng::SdlMixerBackend> backend = eng::SdlMixerBackend::create();
        ASSERT_TRUE(backend->isOpen());
        backend->playMusic(track, true);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(raw, std::ios::binary | std::ios::ate);
            // Opened at its end, the file tells its size; a frame takes 4 bytes. The wait is for
            // 110250 frames plus half a second to cover silence before the track. The deadline
            // turns a stalled device into a failed check below, not a hang.
            if (in && static_cast<size_t>(in.tellg()) > 4 * (heard + 22050)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        backend->stopMusic();
    }
    // Later tests in this process then open no disk output.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(raw, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    std::vector<int16_t> out(data.size() / 2);
    std::copy(data.data(), data.data() + 2 * out.size(), reinterpret_cast<char*>(out.data()));
    ASSERT_GT(out.size(), 2 * heard);

    // Where the track starts in the output: the first sound, less the track's own leading quiet.
    auto firstSound = [](const std::vector<int16_t>& pcm) {
        size_t i = 0;
        while (i < pcm.size() && pcm[i] == 0) ++i;
        return i / 2;
    };
    // Sound first heard at output frame 1100, in a track that is itself quiet for 100 frames, puts
    // the start at 1000.
    const size_t start = firstSound(out) - firstSound(ref);
    ASSERT_LE(start + heard, out.size() / 2);
    size_t mismatches = 0;
    for (size_t i = 0; i < heard; ++i)
        mismatches += out[2 * (start + i)] != expected(i, 0) || out[2 * (start + i) + 1] != expected(i, 1);
    EXPECT_EQ(0u, mismatches) << "the intro once and the loop twice, sample for sample";

    const size_t seam = start + frames;
    // 220 frames, or 5 ms; four such windows are checked on each side of the seam, each against
    // the louder of its neighbours.
    const size_t window = 44100 / 200;
    for (size_t w = seam - 4 * window; w < seam + 4 * window; w += window) {
        const double here = windowDb(out, w, window);
        const double around = std::max(windowDb(out, w - window, window), windowDb(out, w + window, window));
        EXPECT_GT(here, around - 30) << "a gap at frame " << w - seam << " from the seam";
    }
    // The track's own largest jump between neighbouring samples of one channel is the limit for
    // the seam; i - 2 is the same channel one frame earlier.
    int largestStep = 0;
    for (size_t i = 2; i < ref.size(); ++i)
        largestStep = std::max(largestStep, std::abs(ref[i] - ref[i - 2]));
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LE(std::abs(out[2 * seam + ch] - out[2 * (seam - 1) + ch]), largestStep)
            << "a step at the seam";
}
