/*
 * Runs a signal through a two-state filter one sample per call; each signal needs its own object,
 * fed in order.
 */
#include "synth/Filter.h"

#include <algorithm>
#include <cmath>

namespace synth {

double Filter::process(double in, double cutoff, double resonance) {
    // tan() grows without bound towards half the sample rate, so the cutoff stops at 0.45 of the
    // rate.
    const double fc = std::min(std::max(cutoff, 20.0), rate_ * 0.45);
    if (std::fabs(fc - lastCutoff_) > 0.002 * fc) {
        g_ = std::tan(3.141592653589793 * fc / rate_);
        lastCutoff_ = fc;
    }
    const double g = g_;
    // Resonance 0 gives 2 and 1 gives 0.05; it stays above 0, so ringing dies away.
    const double k = 2.0 - 1.95 * std::min(1.0, std::max(0.0, resonance));  // damping
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (mode_) {
        case FilterMode::LowPass:
            return v2;
        case FilterMode::BandPass:
            return v1 * k;  // unit gain at the centre
        case FilterMode::HighPass:
            return in - k * v1 - v2;
    }
    return v2;
}

}  // namespace synth
