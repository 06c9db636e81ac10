#pragma once
// What the desktop window's keys and wheel do beyond the back and menu keys: Space and Enter move
// dialogue on, the wheel scrolls lists, F12 keeps the frame as a picture. The window loop and the
// driver both come here, so scenarios test what a player gets.
#include <string>

#include "base/Types.h"

namespace DesktopKeys {

// Space or Enter with no text field focused: the topmost event's dialogue or narration moves on as a
// tap would. False when nothing took it, or when a key moved the focus during the event since the last
// press (that press is for the button chosen).
bool advance();

// What a key or a controller button asks of the game, the same from the keyboard, the controller and
// the driver.
enum class Command {
    Up,
    Down,
    Left,
    Right,
    Next,         // Tab
    Previous,     // Shift+Tab
    Press,        // Enter, Space, A: dialogue moves on (unless the focus was moved onto one of the
                  // event's buttons since), else the focused button is pressed
    Back,         // Escape, B
    Menu,         // F1, Start
    PageForward,  // Page Down
    PageBack,     // Page Up
    TabNext,      // Ctrl+Page Down, right shoulder: the screen's next tab, else a page on
    TabPrevious,  // Ctrl+Page Up, left shoulder
    Auto,         // the A key, X
    Skip,         // the S key, Y
};
// Carries out `command`; false when nothing took it.
bool command(Command command);
// Its name in the driver's `press` ("up", "tab", "enter", ...); false for an unknown name.
bool commandNamed(const std::string& name, Command& command);
// The mouse or a finger was used: the focus ring hides until the next key.
void pointerUsed();

// The wheel at window pixel (x, y), origin top-left: `notches` up (positive) or down scroll the list
// there. False when no list is under the pointer.
bool wheel(float x, float y, float notches);

// The current frame drawn by the software renderer, saved as a PNG at `path`.
bool saveFrame(const std::string& path);
// F12: the frame saved as "sprout-YYYYMMDD-HHMMSS.png" (with "-N" when taken twice in a second) in
// `folder`, made when missing. The path written, or "" (logged) when it failed.
std::string screenshot(const std::string& folder);

// The window size to open with and to remember ("windowWidth", "windowHeight" in the store): false
// when none was kept or it is not a sane size.
bool rememberedSize(int& width, int& height);
void rememberSize(int width, int height);

}  // namespace DesktopKeys
