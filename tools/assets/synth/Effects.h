#pragma once
// The send effects: a tempo-synced stereo delay (ping-pong, darker with each repeat) and a small
// Freeverb-style room (eight damped combs and four all-passes a side). Both are linear, so a loop's
// tail can be folded into its start.
#include <cstddef>
#include <vector>

namespace synth {

class StereoDelay {
  public:
    StereoDelay(double sampleRate, double delaySeconds, double feedback, double damping = 0.35);
    // Adds the echoes of (inL, inR) to (outL, outR) over the whole buffers.
    void process(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL,
                 std::vector<float>& outR);

  private:
    size_t length_;
    double feedback_;
    double damping_;
};

class Reverb {
  public:
    // `size` 0..1 (a small room to a hall), `damping` 0..1 (bright to dark).
    Reverb(double sampleRate, double size, double damping);
    void process(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL,
                 std::vector<float>& outR);

  private:
    double rate_;
    double feedback_;
    double damping_;
};

}  // namespace synth
