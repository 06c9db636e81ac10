#pragma once
// Freezing a layer's buttons while an overlay or an animation runs over it.

namespace eng {
class Node;
}

namespace MenuTouch {

// Enables or disables every menu that is a direct child of `node` (none: nothing).
void toggleMenuTouchFrom(eng::Node* node, bool enabled);

}  // namespace MenuTouch
