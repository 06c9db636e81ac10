#pragma once
// The ring marking the button keys and controllers have in focus: the pack's focus_ring.png stretched
// around the button, its corners (and the sprout on the top-left one) kept at their size, breathing
// softly so it is seen on any screen.

namespace FocusRing {

// Makes the focus draw this ring (once, at start-up).
void install();

}  // namespace FocusRing
