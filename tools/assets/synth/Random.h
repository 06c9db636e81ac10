#pragma once
// A small deterministic generator (xorshift32) for noise and humanising: the same seed renders the same
// track on every machine.
#include <cstdint>

namespace synth {

class Random {
  public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [-1, 1).
    double bipolar() { return 2.0 * unit() - 1.0; }

  private:
    uint32_t state_;
};

}  // namespace synth
