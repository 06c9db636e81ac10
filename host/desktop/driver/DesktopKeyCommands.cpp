// The driver's `press KEY` and `wheel X Y N`: the window's keys and wheel as a player uses them.
#include <cstdlib>

#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "foundation/PhotoFiles.h"
#include "window/DesktopKeys.h"

namespace {

CommandResult press(Driver& driver, const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::error("usage: press space|enter|f12");
    const std::string& key = args[0];
    if (key == "space" || key == "enter") {
        const bool moved = DesktopKeys::advance();
        driver.advanceFrames(1);
        return CommandResult::ok("ok press " + key +
                                 (moved ? " moved the dialogue on" : " (nothing to move on)"));
    }
    if (key == "f12") {
        const std::string path = DesktopKeys::screenshot(PhotoFiles::picturesFolder());
        if (path.empty()) return CommandResult::failed("press f12: the screenshot was not saved");
        return CommandResult::ok("ok press f12 " + path);
    }
    return CommandResult::error("usage: press space|enter|f12");
}

CommandResult wheel(Driver& driver, const std::vector<std::string>& args) {
    char* end[3] = {nullptr, nullptr, nullptr};
    if (args.size() != 3) return CommandResult::error("usage: wheel X Y NOTCHES");
    const float x = std::strtof(args[0].c_str(), &end[0]);
    const float y = std::strtof(args[1].c_str(), &end[1]);
    const float notches = std::strtof(args[2].c_str(), &end[2]);
    for (int i = 0; i < 3; ++i)
        if (*end[i] != '\0' || args[static_cast<size_t>(i)].empty())
            return CommandResult::error("usage: wheel X Y NOTCHES");
    const bool scrolled = DesktopKeys::wheel(x, y, notches);
    driver.advanceFrames(1);
    if (!scrolled) return CommandResult::failed("wheel: no list at " + args[0] + " " + args[1]);
    return CommandResult::ok("ok wheel " + args[0] + " " + args[1] + " " + args[2]);
}

const bool registered =
    DriverCommands::add("press", "space|enter|f12",
                        "a key of the window: Space or Enter moves dialogue on as a tap would, F12 saves the "
                        "frame to the pictures folder; then one frame",
                        &press) &&
    DriverCommands::add(
        "wheel", "X Y NOTCHES",
        "the mouse wheel at window pixel (X, Y): NOTCHES up (positive) or down scroll the list "
        "there; fails when no list is there",
        &wheel);

}  // namespace
