/*
 * Synthesises one drum hit sample by sample and adds it to a buffer that may already hold other
 * sounds. Pitched parts are sines driven by a running phase, and noisy parts are random samples
 * through a filter, each under its own exponential decay. Filters and phases start afresh with
 * each hit, so hits share only the random generator, whose draws depend on the order of calls.
 */
#include "synth/Drums.h"

#include <algorithm>
#include <cmath>

#include "synth/Filter.h"

namespace synth {

namespace {

const double kTwoPi = 6.283185307179586;

}  // namespace

// Also sets how many samples addDrum computes, so a longer decay there needs a longer time here.
double drumLength(Drum drum) {
    switch (drum) {
        case Drum::Kick:
            return 0.6;
        case Drum::Snare:
            return 0.45;
        case Drum::Hat:
            return 0.12;
        case Drum::OpenHat:
            return 0.7;
        case Drum::Clap:
            return 0.5;
        case Drum::Tom:
            return 0.8;
        case Drum::Shaker:
            return 0.15;
        case Drum::Block:
            return 0.12;
    }
    // Reached only by a value outside the enumeration. With no default label, compilers that check
    // switches can point out a drum added without a length.
    return 0.5;
}

void addDrum(Drum drum, double velocity, double tune, double sampleRate, Random& random,
             std::vector<float>& out, size_t start) {
    const size_t count = static_cast<size_t>(drumLength(drum) * sampleRate);
    Filter band(FilterMode::BandPass, sampleRate);
    Filter high(FilterMode::HighPass, sampleRate);
    double phase = 0, phase2 = 0;
    for (size_t k = 0; k < count && start + k < out.size(); ++k) {
        const double t = k / sampleRate;
        double v = 0;
        switch (drum) {
            case Drum::Kick: {
                // 150 Hz falling to 48 within a few tens of milliseconds, with a short click on top.
                const double f = tune * (48 + 110 * std::exp(-t / 0.03));
                // The phase adds up cycles because the pitch changes with every sample; a sine of
                // f times t would bend wrongly. At 0.03 s and tune 1, f is 48 + 110 / e, about 88
                // Hz.
                phase += f / sampleRate;
                const double body = std::sin(kTwoPi * phase) * std::exp(-t / 0.22);
                const double click = t < 0.004 ? random.bipolar() * (1 - t / 0.004) * 0.3 : 0;
                // tanh rounds off the body, at most 0.885 for a full swing, while the click is
                // added afterwards and keeps its edge.
                v = std::tanh(1.4 * body) + click;
                break;
            }
            case Drum::Snare: {
                phase += tune * 185 / sampleRate;
                phase2 += tune * 330 / sampleRate;
                const double heads =
                    (0.6 * std::sin(kTwoPi * phase) + 0.3 * std::sin(kTwoPi * phase2)) * std::exp(-t / 0.05);
                // The noise decays more slowly than the heads, 0.12 s against 0.05, so it makes up
                // the snare's tail.
                const double wires = band.process(random.bipolar(), 2200 * tune, 0.25) * std::exp(-t / 0.12);
                v = heads + 1.3 * wires;
                break;
            }
            case Drum::Hat:
            case Drum::OpenHat: {
                // The two hats differ only in this decay and in drumLength.
                const double decay = drum == Drum::Hat ? 0.025 : 0.2;
                v = 0.9 * high.process(random.bipolar(), 7500 * tune, 0.2) * std::exp(-t / decay);
                break;
            }
            case Drum::Clap: {
                // Three hands a few milliseconds apart, then the room's short tail.
                const double burst = std::fmod(t, 0.011);
                // burst restarts every 11 ms, giving three hits before 33 ms: at 25 ms it is 3 ms
                // and the level is 1/e. At 33 ms the level returns to 1 and the long tail begins.
                const double env = t < 0.033 ? std::exp(-burst / 0.003) : std::exp(-(t - 0.033) / 0.09);
                v = 1.6 * band.process(random.bipolar(), 1300 * tune, 0.35) * env;
                break;
            }
            case Drum::Tom: {
                const double f = tune * (95 + 40 * std::exp(-t / 0.08));
                phase += f / sampleRate;
                v = std::sin(kTwoPi * phase) * std::exp(-t / 0.25);
                break;
            }
            case Drum::Shaker: {
                // A 12 ms rise against a 40 ms decay gives a soft start: at 6 ms the level is 0.5
                // * 0.86, or 0.43.
                const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.04);
                v = 0.8 * band.process(random.bipolar(), 5500 * tune, 0.3) * env;
                break;
            }
            case Drum::Block: {
                // The pitches stay fixed at a ratio of 1.5, so tune moves both together.
                phase += tune * 820 / sampleRate;
                phase2 += tune * 1230 / sampleRate;
                v = (0.7 * std::sin(kTwoPi * phase) + 0.3 * std::sin(kTwoPi * phase2)) * std::exp(-t / 0.025);
                break;
            }
        }
        // Half a millisecond of fade-in: a hit never starts with a step.
        const double onset = std::min(1.0, k / (0.0005 * sampleRate));
        out[start + k] += static_cast<float>(velocity * onset * v);
    }
}

}  // namespace synth
