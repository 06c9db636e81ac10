#pragma once
// Game controllers through SDL's game controller API: plugged in or out at any time, their buttons and
// sticks turned into the same commands as the keys. The D-pad and the left stick move the focus (held,
// they repeat), A presses, B is the back key, Start (or Back) the menu key, X and Y toggle auto and skip,
// the shoulder buttons switch tabs (page lists where a screen has none), the right stick and the triggers
// scroll them. The window loop and the driver (with SDL's virtual joystick) feed it the same events.
#include <SDL.h>

#include <map>

#include "window/DesktopKeys.h"

class Controllers {
  public:
    // Starts SDL's controller subsystem and opens the controllers attached now. False (logged) when
    // SDL has no controller support here.
    bool start();
    void stop();
    // Takes a controller event (added, removed, button, axis); false for any other event.
    bool handle(const SDL_Event& event);
    // Once a frame: repeats a held direction, scrolls by the right stick and the triggers.
    void tick(float dt);
    // Some controller is plugged in.
    bool attached() const { return !open_.empty(); }
    // The last input came from a controller (not the keyboard, mouse or a finger).
    static bool inUse();
    static void keyboardUsed();

    // How long a direction is held before it repeats, then between repeats (seconds).
    static constexpr float kRepeatDelay = 0.4f, kRepeatEvery = 0.12f;
    // A stick beyond this part of its travel counts as pushed.
    static constexpr float kStickDeadZone = 0.5f;

  private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void direction(int which, bool pressed);  // which: 0 up, 1 down, 2 left, 3 right

    std::map<SDL_JoystickID, SDL_GameController*> open_;
    bool started_ = false;
    // The direction held (D-pad or stick), -1 for none, and the time to its next repeat.
    int held_ = -1;
    float repeatIn_ = 0;
    // The left stick's pushed direction, the right stick's and the triggers' scrolling (notches a second).
    int stickDirection_ = -1;
    float scrollY_ = 0, triggers_[2] = {0, 0};
    float scrollCarry_ = 0;
};
