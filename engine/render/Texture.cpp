/*
 * Holds decoded pictures as SDL surfaces and makes the copy a renderer draws from on first
 * request. A picture with a surface can drop that copy and have it remade, while a render target
 * has only its SDL texture and loses its pixels with it. Constructor and destructor keep a
 * process-wide set of live textures, which the memory totals and the release for a dying renderer
 * walk through. That release has to come before SDL_DestroyRenderer, which frees the renderer's
 * textures itself and would leave dangling pointers here.
 */
#include "render/Texture.h"
#include "render/PngWriter.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_set>

namespace eng {

namespace {
std::unordered_set<Texture*>& liveTextures() {
    static std::unordered_set<Texture*> live;
    return live;
}
}  // namespace

Texture::Texture() {
    // Counting starts at 1, so the field's default of 0 is never a texture's serial.
    static uint64_t next = 0;
    serial_ = ++next;
    liveTextures().insert(this);
}

void Texture::releaseAllFor(SDL_Renderer* renderer) {
    for (Texture* t : liveTextures()) {
        if (t->owner_ != renderer) continue;
        // Targets are handled here because releaseRendererCopy() leaves them alone. With owner_
        // cleared, sdlTexture() gives nullptr for such a target from then on.
        if (t->target_) {
            if (t->texture_) SDL_DestroyTexture(t->texture_);
            t->texture_ = nullptr;
            t->owner_ = nullptr;
        } else {
            t->releaseRendererCopy();
        }
    }
}

size_t Texture::liveCount() {
    return liveTextures().size();
}

// Renderer copies are not counted, but targets are: one of 100x50 adds 20000 bytes though it has
// no surface.
size_t Texture::liveBytes() {
    size_t total = 0;
    for (const Texture* t : liveTextures()) total += t->bytes();
    return total;
}

Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& key) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    const bool rgb = surface->format->format == SDL_PIXELFORMAT_RGB24;
    if (!rgb && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed even when the conversion failed, so the caller must not touch it
        // after the call.
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    auto* texture = new Texture();
    texture->surface_ = rgba;
    texture->width_ = rgba->w;
    texture->height_ = rgba->h;
    texture->key_ = key;
    if (rgb) {
        texture->bytesPerPixel_ = 3;
        texture->opaque_ = rgba->w > 0 && rgba->h > 0;
        texture->autorelease();
        return texture;
    }
    bool anyVisible = false, allOpaque = true;
    // Stops after the first row that settles both answers: one pixel of alpha 128 in row 0 is
    // visible and not opaque, so row 1 is not read. Wholly opaque or wholly transparent pictures
    // are read to the end.
    for (int y = 0; y < rgba->h && (allOpaque || !anyVisible); ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            uint8_t a = row[x * 4 + 3];
            anyVisible = anyVisible || a != 0;
            allOpaque = allOpaque && a == 255;
        }
    }
    texture->invisible_ = !anyVisible;
    // A picture without pixels would pass the scan as opaque, hence the size test.
    texture->opaque_ = allOpaque && rgba->w > 0 && rgba->h > 0;
    texture->autorelease();
    return texture;
}

Texture* Texture::createTarget(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* sdl =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!sdl) return nullptr;
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    auto* texture = new Texture();
    texture->texture_ = sdl;
    texture->owner_ = renderer;
    texture->width_ = width;
    texture->height_ = height;
    texture->target_ = true;
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    liveTextures().erase(this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
    if (target_) return renderer == owner_ ? texture_ : nullptr;
    if (texture_ && owner_ == renderer) return texture_;
    // Only one copy is kept, so drawing with two renderers in turn uploads the pixels again at
    // each switch.
    releaseRendererCopy();
    if (!surface_ || !renderer) return nullptr;
    if (bytesPerPixel_ == 4) {
        texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    } else {
        // The renderer gets the same RGBA pixels as from a four-byte picture.
        SDL_Surface* rgba = rgbaCopy();
        texture_ = rgba ? SDL_CreateTextureFromSurface(renderer, rgba) : nullptr;
        if (rgba) SDL_FreeSurface(rgba);
    }
    // After a failed upload both fields stay null, and the next call tries again.
    if (texture_) {
        owner_ = renderer;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    return texture_;
}

SDL_Surface* Texture::rgbaCopy() const {
    return surface_ ? SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
}

void Texture::releaseRendererCopy() {
    if (target_) return;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
}

Color4B Texture::pixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * bytesPerPixel_;
    return Color4B(p[0], p[1], p[2], bytesPerPixel_ == 4 ? p[3] : 255);
}

Rect Texture::opaqueBounds(const Rect& region, uint8_t minAlpha) const {
    if (!surface_) return Rect();
    // The low edges round down and the high edges up, so partly covered pixels count: x from 1.5
    // to 3.5 reads columns 1, 2 and 3.
    int x0 = std::max(0, static_cast<int>(region.minX())), y0 = std::max(0, static_cast<int>(region.minY()));
    int x1 = std::min(width_, static_cast<int>(std::ceil(region.maxX())));
    int y1 = std::min(height_, static_cast<int>(std::ceil(region.maxY())));
    // The box starts inside out, so the first pixel found sets all four edges.
    int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
    if (bytesPerPixel_ == 3) {  // every pixel is opaque
        left = x0, right = x1 - 1, top = y0, bottom = y1 - 1;
        // Empties the loop below, which reads an alpha byte at four bytes a pixel and would
        // misread RGB24 rows.
        y1 = y0;
    }
    for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = x0; x < x1; ++x)
            if (row[x * 4 + 3] > minAlpha) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < left) return Rect(region.origin.x, region.origin.y, 0, 0);
    // Both edges are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
                static_cast<float>(bottom - top + 1));
}

bool Texture::savePNG(const std::string& path) const {
    if (!surface_) return false;
    return writePngAtomically(surface_, path);
}

}  // namespace eng
