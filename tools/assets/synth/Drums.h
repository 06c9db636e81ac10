#pragma once
// Drum hits, each synthesised from scratch: a kick whose pitch drops, a snare of two tuned heads and
// band-passed noise, closed and open hats of high-passed noise, a clap of three quick bursts, a tom, a
// shaker and a wood block. `tune` shifts the pitched parts (1 = as designed).
#include <cstddef>
#include <vector>

#include "synth/Random.h"

namespace synth {

enum class Drum { Kick, Snare, Hat, OpenHat, Clap, Tom, Shaker, Block };

// Adds one hit at `velocity` (0..1) to `out` from `start`, cut at the end of `out`.
void addDrum(Drum drum, double velocity, double tune, double sampleRate, Random& random,
             std::vector<float>& out, size_t start);

// How long a hit rings, in seconds.
double drumLength(Drum drum);

}  // namespace synth
