/*
 * Measures the loudness of a stereo sound and the height of its peaks. Each channel runs through
 * two filters in series and is squared; the squares of both channels go into one running sum, from
 * which blocks are averaged. The integrated reading gates those blocks twice, while the momentary
 * one keeps the loudest. Peaks come from the unfiltered samples. The loudness sums read the right
 * channel at each index of the left, so it must be at least as long.
 */
#include "common/Loudness.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

const double kPi = 3.141592653589793;

// Carries two delayed values from sample to sample, so one instance serves one channel and takes
// its samples in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double process(double x) {
        const double y = b0 * x + z1;
        // z1 takes the old z2, so it is updated before z2 is overwritten.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages, designed for the sample rate from their analogue prototypes.
Biquad highShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The first three coefficients add up to 0, so a constant offset in the samples fades out of
    // the result.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

std::vector<double> weightedSquares(const std::vector<float>& x, double rate) {
    Biquad shelf = highShelf(rate), pass = highPass(rate);
    std::vector<double> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const double y = pass.process(shelf.process(x[i]));
        out[i] = y * y;
    }
    return out;
}

double lufs(double meanSquare) {
    // The floor keeps the logarithm finite: a mean square of 0 gives about -200.7, which is below
    // both gates.
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20));
}

}  // namespace

double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          double sampleRate) {
    const std::vector<double> l = weightedSquares(left, sampleRate), r = weightedSquares(right, sampleRate);
    const size_t block = static_cast<size_t>(0.4 * sampleRate), hop = block / 4;
    if (l.size() < block || block == 0) return -70;
    // Prefix sums make every block one subtraction.
    std::vector<double> sum(l.size() + 1, 0.0);
    for (size_t i = 0; i < l.size(); ++i) sum[i + 1] = sum[i] + l[i] + r[i];
    std::vector<double> blocks;
    for (size_t at = 0; at + block <= l.size(); at += hop)
        blocks.push_back((sum[at + block] - sum[at]) / block);
    // Averages power, not decibels, over the blocks above the gate; 0 means that none passed.
    auto gatedMean = [&](double gate) {
        double total = 0;
        size_t n = 0;
        for (double b : blocks)
            if (lufs(b) > gate) {
                total += b;
                ++n;
            }
        return n ? total / n : 0.0;
    };
    const double ungated = gatedMean(-70);
    if (ungated <= 0) return -70;
    // The second gate hangs on the first mean: blocks at -20 and -50 average about -23, the gate
    // falls at -33, and with the quiet block dropped the result is -20.
    const double gated = gatedMean(lufs(ungated) - 10);
    return gated > 0 ? lufs(gated) : -70;
}

double maxMomentaryLoudness(const std::vector<float>& left, const std::vector<float>& right,
                            double sampleRate) {
    const std::vector<double> l = weightedSquares(left, sampleRate), r = weightedSquares(right, sampleRate);
    // A sound under 400 ms becomes one block of its own length, so silence does not dilute its
    // mean; the lower bound of 1 keeps an empty sound from dividing by zero.
    const size_t block = std::max<size_t>(1, std::min(l.size(), static_cast<size_t>(0.4 * sampleRate)));
    const size_t hop = std::max<size_t>(1, block / 40);
    std::vector<double> sum(l.size() + 1, 0.0);
    for (size_t i = 0; i < l.size(); ++i) sum[i + 1] = sum[i] + l[i] + r[i];
    double loudest = 0;
    for (size_t at = 0; at == 0 || at + block <= l.size(); at += hop) {
        loudest = std::max(loudest, (sum[std::min(at + block, l.size())] - sum[at]) / block);
        if (at + block >= l.size()) break;
    }
    return loudest > 0 ? std::max(-70.0, lufs(loudest)) : -70;
}

double truePeakLinear(const std::vector<float>& left, const std::vector<float>& right) {
    // Four phases of a windowed-sinc interpolator, 12 taps each.
    const int taps = 12, phases = 4;
    double coef[phases][taps];
    for (int p = 0; p < phases; ++p)
        for (int k = 0; k < taps; ++k) {
            // Distance from tap k to the point p quarters of a sample past the current one. For p
            // = 2 the taps 5 and 6 lie at -0.5 and 0.5 and weigh the same, about 0.63.
            const double x = (k - taps / 2 + 1) - double(p) / phases;
            const double sinc = std::fabs(x) < 1e-9 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            const double w = 0.5 + 0.5 * std::cos(kPi * x / (taps / 2));
            coef[p][k] = sinc * w;
        }
    double peak = 0;
    for (const std::vector<float>* channel : {&left, &right})
        for (float v : *channel) peak = std::max(peak, double(std::fabs(v)));
    // Between samples a band-limited wave rises a few dB over its neighbours at most: only where a
    // sample is within 6 dB of the highest is the wave worth drawing in between.
    const double worth = 0.5 * peak;
    for (const std::vector<float>* channel : {&left, &right}) {
        const std::vector<float>& x = *channel;
        for (size_t i = 0; i < x.size(); ++i) {
            // The points drawn for i lie between it and the next sample, so one loud neighbour is
            // enough to draw them; the last sample is judged alone.
            if (std::fabs(x[i]) < worth && (i + 1 >= x.size() || std::fabs(x[i + 1]) < worth)) continue;
            for (int p = 1; p < phases; ++p) {
                double y = 0;
                for (int k = 0; k < taps; ++k) {
                    const long j = long(i) + k - taps / 2 + 1;
                    // Taps past either end count as silence; j is signed because it starts at -5
                    // for the first sample.
                    if (j >= 0 && j < long(x.size())) y += coef[p][k] * x[size_t(j)];
                }
                peak = std::max(peak, std::fabs(y));
            }
        }
    }
    return peak;
}

LoudnessReading measureLoudness(const std::vector<float>& left, const std::vector<float>& right,
                                double sampleRate) {
    LoudnessReading reading;
    reading.integrated = integratedLoudness(left, right, sampleRate);
    double sample = 0;
    for (const std::vector<float>* channel : {&left, &right})
        for (float v : *channel) sample = std::max(sample, double(std::fabs(v)));
    auto db = [](double v) { return v > 0 ? 20 * std::log10(v) : -120.0; };
    reading.samplePeak = db(sample);
    reading.truePeak = db(truePeakLinear(left, right));
    return reading;
}

}  // namespace tools
