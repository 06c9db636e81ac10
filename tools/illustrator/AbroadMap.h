#pragma once
// The map of the lands beyond the town (700 × 1136): the desert city in the north-west, the flower
// capital past the mountains, the sail port on the southern bay and the way home in the south-east, joined
// by roads. The places' buttons stand on their drawings (the game places them in the map's own coordinates).
#include "illustrator/Svg.h"

namespace art {

Doc abroadMap();

}  // namespace art
