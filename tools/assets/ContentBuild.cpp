/*
 * Turns source content into a flat pack directory of pictures, tables, property lists, sprite
 * sheets and MP3 tracks, rebuilding what is out of date. run() drives the stages in a fixed order:
 * sheets are packed from the PNG files that the picture stage leaves in the pack, and stale files
 * can be judged once the stages have named their outputs. A stage asks needsBuild() about an
 * output, makes it, then reports through done() or fail(). These share the counters and produced_,
 * the names that belong in the pack. A failing item is counted and the stage moves on to the next
 * one.
 */
#include "assets/ContentBuild.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "assets/Mp3Encoder.h"
#include "assets/SheetPacker.h"
#include "assets/SvgRender.h"
#include "assets/Synth.h"
#include "assets/TablePack.h"
#include "assets/Traditional.h"
#include "audio/TrackDecoder.h"
#include "common/Files.h"
#include "common/Loudness.h"
#include "platform/Plist.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

// One pack file name per line. removeStale() compares the previous run's list with this run's
// names, then replaces it.
const char* kOutputList = ".sprout-assets-outputs";
// Stamped after a run without failures. A failed run leaves the old stamp, so a version change
// keeps forcing full rebuilds until one succeeds.
const char* kVersionFile = ".sprout-assets-version";
// The words Taiwan writes its own way, in the source content/ (see Traditional::loadTaiwanWords).
const char* kTaiwanWords = "traditional-tw.txt";
// Shared by rendering, encoding and decoding back, so the peak check in buildAudio() hears the
// track at the rate it was made.
const int kSampleRate = 44100;
// Music at one integrated loudness; an effect's loudest 400 ms a few LU above it.
const double kMusicLufs = -16;
const double kEffectLufs = -11.5;
const double kPeakCeiling = 0.87;  // -1.2 dBTP

// The size test must come first: with a longer tail the unsigned subtraction would wrap and
// compare() would throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Skips a UTF-8 byte order mark and white space, then wants "<". For empty or blank text i ends at
// text.size(), where compare() is still allowed and sees an empty piece, so the answer is false.
bool looksLikeXml(const std::string& text) {
    size_t i = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    while (i < text.size() && isspace(static_cast<unsigned char>(text[i]))) ++i;
    return text.compare(i, 1, "<") == 0;
}

}  // namespace

#ifndef SPROUT_ASSETS_VERSION
// Two builders that both carry this fallback count as the same version, so switching between them
// does not force a rebuild.
#define SPROUT_ASSETS_VERSION "dev"
#endif

// The body reads options_ and not the parameter, which has been moved from by then.
ContentBuild::ContentBuild(BuildOptions options) : options_(std::move(options)) {
    version_ = options_.version.empty() ? SPROUT_ASSETS_VERSION : options_.version;
}

// The directory is dropped, so pictures from different folders share one flat set of names;
// buildPictures() checks for clashes. The last four characters, ".svg", are cut off.
std::string ContentBuild::pictureName(const fs::path& svg) {
    const std::string name = svg.filename().string();
    if (!endsWith(name, ".png.svg") && !endsWith(name, ".jpg.svg")) return "";
    return name.substr(0, name.size() - 4);
}

// Reports and counts but does not stop anything: the caller has to skip the item itself. The
// counter is a plain int, so worker threads must not call this.
void ContentBuild::fail(const fs::path& source, const std::string& message) {
    std::fprintf(stderr, "sprout-assets: %s: %s\n", source.string().c_str(), message.c_str());
    ++failures_;
}

// The name is recorded before the freshness test, so an output that is up to date or fails later
// still counts as part of the pack and removeStale() keeps it. Call it for an output even when the
// answer seems known.
bool ContentBuild::needsBuild(const fs::path& output, const std::vector<fs::path>& inputs) {
    produced_.push_back(output.filename().string());
    if (!options_.force && tools::isFresh(output, inputs, fs::file_time_type::min())) {
        ++skipped_;
        return false;
    }
    return true;
}

void ContentBuild::done(const fs::path& output) {
    ++built_;
    if (!options_.quiet) std::printf("  %s\n", output.filename().string().c_str());
}

