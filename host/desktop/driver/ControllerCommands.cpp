// The driver's `controller attach|detach`, `button NAME` and `stick AXIS VALUE S`: a game controller
// played through SDL's virtual joystick, its events taken by the window's own controller code.
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "driver/VirtualPad.h"
#include "window/Controllers.h"

namespace {

// What one attached pad needs from attach to detach. The other commands take a null joystick, like
// an absent Pad, to mean that nothing is attached.
struct Pad {
    Controllers controllers;
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

// Holds the one pad shared by the commands and VirtualPad. It is returned by reference so that
// attach and detach can replace or empty the pointer itself, and it is built on first use.
std::unique_ptr<Pad>& pad() {
    static std::unique_ptr<Pad> thePad;
    return thePad;
}

// SDL's events for the controllers, then one frame of the game.
void frame(Driver& driver, Pad& p) {
    // The order matters: the update turns the virtual pad's new state into events, the loop hands
    // them to the controller code, and only then does the game run its frame, so an input set
    // before this call is seen in the same frame.
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) p.controllers.handle(e);
    // One sixtieth of a second, the same rate by which stick turns its seconds into frames.
    p.controllers.tick(1.0f / 60);
    driver.advanceFrames(1);
}

CommandResult controller(Driver& driver, const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0] != "attach" && args[0] != "detach"))
        return CommandResult::error("usage: controller attach|detach");
    std::unique_ptr<Pad>& p = pad();
    if (args[0] == "detach") {
        if (!p || !p->joystick) return CommandResult::failed("controller detach: none is attached");
        SDL_JoystickClose(p->joystick);
        p->joystick = nullptr;
        SDL_JoystickDetachVirtual(p->deviceIndex);
        // The Pad must outlive this frame: its controller code has to receive the removal event
        // before attached() can tell whether the game let go. Only after that answer is kept are
        // the controllers stopped and the Pad destroyed.
        frame(driver, *p);
        const bool gone = !p->controllers.attached();
        p->controllers.stop();
        p.reset();
        return gone ? CommandResult::ok("ok controller detach")
                    : CommandResult::failed("controller detach: the game still has it open");
    }
    if (p && p->joystick) return CommandResult::failed("controller attach: one is attached already");
    p = std::make_unique<Pad>();
    // Started before the virtual device exists, so the game meets the pad as one plugged in while
    // it runs.
    if (!p->controllers.start())
        return CommandResult::failed("controller attach: no controller support in SDL");
    SDL_VirtualJoystickDesc desc;
    // Clears the fields not set below, among them the optional callbacks, which SDL would
    // otherwise read as garbage.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The full SDL counts are declared, so every index in kButtons and kAxes exists on the device.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Sprout test pad";
    p->deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (p->deviceIndex < 0) return CommandResult::failed(std::string("controller attach: ") + SDL_GetError());
    p->joystick = SDL_JoystickOpen(p->deviceIndex);
    if (!p->joystick) return CommandResult::failed(std::string("controller attach: ") + SDL_GetError());
    // The device's arrival is an event too, so the game can open the pad only once a frame has
    // passed; attached() is asked after it.
    frame(driver, *p);
    if (!p->controllers.attached())
        return CommandResult::failed("controller attach: the game did not open it");
    return CommandResult::ok("ok controller attach");
}

struct Named {
    const char* name;
    int index;
};

