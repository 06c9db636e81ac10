/*
 * A ping-pong echo and a reverb, both built on ring buffers that are read before they are written
 * at the same position, so the buffer length is the delay. Each process() call creates its buffers
 * anew and keeps nothing afterwards, so a signal has to be passed whole, not in blocks. Both add
 * to the output vectors, which the caller must size to at least the input's length.
 */
#include "synth/Effects.h"

#include <algorithm>
#include <cmath>

namespace synth {

// The line has at least one sample, as process() reads slot 0 at once. Feedback stops at 0.9 so
// that the echoes die away.
StereoDelay::StereoDelay(double sampleRate, double delaySeconds, double feedback, double damping)
    : length_(std::max<size_t>(1, static_cast<size_t>(delaySeconds * sampleRate))),
      feedback_(std::min(0.9, std::max(0.0, feedback))),
      damping_(damping) {}

void StereoDelay::process(const std::vector<float>& inL, const std::vector<float>& inR,
                          std::vector<float>& outL, std::vector<float>& outR) {
    // Ping-pong: the left input's first echo is on the right, then back; each pass through a one-pole
    // low-pass.
    std::vector<double> lineL(length_, 0.0), lineR(length_, 0.0);
    double lowL = 0, lowR = 0;
    size_t at = 0;
    for (size_t i = 0; i < inL.size(); ++i) {
        const double echoL = lineL[at], echoR = lineR[at];
        outL[i] += static_cast<float>(echoL);
        outR[i] += static_cast<float>(echoR);
        // Each side's filter takes the other side's echo, which is what makes the repeats swap
        // sides.
        lowL += (1.0 - damping_) * (echoR - lowL);
        lowR += (1.0 - damping_) * (echoL - lowR);
        const double mono = 0.5 * (inL[i] + inR[i]);
        // Most of the input crosses over as well: a 1 on the left alone puts 0.15 in the left line
        // and 0.85 in the right.
        lineL[at] = lowL * feedback_ + 0.3 * mono + 0.7 * inR[i];
        lineR[at] = lowR * feedback_ + 0.3 * mono + 0.7 * inL[i];
        if (++at == length_) at = 0;
    }
}

namespace {

// A delay that feeds back into itself through a low-pass, so high tones fade sooner than low ones.
// More damping keeps more of the old filter state and darkens the tail.
class Comb {
  public:
    explicit Comb(size_t length) : buffer_(length, 0.0) {}
    double process(double in, double feedback, double damping) {
        const double out = buffer_[at_];
        low_ = out * (1.0 - damping) + low_ * damping;
        buffer_[at_] = in + low_ * feedback;
        if (++at_ == buffer_.size()) at_ = 0;
        return out;
    }

  private:
    std::vector<double> buffer_;
    size_t at_ = 0;
    double low_ = 0;
};

// Turns each input into a row of echoes, each half the last, which thickens the combs' output.
class AllPass {
  public:
    explicit AllPass(size_t length) : buffer_(length, 0.0) {}
    double process(double in) {
        const double delayed = buffer_[at_];
        const double out = delayed - in;
        buffer_[at_] = in + delayed * 0.5;
        if (++at_ == buffer_.size()) at_ = 0;
        return out;
    }

  private:
    std::vector<double> buffer_;
    size_t at_ = 0;
};

}  // namespace

// Size maps to a feedback of 0.7 to 0.98, kept under 1 so the tail decays; 0.5 gives 0.84. Damping
// maps to 0.2 to 0.8.
Reverb::Reverb(double sampleRate, double size, double damping)
    : rate_(sampleRate),
      feedback_(0.7 + 0.28 * std::min(1.0, std::max(0.0, size))),
      damping_(0.2 + 0.6 * std::min(1.0, std::max(0.0, damping))) {}

void Reverb::process(const std::vector<float>& inL, const std::vector<float>& inR, std::vector<float>& outL,
                     std::vector<float>& outR) {
    // Tunings in samples at 44.1 kHz; the right side is 23 samples longer so the two sides decorrelate.
    static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allPasses[4] = {556, 441, 341, 225};
    const double scale = rate_ / 44100.0;
    // Scaled with the sample rate so the delays last equally long in time: 1116 samples become
    // 1214 at 48 kHz, rounded down.
    auto length = [&](int base, int spread) { return static_cast<size_t>((base + spread) * scale); };
    std::vector<Comb> combL, combR;
    std::vector<AllPass> passL, passR;
    for (int c : combs) {
        combL.emplace_back(length(c, 0));
        combR.emplace_back(length(c, 23));
    }
    for (int a : allPasses) {
        passL.emplace_back(length(a, 0));
        passR.emplace_back(length(a, 23));
    }
    for (size_t i = 0; i < inL.size(); ++i) {
        // Kept small because eight combs with strong feedback are summed on each side. Both sides
        // get the same mono input, so the stereo width comes from the 23-sample spread alone.
        const double in = 0.015 * (inL[i] + inR[i]);
        double l = 0, r = 0;
        for (auto& c : combL) l += c.process(in, feedback_, damping_);
        for (auto& c : combR) r += c.process(in, feedback_, damping_);
        // The combs run side by side on the same input, but the all-passes run in series, each
        // taking the previous one's output.
        for (auto& a : passL) l = a.process(l);
        for (auto& a : passR) r = a.process(r);
        outL[i] += static_cast<float>(l);
        outR[i] += static_cast<float>(r);
    }
}

}  // namespace synth
