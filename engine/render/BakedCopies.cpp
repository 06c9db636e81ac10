/*
 * Bakes scaled and tinted pieces of pictures into SDL textures and keeps them in a
 * least-recently-used cache. On a miss, get locks a new streaming texture, has bake fill it, then
 * evicts from the old end while over budget. entries_ holds the textures in order of use and
 * index_ holds iterators into that list, so the two must change together. visibleRect and
 * opaqueCore scan the alpha of a region and remember the answer under the texture's serial.
 * endFrame advances the frame counter by which idle copies age out.
 */
#include "render/BakedCopies.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/Texture.h"

namespace eng {

namespace {
constexpr long kUnusedFrames = 90;  // a copy not drawn for this long is dropped

// Folds one more value into a running hash; the shifts of h make the order of the values count, so
// swapped fields normally hash apart.
inline size_t mix(size_t h, uint64_t v) {
    return h ^ (static_cast<size_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}
inline uint32_t pack(const Color4B& c) {
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
           static_cast<uint32_t>(c.a) << 24;
}
// Multiplies two 0..255 values as fractions of 255, rounding to nearest: 200 by 128 gives (25600 +
// 127) / 255 = 100, and m = 255 leaves v unchanged.
inline uint8_t times(uint32_t v, uint32_t m) {
    return static_cast<uint8_t>((v * m + 127) / 255);
}

// For each output column (or row): the two source texels it falls between and the weight of the second
// (0..256), sampling at pixel centres and clamping to the region.
struct Taps {
    std::vector<int> first, second, weight;
    Taps(int srcStart, int srcSize, int drawn, int windowStart, int windowSize) {
        first.resize(static_cast<size_t>(windowSize));
        second.resize(first.size());
        weight.resize(first.size());
        const double step = static_cast<double>(srcSize) / drawn;
        for (int i = 0; i < windowSize; ++i) {
            // Halves convert between pixel centres and texel indexes. With 4 texels drawn 8 wide,
            // step is 0.5: column 1 gives s = 0.25, so texels 0 and 1 with weight 64, while column
            // 0 gives -0.25 and clamps to 0.
            double s = (windowStart + i + 0.5) * step - 0.5;
            s = std::clamp(s, 0.0, static_cast<double>(srcSize - 1));
            int a = static_cast<int>(std::floor(s));
            int w = static_cast<int>(std::lround((s - a) * 256));
            // A fraction that rounds up to a whole texel becomes the next texel at weight 0. The
            // index stays in the region, because s had a fraction and so lay below srcSize - 1.
            if (w == 256) ++a, w = 0;
            first[static_cast<size_t>(i)] = srcStart + a;
            second[static_cast<size_t>(i)] = srcStart + std::min(a + 1, srcSize - 1);
            weight[static_cast<size_t>(i)] = w;
        }
    }
};
}  // namespace

// Equality and KeyHash cover the same fields; a field added to Key belongs in both, or requests
// that differ in it would share a copy.
bool BakedCopies::Key::operator==(const Key& o) const {
    return serial == o.serial && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && dw == o.dw &&
           dh == o.dh && wx == o.wx && wy == o.wy && ww == o.ww && wh == o.wh && color == o.color;
}

size_t BakedCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.serial);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, k.wx, k.wy, k.ww, k.wh})
        h = mix(h, static_cast<uint64_t>(v));
    return mix(h, k.color);
}

size_t BakedCopies::RegionHash::operator()(const RegionKey& k) const {
    size_t h = std::hash<uint64_t>()(k.serial);
    for (int v : {k.x, k.y, k.w, k.h}) h = mix(h, static_cast<uint64_t>(v));
    return h;
}