int ContentBuild::run() {
    std::error_code ec;
    fs::create_directories(options_.output, ec);
    if (ec) {
        fail(options_.output, "cannot create the pack directory");
        return failures_;
    }
    // A pack made by another version of the builder is rebuilt whole.
    const fs::path versionFile = options_.output / kVersionFile;
    std::string packVersion;
    tools::readFile(versionFile, packVersion);
    // Setting the option makes needsBuild() skip its freshness test for the rest of the run. Time
    // stamps alone could not show that the builder itself has changed.
    if (packVersion != version_) options_.force = true;
    if (!options_.traditional.empty()) {
        // The variant sources are written before any stage runs, because the stages below read
        // them from the traditional directory like ordinary sources. writeTree() adds its own
        // failures to the count.
        Traditional variants;
        std::string error;
        if (!variants.open(error))
            fail(options_.traditional, error);
        else if (!variants.loadTaiwanWords(options_.source / kTaiwanWords, error))
            fail(options_.source / kTaiwanWords, error);
        else
            failures_ += variants.writeTree(options_.source, options_.generated, options_.traditional);
    }
    // Must come before buildSheets(), which takes its frames from the PNG files in the pack.
    buildPictures();
    buildTables(options_.source / "tables", true);
    buildTables(options_.source / "events", false);
    buildPlists(options_.source / "plists");
    if (!options_.traditional.empty()) {
        buildTables(options_.traditional / "tables", true);
        buildTables(options_.traditional / "events", false);
        buildPlists(options_.traditional / "plists");
    }
    buildSheets();
    buildAudio();
    // Runs after the last stage, when produced_ is complete. Called earlier, it would take the
    // outputs of later stages for leftovers.
    removeStale();
    // Comes after removeStale() because that can fail too, and a failure there must also hold back
    // the stamp.
    if (failures_ == 0 && tools::writeIfChanged(versionFile, version_) == tools::WriteResult::Failed)
        fail(versionFile, "cannot be written");
    std::printf("content: %d built, %d up to date, %d failed\n", built_, skipped_, failures_);
    return failures_;
}

void ContentBuild::buildPictures() {
    // Collected over all roots before anything is rendered, so a clash is found whichever folders
    // the two files are in. The map also makes the build order follow the pack names.
    std::map<std::string, fs::path> sources;  // pack name -> SVG
    std::vector<fs::path> roots = {options_.source / "art"};
    roots.insert(roots.end(), options_.generated.begin(), options_.generated.end());
    if (!options_.traditional.empty()) roots.push_back(options_.traditional / "art");
    for (const auto& root : roots) {
        for (const auto& svg : tools::listFiles(root, ".svg", true)) {
            const std::string name = pictureName(svg);
            if (name.empty()) continue;
            // The first source found keeps the name and the later one is reported. Without this,
            // two SVGs would overwrite each other's picture.
            auto it = sources.find(name);
            if (it != sources.end()) {
                fail(svg, "renders to " + name + ", which " + it->second.string() + " renders to as well");
                continue;
            }
            sources[name] = svg;
        }
    }
    for (const auto& [name, svg] : sources) {
        const fs::path out = options_.output / name;
        if (!needsBuild(out, {svg})) continue;
        std::string error;
        if (!renderSvgFile(svg.string(), out.string(), error)) {
            // A partly written picture would have a new time stamp and pass for fresh in the next
            // run, so it is removed.
            std::error_code ec;
            fs::remove(out, ec);
            fail(svg, error);
            continue;
        }
        done(out);
    }
}

// Builds one pack table per CSV file directly in dir. With allowParts, "items.csv" is joined with
// the CSV files in "items.d", in the order listFiles() gives, and a change to any of them makes
// the output stale.
void ContentBuild::buildTables(const fs::path& dir, bool allowParts) {
    for (const auto& csv : tools::listFiles(dir, ".csv", false)) {
        std::vector<fs::path> inputs = {csv};
        std::vector<fs::path> parts;
        const fs::path partDir = dir / (csv.stem().string() + ".d");
        if (allowParts && fs::is_directory(partDir)) {
            parts = tools::listFiles(partDir, ".csv", false);
            inputs.push_back(partDir);  // a removed part changes the directory's time
            inputs.insert(inputs.end(), parts.begin(), parts.end());
        }
        const fs::path out = options_.output / csv.filename();
        if (!needsBuild(out, inputs)) continue;
        std::string mainText;
        if (!tools::readFile(csv, mainText)) {
            fail(csv, "cannot be read");
            continue;
        }
        std::vector<std::string> partTexts;
        // Carries a failed part out of the inner loop, whose break cannot skip the table itself. A
        // table with a part missing is not written.
        bool ok = true;
        for (const auto& part : parts) {
            std::string text;
            if (!tools::readFile(part, text)) {
                fail(part, "cannot be read");
                ok = false;
                break;
            }
            partTexts.push_back(text);
        }
        if (!ok) continue;
        if (!tools::writeFileAtomically(out, packTable(joinTableParts(mainText, partTexts), options_.key))) {
            fail(out, "cannot be written");
            continue;
        }
        done(out);
    }
}

