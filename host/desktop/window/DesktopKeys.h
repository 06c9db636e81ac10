#pragma once
// What the desktop window's keys and wheel do beyond the back and menu keys: Space and Enter move
// dialogue on, the wheel scrolls lists, F12 keeps the frame as a picture. The window loop and the
// driver both come here, so scenarios test what a player gets.
#include <string>

#include "base/Types.h"

namespace DesktopKeys {

// Space or Enter with no text field focused: the topmost event's dialogue or narration moves on as a
// tap would. False when nothing took it.
bool advance();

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
