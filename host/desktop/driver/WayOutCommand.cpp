// The driver's `expect-way-out`: fails unless the frame shows the player a way on or out: a story event
// (a tap moves it on, or its question waits), a button of the ways out below, or a button as large as
// the window (a tap anywhere goes on).
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "menu/MenuItem.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace {

// Buttons that close, go back or answer what is on screen; the hub's way to the title is its settings
// (设置 → 主页), the title is where the game starts.
const char* const kWaysOut[] = {
    "button_close.png",   "button_back.png",        "buttonbg_gohome.png",   "button_cancel.png",
    "button_gotit.png",   "button_ok.png",          "button_yes.png",        "place_1.png",
    "button_skip.png",    "button_next.png",        "button_done.png",       "button_divination_2.png",
    "button_newgame.png", "button_main_setup1.png", "button_main_menu1.png", "button_main_talk2.png",
};
// The festival's answers (how to spend it, which competition) lead on as a question's options do.
const char* const kAnswerPrefix = "butter_celebration_";

bool isWayOut(const eng::Node* node) {
    const std::string shown = node->pictureName();
    if (shown.rfind(kAnswerPrefix, 0) == 0) return true;
    for (const char* name : kWaysOut) {
        const std::string plain = name;
        const std::string variant = plain.substr(0, plain.rfind('.')) + "_ft.png";
        if (shown == plain || shown == variant) return true;
    }
    return false;
}

CommandResult expectWayOut(Driver& driver, const std::vector<std::string>& args) {
    if (args.size() > 1 || (args.size() == 1 && args[0] != "list"))
        return CommandResult::error("usage: expect-way-out [list]");
    const bool listOnly = !args.empty();
    if (EventDriverHook* events = EventDriverHook::installed())
        for (eng::Node* root : driver.stageRoots())
            if (events->eventOnStage(root)) return CommandResult::ok("ok expect-way-out: a story event");
    std::vector<eng::MenuItem*> buttons = driver.menuItemsMatching(isWayOut);
    if (!buttons.empty())
        return CommandResult::ok("ok expect-way-out: " + std::to_string(buttons.size()) + " button(s)");
    const eng::Size window = eng::Director::instance().winSize();
    std::vector<eng::MenuItem*> covers = driver.menuItemsMatching([&window](eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return size.width * node->getScaleX() >= window.width &&
               size.height * node->getScaleY() >= window.height;
    });
    if (!covers.empty()) return CommandResult::ok("ok expect-way-out: a tap anywhere");
    if (listOnly) return CommandResult::ok("ok expect-way-out: none");
    return CommandResult::failed("expect-way-out: no button leads on or out of this frame");
}

const bool registered = DriverCommands::add(
    "expect-way-out", "[list]",
    "fail unless the frame offers a way on or out: a story event, a close, back, home, cancel or\n"
    "                           answer button, or a tap anywhere (list: only say which)",
    &expectWayOut);

}  // namespace