// Checks each property list and copies its text unchanged into the pack. The "<" test runs first,
// so text that does not look like XML is refused without being parsed.
void ContentBuild::buildPlists(const fs::path& dir) {
    for (const auto& plist : tools::listFiles(dir, ".plist", false)) {
        const fs::path out = options_.output / plist.filename();
        if (!needsBuild(out, {plist})) continue;
        std::string text;
        std::error_code ec;
        if (!tools::readFile(plist, text)) {
            fail(plist, "cannot be read");
            continue;
        }
        if (!looksLikeXml(text) || eng::PlistValue::parse(text, plist.filename().string()).isNone()) {
            // Takes the earlier good copy out of the pack as well, so the broken source cannot
            // hide behind it.
            fs::remove(out, ec);
            fail(plist, "is not a valid XML property list");
            continue;
        }
        if (!tools::writeFileAtomically(out, text)) {
            fail(out, "cannot be written");
            continue;
        }
        done(out);
    }
}

void ContentBuild::buildSheets() {
    // Frames are looked up in the pack directory and not in this run's results, so pictures that
    // were skipped as up to date are found too.
    std::vector<std::string> pictures;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(options_.output, ec))
        if (e.is_regular_file() && endsWith(e.path().filename().string(), ".png"))
            pictures.push_back(e.path().filename().string());
    std::vector<fs::path> lists = tools::listFiles(options_.source / "sheets", ".txt", false);
    if (!options_.traditional.empty())
        for (const auto& list : tools::listFiles(options_.traditional / "sheets", ".txt", false))
            lists.push_back(list);
    // Textures lie in the same directory as the frames. After a first build of "ui.txt", a pattern
    // such as "*.png" would otherwise match "ui.png" and pack the sheet into itself.
    std::set<std::string> textures;  // no sheet's texture is a frame of any sheet
    for (const auto& list : lists) textures.insert(list.stem().string() + ".png");
    for (const auto& list : lists) {
        const std::string sheet = list.stem().string();
        const fs::path outPlist = options_.output / (sheet + ".plist");
        const fs::path outPng = options_.output / (sheet + ".png");
        std::vector<std::string> available;
        for (const auto& p : pictures)
            if (!textures.count(p)) available.push_back(p);
        std::string text;
        if (!tools::readFile(list, text)) {
            fail(list, "cannot be read");
            continue;
        }
        std::vector<std::string> problems;
        const std::vector<std::string> names = expandSheetList(text, available, problems);
        // Frames drawn elsewhere may not exist yet: the sheet is built with what there is, and the
        // linter lists what is missing.
        if (!problems.empty()) {
            // Quotes at most three problems to keep the warning short: with five, the first three
            // are joined by "; " and an ellipsis follows. It is a warning, so failures_ is left
            // alone.
            std::string some;
            for (size_t i = 0; i < problems.size() && i < 3; ++i) some += (i ? "; " : "") + problems[i];
            if (problems.size() > 3) some += "; …";
            std::fprintf(stderr, "sprout-assets: %s: warning: %zu lines match nothing yet (%s)\n",
                         list.filename().string().c_str(), problems.size(), some.c_str());
        }
        // A list that matches nothing gives no sheet. Both outputs go, and neither name is added
        // to produced_.
        if (names.empty()) {
            fs::remove(outPlist, ec);
            fs::remove(outPng, ec);
            continue;
        }
        std::vector<fs::path> inputs = {list};
        std::vector<std::string> paths;
        for (const auto& n : names) {
            inputs.push_back(options_.output / n);
            paths.push_back((options_.output / n).string());
        }
        // A frame that appeared or went away since the last build changes the sheet too.
        std::vector<std::string> previous;
        // The old plist serves as the record of which frames the sheet held. Time stamps cannot
        // show that a frame has gone, since a missing file is no longer among the inputs.
        std::string oldPlist;
        if (tools::readFile(outPlist, oldPlist)) {
            const eng::PlistValue old = eng::PlistValue::parse(oldPlist, outPlist.filename().string());
            for (const auto& f : old["frames"].asDict()) previous.push_back(f.first);
        }
        // The comparison covers order as well as membership. Removing the plist is what makes
        // needsBuild() find the sheet out of date.
        if (previous != names) {
            std::error_code rmEc;
            fs::remove(outPlist, rmEc);
        }
        // The texture is written first and the plist last, so the plist's time stands for both.
        produced_.push_back(outPng.filename().string());
        // needsBuild() stands on the left so that the plist is recorded whether or not the texture
        // exists. A missing texture leads to a rebuild even when the plist is fresh.
        if (!needsBuild(outPlist, inputs) && fs::exists(outPng)) continue;
        std::string error;
        if (!buildSheet(paths, outPng.string(), outPlist.string(), error, !keepsFramesWhole(text))) {
            // Without a plist the next run builds the sheet again, even if the texture was already
            // written.
            fs::remove(outPlist, ec);
            fail(list, error);
            continue;
        }
        done(outPlist);
    }
}

