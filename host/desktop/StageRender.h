#pragma once
// The frame on stage drawn offscreen by the software renderer, as the screenshot and the audit see it.
#include <SDL.h>

#include <vector>

namespace eng {
class Node;
}

// The frame at the window's size (the caller frees the surface); null when there is no renderer.
SDL_Surface* renderStage();
// The frame at the design size, one pixel a design unit, with the `hidden` nodes left out.
SDL_Surface* renderDesignArea(const std::vector<eng::Node*>& hidden);
