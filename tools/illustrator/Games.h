#pragma once
// Everything else the pack shows: backgrounds by name, the story pictures of scenes.txt with their
// thumbnails and captions, the opening and closing pictures, the maps and place buttons, the hub's sky,
// clouds, plant and waves, course animations, the card and wheel sheets, shop icons, banners and logos.
#include <string>

#include "illustrator/Figures.h"
#include "illustrator/Scenery.h"

namespace art {

void drawBackgrounds(const Scenery& scenery, Pack& pack);
// scenes.txt: "PICTURE | WIDTHxHEIGHT | operations" lines; false when a line is broken.
bool drawStories(const Scenery& scenery, const std::string& scenesText, Pack& pack);
void drawGames(const Figures& figures, const Scenery& scenery, const Items& items, Pack& pack);

}  // namespace art
