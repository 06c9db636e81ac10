#pragma once
// Band-limited oscillators: saw, square and pulse with PolyBLEP corrections at their steps, a triangle
// integrated from the band-limited square, sine, noise, and two-operator FM for bells and electric
// pianos, and a chime of a church bell's inharmonic partials, each dying away at its own pace. One oscillator
// plays one pitch; the frequency may change every sample (glides, vibrato).
#include "synth/Random.h"

namespace synth {

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Noise, Pluck, Bell, Epiano, Organ, Chime };

class Oscillator {
  public:
    Oscillator(Wave wave, double sampleRate, uint32_t seed, double pulseWidth = 0.25);

    // The next sample (about -1..1) at `frequency` Hz.
    double next(double frequency);

  private:
    double blepSaw(double dt) const;
    double blepSquare(double dt, double width) const;

    Wave wave_;
    double rate_;
    double width_;
    double phase_ = 0;
    double modPhase_ = 0;
    double cycles_ = 0;  // unwrapped phase, for partials at ratios that are not whole
    double integrator_ = 0;
    double age_ = 0;  // seconds since the note began (FM brightness falls with it)
    Random random_;
};

}  // namespace synth
