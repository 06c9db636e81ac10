#include "synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

Envelope::Envelope(const EnvelopeShape& shape, double sampleRate) : shape_(shape) {
    shape_.attack = std::max(shape_.attack, 1.0 / sampleRate);
    shape_.decay = std::max(shape_.decay, 1e-4);
    shape_.release = std::max(shape_.release, 0.003);
    shape_.sustain = std::min(1.0, std::max(0.0, shape_.sustain));
}

double Envelope::holdLevel(double t) const {
    if (t < shape_.attack) return t / shape_.attack;
    const double sinceAttack = t - shape_.attack;
    return shape_.sustain + (1.0 - shape_.sustain) * std::exp(-sinceAttack / shape_.decay);
}

double Envelope::at(double t, double held) const {
    if (t < held) return holdLevel(t);
    return holdLevel(held) * std::exp(-(t - held) / shape_.release);
}

}  // namespace synth
