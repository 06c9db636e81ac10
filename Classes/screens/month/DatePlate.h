#pragma once
// The year and month plate at the top of the month's screens.

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace DatePlate {
// Writes the year and month figures on `plate` (the plate's frame, or a button showing it).
void label(eng::Node* plate, int year, int month);
// A plate sprite already labelled.
eng::Sprite* create(int year, int month);
}  // namespace DatePlate
