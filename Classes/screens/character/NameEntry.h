#pragma once
// What makes a naming field playable without a mouse: a clear button over the field that keys and a
// controller can focus, and a small picker button beside it. Pressed from a controller, the field opens
// the character picker; pressed from the keyboard or tapped, it takes the system's text input as a tap
// on the field does. The picker button opens the picker for anyone.
#include <functional>
#include <string>

namespace eng {
class Menu;
class Node;
class TextField;
}  // namespace eng
class NamePicker;

class NameEntry {
  public:
    using Picked = std::function<void(const std::string& name)>;
    static constexpr const char* kPickerButton = "button_picker.png";

    // Adds the buttons to `frame` (the picture holding `field`); the picker opens over `screen` with the
    // field's text and hands the name it gives back to `picked`. The menu of the two buttons is returned,
    // for the screen to turn off while its own pickers are up.
    static eng::Menu* attach(eng::Node* screen, eng::Node* frame, eng::TextField* field, int maxLength,
                             Picked picked);
    // Opens the picker as the field or the picker button would.
    static NamePicker* openPicker(eng::Node* screen, eng::TextField* field, int maxLength,
                                  const Picked& picked);
};
