// The driver's `screenshot FILE`: the current frame drawn by the software renderer, saved as a PNG of
// the window's size.
#include <memory>

#include "DriverHooks.h"
#include "render/SdlRenderer.h"
#include "scene/Director.h"

// Not static, so a test that names it links this file (and its registration) in.
CommandResult screenshotCommand(Driver&, const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty()) return CommandResult::error("usage: screenshot FILE");
    eng::Director& director = eng::Director::instance();
    eng::Size size = director.hasFrame() ? director.frameSize() : director.winSize();
    int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createHeadless(w, h);
    if (!renderer) return CommandResult::failed("screenshot: no software renderer");
    eng::Renderer* previous = director.renderer();
    director.setRenderer(renderer.get());
    director.drawScene();
    director.setRenderer(previous);
    if (!renderer->savePNG(args[0])) return CommandResult::failed("screenshot: cannot write " + args[0]);
    return CommandResult::ok("ok screenshot " + args[0] + " " + std::to_string(w) + "x" + std::to_string(h));
}

namespace {

const bool registered = DriverCommands::add(
    "screenshot", "FILE", "render the current frame to a PNG with the software renderer", &screenshotCommand);

}  // namespace
