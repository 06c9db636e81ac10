// The resting renderer passes a frame to the screen only when its picture differs from the one shown,
// and asks for frames at the rate the picture changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "render/RestingRenderer.h"

using eng::Color4B;
using eng::Rect;
using eng::Vec2;

namespace {

// Counts the frames that reached it.
class Screen : public RecordingRenderer {
  public:
    int frames = 0;
    void endFrame() override { ++frames; }
};

eng::Ptr<eng::Texture> makeTexture() {
    eng::Ptr<eng::Texture> texture(new eng::Texture());
    texture->release();  // the Ptr holds the one reference
    return texture;
}

// What a frame draws: a picture at `at`, with its texture coordinates and colour, optionally clipped.
struct Picture {
    eng::Texture* texture = nullptr;
    Vec2 at;
    Color4B color{255, 255, 255, 255};
    float uvRight = 1;
    bool clipped = false;
    Rect clip{0, 0, 100, 100};
    bool second = false;  // a second, plain quad after it

    void draw(eng::Renderer& r) const {
        const Vec2 corners[4] = {at, at + Vec2(10, 0), at + Vec2(10, 10), at + Vec2(0, 10)};
        const Vec2 uvs[4] = {Vec2(0, 1), Vec2(uvRight, 1), Vec2(uvRight, 0), Vec2(0, 0)};
        if (clipped) r.pushClip(clip);
        r.drawQuad(texture, corners, uvs, color);
        if (clipped) r.popClip();
        if (second) r.drawQuad(nullptr, corners, nullptr, color);
    }
};

void frame(eng::RestingRenderer& r, const Picture& p) {
    r.beginFrame();
    p.draw(r);
    r.endFrame();
}

struct Fixture {
    Screen screen;
    eng::RestingRenderer resting{screen};
    eng::Ptr<eng::Texture> a = makeTexture();
    eng::Ptr<eng::Texture> b = makeTexture();
};

}  // namespace

TEST(RestingRenderer, PassesOnAFrameOnlyWhenItsPictureDiffers) {
    Fixture f;
    const Picture shown{f.a.get(), Vec2(20, 30)};
    struct Case {
        std::string name;
        std::function<Picture(Picture)> change;
        bool passedOn;
    };
    const std::vector<Case> cases = {
        {"the same picture", [](Picture p) { return p; }, false},
        {"moved less than the still distance",
         [](Picture p) {
             p.at = p.at + Vec2(0.3f, -0.3f);
             return p;
         },
         false},
        {"moved further",
         [](Picture p) {
             p.at = p.at + Vec2(0.8f, 0);
             return p;
         },
         true},
        {"another texture",
         [&](Picture p) {
             p.texture = f.b.get();
             return p;
         },
         true},
        {"fainter",
         [](Picture p) {
             p.color.a = 254;
             return p;
         },
         true},
        {"tinted",
         [](Picture p) {
             p.color.g = 200;
             return p;
         },
         true},
        {"another part of its texture",
         [](Picture p) {
             p.uvRight = 0.5f;
             return p;
         },
         true},
        {"a draw more",
         [](Picture p) {
             p.second = true;
             return p;
         },
         true},
        {"clipped",
         [](Picture p) {
             p.clipped = true;
             return p;
         },
         true},
    };
    for (const Case& c : cases) {
        frame(f.resting, shown);
        const int before = f.screen.frames;
        frame(f.resting, c.change(shown));
        EXPECT_EQ(c.passedOn, f.screen.frames == before + 1) << c.name;
        EXPECT_EQ(c.passedOn, f.resting.lastFrameShown()) << c.name;
        frame(f.resting, shown);  // back to the first picture for the next case
    }
}

TEST(RestingRenderer, AClipThatMovesIsAChange) {
    Fixture f;
    Picture p{f.a.get(), Vec2(0, 0)};
    p.clipped = true;
    frame(f.resting, p);
    const int before = f.screen.frames;
    p.clip.origin.y += 5;
    frame(f.resting, p);
    EXPECT_EQ(before + 1, f.screen.frames);
}

// A picture creeping by less than the still distance each frame is shown again once it has gone
// further than that from where the screen has it.
TEST(RestingRenderer, ASlowDriftIsShownOnceItAddsUp) {
    Fixture f;
    Picture p{f.a.get(), Vec2(0, 0)};
    frame(f.resting, p);
    std::string shown;
    for (int i = 0; i < 6; ++i) {
        p.at.x += 0.2f;
        frame(f.resting, p);
        shown += f.resting.lastFrameShown() ? 'x' : '.';
    }
    EXPECT_EQ("..x..x", shown);
}

TEST(RestingRenderer, AFrameAfterWakeIsPassedOnWhateverItHolds) {
    Fixture f;
    const Picture p{f.a.get(), Vec2(5, 5)};
    frame(f.resting, p);
    f.resting.wake();
    const int before = f.screen.frames;
    frame(f.resting, p);
    EXPECT_EQ(before + 1, f.screen.frames);
    frame(f.resting, p);
    EXPECT_EQ(before + 1, f.screen.frames);
}

// Drawing offscreen needs the screen's own targets: the frame goes to the screen in its order, and the
// next one too, as what went offscreen cannot be compared.
TEST(RestingRenderer, AnOffscreenFrameGoesStraightToTheScreen) {
    Fixture f;
    const Picture p{f.a.get(), Vec2(5, 5)};
    auto offscreenFrame = [&] {
        f.resting.beginFrame();
        p.draw(f.resting);
        eng::Texture* target = f.resting.beginOffscreen();
        EXPECT_NE(nullptr, target);
        p.draw(f.resting);
        f.resting.endOffscreen();
        const Vec2 corners[4] = {Vec2(0, 0), Vec2(640, 0), Vec2(640, 960), Vec2(0, 960)};
        const Vec2 uvs[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
        f.resting.drawQuad(target, corners, uvs, Color4B(255, 255, 255, 255));
        f.resting.endFrame();
    };
    offscreenFrame();
    EXPECT_EQ("D<D>D", f.screen.sequence());
    offscreenFrame();
    EXPECT_EQ(2, f.screen.frames);
    frame(f.resting, p);
    EXPECT_EQ(3, f.screen.frames);  // the frame after an offscreen one is always passed on
    frame(f.resting, p);
    EXPECT_EQ(3, f.screen.frames);
}

TEST(RestingRenderer, AsksForFramesAtTheRateThePictureChanges) {
    Fixture f;
    const double full = 1.0 / 60;
    Picture p{f.a.get(), Vec2(0, 0)};
    auto run = [&](int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            p.at.x += step;
            frame(f.resting, p);
        }
    };
    run(20, 1);
    EXPECT_DOUBLE_EQ(full, f.resting.nextInterval(full)) << "moving every frame";
    run(12, 0);
    EXPECT_DOUBLE_EQ(1 / eng::RestingRenderer::kStillRate, f.resting.nextInterval(full)) << "standing still";
    run(1, 1);
    run(3, 0);
    EXPECT_DOUBLE_EQ(1 / eng::RestingRenderer::kSlowRate, f.resting.nextInterval(full)) << "a blink";
    run(2, 1);
    EXPECT_DOUBLE_EQ(full, f.resting.nextInterval(full)) << "moving again";
    run(12, 0);
    f.resting.wake();
    run(1, 0);
    EXPECT_DOUBLE_EQ(full, f.resting.nextInterval(full)) << "after input";
    EXPECT_DOUBLE_EQ(0.5, f.resting.nextInterval(0.5)) << "never faster than asked";
}
