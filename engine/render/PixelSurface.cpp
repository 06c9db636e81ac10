/*
 * Allocates uninitialised pixels and wraps them in an SDL surface that then owns them, which is
 * why they come from SDL_malloc.
 */
#include "render/PixelSurface.h"

#include <SDL.h>

namespace eng {

SDL_Surface* newPixelSurface(int width, int height, int bytesPerPixel) {
    // The cap keeps the int pitch small: at most 16384 * 4 = 65536 bytes.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    if (bytesPerPixel != 3 && bytesPerPixel != 4) return nullptr;
    const int pitch = width * bytesPerPixel;
    void* pixels = SDL_malloc(static_cast<size_t>(pitch) * static_cast<size_t>(height));
    if (!pixels) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, width, height, bytesPerPixel * 8, pitch,
        bytesPerPixel == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
    // No surface took the pixels over, so they are freed here.
    if (!surface) {
        SDL_free(pixels);
        return nullptr;
    }
    // The pixels are the surface's own now: SDL_FreeSurface gives them back with SDL_free.
    surface->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    return surface;
}

}  // namespace eng
