#pragma once
// Screenshots against stored reference pictures. References are kept at half the window's size (each
// pixel the mean of a 2 x 2 block), which is small in the repository and still shows any visible change.
// Two pictures match when at most `maxDifferingShare` of their pixels differ by more than `tolerance`
// levels in a channel (rounding and filtering stay under it; a moved, missing or recoloured part does not).
#include <string>

struct SDL_Surface;

namespace screen_compare {

struct Rules {
    int tolerance = 16;                 // levels a channel
    double maxDifferingShare = 0.0001;  // of all pixels
};

struct Outcome {
    bool sameSize = false;
    long differing = 0;  // pixels off by more than the tolerance
    long pixels = 0;
    int worst = 0;                                 // largest difference in a channel
    int left = 0, top = 0, right = 0, bottom = 0;  // the differing pixels' bounds (inclusive)
    bool matches(const Rules& rules) const {
        return sameSize &&
               differing <= static_cast<long>(rules.maxDifferingShare * static_cast<double>(pixels));
    }
};

// An RGBA32 picture of half the size of `full` (odd last rows or columns are dropped); the caller frees it.
SDL_Surface* halve(const SDL_Surface* full);
// Compares two RGBA32 pictures (colour only); `diff`, when given, receives a new picture (caller frees)
// with the differing pixels in red over a faded copy of `expected`.
Outcome compare(const SDL_Surface* expected, const SDL_Surface* actual, const Rules& rules,
                SDL_Surface** diff = nullptr);

// Writes `picture` as the PNG `file` through "FILE.part" and a rename, so a write cut short leaves the
// old reference whole. False when it cannot (the old file then stays as it was, no part file is left).
bool saveReference(SDL_Surface* picture, const std::string& file);

}  // namespace screen_compare
