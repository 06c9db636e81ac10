/*
 * Shrinks a frame to half size, measures how far two pictures of equal size lie apart, and stores
 * a picture as a reference. The pixel helpers assume four bytes a pixel, so the halving and the
 * comparison check for RGBA32 before they address anything. A frame has to be halved before it is
 * compared with a stored reference, because unequal sizes end the comparison early.
 */
#include "driver/ScreenCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace screen_compare {

namespace {
// Rows are stepped by pitch, which counts bytes and may exceed w * 4 when the surface pads its
// rows.
const uint8_t* pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}
uint8_t* pixel(SDL_Surface* s, int x, int y) {
    return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}
}  // namespace

SDL_Surface* halve(const SDL_Surface* full) {
    if (!full || full->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    int w = full->w / 2, h = full->h / 2;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* a = pixel(full, 2 * x, 2 * y);
            const uint8_t* b = pixel(full, 2 * x + 1, 2 * y);
            const uint8_t* c = pixel(full, 2 * x, 2 * y + 1);
            const uint8_t* d = pixel(full, 2 * x + 1, 2 * y + 1);
            uint8_t* o = pixel(out, x, y);
            // Adding 2 rounds the mean to the nearest level: 10, 10, 11, 11 sum to 42, and 44 / 4
            // gives 11.
            for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            o[3] = 255;
        }
    return out;
}

Outcome compare(const SDL_Surface* expected, const SDL_Surface* actual, const Rules& rules,
                SDL_Surface** diff) {
    // Unusable input returns this default outcome, whose sameSize is false, so it can't match.
    Outcome r;
    if (diff) *diff = nullptr;
    if (!expected || !actual || expected->w != actual->w || expected->h != actual->h ||
        expected->format->format != SDL_PIXELFORMAT_RGBA32 ||
        actual->format->format != SDL_PIXELFORMAT_RGBA32)
        return r;
    r.sameSize = true;
    r.pixels = static_cast<long>(expected->w) * expected->h;
    // The bounds start inside out, so the first differing pixel sets all four; with no difference
    // right and bottom stay -1.
    r.left = expected->w, r.top = expected->h, r.right = -1, r.bottom = -1;
    SDL_Surface* out =
        diff ? SDL_CreateRGBSurfaceWithFormat(0, expected->w, expected->h, 32, SDL_PIXELFORMAT_RGBA32)
             : nullptr;
    for (int y = 0; y < expected->h; ++y)
        for (int x = 0; x < expected->w; ++x) {
            const uint8_t* e = pixel(expected, x, y);
            const uint8_t* a = pixel(actual, x, y);
            int d = 0;
            // The largest channel difference counts, not the sum: (100, 50, 20) against (100, 70,
            // 15) gives 20, which is over a tolerance of 16.
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(e[k]) - int(a[k])));
            r.worst = std::max(r.worst, d);
            bool off = d > rules.tolerance;
            if (off) {
                ++r.differing;
                r.left = std::min(r.left, x), r.right = std::max(r.right, x);
                r.top = std::min(r.top, y), r.bottom = std::max(r.bottom, y);
            }
            if (out) {
                uint8_t* o = pixel(out, x, y);
                for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(e[k] / 4);
                if (off) o[0] = 255, o[1] = 0, o[2] = 0;
                o[3] = 255;
            }
        }
    // If the surface could not be created this is null, yet the counts in the outcome are still
    // complete.
    if (diff) *diff = out;
    return r;
}

bool saveReference(SDL_Surface* picture, const std::string& file) {
    const std::string part = file + ".part";
    if (IMG_SavePNG(picture, part.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    if (std::rename(part.c_str(), file.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace screen_compare
