// The driver's `screenshot FILE`: the current frame drawn by the software renderer, saved as a PNG of
// the window's size; and `expect-screenshot FILE`: the frame against a reference picture of half that size.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "StageRender.h"
#include "driver/DriverHooks.h"
#include "driver/ScreenCompare.h"

namespace {

// Lets unique_ptr release surfaces through SDL_FreeSurface, so each early return below frees what
// it holds.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

const char* const kRefreshHint =
    "if the change is intended, refresh the references: ./scripts/refresh-goldens.sh";

// Parts of the window left out of the comparison (window pixels, origin top-left), painted over in
// both pictures at half size.
struct Mask {
    int x, y, w, h;
};
// Rounds the start down and the end up, so a half-size pixel that is partly masked is covered
// whole. With x 3 and w 4 the mask spans window pixels 3 to 6; the half rectangle starts at 1 and
// is (3 + 4 + 1) / 2 - 1 = 3 wide, covering window pixels 2 to 7. SDL_FillRect clips whatever
// reaches past the picture.
void paint(SDL_Surface* half, const std::vector<Mask>& masks) {
    for (const Mask& m : masks) {
        SDL_Rect r{m.x / 2, m.y / 2, (m.x + m.w + 1) / 2 - m.x / 2, (m.y + m.h + 1) / 2 - m.y / 2};
        SDL_FillRect(half, &r, SDL_MapRGBA(half->format, 255, 0, 255, 255));
    }
}

// Drops the directories and the last extension, so "shots/hub.v2.png" becomes "hub.v2".
std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// Not static, so a test that names it links this file (and its registration) in.
CommandResult screenshotCommand(Driver&, const std::vector<std::string>& args) {
    // A wrong call is reported as an error, while a frame that can't be drawn or written is
    // reported as failed; the second handler keeps the same split.
    if (args.size() != 1 || args[0].empty()) return CommandResult::error("usage: screenshot FILE");
    Surface frame(renderStage());
    if (!frame) return CommandResult::failed("screenshot: no software renderer");
    if (IMG_SavePNG(frame.get(), args[0].c_str()) != 0)
        return CommandResult::failed("screenshot: cannot write " + args[0]);
    return CommandResult::ok("ok screenshot " + args[0] + " " + std::to_string(frame->w) + "x" +
                             std::to_string(frame->h));
}

// With SPROUT_REFRESH_SCREENSHOTS set the reference is written instead of compared. Pictures of a failed
// comparison go to $SPROUT_SCREENSHOT_DIFFS (else the temporary directory).
CommandResult expectScreenshotCommand(Driver&, const std::vector<std::string>& args) {
    // Parses the masks, draws and halves the frame, paints the masks, and then either stores the
    // result or compares it with the reference. Arguments are checked in full before anything is
    // rendered or written.
    const char* usage = "usage: expect-screenshot FILE [X Y W H]...";
    // FILE is followed by whole groups of four, so 1, 5 or 9 arguments pass and 3 do not.
    if (args.empty() || args[0].empty() || (args.size() - 1) % 4 != 0) return CommandResult::error(usage);
    const std::string& file = args[0];
    std::vector<Mask> masks;
    for (size_t i = 1; i + 3 < args.size(); i += 4) {
        int v[4];
        for (int k = 0; k < 4; ++k) {
            char* end = nullptr;
            long n = std::strtol(args[i + k].c_str(), &end, 10);
            // The upper limit keeps the narrowing to int exact and the sums in paint far from
            // overflow.
            if (!end || *end || n < 0 || n > 100000) return CommandResult::error(usage);
            v[k] = static_cast<int>(n);
        }
        masks.push_back(Mask{v[0], v[1], v[2], v[3]});
    }
    Surface frame(renderStage());
    if (!frame) return CommandResult::failed("expect-screenshot: no software renderer");
    Surface actual(screen_compare::halve(frame.get()));
    if (!actual) return CommandResult::failed("expect-screenshot: cannot scale the frame");
    // Masking comes before the refresh branch, so a refreshed reference is stored with its masked
    // parts already painted over.
    paint(actual.get(), masks);
    const char* refresh = std::getenv("SPROUT_REFRESH_SCREENSHOTS");
    // A variable that is set but empty counts as unset, and the run compares.
    if (refresh && *refresh) {
        if (!screen_compare::saveReference(actual.get(), file))
            return CommandResult::failed("expect-screenshot: cannot write " + file);
        return CommandResult::ok("ok expect-screenshot " + file + " written");
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        return CommandResult::failed("expect-screenshot: no reference " + file + "; " + kRefreshHint);
    // A PNG may load in another pixel layout, such as one without alpha, and compare accepts
    // RGBA32 alone.
    Surface expected(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
    if (!expected) return CommandResult::failed("expect-screenshot: cannot read " + file);
    // The reference gets the same fill as the frame, so masked pixels come out equal even when the
    // stored file was written with other masks or none. They still count towards the total the
    // allowed share is taken from.
    paint(expected.get(), masks);

    screen_compare::Rules rules;
    SDL_Surface* diffPicture = nullptr;
    screen_compare::Outcome outcome =
        screen_compare::compare(expected.get(), actual.get(), rules, &diffPicture);
    // Takes ownership of the picture compare allocated; it is null after a size mismatch.
    Surface diff(diffPicture);
    // The allowance is a share of the half-size picture, cut to a whole number: 640 x 480 has
    // 307200 pixels, and 0.0001 of that allows 30 to differ.
    if (outcome.matches(rules)) return CommandResult::ok("ok expect-screenshot " + file);

    const char* dirEnv = std::getenv("SPROUT_SCREENSHOT_DIFFS");
    std::string dir = dirEnv && *dirEnv ? dirEnv : "/tmp";
    // The names depend on the reference's base name alone, so references with the same name in
    // different directories write to the same files here.
    std::string stem = dir + "/" + baseName(file);
    IMG_SavePNG(actual.get(), (stem + "-actual.png").c_str());
    if (diff) IMG_SavePNG(diff.get(), (stem + "-diff.png").c_str());
    char what[256];
    // The counts and bounds mean something just for pictures of equal size, so a mismatch reports
    // the two sizes instead.
    if (!outcome.sameSize) {
        std::snprintf(what, sizeof what, "the frame is %dx%d at half size, the reference %dx%d", actual->w,
                      actual->h, expected->w, expected->h);
    } else {
        std::snprintf(
            what, sizeof what,
            "%ld of %ld pixels differ by more than %d levels (worst %d) within %d,%d-%d,%d at half size",
            outcome.differing, outcome.pixels, rules.tolerance, outcome.worst, outcome.left, outcome.top,
            outcome.right, outcome.bottom);
    }
    return CommandResult::failed("expect-screenshot " + file + ": " + what + "; this frame: " + stem +
                                 "-actual.png, differences: " + stem + "-diff.png; " + kRefreshHint);
}

namespace {

// Runs during static initialisation, which makes both commands known before main starts. The &&
// means the second is added once the first add has returned true.
const bool registered =
    DriverCommands::add("screenshot", "FILE", "render the current frame to a PNG with the software renderer",
                        &screenshotCommand) &&
    DriverCommands::add("expect-screenshot", "FILE [X Y W H]...",
                        "fail unless the frame at half size matches the PNG FILE within a tolerance, leaving "
                        "out the given window rectangles (SPROUT_REFRESH_SCREENSHOTS=1 writes FILE instead)",
                        &expectScreenshotCommand);

}  // namespace