// The names that both the button command and VirtualPad::press accept. The usage text in button
// repeats them and must change along with this table.
const Named kButtons[] = {
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

const Named kAxes[] = {
    {"leftx", SDL_CONTROLLER_AXIS_LEFTX},    {"lefty", SDL_CONTROLLER_AXIS_LEFTY},
    {"rightx", SDL_CONTROLLER_AXIS_RIGHTX},  {"righty", SDL_CONTROLLER_AXIS_RIGHTY},
    {"lt", SDL_CONTROLLER_AXIS_TRIGGERLEFT}, {"rt", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

// Takes the table by reference so that its length N is deduced and a new entry needs no count. The
// match is exact, case included; -1 means unknown, as no entry has a negative index.
template <size_t N>
int lookUp(const Named (&table)[N], const std::string& name) {
    for (const Named& n : table)
        if (name == n.name) return n.index;
    return -1;
}

// The pad's own button for an SDL controller button: the same index, except in the page, where SDL maps
// every pad by the browser's standard gamepad layout, so the test pad is wired as a browser's pad is.
int padButton(int b) {
#ifdef __EMSCRIPTEN__
    // Indexed by the SDL button number, so the order of the rows is the mapping: start is 6 in SDL
    // and comes out as 9, D-pad up is 11 and comes out as 12.
    static const int kStandardLayout[] = {
        0,   // A
        1,   // B
        2,   // X
        3,   // Y
        8,   // back
        16,  // guide
        9,   // start
        10,  // left stick
        11,  // right stick
        4,   // left shoulder
        5,   // right shoulder
        12,  // up
        13,  // down
        14,  // left
        15,  // right
    };
    // A button beyond the table keeps its own index.
    if (b >= 0 && b < static_cast<int>(sizeof kStandardLayout / sizeof kStandardLayout[0]))
        return kStandardLayout[b];
#endif
    return b;
}

// Presses and lets go button `b`, a frame each.
void pressButton(Driver& driver, Pad& p, int b) {
    // Setting the button reaches the game only through the frame that follows. Without a frame
    // between down and up, the game would see no time pass with the button held.
    SDL_JoystickSetVirtualButton(p.joystick, padButton(b), 1);
    frame(driver, p);
    SDL_JoystickSetVirtualButton(p.joystick, padButton(b), 0);
    frame(driver, p);
}

CommandResult button(Driver& driver, const std::vector<std::string>& args) {
    // A wrong number of arguments and an unknown name both become -1 and share the usage error.
    const int b = args.size() == 1 ? lookUp(kButtons, args[0]) : -1;
    if (b < 0) return CommandResult::error("usage: button a|b|x|y|back|start|lb|rb|up|down|left|right");
    std::unique_ptr<Pad>& p = pad();
    if (!p || !p->joystick)
        return CommandResult::failed("button: no controller attached (controller attach)");
    pressButton(driver, *p, b);
    return CommandResult::ok("ok button " + args[0]);
}

CommandResult stick(Driver& driver, const std::vector<std::string>& args) {
    const char* usage = "usage: stick leftx|lefty|rightx|righty|lt|rt VALUE S (VALUE -1..1, S seconds)";
    if (args.size() != 3) return CommandResult::error(usage);
    const int axis = lookUp(kAxes, args[0]);
    char* end1 = nullptr;
    char* end2 = nullptr;
    const double value = std::strtod(args[1].c_str(), &end1);
    const double seconds = std::strtod(args[2].c_str(), &end2);
    // A leftover character after the number, as in 0.5x, leaves the end pointer on it and is
    // refused. The empty string needs its own test, because there the pointer already stands on
    // the terminator.
    if (axis < 0 || *end1 || *end2 || args[1].empty() || args[2].empty() || value < -1 || value > 1 ||
        seconds < 0 || seconds > 60)
        return CommandResult::error(usage);
    std::unique_ptr<Pad>& p = pad();
    if (!p || !p->joystick) return CommandResult::failed("stick: no controller attached (controller attach)");
    // Scaled by 32767 both ways, so -1 gives -32767 and the two directions are equally strong; 0.5
    // gives 16383.
    SDL_JoystickSetVirtualAxis(p->joystick, axis, static_cast<Sint16>(value * 32767));
    // Rounded to the nearest frame and at least one: 0.25 s is 15 frames, and 0 s still holds the
    // stick for a single frame.
    const int frames = std::max(1, static_cast<int>(seconds * 60 + 0.5));
    for (int i = 0; i < frames; ++i) frame(driver, *p);
    // The axis keeps its value until it is set again, so it is centred here and given one more
    // frame for the game to notice.
    SDL_JoystickSetVirtualAxis(p->joystick, axis, 0);
    frame(driver, *p);
    return CommandResult::ok("ok stick " + args[0] + " " + args[1] + " " + args[2]);
}

}  // namespace

bool VirtualPad::attached() {
    return pad() && pad()->joystick;
}

// Gives other commands the same press as button, two frames long. On an unknown name or with no
// pad it returns false and no frame passes.
bool VirtualPad::press(Driver& driver, const std::string& name) {
    const int b = lookUp(kButtons, name);
    if (b < 0 || !attached()) return false;
    pressButton(driver, *pad(), b);
    return true;
}

namespace {

// The && chain registers from left to right, and an add that returned false would keep the ones
// after it from running.
const bool registered =
    DriverCommands::add("controller", "attach|detach",
                        "plug a game controller (SDL's virtual joystick) in or out; the game opens it as it "
                        "opens a real one",
                        &controller) &&
    DriverCommands::add("button", "NAME",
                        "press and let go a button of the attached controller (a, b, x, y, back, start, lb, "
                        "rb, and the D-pad's up, down, left, right); a frame for each",
                        &button) &&
    DriverCommands::add(
        "stick", "AXIS VALUE S",
        "hold a stick or trigger axis (leftx, lefty, rightx, righty, lt, rt) at VALUE (-1..1) "
        "for S seconds, then let it go",
        &stick);

}  // namespace
