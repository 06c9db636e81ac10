#pragma once
// Copies of picture regions made for SDL's software renderer, which blits a picture quickly only at its
// own size, untinted and unfaded: scaled, tinted or faded draws would take its generic per-pixel path,
// ten times slower. A baked copy holds the region already scaled (with linear filtering), tinted and
// faded, at the size it is drawn, so drawing it is a plain blit. Copies are kept while they are used,
// within a memory budget, so a still picture is baked once.
//
// It also remembers, per picture region, the rectangle of its visible (not fully transparent) pixels, so
// the transparent margins of a region are never drawn.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "base/Types.h"

namespace eng {

class Texture;

class BakedCopies {
  public:
    // What is baked: `src` of the picture (texels) drawn at dw x dh pixels, of which only the part
    // `window` (pixels relative to the drawn rectangle's top-left) is made.
    struct Request {
        const Texture* texture;
        SDL_Rect src;
        int dw, dh;
        SDL_Rect window;
        Color4B color;  // tint and opacity
    };

    explicit BakedCopies(size_t budgetBytes = 32u << 20) : budget_(budgetBytes) {}
    ~BakedCopies() { clear(); }
    BakedCopies(const BakedCopies&) = delete;
    BakedCopies& operator=(const BakedCopies&) = delete;

    // The baked copy (window.w x window.h, owned here), or nullptr when it cannot be made.
    SDL_Texture* get(SDL_Renderer* renderer, const Request& request);
    // The visible pixels of `src` in the picture (texels); empty (w == 0) when all are transparent.
    SDL_Rect visibleRect(const Texture* texture, const SDL_Rect& src);
    // A rectangle inside `visible` (a visibleRect) whose pixels are all opaque, found around the region's
    // centre; empty (w == 0) when there is none worth drawing apart.
    SDL_Rect opaqueCore(const Texture* texture, const SDL_Rect& visible);
    // Drops copies unused for a while; called once a frame.
    void endFrame();
    void clear();
    size_t bytes() const { return bytes_; }

    // Fills `out` (window.w x window.h RGBA32 pixels, `pitch` bytes a row) with the request's pixels.
    static void bake(const SDL_Surface* picture, const Request& request, uint8_t* out, int pitch);

  private:
    struct Key {
        uint64_t serial;
        int sx, sy, sw, sh, dw, dh, wx, wy, ww, wh;
        uint32_t color;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        SDL_Texture* texture;
        size_t bytes;
        long lastFrame;
    };
    void evict(std::list<Entry>::iterator it);

    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    struct RegionKey {
        uint64_t serial;
        int x, y, w, h;
        bool operator==(const RegionKey& o) const {
            return serial == o.serial && x == o.x && y == o.y && w == o.w && h == o.h;
        }
    };
    struct RegionHash {
        size_t operator()(const RegionKey& k) const;
    };
    std::unordered_map<RegionKey, SDL_Rect, RegionHash> visible_, cores_;
    size_t budget_;
    size_t bytes_ = 0;
    long frame_ = 0;
};

}  // namespace eng
