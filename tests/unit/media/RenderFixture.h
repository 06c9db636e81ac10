/*
 * Renders a stage without a window and hands its pixels back for tests to compare. A test built on
 * RenderTest adds nodes to the scene, lets step run the director's loop, then calls frame for the
 * picture it drew. makePicture produces the RGBA surfaces that picture files in the texture cache,
 * where sprites find them by key. The director and both caches are shared by the whole process, so
 * SetUp resets the director and TearDown empties the caches between tests.
 */
#pragma once
// A headless software-rendered stage of 640 x 960 design units at one pixel a unit, with pictures made in
// memory. Pixel rows count from the top; at(x, y) reads the design point (x, y).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MediaTestSupport.h"
#include "render/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"

namespace media_test {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    // Alpha takes no part in equality, so the default colour that Frame::at returns for a point
    // outside the frame equals kBlack.
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// A picture of w x h filled by `paint(x, y)` (row 0 at the top).
template <class Paint>
SDL_Surface* makePicture(int w, int h, Paint paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = paint(x, y);
            // Rows are reached through pitch because SDL may pad them beyond w * 4 bytes.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return s;
}

// Owns its surface and frees it once. It can be moved but not copied, and a moved-from Frame holds
// null, so its pixels must not be read.
class Frame {
  public:
    explicit Frame(SDL_Surface* s) : s_(s) {}
    ~Frame() {
        if (s_) SDL_FreeSurface(s_);
    }
    Frame(Frame&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Rgba at(float x, float y) const {
        // Design y grows upwards while rows count down: in a 960 high frame, y = 10 reads row 949.
        int px = static_cast<int>(x), py = s_->h - 1 - static_cast<int>(y);
        if (px < 0 || py < 0 || px >= s_->w || py >= s_->h) return {};
        const uint8_t* p = static_cast<const uint8_t*>(s_->pixels) + py * s_->pitch + px * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    }
    bool sameAs(const Frame& o) const {
        if (s_->w != o.s_->w || s_->h != o.s_->h) return false;
        for (int y = 0; y < s_->h; ++y)
            if (memcmp(static_cast<uint8_t*>(s_->pixels) + y * s_->pitch,
                       static_cast<uint8_t*>(o.s_->pixels) + y * o.s_->pitch,
                       static_cast<size_t>(s_->w) * 4) != 0)
                return false;
        return true;
    }
    // Walks this frame's size without looking at the other's, so both must be equally large.
    // Unlike sameAs, it compares three bytes a pixel and ignores alpha.
    int differingPixels(const Frame& o) const {
        int n = 0;
        for (int y = 0; y < s_->h; ++y)
            for (int x = 0; x < s_->w; ++x) {
                const uint8_t* a = static_cast<uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
                const uint8_t* b = static_cast<uint8_t*>(o.s_->pixels) + y * o.s_->pitch + x * 4;
                n += memcmp(a, b, 3) != 0;
            }
        return n;
    }
    SDL_Surface* surface() const { return s_; }

  private:
    SDL_Surface* s_;
};

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& d = eng::Director::instance();
        d.reset();
        d.setDesignResolution(640, 960);
        d.setFrameSize(640, 960);
        renderer = eng::SdlRenderer::createHeadless(640, 960);
        ASSERT_TRUE(renderer);
        d.setRenderer(renderer.get());
        scene = eng::Scene::create();
        d.runWithScene(scene.get());
        step(0);
    }
    void TearDown() override {
        // The director was given a raw renderer pointer, so it is reset while the renderer still
        // exists. The scene, pooled objects and cached textures go next, and the renderer is
        // destroyed last.
        eng::Director::instance().reset();
        scene.reset();
        eng::AutoreleasePool::drain();
        eng::SpriteFrameCache::instance().removeSpriteFrames();
        eng::TextureCache::instance().removeAllTextures();
        renderer.reset();
    }
    // One frame of the director (actions, schedules, drawing).
    void step(float dt) { eng::Director::instance().mainLoop(dt); }
    Frame frame() { return Frame(renderer->readPixels()); }
    // Files a picture under `key` in the texture cache.
    template <class Paint>
    void picture(const std::string& key, int w, int h, Paint paint) {
        eng::TextureCache::instance().addSurface(key, makePicture(w, h, paint));
    }

    std::unique_ptr<eng::SdlRenderer> renderer;
    eng::Ptr<eng::Scene> scene;
};

}  // namespace media_test
