/*
 * Checks loudness and peak measurements against synthetic signals whose levels can be worked out
 * by hand. The helpers build tones and append buffers, and the tests pass the results as left and
 * right channels at one shared sample rate. Expected values are compared within a tolerance,
 * because filtering and interpolation do not land on them exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/Loudness.h"

namespace {

const double kRate = 44100;

// The phase is in radians, and the length is cut to whole samples: 5 s gives 220500. Amplitude 1
// is full scale, so 0.1 lies 20 dB below it.
std::vector<float> sine(double hz, double amplitude, double seconds, double phase = 0) {
    std::vector<float> x(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / kRate + phase));
    return x;
}

std::vector<float> join(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Reference readings: a full-scale 1 kHz tone in one channel is -3.01 LUFS; 4 kHz and 30 Hz read as the
// standard's published 48 kHz filters weigh them (+3.27 and -9.0 dB from 1 kHz).
TEST(Loudness, ReadsReferenceTonesAndGatesSilence) {
    const std::vector<float> silent(static_cast<size_t>(5 * kRate), 0.0f);
    struct Case {
        const char* what;
        std::vector<float> left, right;
        double lufs;
    } cases[] = {
        {"1 kHz full scale, one channel", sine(1000, 1, 5), silent, -3.01},
        {"1 kHz full scale, both", sine(1000, 1, 5), sine(1000, 1, 5), 0.0},
        {"1 kHz at -20 dB, both", sine(1000, 0.1, 5), sine(1000, 0.1, 5), -20.0},
        {"the shelf lifts 4 kHz", sine(4000, 0.1, 5), sine(4000, 0.1, 5), -16.73},
        {"the high pass cuts 30 Hz", sine(30, 0.1, 5), sine(30, 0.1, 5), -29.0},
        {"silence", silent, silent, -70},
        {"silence is gated out", join(sine(1000, 0.1, 5), silent), join(sine(1000, 0.1, 5), silent), -20.0},
        {"a quiet half under the relative gate", join(sine(1000, 0.1, 5), sine(1000, 0.01, 5)),
         join(sine(1000, 0.1, 5), sine(1000, 0.01, 5)), -20.0},
    };
    // In the quiet-half case the parts read -20 and -40. Averaged together they would give about
    // -23, well outside the 0.3 tolerance, so the case passes only if the quiet part is dropped.
    for (const auto& c : cases)
        EXPECT_NEAR(c.lufs, tools::integratedLoudness(c.left, c.right, kRate), 0.3) << c.what;
}

TEST(Loudness, TruePeakSeesBetweenTheSamples) {
    // A quarter of the sample rate at 45 degrees: every sample at 0.707 while the wave reaches 1.
    const std::vector<float> x = sine(kRate / 4, 1, 1, M_PI / 4);
    const tools::LoudnessReading reading = tools::measureLoudness(x, x, kRate);
    // 20 * log10(0.707) is -3.01 dB.
    EXPECT_NEAR(-3.01, reading.samplePeak, 0.05);
    EXPECT_NEAR(0.0, reading.truePeak, 0.3);
}

TEST(Loudness, MomentaryIsTheLoudest400msOrAShortSoundWhole) {
    const std::vector<float> silent(static_cast<size_t>(2 * kRate), 0.0f);
    const std::vector<float> burst = join(join(silent, sine(1000, 0.1, 0.4)), silent);
    // Tone for half of a 400 ms window halves the energy: 10 * log10(0.5) is -3, hence -23.
    const std::vector<float> half = join(sine(1000, 0.1, 0.2), sine(1000, 0.0, 0.2));
    // Shorter than one window. Padding it with silence to 400 ms would quarter the energy and read
    // about -26 instead of -20.
    const std::vector<float> blip = sine(1000, 0.1, 0.1);
    EXPECT_NEAR(-20.0, tools::maxMomentaryLoudness(burst, burst, kRate), 0.3);
    EXPECT_NEAR(-23.0, tools::maxMomentaryLoudness(half, half, kRate), 0.3);
    EXPECT_NEAR(-20.0, tools::maxMomentaryLoudness(blip, blip, kRate), 0.3);
}
