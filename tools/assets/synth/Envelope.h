#pragma once
// An ADSR envelope: linear attack to 1, exponential decay to the sustain level while the note is held,
// exponential release after it is let go. Times in seconds.
#include <cstddef>

namespace synth {

struct EnvelopeShape {
    double attack = 0.008;
    double decay = 0.2;
    double sustain = 0.8;  // 0..1 of the peak
    double release = 0.15;
};

class Envelope {
  public:
    Envelope(const EnvelopeShape& shape, double sampleRate);

    // Level at `t` seconds after the start of a note held for `held` seconds.
    double at(double t, double held) const;
    // How long after the note's end the release is inaudible (below -60 dB).
    double ringAfter() const { return shape_.release * 6.9; }

    // The levels of one note held for `held` seconds, sample by sample (as `at`, without an exp each).
    class Run {
      public:
        Run(const Envelope& envelope, double held, double sampleRate);
        double next();

      private:
        const EnvelopeShape& shape_;
        size_t sample_ = 0, attackEnd_, holdEnd_;
        double attackStep_, decayFactor_, releaseFactor_;
        double excess_ = 1.0;  // (level - sustain) over (1 - sustain) while held
        double level_ = 0.0;
    };

  private:
    double holdLevel(double t) const;

    EnvelopeShape shape_;
};

}  // namespace synth
