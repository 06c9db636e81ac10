#pragma once
// Measures a built music or effect file (decoded gapless, as the game plays it) and names what is off
// target: music at -16 LUFS (within 1 LU), an effect's loudest 400 ms 3 to 6 LU above that, no true
// peak over -1 dBTP, and a loop whose seam has neither a step nor a gap.
#include <string>
#include <vector>

namespace sproutdata {

struct TrackReport {
    std::string name;
    std::string error;        // set when the file cannot be decoded
    bool loop = false;        // music: it carries a loop start
    double seconds = 0;       // the whole file
    double loopSeconds = 0;   // from the loop start to the end (what plays before it repeats)
    double introSeconds = 0;  // before the loop start
    double loudness = -70;    // LUFS: integrated for music, the loudest 400 ms for an effect
    double truePeak = -120;   // dBTP
    double seamStep = 0;      // |last - loop start| sample difference, 0..2
    double largestStep = 0;   // the largest difference of neighbouring samples inside the file
    double seamDip = 0;       // dB the quietest 5 ms window near the seam falls under its neighbours
};

TrackReport measureTrack(const std::string& path);

// One line per target the track misses.
std::vector<std::string> trackProblems(const TrackReport& report);

}  // namespace sproutdata
