#pragma once
// A loudness meter after ITU-R BS.1770: K-weighting (a high shelf and a high pass), mean square over
// 400 ms blocks with 75 % overlap, an absolute gate at -70 LUFS and a relative gate 10 LU under the
// ungated mean. True peak from four-times oversampling. Stereo, any sample rate.
#include <vector>

namespace tools {

struct LoudnessReading {
    double integrated = -70;   // LUFS; -70 or less for silence
    double truePeak = -120;    // dBTP
    double samplePeak = -120;  // dBFS
};

LoudnessReading measureLoudness(const std::vector<float>& left, const std::vector<float>& right,
                                double sampleRate);

// Integrated loudness only (faster: no oversampling).
double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right, double sampleRate);

// The loudest 400 ms (momentary loudness), LUFS; a shorter sound is measured over its whole length.
double maxMomentaryLoudness(const std::vector<float>& left, const std::vector<float>& right,
                            double sampleRate);

// The highest peak between and on samples, linear, by four-times oversampling.
double truePeakLinear(const std::vector<float>& left, const std::vector<float>& right);

}  // namespace tools