void ContentBuild::buildAudio() {
    // One track's input and results. A worker writes just to the job it claimed, and the main
    // thread reads the results after the join, so no lock is needed.
    struct TrackJob {
        fs::path score, out;
        std::string mp3, error;
    };
    // Filled completely before the threads start: growing it later would invalidate the references
    // that workers hold.
    std::vector<TrackJob> jobs;
    for (const auto& scoreFile : tools::listFiles(options_.source / "audio", ".txt", false)) {
        const fs::path out = options_.output / (scoreFile.stem().string() + ".mp3");
        if (needsBuild(out, {scoreFile})) jobs.push_back({scoreFile, out, "", ""});
    }
    // Each track is rendered on its own thread: a few seconds of work each.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands out each index once. The claim sits in the loop condition, so
        // continue moves on to the next job.
        for (size_t i; (i = next++) < jobs.size();) {
            TrackJob& job = jobs[i];
            std::string text;
            Score score;
            if (!tools::readFile(job.score, text) || !parseScore(text, score, job.error)) {
                // parseScore() fills in its own message; an empty one is put down to the read.
                if (job.error.empty()) job.error = "cannot be read";
                continue;
            }
            RenderOptions render;
            render.normalise = true;
            // A looping score counts as music and is levelled over its whole length, any other as
            // an effect levelled by its loudest moment. The target and the momentary flag must be
            // chosen together.
            render.targetLufs = score.loop ? kMusicLufs : kEffectLufs;
            render.momentary = !score.loop;
            Rendered pcm = renderScore(score, kSampleRate, render);
            // The encoder may lift a peak a little over the ceiling: heard back, and lowered if so.
            for (int pass = 0; pass < 3; ++pass) {
                job.mp3 =
                    encodeMp3(pcm.left, pcm.right, kSampleRate, 128, score.loop ? long(pcm.loopStart) : -1);
                if (job.mp3.empty()) break;
                // The decoded samples are interleaved, left then right, so each channel gets half
                // of them. Dividing by 32768 brings 16-bit values back to the -1..1 range.
                const std::vector<int16_t> heard = eng::TrackDecoder::decodeBytes(job.mp3, kSampleRate);
                std::vector<float> l(heard.size() / 2), r(heard.size() / 2);
                for (size_t k = 0; k < l.size(); ++k) {
                    l[k] = heard[2 * k] / 32768.0f;
                    r[k] = heard[2 * k + 1] / 32768.0f;
                }
                const double peak = tools::truePeakLinear(l, r);
                if (peak <= kPeakCeiling) break;
                // Aims 3% below the ceiling to leave room for the next encoding. A peak of 0.90
                // gives 0.87 * 0.97 / 0.90, about 0.938. Both channels get the same factor, which
                // keeps the stereo balance.
                const float lower = static_cast<float>(kPeakCeiling * 0.97 / peak);
                for (auto* ch : {&pcm.left, &pcm.right})
                    for (float& x : *ch) x *= lower;
            }
            if (job.mp3.empty()) job.error = "cannot be encoded";
        }
    };
    // hardware_concurrency() may return 0, hence the lower bound of 1. With 16 cores, 12 jobs get
    // 8 threads and 3 jobs get 3; with no jobs the work loop ends at once.
    const size_t threads =
        std::min<size_t>(jobs.size(), std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share of the work itself.
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
    // Files are written and counted here, on one thread and in job order, so the output lines do
    // not depend on which track finished first.
    for (const TrackJob& job : jobs) {
        if (!job.error.empty()) {
            fail(job.score, job.error);
        } else if (!tools::writeFileAtomically(job.out, job.mp3)) {
            fail(job.score, "cannot be written");
        } else {
            done(job.out);
        }
    }
}

void ContentBuild::removeStale() {
    // Outputs of sources that were deleted since the last build leave the pack, but only files this
    // builder wrote before (the list) are ever removed.
    const fs::path listPath = options_.output / kOutputList;
    // The set drops repeated names and sorts the rest, so the same outputs give the same list text
    // and writeIfChanged() can leave the file alone.
    std::set<std::string> now(produced_.begin(), produced_.end());
    std::string previous;
    // Nothing is deleted after a failure, since the set of outputs may then be incomplete.
    if (failures_ == 0 && tools::readFile(listPath, previous)) {
        std::istringstream in(previous);
        std::string name;
        while (std::getline(in, name)) {
            // Pack files lie directly in the output directory, so an entry with a slash is not one
            // of them and is ignored.
            if (name.empty() || now.count(name) || name.find('/') != std::string::npos) continue;
            std::error_code ec;
            if (fs::remove(options_.output / name, ec) && !options_.quiet)
                std::printf("  removed %s\n", name.c_str());
        }
    }
    std::string text;
    for (const auto& name : now) text += name + "\n";
    if ((failures_ == 0 || previous.empty()) &&
        tools::writeIfChanged(listPath, text) == tools::WriteResult::Failed)
        fail(listPath, "cannot be written");
}

}  // namespace assets