// Reads 4 bytes a texel and does no bounds checks of its own: the source rectangle must lie inside
// the picture, which get checks first. Every pixel of the window is written, so `out` may start
// uninitialised.
void BakedCopies::bake(const SDL_Surface* picture, const Request& r, uint8_t* out, int pitch) {
    const Taps xs(r.src.x, r.src.w, r.dw, r.window.x, r.window.w);
    const Taps ys(r.src.y, r.src.h, r.dh, r.window.y, r.window.h);
    const bool tinted = r.color.r != 255 || r.color.g != 255 || r.color.b != 255 || r.color.a != 255;
    const auto* pixels = static_cast<const uint8_t*>(picture->pixels);
    for (int y = 0; y < r.window.h; ++y) {
        const uint8_t* row0 = pixels + ys.first[static_cast<size_t>(y)] * picture->pitch;
        const uint8_t* row1 = pixels + ys.second[static_cast<size_t>(y)] * picture->pitch;
        const uint32_t fy = static_cast<uint32_t>(ys.weight[static_cast<size_t>(y)]);
        uint8_t* o = out + y * pitch;
        for (int x = 0; x < r.window.w; ++x, o += 4) {
            const uint32_t fx = static_cast<uint32_t>(xs.weight[static_cast<size_t>(x)]);
            const uint8_t* p00 = row0 + xs.first[static_cast<size_t>(x)] * 4;
            // Both weights are zero at every pixel when the region is drawn at its own size, so
            // such a draw is an exact copy before tinting.
            if (fx == 0 && fy == 0) {
                o[0] = p00[0], o[1] = p00[1], o[2] = p00[2], o[3] = p00[3];
            } else {
                const uint8_t* p10 = row0 + xs.second[static_cast<size_t>(x)] * 4;
                const uint8_t* p01 = row1 + xs.first[static_cast<size_t>(x)] * 4;
                const uint8_t* p11 = row1 + xs.second[static_cast<size_t>(x)] * 4;
                // The four weights sum to 256 * 256 = 65536, which is why the results are rounded
                // with 32768 and shifted down by 16.
                const uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy,
                               w11 = fx * fy;
                // The AND of the four alphas is 255 only when each is 255; the colours then need
                // no alpha weighting and no division.
                if ((p00[3] & p10[3] & p01[3] & p11[3]) == 255) {
                    for (int k = 0; k < 3; ++k)
                        o[k] = static_cast<uint8_t>(
                            (w00 * p00[k] + w10 * p10[k] + w01 * p01[k] + w11 * p11[k] + 32768) >> 16);
                    o[3] = 255;
                } else {
                    // Colours weighted by their alpha, so transparent texels lend no colour to the edge.
                    const uint64_t a00 = uint64_t(w00) * p00[3], a10 = uint64_t(w10) * p10[3],
                                   a01 = uint64_t(w01) * p01[3], a11 = uint64_t(w11) * p11[3];
                    const uint64_t alpha = a00 + a10 + a01 + a11;
                    // Four fully transparent texels would make the division below a division by
                    // zero.
                    if (alpha == 0) {
                        o[0] = o[1] = o[2] = o[3] = 0;
                    } else {
                        for (int k = 0; k < 3; ++k)
                            o[k] = static_cast<uint8_t>(
                                (a00 * p00[k] + a10 * p10[k] + a01 * p01[k] + a11 * p11[k] + alpha / 2) /
                                alpha);
                        // Halfway between an opaque red texel and a transparent one, alpha is
                        // 32768 * 255, giving 128 here, while the colour stays full red instead of
                        // darkening.
                        o[3] = static_cast<uint8_t>((alpha + 32768) >> 16);
                    }
                }
            }
            // The tint comes after filtering. Colours are not premultiplied, so opacity scales the
            // alpha byte alone.
            if (tinted) {
                o[0] = times(o[0], r.color.r);
                o[1] = times(o[1], r.color.g);
                o[2] = times(o[2], r.color.b);
                o[3] = times(o[3], r.color.a);
            }
        }
    }
}

// The returned texture stays owned by the cache: a later get that goes over budget, endFrame or
// clear may destroy it. The key leaves the renderer out, so one cache must serve one renderer.
SDL_Texture* BakedCopies::get(SDL_Renderer* renderer, const Request& r) {
    const SDL_Surface* picture = r.texture ? r.texture->surface() : nullptr;
    // The source must lie wholly inside the picture. The window is not checked against dw x dh;
    // pixels outside the drawn rectangle repeat the edge texels through the clamp in Taps.
    if (!renderer || !picture || r.window.w <= 0 || r.window.h <= 0 || r.dw <= 0 || r.dh <= 0 ||
        r.src.w <= 0 || r.src.h <= 0 || r.src.x < 0 || r.src.y < 0 || r.src.x + r.src.w > picture->w ||
        r.src.y + r.src.h > picture->h)
        return nullptr;
    Key key{r.texture->serial(), r.src.x,    r.src.y,    r.src.w,    r.src.h,      r.dw, r.dh,
            r.window.x,          r.window.y, r.window.w, r.window.h, pack(r.color)};
    auto found = index_.find(key);
    if (found != index_.end()) {
        // splice relinks the node without invalidating iterators, so index_ stays right while the
        // entry moves to the front.
        entries_.splice(entries_.begin(), entries_, found->second);
        found->second->lastFrame = frame_;
        return found->second->texture;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                             r.window.w, r.window.h);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    // bake reads four bytes a texel, so other pictures go through a temporary RGBA copy, freed
    // once baked.
    if (r.texture->bytesPerPixel() == 4) {
        bake(picture, r, static_cast<uint8_t*>(pixels), pitch);
    } else {
        SDL_Surface* rgba = r.texture->rgbaCopy();
        if (rgba) bake(rgba, r, static_cast<uint8_t*>(pixels), pitch);
        if (rgba) SDL_FreeSurface(rgba);
    }
    SDL_UnlockTexture(texture);
    const size_t bytes = static_cast<size_t>(r.window.w) * static_cast<size_t>(r.window.h) * 4;
    entries_.push_front(Entry{key, texture, bytes, frame_});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    // Over the budget, the least recently used go (never the one just made).
    while (bytes_ > budget_ && entries_.size() > 1) evict(std::prev(entries_.end()));
    return texture;
}

