#pragma once
// Reads a PNG file into an RGBA32 surface with libpng, the whole file at once. Faster than SDL_image
// for the pack's pictures: no reads in small pieces, and the zlib stream's checksum is not computed
// (the chunks' CRCs are still checked). nullptr when the file is no PNG or cannot be read whole; the
// caller then falls back to SDL_image, which reports why.
#include <string>

struct SDL_Surface;

namespace eng {

SDL_Surface* readPng(const std::string& path);

}  // namespace eng
