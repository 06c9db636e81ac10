#pragma once
// The driver's virtual game controller (SDL's virtual joystick, plugged in by `controller attach`), for
// the commands that play with it.
#include <string>

class Driver;

namespace VirtualPad {

bool attached();
// Presses and lets go `button` (a, b, x, y, back, start, lb, rb, up, down, left, right), a frame each;
// false when none is attached or the name is unknown.
bool press(Driver& driver, const std::string& button);

}  // namespace VirtualPad
