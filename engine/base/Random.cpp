#include "base/Random.h"

#include "base/Clock.h"

namespace eng {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xBULL;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

void Random::reseed(uint32_t seed) {
    state_ = (static_cast<uint64_t>(seed) << 16 | 0x330EULL) & kMask;
}

Random Random::fromState(uint64_t state) {
    Random random;
    random.state_ = state & kMask;
    return random;
}

void Random::step() {
    state_ = (state_ * kMultiplier + kIncrement) & kMask;
}

uint32_t Random::next() {
    step();
    return static_cast<uint32_t>(state_ >> 17);
}

uint32_t Random::next32() {
    step();
    return static_cast<uint32_t>(state_ >> 16);
}

int Random::uniformInt(int lo, int hi) {
    if (lo > hi) {
        const int t = lo;
        lo = hi;
        hi = t;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 1..2^32
    if (span > 0xFFFFFFFFULL) return static_cast<int>(static_cast<int64_t>(lo) + next32());
    // Draws past the last whole multiple of span are thrown back, so every value is equally likely.
    const uint64_t limit = (0x100000000ULL / span) * span;
    uint64_t r = next32();
    while (r >= limit) r = next32();
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

float Random::uniformReal(float lo, float hi) {
    // 24 bits: every value is exactly a float, and the result stays below hi.
    const float unit = static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f);
    const float value = lo + (hi - lo) * unit;
    return value < hi ? value : lo;
}

Random& Random::game() {
    // Before its first reseed it starts from state 0, as the desktop's C library did unseeded (the
    // household shops draw without reseeding).
    static Random random = fromState(0);
    return random;
}

Random& Random::gameSeededNow() {
    Random& random = game();
    random.reseed(static_cast<uint32_t>(Clock::seconds()));
    return random;
}

}  // namespace eng
