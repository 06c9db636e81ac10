#pragma once
// A fresh RGBA32 (or, at 3 bytes a pixel, RGB24) surface for a decoder to fill: its pixels are not cleared
// first (the decoder writes every one), and SDL_FreeSurface frees them as it frees its own.
struct SDL_Surface;

namespace eng {

// nullptr when the size is not positive or the memory cannot be had.
SDL_Surface* newPixelSurface(int width, int height, int bytesPerPixel = 4);

}  // namespace eng
