// The driver's `screenshot FILE`: the current frame drawn by the software renderer, saved as a PNG of
// the window's size.
#include <SDL_image.h>

#include "DriverHooks.h"
#include "StageRender.h"

// Not static, so a test that names it links this file (and its registration) in.
CommandResult screenshotCommand(Driver&, const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty()) return CommandResult::error("usage: screenshot FILE");
    SDL_Surface* pixels = renderStage();
    if (!pixels) return CommandResult::failed("screenshot: no software renderer");
    bool written = IMG_SavePNG(pixels, args[0].c_str()) == 0;
    int w = pixels->w, h = pixels->h;
    SDL_FreeSurface(pixels);
    if (!written) return CommandResult::failed("screenshot: cannot write " + args[0]);
    return CommandResult::ok("ok screenshot " + args[0] + " " + std::to_string(w) + "x" + std::to_string(h));
}

namespace {

const bool registered = DriverCommands::add(
    "screenshot", "FILE", "render the current frame to a PNG with the software renderer", &screenshotCommand);

}  // namespace
