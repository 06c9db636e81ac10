// audio-report DIR: each music and effect file of a built pack with its loudness, true peak, length and
// loop seam, one row a file, and the targets it misses under the table. Exits 1 when one misses.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AudioCheck.h"
#include "Command.h"

namespace {

namespace fs = std::filesystem;

// atoi stops at the first character that is no digit, so music_12.mp3 gives 12.
int number(const std::string& name) {
    return std::atoi(name.c_str() + name.find('_') + 1);
}

// Returns 2 for wrong arguments or a folder without tracks, 1 when a track misses a target or
// cannot be decoded, and 0 otherwise.
int audioReport(const sproutdata::Invocation& inv) {
    if (inv.args.size() != 1) {
        std::fprintf(stderr, "usage: sprout-data audio-report DIR\n");
        return 2;
    }
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty walk instead of an
    // exception; ec is tested after the loop.
    for (const auto& e : fs::directory_iterator(inv.args[0], ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("music_", 0) == 0 && e.path().extension() == ".mp3")
            files.push_back(e.path().string());
    }
    if (ec || files.empty()) {
        std::fprintf(stderr, "sprout-data audio-report: no music_N.mp3 in %s\n", inv.args[0].c_str());
        return 2;
    }
    // Sorted by number, since by text music_10 would come before music_2.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return number(fs::path(a).filename().string()) < number(fs::path(b).filename().string());
    });
    std::printf("%-13s %-6s %8s %8s %7s %7s %7s %10s %8s\n", "file", "kind", "LUFS", "dBTP", "length",
                "intro", "repeat", "seam step", "seam dip");
    // Held back until all rows are printed, so that the messages do not break up the table.
    std::vector<std::string> problems;
    for (const auto& path : files) {
        const sproutdata::TrackReport r = sproutdata::measureTrack(path);
        if (!r.error.empty()) {
            // Only the row is printed here; the reason follows under the table, from
            // trackProblems.
            std::printf("%-13s cannot be decoded\n", r.name.c_str());
        } else if (r.loop) {
            std::printf("%-13s %-6s %8.1f %8.1f %6.1fs %6.1fs %6.1fs %4.3f/%4.3f %6.1fdB\n", r.name.c_str(),
                        "music", r.loudness, r.truePeak, r.seconds, r.introSeconds, r.loopSeconds, r.seamStep,
                        r.largestStep, r.seamDip);
        } else {
            // An effect has no loop, so the columns about intro, repeat and seam hold dashes and
            // the table keeps its width.
            std::printf("%-13s %-6s %8.1f %8.1f %6.1fs %7s %7s %10s %8s\n", r.name.c_str(), "effect",
                        r.loudness, r.truePeak, r.seconds, "-", "-", "-", "-");
        }
        for (const auto& p : sproutdata::trackProblems(r)) problems.push_back(p);
    }
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

// Constructing this object at program start enters the command into commands(), so no other source
// has to name audioReport.
sproutdata::RegisterCommand registerAudioReport(
    "audio-report", "audio-report DIR  loudness, true peak, length and loop seam of each track", audioReport);

}  // namespace
