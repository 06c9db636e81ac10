#pragma once
// Reads a JPG file straight into an RGBA32 surface with libjpeg, the whole file at once (SDL_image
// decodes to RGB and the texture then converts it, a second picture's worth of memory). nullptr when
// the file is no JPG, cannot be read whole, or the build has no libjpeg; the caller then falls back to
// SDL_image, which reports why.
#include <string>

struct SDL_Surface;

namespace eng {

SDL_Surface* readJpeg(const std::string& path);

}  // namespace eng
