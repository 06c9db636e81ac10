#pragma once
// The cloud strip of the maps: picture `file` standing on the bottom edge, centred, drifting 66 units to
// either side and back, over and over.
namespace eng {
class Node;
}  // namespace eng

namespace MapClouds {
void add(eng::Node* parent, const char* file, float winWidth);
}  // namespace MapClouds
