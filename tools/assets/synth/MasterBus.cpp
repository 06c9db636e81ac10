/*
 * Shapes gain in stereo: a pan law, an RMS compressor and a peak limiter. The compressor and the
 * limiter each build a full gain curve first, then apply it to both channels in place, so the
 * stereo balance does not shift. They take their length from the left buffer, so the right one
 * must be at least as long.
 */
#include "synth/MasterBus.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace synth {

// Pan 0 gives an angle of pi/4 and, with the sqrt(2) factor, a gain of 1 on both sides; hard left
// gives 1.414 and 0.
void panGains(double pan, double& left, double& right) {
    const double angle = (std::min(1.0, std::max(-1.0, pan)) + 1) * 0.25 * 3.141592653589793;
    left = std::cos(angle) * 1.41421356;
    right = std::sin(angle) * 1.41421356;
}

void compress(std::vector<float>& left, std::vector<float>& right, double sampleRate,
              const MasterSettings& settings, bool circular) {
    const size_t n = left.size();
    if (n == 0) return;
    const double rmsCoef = std::exp(-1.0 / (0.05 * sampleRate));
    const double attackCoef = std::exp(-1.0 / (settings.attack * sampleRate));
    const double releaseCoef = std::exp(-1.0 / (settings.release * sampleRate));
    double power = 0, gainDb = 0;
    std::vector<float> gains(n);
    // A loop runs its followers round once first, so the start sees the end's state.
    for (int pass = circular ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const double x = 0.5 * (double(left[i]) * left[i] + double(right[i]) * right[i]);
            power = rmsCoef * power + (1 - rmsCoef) * x;
            // The 1e-12 keeps log10 off zero in silence, where the level reads -120 dB.
            const double levelDb = 10 * std::log10(power + 1e-12);
            const double over = levelDb - settings.thresholdDb;
            // At ratio 2, a level 6 dB over the threshold asks for -3 dB.
            const double wanted = over > 0 ? -over * (1 - 1 / settings.ratio) : 0;
            const double coef = wanted < gainDb ? attackCoef : releaseCoef;
            gainDb = coef * gainDb + (1 - coef) * wanted;
            gains[i] = static_cast<float>(std::pow(10.0, gainDb / 20));
        }
    }
    for (size_t i = 0; i < n; ++i) {
        left[i] *= gains[i];
        right[i] *= gains[i];
    }
}

void limit(std::vector<float>& left, std::vector<float>& right, double sampleRate, double ceiling,
           bool circular) {
    const size_t n = left.size();
    if (n == 0) return;
    const size_t look = std::max<size_t>(1, static_cast<size_t>(0.004 * sampleRate));
    auto at = [&](long i) -> size_t {
        // % keeps the sign in C++, so adding n and taking it again brings -1 to n - 1.
        if (circular) return static_cast<size_t>(((i % long(n)) + long(n)) % long(n));
        return static_cast<size_t>(std::min<long>(std::max<long>(i, 0), long(n) - 1));
    };
    // The gain each sample needs, then the least of them over the look-ahead window (so the gain is
    // down before a peak arrives), then smoothed by a moving average of the same length.
    std::vector<double> needed(n);
    for (size_t i = 0; i < n; ++i) {
        const double peak = std::max(std::fabs(left[i]), std::fabs(right[i]));
        needed[i] = peak > ceiling ? ceiling / peak : 1.0;
    }
    std::vector<double> least(n);
    std::deque<std::pair<long, double>> window;  // increasing minima
    // Twice the averaging length: the held gain is down well before a peak, so an average over one
    // length has settled when the peak arrives.
    const long span = long(2 * look);
    // Starting at -span fills the window before the first result is stored; least[i] then covers
    // samples i to i + span.
    for (long i = -span; i < long(n); ++i) {
        const long incoming = i + span;
        const double v = circular || incoming < long(n) ? needed[at(incoming)] : 1.0;
        while (!window.empty() && window.back().second >= v) window.pop_back();
        window.emplace_back(incoming, v);
        while (window.front().first < i) window.pop_front();
        if (i >= 0) least[size_t(i)] = window.front().second;
    }
    const double releaseCoef = std::exp(-1.0 / (0.12 * sampleRate));
    std::vector<double> held(n);
    double g = 1.0;
    for (int pass = circular ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // Drops at once to the least gain, but climbs back towards 1 with a time constant of
            // 0.12 s.
            g = std::min(least[i], releaseCoef * g + (1 - releaseCoef) * 1.0);
            held[i] = g;
        }
    }
    double sum = 0;
    for (long k = 0; k < long(look); ++k) sum += held[at(k - long(look) + 1)];
    std::vector<float> gains(n);
    for (size_t i = 0; i < n; ++i) {
        sum += held[i] - held[at(long(i) - long(look))];
        gains[i] = static_cast<float>(std::min(1.0, sum / double(look)));
    }
    for (size_t i = 0; i < n; ++i) {
        left[i] *= gains[i];
        right[i] *= gains[i];
    }
}

}  // namespace synth
