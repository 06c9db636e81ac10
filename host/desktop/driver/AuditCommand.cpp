// The driver's `audit [list]`: the layout and staging checks of StageAudit on the frame on stage, one
// line per finding. It fails when there are findings; `audit list` only prints them.
#include <cstring>
#include <ostream>

#include "StageRender.h"
#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "driver/StageAudit.h"
#include "scene/Director.h"

namespace {

// Draws the stage without the hidden nodes and copies the picture into a buffer with no gaps
// between rows. When there is no surface, the Pixels come back as constructed, with nothing
// copied.
StageAudit::Pixels pixelsOf(const std::vector<eng::Node*>& hidden) {
    StageAudit::Pixels out;
    SDL_Surface* surface = renderDesignArea(hidden);
    if (!surface) return out;
    out.width = surface->w;
    out.height = surface->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Copied row by row because a surface's pitch may be larger than its width times 4: row y
    // starts at y * pitch in the source but at y * width * 4 in the copy.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace

CommandResult auditCommand(Driver& driver, const std::vector<std::string>& args) {
    bool listOnly = args.size() == 1 && args[0] == "list";
    if (!args.empty() && !listOnly) return CommandResult::error("usage: audit [list]");
    // Checked before the audit is built, so no findings are gathered from a stage halfway between
    // two scenes.
    if (eng::Director::instance().isTransitionRunning())
        return CommandResult::failed("audit: a scene change is running; advance first");
    // The renderer is passed as a callback, which lets the audit ask for pictures with nodes of
    // its choice hidden.
    StageAudit audit(driver.stageRoots(), eng::Director::instance().winSize(), &pixelsOf);
    std::vector<std::string> findings = audit.findings();
    for (const std::string& line : findings) driver.out() << "  " << line << "\n";
    std::string summary = "audit " + std::to_string(findings.size()) + " findings";
    // The findings are already printed here, so list changes only the verdict, not the output.
    if (findings.empty() || listOnly) return CommandResult::ok("ok " + summary);
    return CommandResult::failed(summary);
}

namespace {

const bool registered = DriverCommands::add("audit", "[list]",
                                            "check the frame's layout and staging, one line per finding "
                                            "(texts cut, overlapping or faint, pictures past the edge...); "
                                            "fails on any finding, unless `list`",
                                            &auditCommand);

}  // namespace
