#pragma once
// A picture in memory. The pixels live in an RGBA surface; the GPU (or software) copy is made on first
// draw for the renderer that draws it, so pictures can be loaded and measured before any window exists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Ref.h"
#include "base/Types.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Texture : public Ref {
  public:
    // Takes ownership of the surface (kept as RGB24 when it is that, as opaque pictures are decoded;
    // anything else converted to RGBA32). nullptr when the surface is null.
    static Texture* createWithSurface(SDL_Surface* surface, const std::string& key = "");
    // A render target of the given pixel size for `renderer` (offscreen drawing).
    static Texture* createTarget(SDL_Renderer* renderer, int width, int height);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // Memory held by the pixels (4 bytes a pixel, 3 for an RGB24 picture).
    size_t bytes() const {
        return static_cast<size_t>(width_) * static_cast<size_t>(height_) *
               static_cast<size_t>(bytesPerPixel_);
    }
    int bytesPerPixel() const { return bytesPerPixel_; }
    // The pixels as a new RGBA32 surface the caller frees (nullptr when there are none).
    SDL_Surface* rgbaCopy() const;
    const std::string& key() const { return key_; }
    // A number no other texture of this process has (keys of derived copies).
    uint64_t serial() const { return serial_; }
    SDL_Surface* surface() const { return surface_; }
    bool isTarget() const { return target_; }

    // The renderer's copy, made (or remade for another renderer) on demand.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer);
    // Drops the renderer's copy.
    void releaseRendererCopy();
    // Drops every copy that belongs to `renderer` (called before the renderer is destroyed).
    static void releaseAllFor(SDL_Renderer* renderer);
    // Every picture alive (cached or not), and the pixel memory they hold.
    static size_t liveCount();
    static size_t liveBytes();

    // True when every pixel is fully transparent (such pictures are not drawn at all).
    bool isInvisible() const { return invisible_; }
    // True when every pixel is fully opaque (such pictures are drawn without blending when not faded).
    bool isOpaque() const { return opaque_; }
    // Reads one pixel of the surface; transparent black outside.
    Color4B pixelAt(int x, int y) const;
    // The part of `region` (pixels, origin top-left) holding pixels more opaque than `minAlpha`; empty
    // (zero size) when there are none.
    Rect opaqueBounds(const Rect& region, uint8_t minAlpha = 24) const;
    // Writes the pixels to a PNG file at `path` (a real path); false when there are none or the write fails.
    bool savePNG(const std::string& path) const;

    Texture();

  protected:
    ~Texture() override;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    int bytesPerPixel_ = 4;
    bool target_ = false;
    bool invisible_ = false;
    bool opaque_ = false;
    std::string key_;
    uint64_t serial_ = 0;
};

}  // namespace eng
