#pragma once
// Writes a surface as a PNG file through the engine's atomic write (a temporary name in the same folder,
// synced, then renamed), so a crash or a kill never leaves a torn picture under the final name.
#include <string>

struct SDL_Surface;

namespace eng {

bool writePngAtomically(SDL_Surface* surface, const std::string& path);

}  // namespace eng
