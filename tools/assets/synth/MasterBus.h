#pragma once
// The master bus: a gentle compressor (2:1 over a slow RMS follower) and a look-ahead limiter. Both
// only change the gain, slowly and smoothly, so a sustained tone gets no new harmonics. A loop is
// processed as a circle: the followers start from the state the end leaves them in.
#include <vector>

namespace synth {

struct MasterSettings {
    double thresholdDb = -18;  // compressor threshold, RMS
    double ratio = 2.0;
    double attack = 0.03;
    double release = 0.35;
    double ceiling = 0.79;  // limiter ceiling, linear (-2 dBFS)
};

void compress(std::vector<float>& left, std::vector<float>& right, double sampleRate,
              const MasterSettings& settings, bool circular);
void limit(std::vector<float>& left, std::vector<float>& right, double sampleRate, double ceiling,
           bool circular);

// Constant-power gains of a pan position (-1 left .. 1 right).
void panGains(double pan, double& left, double& right);

}  // namespace synth
