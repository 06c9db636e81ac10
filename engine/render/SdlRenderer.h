#pragma once
// The SDL2 renderer that draws the scene tree.
//
// Hosts make one and hand it to the director:
//   window:   auto renderer = eng::SdlRenderer::createForWindow(window);   // hardware, else software
//   headless: auto renderer = eng::SdlRenderer::createHeadless(w, h);      // software, offscreen surface
//   renderer->setDesignSize(Director::instance().winSize());
//   Director::instance().setRenderer(renderer.get());
// Nodes draw through the Renderer interface and never see this class.
//
// Drawing coordinates are design coordinates (origin bottom-left, y up). The design area is scaled into
// the output with letter-boxing; viewport() is that area in output pixels (origin top-left).
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"
#include "render/BakedCopies.h"
#include "render/Texture.h"
#include "scene/Renderer.h"

namespace eng {

class SdlRenderer : public Renderer {
  public:
    // A renderer for a window: accelerated when the driver has one, software otherwise.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    // A software renderer on an offscreen surface of w x h pixels (always available).
    static std::unique_ptr<SdlRenderer> createHeadless(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void endFrame() override;

    // The design size follows the director's at each frame unless set here.
    void setDesignSize(const Size& size);
    // The letter-boxed design area inside the output (origin top-left, in pixels).
    Rect viewport() const;
    float scale() const;
    // A window pixel (origin top-left) in design coordinates.
    Vec2 windowToDesign(const Vec2& pixel) const;

    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, Blend blend = Blend::Alpha) override;
    void drawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color4B& color,
                  Blend blend = Blend::Alpha) override;

    void pushClip(const Rect& designRect) override;
    void popClip() override;

    Texture* beginOffscreen() override;
    void endOffscreen() override;
    Vec2 offscreenUV(const Vec2& designPoint) const override;
    Rect offscreenDrawnArea() const override { return offscreenDrawn_; }
    Texture* keepDrawing(Rect& area, const std::function<void()>& draw) override;
    uint64_t keptStamp() const override { return keptStamp_; }
    int offscreenDepth() const { return static_cast<int>(targets_.size()); }

    // The current output as an RGBA32 surface (the caller frees it), and as a PNG file.
    SDL_Surface* readPixels();
    bool savePNG(const std::string& path);

    SDL_Renderer* sdl() const { return renderer_; }

  private:
    SdlRenderer() = default;
    struct Level {
        Ptr<Texture> target;  // null for the output
        float offsetX = 0, offsetY = 0;
        std::vector<SDL_Rect> clips;
        // Pixels drawn on (offscreen levels), a box that is empty while nothing was.
        float drawnX0 = 1e9f, drawnY0 = 1e9f, drawnX1 = -1e9f, drawnY1 = -1e9f;
    };
    // Widens the current offscreen level's drawn box to a point drawn.
    void noteDrawn(const Vec2& designPoint);
    void computeViewport();
    // drawTriangles; `blit` says SDL copies these two triangles as a rectangle instead of rasterising them.
    void submit(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                Blend blend, bool blit);
    // The software renderer's way for an upright rectangle showing an upright picture region: a plain blit
    // of the region's visible part, or of a baked copy when it is scaled, tinted or faded. False when the
    // region does not fall on whole texels (then it is drawn as triangles).
    bool blitSoftware(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color4B& color,
                      Blend blend);
    void applyClip();
    SDL_FPoint toPixel(const Vec2& p) const;
    Level& level() { return targets_.empty() ? output_ : targets_.back(); }
    const Level& level() const { return targets_.empty() ? output_ : targets_.back(); }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless output
    bool software_ = false;
    Size designSize_{640, 960};
    bool followDirector_ = true;
    SDL_Rect viewport_{0, 0, 0, 0};
    float scale_ = 1;
    Color4B clearColor_{0, 0, 0, 255};
    Level output_;
    std::vector<Level> targets_;
    std::vector<Ptr<Texture>> targetPool_;
    std::vector<SDL_Vertex> scratch_;
    BakedCopies baked_;
    int triangles_ = 0;
    int trianglesLastFrame_ = 0;
    uint64_t keptStamp_ = 1;
    Rect offscreenDrawn_;
    Size keptDesign_;
};

}  // namespace eng
