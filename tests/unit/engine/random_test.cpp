// The game's generator: the same draws from a seed on every build, and helpers that stay in range and
// spread evenly.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "base/Clock.h"
#include "base/Random.h"

namespace {

TEST(Random, SeedGivesTheKnownSequence) {
    // Reference values of the 48-bit sequence; the tables' random ranges and the goldens rest on them.
    struct Case {
        uint32_t seed;
        std::vector<uint32_t> draws;
    };
    const Case cases[] = {
        {0u, {366850414u, 1610402240u, 206956554u, 1869309841u}},
        {1u, {89400484u, 976015093u, 1792756325u, 721524505u}},
        {1767225600u, {1253610478u, 1454258752u, 922078858u, 1016564753u}},
        {4294967295u, {644300343u, 97305740u, 768640432u, 869611528u}},
    };
    for (const Case& c : cases) {
        eng::Random random(c.seed);
        for (uint32_t expected : c.draws) EXPECT_EQ(expected, random.next()) << "seed " << c.seed;
        // Four draws have been taken by now, so this shows that reseeding drops the old state
        // completely.
        random.reseed(c.seed);
        EXPECT_EQ(c.draws[0], random.next()) << "reseeding with " << c.seed << " starts over";
    }
    // A raw state is not a seed: state 0 first gives 0, while seed 0 above gives 366850414.
    eng::Random unseeded = eng::Random::fromState(0);
    for (uint32_t expected : {0u, 2116118u, 89401895u, 379337186u})
        EXPECT_EQ(expected, unseeded.next()) << "from state 0";
    eng::Random wide(7);
    EXPECT_EQ(1144369111u, wide.next32());
    // As unsigned this is 2929319008, above 2^31, so `next32` uses the top bit; the values
    // expected from `next` all lie below 2^31.
    EXPECT_EQ(static_cast<uint32_t>(-1365648288), wide.next32());
}

TEST(Random, UniformIntStaysInItsRange) {
    struct Case {
        int lo, hi;
    };
    // The case {5, 2} has its bounds the wrong way round and must act as 2..5. The last case spans
    // 2^32 values, a count that fits neither an int nor a uint32_t.
    const Case cases[] = {{0, 0},
                          {0, 1},
                          {-3, 3},
                          {5, 2},
                          {0, 99},
                          {std::numeric_limits<int>::min(), -1},
                          {1, std::numeric_limits<int>::max()},
                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    for (const Case& c : cases) {
        const int lo = c.lo < c.hi ? c.lo : c.hi;
        const int hi = c.lo < c.hi ? c.hi : c.lo;
        eng::Random random(42);
        // The ASSERTs inside stop the test at the first value out of range instead of reporting up
        // to 2000 of them.
        for (int k = 0; k < 2000; ++k) {
            const int v = random.uniformInt(c.lo, c.hi);
            ASSERT_GE(v, lo) << c.lo << ".." << c.hi;
            ASSERT_LE(v, hi) << c.lo << ".." << c.hi;
        }
    }
}

TEST(Random, UniformIntReachesEveryValueEvenly) {
    // Six faces over 60000 throws: each near 10000, both ends included.
    eng::Random random(2024);
    std::map<int, int> counts;
    for (int k = 0; k < 60000; ++k) ++counts[random.uniformInt(1, 6)];
    // Six different faces, each checked below to lie in 1..6, means that both ends were drawn.
    ASSERT_EQ(6u, counts.size());
    for (const auto& [face, count] : counts) {
        EXPECT_GE(face, 1);
        EXPECT_LE(face, 6);
        // Chance alone gives a standard deviation of about 91, so 500 leaves ample room; the fixed
        // seed makes the counts the same on each run.
        EXPECT_NEAR(10000, count, 500) << "face " << face;
    }
}

TEST(Random, UniformRealStaysBelowItsTop) {
    eng::Random random(9);
    // Each starts at the opposite end of the range, so that the draws themselves set both.
    float least = 1.0f, most = -1.0f;
    double sum = 0;
    const int n = 100000;
    for (int k = 0; k < n; ++k) {
        const float v = random.uniformReal(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        // The top is excluded, so a result rounded up to exactly 1.0f fails here.
        ASSERT_LT(v, 1.0f);
        least = v < least ? v : least;
        most = v > most ? v : most;
        sum += v;
    }
    EXPECT_LT(least, -0.99f);
    EXPECT_GT(most, 0.99f);
    EXPECT_NEAR(0.0, sum / n, 0.01);
    EXPECT_EQ(3.0f, random.uniformReal(3.0f, 3.0f)) << "an empty range gives its bottom";
}

TEST(Random, GameDrawsRepeatWithinTheSameSecond) {
    eng::Clock::pin(1767225600.25);
    const uint32_t first = eng::Random::gameSeededNow().next();
    // Both times fall in second 1767225600, so the seed is the same and the first draw matches
    // that seed's entry in the table of known sequences.
    eng::Clock::pin(1767225600.75);
    EXPECT_EQ(first, eng::Random::gameSeededNow().next());
    EXPECT_EQ(1253610478u, first);
    eng::Clock::pin(1767225601.0);
    EXPECT_NE(first, eng::Random::gameSeededNow().next());
    // The pinned time would otherwise stay in force for later tests in the process. The checks
    // above are EXPECTs, so a failed one still lets the test get here.
    eng::Clock::reset();
}

}  // namespace
