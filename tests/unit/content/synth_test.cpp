/*
 * Follows a tune from text to sound: pitch names become frequencies, parseScore turns the text
 * into voices and notes or gives an error, renderScore makes samples from them, and encodeMp3
 * packs samples into bytes. Each stage is checked on values held in memory.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "assets/Mp3Encoder.h"
#include "assets/Synth.h"

// Zero is the answer for a name that is not a pitch. The others follow equal temperament from A4 =
// 440: C4 lies nine semitones lower, 440 * 2^(-9/12) = 261.63. Case does not matter for the
// letter.
TEST(Synth, PitchNames) {
    struct Case {
        const char* pitch;
        double hz;
    } cases[] = {{"A4", 440.0}, {"C4", 261.63}, {"C#5", 554.37}, {"Bb3", 233.08}, {"A0", 27.5},
                 {"H4", 0},     {"C", 0},       {"C10", 0},      {"c4", 261.63}};
    for (const auto& c : cases) EXPECT_NEAR(c.hz, assets::pitchFrequency(c.pitch), 0.01) << c.pitch;
}

TEST(Synth, ScoreMistakesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"tempo fast\n", "line 1: bad tempo"},
        {"voice a sine\n\nb: C4/1\n", "line 3: notes for an undeclared voice 'b'"},
        {"voice a sine\na: C4\n", "line 2: bad note 'C4' (PITCH/BEATS)"},
        {"voice a sine\na: C4/0\n", "line 2: bad note 'C4/0' (PITCH/BEATS)"},
        {"voice a sine\na: X4/1\n", "line 2: bad pitch 'X4'"},
        {"voice a tuba\n",
         "line 1: voice needs a name and a wave (sine triangle saw square pulse noise pluck bell epiano "
         "organ chime kick "
         "snare hat openhat clap tom shaker block)"},
        {"voice a sine 2\n", "line 1: voice volume must be 0..1"},
        {"swing 1\n", "line 1: unknown word 'swing'"},
        {"# only a comment\nvoice a sine\n", "line 0: the score has no notes"},
    };
    for (const auto& c : cases) {
        assets::Score score;
        std::string error;
        EXPECT_FALSE(assets::parseScore(c.text, score, error)) << c.text;
        EXPECT_EQ(c.error, error) << c.text;
    }
}

// A # straight after a note's letter is a sharp; after a space it starts a comment. The second
// "a:" line goes on where the first stopped: one beat of F#5 and one of rest put the third note at
// beat 2.
TEST(Synth, SharpsAreNotCommentsAndVoicesContinue) {
    assets::Score score;
    std::string error;
    ASSERT_TRUE(assets::parseScore("tempo 120 # brisk\nvoice a sine\na: F#5/1 r/1\na: G4~C5/2 # glide\n",
                                   score, error))
        << error;
    ASSERT_EQ(1u, score.voices.size());
    const auto& notes = score.voices[0].notes;
    ASSERT_EQ(3u, notes.size());
    ASSERT_EQ(1u, notes[0].freqs.size());
    EXPECT_NEAR(739.99, notes[0].freqs[0], 0.01);
    EXPECT_TRUE(notes[1].freqs.empty());
    // glide is a ratio, not a frequency: G4 at 392.00 times about 1.335 reaches C5 at 523.25.
    EXPECT_NEAR(523.25, notes[2].freqs[0] * notes[2].glide, 0.01);
    EXPECT_EQ(2, notes[2].start);
    EXPECT_EQ(2, notes[2].beats);
}

TEST(Synth, RenderLastsTheScoreAndStaysInRange) {
    assets::Score score;
    std::string error;
    // Two loud voices together would clip without the limiter.
    ASSERT_TRUE(assets::parseScore(
        "tempo 120\nloop 1\nvoice a square 1\nvoice b saw 1\na: C4/4\nb: E4/2 G4/2\n", score, error));
    const std::vector<float> pcm = assets::renderScore(score, 8000).left;
    EXPECT_NEAR(2.0 * 8000, double(pcm.size()), 2.0);  // four beats at 120 bpm; a loop has no tail
    float peak = 0;
    for (float s : pcm) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.0f);
    // The lower bound catches a render that stays in range by being silent or nearly so.
    EXPECT_GT(peak, 0.3f);
    // The end runs on into the start with no larger step than anywhere inside.
    float largestStep = 0;
    for (size_t i = 1; i < pcm.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(pcm[i] - pcm[i - 1]));
    EXPECT_LE(std::fabs(pcm.front() - pcm.back()), largestStep);
}

TEST(Mp3Encoder, WritesMpegFrames) {
    std::vector<float> tone(22050);
    // One second of a 440 Hz tone at half of full scale.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * 3.14159265 * 440 * i / 22050.0);
    const std::string mp3 = assets::encodeMp3(tone, tone, 22050, 64);
    ASSERT_GT(mp3.size(), 1000u);
    EXPECT_EQ(0xFF, static_cast<unsigned char>(mp3[0]));
    // An MPEG audio frame starts with eleven set bits: the whole first byte and the top three of
    // the second. The mask drops the lower five bits, which vary with the format.
    EXPECT_EQ(0xE0, static_cast<unsigned char>(mp3[1]) & 0xE0);
}
