#include "audio/Ducker.h"

#include <algorithm>
#include <cmath>

namespace eng {

Ducker::Ducker(int sampleRate, double depthDb, double attackSeconds, double releaseSeconds)
    : depthDb_(depthDb),
      attackStep_(-depthDb / std::max(1.0, attackSeconds * sampleRate)),
      releaseStep_(-depthDb / std::max(1.0, releaseSeconds * sampleRate)) {}

float Ducker::next(bool effectsActive) {
    if (effectsActive)
        levelDb_ = std::max(depthDb_, levelDb_ - attackStep_);
    else if (levelDb_ < 0.0)
        levelDb_ = levelDb_ + releaseStep_ > -1e-6 ? 0.0 : levelDb_ + releaseStep_;
    return levelDb_ == 0.0 ? 1.0f : static_cast<float>(std::pow(10.0, levelDb_ / 20.0));
}

}  // namespace eng
