/*
 * Turns SDL controller events into DesktopKeys commands and focus scrolling. Events only update
 * the state of held direction, stick and triggers, and send the first command of a press; the
 * per-frame tick then produces the repeats and the scrolling from that state. The D-pad and the
 * left stick share one held direction, so the latest push wins. Each press or push also tells the
 * focus navigator that a controller is in use. Controllers are kept by SDL instance id and closed
 * before the subsystem is shut down.
 */
#include "window/Controllers.h"

#include <cmath>

#include "base/Log.h"
#include "menu/FocusNavigator.h"

namespace {

using Command = DesktopKeys::Command;

void controllerUsed() {
    eng::FocusNavigator::instance().setDevice(eng::InputDevice::Controller);
}

// Right stick or a trigger all the way: notches a second.
constexpr float kScrollSpeed = 12;

// The raw range is lopsided, -32768 to 32767, so each side has its own divisor and both ends come
// out as exactly -1 and 1.
float axisValue(Sint16 raw) {
    return raw < 0 ? raw / 32768.0f : raw / 32767.0f;
}

// Returns false and leaves the command unset for buttons without one, so callers must test the
// result before using it. The D-pad is not here because it needs releases and repeats.
bool buttonCommand(Uint8 button, Command& command) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            command = Command::Press;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            command = Command::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            command = Command::Auto;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            command = Command::Skip;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            command = Command::Menu;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            command = Command::TabPrevious;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            command = Command::TabNext;
            return true;
        default:
            return false;
    }
}

// The number is an index into kDirections. The stick code also relies on the order: 0 and 1 are
// vertical, 2 and 3 horizontal.
int dpadDirection(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return 0;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return 1;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return 2;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return 3;
        default:
            return -1;
    }
}

// Must stay in the order of the direction numbers: up, down, left, right.
const Command kDirections[] = {Command::Up, Command::Down, Command::Left, Command::Right};

}  // namespace

// The device in use is kept by the focus navigator, not here, so there is one answer for all kinds
// of input.
bool Controllers::inUse() {
    return eng::FocusNavigator::instance().device() == eng::InputDevice::Controller;
}

void Controllers::keyboardUsed() {
    eng::FocusNavigator::instance().setDevice(eng::InputDevice::Keyboard);
}

bool Controllers::start() {
    // A second call must not initialise again: SDL counts subsystem starts, and stop quits just
    // once.
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        eng::log("controllers: %s", SDL_GetError());
        return false;
    }
    started_ = true;
    // Those attached at start also arrive as "added" events; opening twice is harmless.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
    return true;
}

void Controllers::stop() {
    // The handles have to be closed while the subsystem is still running.
    for (auto& entry : open_) SDL_GameControllerClose(entry.second);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void Controllers::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index shifts as devices come and go, while the instance id stays with one
    // connection. The id is therefore the key, and it is what stops a controller from being opened
    // twice.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (open_.count(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        eng::log("controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    open_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    // SDL may give no name, and a null pointer must not reach %s.
    eng::log("controller attached: %s", name ? name : "(no name)");
}

void Controllers::close(SDL_JoystickID id) {
    // An id that was never opened, such as that of a joystick SDL has no mapping for, is ignored.
    auto it = open_.find(id);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    eng::log("controller detached");
    // An unplugged controller may send no release. Without this reset a direction held at that
    // moment would go on repeating in tick.
    if (open_.empty()) {
        held_ = stickDirection_ = -1;
        scrollY_ = triggers_[0] = triggers_[1] = 0;
    }
}

// The command goes out at once on a press, and the delay before repeats starts. A release counts
// only for the direction now held: press up, then right, then let go of up, and right keeps
// repeating.
void Controllers::direction(int which, bool pressed) {
    if (pressed) {
        held_ = which;
        repeatIn_ = kRepeatDelay;
        DesktopKeys::command(kDirections[which]);
    } else if (held_ == which) {
        held_ = -1;
    }
}

bool Controllers::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL's "which" is a device index; for a removed one it is the
            // instance id. Hence the different parameters of open and close.
            open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Letting go does not count as use, so a late release cannot take the focus back from
            // the keyboard or mouse.
            if (down) controllerUsed();
            const int dpad = dpadDirection(e.cbutton.button);
            if (dpad >= 0) {
                direction(dpad, down);
                return true;
            }
            Command command;
            // Releases of the other buttons are taken but do nothing.
            if (down && buttonCommand(e.cbutton.button, command)) DesktopKeys::command(command);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = axisValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                case SDL_CONTROLLER_AXIS_LEFTY: {
                    const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
                    int pushed = -1;
                    // SDL's vertical axis grows downwards, so a negative value is up. Between the
                    // two limits nothing is pushed and -1 stays.
                    if (v <= -kStickDeadZone) pushed = x ? 2 : 0;
                    if (v >= kStickDeadZone) pushed = x ? 3 : 1;
                    // Only the axis that moved changes the stick's direction: letting go of one axis
                    // while the other stays pushed keeps the other.
                    const bool mine = stickDirection_ >= 0 && ((stickDirection_ >= 2) == x);
                    // The stick sends many motion events while held. Those with an unchanged
                    // direction are passed over, or each would send a command and restart the
                    // repeat delay.
                    if (pushed >= 0 && pushed != stickDirection_) {
                        controllerUsed();
                        if (stickDirection_ >= 0) direction(stickDirection_, false);
                        stickDirection_ = pushed;
                        direction(pushed, true);
                    } else if (pushed < 0 && mine) {
                        direction(stickDirection_, false);
                        stickDirection_ = -1;
                    }
                    return true;
                }
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    // The value is stored rather than acted on, because SDL reports an axis only
                    // when it changes; tick keeps scrolling from it while the stick is held still.
                    scrollY_ = std::fabs(v) < 0.25f ? 0 : v;
                    if (scrollY_ != 0) controllerUsed();
                    return true;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    triggers_[e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1] = v < 0.1f ? 0 : v;
                    if (v >= 0.1f) controllerUsed();
                    return true;
                default:
                    return true;
            }
        }
        default:
            return false;
    }
}

void Controllers::tick(float dt) {
    if (held_ >= 0) {
        // The interval is added, not assigned, so the overshoot carries over: at -0.02 the next
        // repeat is due in 0.10 s, not 0.12. One call sends at most one repeat, however long the
        // frame.
        repeatIn_ -= dt;
        if (repeatIn_ <= 0) {
            repeatIn_ += kRepeatEvery;
            DesktopKeys::command(kDirections[held_]);
        }
    }
    // Stick down (positive) or the right trigger: on down the list; up or the left trigger: back up.
    const float speed = (-scrollY_ + triggers_[0] - triggers_[1]) * kScrollSpeed;
    // At rest a remainder too small to send is dropped, so it cannot add to the next push.
    if (speed == 0) {
        scrollCarry_ = 0;
        return;
    }
    // Small steps are saved up to a quarter notch. A full left trigger gives 12 notches a second,
    // 0.2 in a frame of 1/60 s: the first frame sends nothing, the second sends 0.4.
    scrollCarry_ += speed * dt;
    if (std::fabs(scrollCarry_) >= 0.25f) {
        eng::FocusNavigator::instance().scroll(scrollCarry_);
        scrollCarry_ = 0;
    }
}
