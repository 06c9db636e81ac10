#pragma once
// The dessert shop's and the goods shop's own icons, drawn from what each item is called: every sweet,
// drink and book has its own vessel, shape and colours on a 120 × 120 canvas standing on (60, 108).
#include <string>

namespace art {

// The icon's drawing for an item of that name, or empty when the name is none of the drawn ones.
std::string itemIcon(const std::string& name);

}  // namespace art
