#pragma once
// A state-variable filter (trapezoidal, so it stays stable while its cutoff moves every sample):
// low-pass, band-pass or high-pass with resonance 0..1 (1 rings, it does not self-oscillate).
namespace synth {

enum class FilterMode { LowPass, BandPass, HighPass };

class Filter {
  public:
    Filter(FilterMode mode, double sampleRate) : mode_(mode), rate_(sampleRate) {}

    double process(double in, double cutoff, double resonance);
    void setMode(FilterMode mode) { mode_ = mode; }

  private:
    FilterMode mode_;
    double rate_;
    double ic1_ = 0, ic2_ = 0;
    double lastCutoff_ = -1, g_ = 0;  // tan() only when the cutoff moves by more than a hair
};

}  // namespace synth
