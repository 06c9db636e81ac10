#pragma once
// Renders a score (synth/Score.h) to stereo: each voice's notes through its oscillators, envelope and
// filter, panned onto the dry bus and sent to the echo and the room, then the master bus. A loop is
// rendered round: what rings past its end is mixed into its start, so it repeats without a seam.
// Music is brought to one loudness; the limiter keeps the true peak under the ceiling.
#include <cstddef>
#include <string>
#include <vector>

#include "synth/Score.h"

namespace assets {

using synth::parseScore;
using synth::pitchFrequency;
using synth::Score;

struct Rendered {
    std::vector<float> left, right;
    size_t loopStart = 0;  // frame a loop returns to
};

struct RenderOptions {
    bool normalise = false;
    double targetLufs = -16;
    bool momentary = false;       // the target is for the loudest 400 ms (short effects), not the whole
    double peakCeilingDb = -2.0;  // peak the limiter holds, leaving room for the encoder's overshoot
};

Rendered renderScore(const Score& score, int sampleRate, const RenderOptions& options = RenderOptions());

}  // namespace assets
