/*
 * Computes a note's level either by formula at any time or sample by sample with running products,
 * both from the shape clamped in the constructor.
 */
#include "synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

// The minimum times keep the later divisions by attack, decay and release away from zero; an
// attack lasts at least one sample.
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

// The release starts from the level reached at held, so a note let go in mid-attack fades from
// there without a jump.
double Envelope::at(double t, double held) const {
    if (t < held) return holdLevel(t);
    return holdLevel(held) * std::exp(-(t - held) / shape_.release);
}

// Keeps a reference to the envelope's shape, so the envelope must outlive the run.
Envelope::Run::Run(const Envelope& envelope, double held, double sampleRate)
    : shape_(envelope.shape_),
      attackEnd_(static_cast<size_t>(envelope.shape_.attack * sampleRate)),
      holdEnd_(static_cast<size_t>(held * sampleRate)),
      attackStep_(1.0 / std::max(1.0, envelope.shape_.attack * sampleRate)),
      decayFactor_(std::exp(-1.0 / (envelope.shape_.decay * sampleRate))),
      releaseFactor_(std::exp(-1.0 / (envelope.shape_.release * sampleRate))) {}

double Envelope::Run::next() {
    const size_t k = sample_++;
    if (k >= holdEnd_) return level_ *= releaseFactor_;
    if (k < attackEnd_) return level_ = double(k) * attackStep_;
    level_ = shape_.sustain + (1.0 - shape_.sustain) * excess_;
    excess_ *= decayFactor_;
    return level_;
}

}  // namespace synth
