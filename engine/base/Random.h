#pragma once
// The one random generator of the game, the engine and the tools around them: a 48-bit linear
// congruential generator (multiplier 0x5DEECE66D, increment 11) with its own integer and real helpers,
// so a seed gives the same draws on every platform and C++ library. Seeding with s sets the state to
// s << 16 | 0x330E, and next() returns the state's top 31 bits; the sequence is the one of the C
// library's 48-bit family, which the game's tables were tuned with.
#include <cstdint>

namespace eng {

class Random {
  public:
    explicit Random(uint32_t seed = 0) { reseed(seed); }

    // A generator at a given 48-bit state (the top bits are dropped).
    static Random fromState(uint64_t state);

    void reseed(uint32_t seed);
    // The next number in 0..2^31-1.
    uint32_t next();
    // The next number in 0..2^32-1 (the state's top 32 bits).
    uint32_t next32();
    // A uniform integer in lo..hi, both ends included (lo > hi swaps them); unbiased.
    int uniformInt(int lo, int hi);
    // A uniform real in [lo, hi).
    float uniformReal(float lo, float hi);

    // The game's draws: screens reseed it with the clock's whole seconds before drawing, so draws
    // within the same second repeat, and some go on from the last reseed.
    static Random& game();
    // Reseeds game() with the clock's whole seconds and returns it.
    static Random& gameSeededNow();

  private:
    void step();
    uint64_t state_ = 0;
};

}  // namespace eng