// Without a surface, with a region outside the picture or with pixels that are not four bytes, src
// comes back unchanged and nothing is remembered.
SDL_Rect BakedCopies::visibleRect(const Texture* texture, const SDL_Rect& src) {
    const SDL_Surface* s = texture ? texture->surface() : nullptr;
    if (!s || src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > s->w ||
        src.y + src.h > s->h || texture->bytesPerPixel() != 4)
        return src;
    RegionKey key{texture->serial(), src.x, src.y, src.w, src.h};
    auto found = visible_.find(key);
    if (found != visible_.end()) return found->second;
    // The memory of regions is bounded by dropping it whole; a dropped region is simply scanned
    // again when next asked for.
    if (visible_.size() > 4096) visible_.clear();
    // The bounds start inside out, so the first visible pixel sets all four, and x1 < x0
    // afterwards means none was found.
    int x0 = src.x + src.w, y0 = src.y + src.h, x1 = src.x - 1, y1 = src.y - 1;
    for (int y = src.y; y < src.y + src.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = src.x; x < src.x + src.w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    SDL_Rect visible = x1 < x0 ? SDL_Rect{src.x, src.y, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    visible_[key] = visible;
    return visible;
}

// Grows a rectangle from the centre pixel, first sideways, then up and down. It is not the largest
// opaque rectangle: a transparent centre gives an empty one even if opaque pixels lie elsewhere.
SDL_Rect BakedCopies::opaqueCore(const Texture* texture, const SDL_Rect& v) {
    const SDL_Surface* s = texture ? texture->surface() : nullptr;
    const SDL_Rect none{v.x, v.y, 0, 0};
    if (!s || v.x < 0 || v.y < 0 || v.w <= 0 || v.h <= 0 || v.x + v.w > s->w || v.y + v.h > s->h) return none;
    if (texture->bytesPerPixel() != 4) return v;  // three bytes a pixel: opaque throughout
    RegionKey key{texture->serial(), v.x, v.y, v.w, v.h};
    auto found = cores_.find(key);
    if (found != cores_.end()) return found->second;
    if (cores_.size() > 4096) cores_.clear();
    auto opaque = [s](int x, int y) {
        return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] == 255;
    };
    // The run of opaque pixels through the centre along its row, then the rows above and below that are
    // opaque over the whole run.
    SDL_Rect core = none;
    const int cx = v.x + v.w / 2, cy = v.y + v.h / 2;
    if (opaque(cx, cy)) {
        int x0 = cx, x1 = cx;
        while (x0 > v.x && opaque(x0 - 1, cy)) --x0;
        while (x1 + 1 < v.x + v.w && opaque(x1 + 1, cy)) ++x1;
        auto rowOpaque = [&](int y) {
            for (int x = x0; x <= x1; ++x)
                if (!opaque(x, y)) return false;
            return true;
        };
        int y0 = cy, y1 = cy;
        while (y0 > v.y && rowOpaque(y0 - 1)) --y0;
        while (y1 + 1 < v.y + v.h && rowOpaque(y1 + 1)) ++y1;
        // Both ends are inclusive, hence the + 1. The test below keeps a core of at least a
        // quarter of the area: in 100 x 100, 50 x 50 stays and 40 x 60 is dropped.
        core = SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        // Drawn apart only when it saves a good part of the blending.
        if (static_cast<long>(core.w) * core.h * 4 < static_cast<long>(v.w) * v.h) core = none;
    }
    // An empty result is remembered too, so a region without a core is not scanned at each draw.
    cores_[key] = core;
    return core;
}

void BakedCopies::endFrame() {
    ++frame_;
    // Looking at the back is enough, since a hit or a new copy goes to the front with the current
    // frame. A copy last used in frame 10 goes when the counter reaches 101.
    while (!entries_.empty() && frame_ - entries_.back().lastFrame > kUnusedFrames)
        evict(std::prev(entries_.end()));
}

void BakedCopies::evict(std::list<Entry>::iterator it) {
    SDL_DestroyTexture(it->texture);
    bytes_ -= it->bytes;
    // The key is read from the list entry, so the index is erased before the entry itself.
    index_.erase(it->key);
    entries_.erase(it);
}

// Must run while the renderer that made the textures still exists, because SDL_DestroyRenderer
// frees its textures too. The destructor comes through here as well.
void BakedCopies::clear() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    index_.clear();
    visible_.clear();
    cores_.clear();
    bytes_ = 0;
}

}  // namespace eng
