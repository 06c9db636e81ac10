// The driver's `play-event ID`: a story event raised over the running screen, as the game raises one.
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/GameManager.h"
#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/BOLayer.h"
#include "ui/EventOverlay.h"

namespace {

// Raises event ID on the first BOLayer among the running scene's children, then runs one frame
// before it answers. A malformed ID is a usage error, while a stage without such a layer is a
// failed command.
CommandResult playEvent(Driver& driver, const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::error("usage: play-event ID");
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it on success, so a stale ERANGE
    // would reject a good id.
    errno = 0;
    const long id = std::strtol(args[0].c_str(), &end, 10);
    // "12x" stops at the x and is refused, as are "0" and "-3". The INT_MAX test matters where
    // long is wider than int, and it keeps the later cast exact.
    if (args[0].empty() || *end != '\0' || errno == ERANGE || id <= 0 || id > INT_MAX)
        return CommandResult::error("play-event: not an event id: " + args[0]);
    eng::Scene* scene = eng::Director::instance().runningScene();
    BOLayer* screen = nullptr;
    if (scene)
        for (eng::Node* child : scene->getChildren())
            if ((screen = dynamic_cast<BOLayer*>(child))) break;
    if (!screen) return CommandResult::failed("play-event: no screen on stage to raise it on");
    EventOverlay::start(screen, static_cast<int>(id), 50);
    driver.advanceFrames(1);
    return CommandResult::ok("ok play-event " + args[0]);
}

const bool registered = DriverCommands::add("play-event", "ID",
                                            "raise story event ID over the running screen as the game does; "
                                            "then one frame",
                                            &playEvent);

}  // namespace
