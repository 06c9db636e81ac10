/*
 * Measures one sound track and turns the figures into messages. measureTrack decodes the file,
 * waits until decoding is complete, copies the samples to floats and fills a TrackReport;
 * trackProblems reads nothing but that report. A loop start found in the file's first bytes
 * decides the path through both: with one the track is judged as music, by integrated loudness and
 * by its seam, without one as an effect, by its loudest moment. A decoding failure is carried in
 * the report's error, and both functions then stop early.
 */
#include "AudioCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "audio/TrackDecoder.h"
#include "common/Loudness.h"

namespace sproutdata {

namespace {

const double kRate = 44100;
const double kMusicLufs = -16, kMusicTolerance = 1;
const double kEffectLowest = -13, kEffectHighest = -10;  // 3..6 LU above the music
const double kPeakCeiling = -1;
const double kDeepestDip = 30;

std::string format(const char* pattern, double a, double b = 0) {
    char line[160];
    std::snprintf(line, sizeof line, pattern, a, b);
    return line;
}

// Mean power of both channels in dB. The 1e-12 puts silence at -120 dB instead of minus infinity,
// so the difference of two silent windows is 0. first + frames must lie inside both vectors and
// frames must not be 0.
double windowDb(const std::vector<float>& l, const std::vector<float>& r, size_t first, size_t frames) {
    double sum = 0;
    for (size_t i = first; i < first + frames; ++i) sum += double(l[i]) * l[i] + double(r[i]) * r[i];
    return 10 * std::log10(sum / (2.0 * frames) + 1e-12);
}

}  // namespace

TrackReport measureTrack(const std::string& path) {
    TrackReport report;
    report.name = std::filesystem::path(path).filename().string();
    eng::TrackDecoder decoder(static_cast<int>(kRate));
    auto track = decoder.decode(path, report.error);
    if (!track) return report;
    while (!track->complete()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Taken after the wait above, since the length and samples are wanted for the whole track.
    const size_t frames = track->frames();
    std::vector<float> left(frames), right(frames);
    for (size_t i = 0; i < frames; ++i) {
        left[i] = track->frame(i)[0] / 32768.0f;
        right[i] = track->frame(i)[1] / 32768.0f;
    }
    std::string head;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        head.resize(4096);
        head.resize(std::fread(&head[0], 1, head.size(), f));
        std::fclose(f);
    }
    size_t loopStart = 0;
    // A start at or past the end is refused, because loopStart is used below as an index into the
    // samples; such a file is measured as an effect.
    report.loop = eng::TrackDecoder::loopStartFromTag(head, loopStart) && loopStart < frames;
    report.seconds = frames / kRate;
    report.introSeconds = report.loop ? loopStart / kRate : 0;
    report.loopSeconds = report.seconds - report.introSeconds;
    report.loudness = report.loop ? tools::integratedLoudness(left, right, kRate)
                                  : tools::maxMomentaryLoudness(left, right, kRate);
    const double peak = tools::truePeakLinear(left, right);
    // Pure silence has a peak of 0, which has no logarithm, so it is set to -120.
    report.truePeak = peak > 0 ? 20 * std::log10(peak) : -120;
    for (size_t i = 1; i < frames; ++i)
        report.largestStep = std::max({report.largestStep, double(std::fabs(left[i] - left[i - 1])),
                                       double(std::fabs(right[i] - right[i - 1]))});
    if (report.loop && frames > 0) {
        report.seamStep = std::max(std::fabs(left[loopStart] - left[frames - 1]),
                                   std::fabs(right[loopStart] - right[frames - 1]));
        // 5 ms windows from 20 ms before the end, round into the loop's start.
        const size_t window = static_cast<size_t>(kRate / 200);
        std::vector<float> l, r;
        // At 44100 Hz a window is 220 samples, so up to 1100 samples are taken from each side of
        // the seam, fewer when the loop itself is shorter.
        const size_t before = std::min(frames - loopStart, 5 * window);
        l.assign(left.end() - long(before), left.end());
        r.assign(right.end() - long(before), right.end());
        const size_t after = std::min(frames - loopStart, 5 * window);
        l.insert(l.end(), left.begin() + long(loopStart), left.begin() + long(loopStart + after));
        r.insert(r.end(), right.begin() + long(loopStart), right.begin() + long(loopStart + after));
        // The first and last windows serve only as neighbours: with 2200 samples w runs from 220
        // to 1760, eight windows.
        for (size_t w = window; w + 2 * window <= l.size(); w += window) {
            const double here = windowDb(l, r, w, window);
            const double around =
                std::max(windowDb(l, r, w - window, window), windowDb(l, r, w + window, window));
            // The louder neighbour is the measure, so a drop against one side is enough. Starting
            // from 0 keeps rises out.
            report.seamDip = std::max(report.seamDip, around - here);
        }
    }
    return report;
}

std::vector<std::string> trackProblems(const TrackReport& r) {
    std::vector<std::string> problems;
    auto add = [&](const std::string& what) { problems.push_back(r.name + ": " + what); };
    if (!r.error.empty()) {
        add("cannot be decoded (" + r.error + ")");
        return problems;
    }
    // With the target at -16 and a tolerance of 1, music from -17 to -15 LUFS passes.
    if (r.loop && std::fabs(r.loudness - kMusicLufs) > kMusicTolerance)
        add(format("loudness %.1f LUFS, music wants %.0f", r.loudness, kMusicLufs));
    if (!r.loop && (r.loudness < kEffectLowest || r.loudness > kEffectHighest))
        add(format("loudness %.1f LUFS, an effect wants ", r.loudness) +
            format("%.0f..%.0f", kEffectLowest, kEffectHighest));
    if (r.truePeak > kPeakCeiling) add(format("true peak %.1f dBTP, over %.0f", r.truePeak, kPeakCeiling));
    // The limit is the track's own largest step, so a track with sharp attacks may have a larger
    // seam step than a smooth one.
    if (r.loop && r.seamStep > r.largestStep)
        add(format("a step of %.3f at the loop's seam, larger than any inside (%.3f)", r.seamStep,
                   r.largestStep));
    if (r.loop && r.seamDip > kDeepestDip) add(format("a gap at the loop's seam (%.0f dB down)", r.seamDip));
    return problems;
}

}  // namespace sproutdata
