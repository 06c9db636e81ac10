#pragma once
// The music's gain under effects: while an effect plays it slides down to `depthDb` within the attack
// time, and back up to full within the release time once the effects are over (both in decibels a frame).
namespace eng {

class Ducker {
  public:
    Ducker(int sampleRate, double depthDb = -6.0, double attackSeconds = 0.05, double releaseSeconds = 0.3);

    // Gain (linear, 0..1) for the next frame.
    float next(bool effectsActive);
    bool atRest() const { return levelDb_ == 0.0; }
    void reset() { levelDb_ = 0.0; }

  private:
    double depthDb_;
    double attackStep_;
    double releaseStep_;
    double levelDb_ = 0.0;
};

}  // namespace eng
