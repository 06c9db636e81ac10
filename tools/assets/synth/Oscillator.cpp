#include "synth/Oscillator.h"

#include <cmath>
#include <vector>

namespace synth {

namespace {

const double kTwoPi = 6.283185307179586;

// sin(2 pi x) for x >= 0 in cycles, from a table with linear interpolation (error under 1e-6).
const int kSineSize = 4096;
const std::vector<double> kSine = [] {
    std::vector<double> t(kSineSize + 1);
    for (int i = 0; i <= kSineSize; ++i) t[size_t(i)] = std::sin(kTwoPi * i / kSineSize);
    return t;
}();

inline double sinCycles(double x) {
    if (x < 0) x -= std::floor(x);
    const double at = (x - static_cast<double>(static_cast<long>(x))) * kSineSize;
    const int i = static_cast<int>(at);
    return kSine[size_t(i)] + (at - i) * (kSine[size_t(i) + 1] - kSine[size_t(i)]);
}

// The residual that rounds a unit step at phase 0 over one sample either side.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double sampleRate, uint32_t seed, double pulseWidth)
    : wave_(wave), rate_(sampleRate), width_(pulseWidth), random_(seed) {
    phase_ = Random(seed ^ 0x5bd1e995u).unit();  // free-running phases keep chord notes apart
}

double Oscillator::blepSaw(double dt) const {
    return 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
}

double Oscillator::blepSquare(double dt, double width) const {
    double v = phase_ < width ? 1.0 : -1.0;
    v += polyBlep(phase_, dt);
    double fall = phase_ - width;
    if (fall < 0) fall += 1.0;
    v -= polyBlep(fall, dt);
    return v;
}

double Oscillator::next(double frequency) {
    const double dt = frequency / rate_;
    double out = 0;
    switch (wave_) {
        case Wave::Sine:
            out = sinCycles(phase_);
            break;
        case Wave::Saw:
            out = blepSaw(dt);
            break;
        case Wave::Square:
            out = blepSquare(dt, 0.5);
            break;
        case Wave::Pulse:
            out = blepSquare(dt, width_);
            break;
        case Wave::Triangle:
            // A leaky integral of the band-limited square, scaled back to unit height.
            integrator_ = dt * blepSquare(dt, 0.5) + (1.0 - dt) * integrator_;
            out = 4.0 * integrator_;
            break;
        case Wave::Noise:
            out = random_.bipolar();
            break;
        case Wave::Pluck:
            // A plucked string's spectrum: bright at first, mellowing as the upper partials die.
            out = sinCycles(phase_) + 0.5 * std::exp(-age_ * 6) * sinCycles(2 * phase_) +
                  0.25 * std::exp(-age_ * 12) * sinCycles(3 * phase_);
            break;
        case Wave::Organ:
            out = 0.6 * sinCycles(phase_) + 0.3 * sinCycles(2 * phase_) + 0.15 * sinCycles(4 * phase_);
            break;
        case Wave::Chime: {
            // Hum, prime, tierce, quint, nominal and the upper partials, the higher the shorter.
            static const double ratio[] = {0.5, 1.0, 1.183, 1.506, 2.0, 2.514, 2.662, 3.011, 4.166, 5.433};
            static const double level[] = {0.5, 0.8, 0.55, 0.3, 0.6, 0.3, 0.25, 0.2, 0.12, 0.08};
            static const double decay[] = {5.0, 3.2, 2.6, 2.0, 1.8, 1.2, 1.0, 0.8, 0.5, 0.35};
            for (int k = 0; k < 10; ++k)
                if (ratio[k] * dt < 0.45)
                    out += level[k] * std::exp(-age_ / decay[k]) * sinCycles(ratio[k] * cycles_);
            out *= 0.45;
            break;
        }
        case Wave::Bell:
        case Wave::Epiano: {
            // Two-operator FM: a bell's modulator sits at an inharmonic ratio, a piano's at the octave.
            const bool bell = wave_ == Wave::Bell;
            const double ratio = bell ? 3.5 : 1.0;
            const double index =
                (bell ? 2.2 : 1.4) * std::exp(-age_ * (bell ? 1.5 : 5.0)) + (bell ? 0.3 : 0.1);
            modPhase_ += ratio * dt;
            modPhase_ -= std::floor(modPhase_);
            out = sinCycles(phase_ + index * sinCycles(modPhase_) / kTwoPi);
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    cycles_ += dt;
    age_ += 1.0 / rate_;
    return out;
}

}  // namespace synth
