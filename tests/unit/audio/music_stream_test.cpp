/*
 * Mixes short numbered tracks through the music stream and reads the output back, so that each
 * sample shows which source frame was played. This covers looping, waiting for frames not yet
 * decoded, pause, volume and stop. The ducker is tested apart from the stream, by stepping its
 * gain one frame at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/Ducker.h"
#include "audio/MusicStream.h"
#include "audio/PcmTrack.h"

namespace {

// Frames numbered 1..n on the left, -1..-n on the right, so every output sample names its source.
std::shared_ptr<eng::PcmTrack> numberedTrack(size_t frames, size_t loopStart, bool complete = true) {
    // An unfinished track gets room for one frame more than it holds, which a test can append
    // later before it calls finish().
    auto track = std::make_shared<eng::PcmTrack>(complete ? frames : frames + 1);
    std::vector<int16_t> pcm;
    for (size_t i = 1; i <= frames; ++i) {
        pcm.push_back(static_cast<int16_t>(i));
        pcm.push_back(static_cast<int16_t>(-static_cast<int>(i)));
    }
    track->append(pcm.data(), frames);
    track->setLoopStart(loopStart);
    if (complete) track->finish();
    return track;
}

// Each call moves the stream on, so a second call carries on where the first one stopped.
std::vector<int16_t> leftOf(eng::MusicStream& stream, size_t frames) {
    std::vector<int16_t> out(2 * frames);
    stream.mix(out.data(), frames, false);
    std::vector<int16_t> left;
    for (size_t i = 0; i < frames; ++i) left.push_back(out[2 * i]);
    return left;
}

}  // namespace

TEST(MusicStream, LoopsSampleExactAfterAnyIntro) {
    struct Case {
        const char* what;
        size_t frames, loopStart;
        bool loop;
        std::vector<int16_t> expected;  // left samples of 10 frames, mixed in two calls of 3 and 7
    } cases[] = {
        {"whole track", 4, 0, true, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2}},
        {"intro once, then the loop", 5, 2, true, {1, 2, 3, 4, 5, 3, 4, 5, 3, 4}},
        {"a loop start past the end loops the whole", 3, 9, true, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1}},
        {"played once", 4, 0, false, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}},
    };
    // The split after 3 frames puts a call boundary inside the pattern: with 5 frames looping from
    // 2, the first call gives 1, 2, 3 and the second goes on with 4, 5, 3.
    for (const auto& c : cases) {
        eng::MusicStream stream(44100);
        stream.play(numberedTrack(c.frames, c.loopStart), c.loop);
        std::vector<int16_t> got = leftOf(stream, 3);
        const std::vector<int16_t> rest = leftOf(stream, 7);
        got.insert(got.end(), rest.begin(), rest.end());
        EXPECT_EQ(c.expected, got) << c.what;
        EXPECT_EQ(c.loop, stream.playing()) << c.what;
    }
}

TEST(MusicStream, WaitsForTheDecoderAndHonoursPauseAndVolume) {
    eng::MusicStream stream(44100);
    auto track = numberedTrack(3, 0, false);
    stream.play(track, true);
    EXPECT_EQ((std::vector<int16_t>{1, 2, 3, 0, 0}), leftOf(stream, 5));  // not decoded further yet
    const int16_t more[] = {40, -40};
    track->append(more, 1);
    track->finish();
    // The two silent frames did not move the position: the late frame 40 comes next, and only then
    // does the finished track wrap to 1.
    EXPECT_EQ((std::vector<int16_t>{40, 1, 2}), leftOf(stream, 3));
    stream.setPaused(true);
    EXPECT_EQ((std::vector<int16_t>{0, 0}), leftOf(stream, 2));
    stream.setPaused(false);
    stream.setVolume(0.5f);
    // The pause held the position after frame 2, so 3 comes next; its half, 1.5, comes out as 2.
    EXPECT_EQ((std::vector<int16_t>{2, 20}), leftOf(stream, 2));  // 3 and 40 at half
    stream.stop();
    EXPECT_FALSE(stream.playing());
    EXPECT_EQ((std::vector<int16_t>{0}), leftOf(stream, 1));
}

TEST(Ducker, DipsSixDecibelsIn50msAndRecoversIn300ms) {
    // At 1000 frames a second one next() call is one millisecond, so the loop counts below read as
    // times.
    const int rate = 1000;
    eng::Ducker ducker(rate);
    auto db = [](float gain) { return 20 * std::log10(gain); };
    float g = 1;
    for (int i = 0; i < 25; ++i) g = ducker.next(true);
    EXPECT_NEAR(-3.0, db(g), 0.2);  // halfway down after 25 ms
    for (int i = 0; i < 100; ++i) g = ducker.next(true);
    EXPECT_NEAR(-6.0, db(g), 0.01);  // and it stays there while effects play
    for (int i = 0; i < 150; ++i) g = ducker.next(false);
    EXPECT_NEAR(-3.0, db(g), 0.1);
    // With the 150 calls before, this makes the full 300 ms, after which the gain is back at 1.
    for (int i = 0; i < 150; ++i) g = ducker.next(false);
    EXPECT_FLOAT_EQ(1.0f, g);
    EXPECT_TRUE(ducker.atRest());
}
