// Frames cut from large sheets, drawn turned, scaled and partly off-screen through the software renderer.
#include "RenderFixture.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"

using namespace media_test;
using eng::Vec2;

TEST_F(RenderTest, FramesFarIntoLargeSheetsDrawWholeWhenBig) {
    // Far into a large texture, a big triangle's texture coordinates used to overflow inside SDL's
    // software triangle drawing: a crash, or pixels read from elsewhere in the sheet.
    struct Case {
        int sheetW, sheetH;
        eng::Rect rect;  // unrotated frame size; a rotated frame covers rect.height x rect.width
        bool rotated;
        float rotation, scale, x, y;
    } cases[] = {
        {1222, 1958, eng::Rect(262, 1318, 640, 960), true, 0, 1, 320, 480},  // a full-screen backdrop
        {2048, 2048, eng::Rect(1748, 1748, 300, 300), false, 90, 3, 320, 480},
        {4096, 4096, eng::Rect(3896, 3996, 200, 100), false, 30, 3, 500, 150},
        {4096, 4096, eng::Rect(3796, 3896, 200, 300), true, -45, 2.5f, 100, 800},
        {4096, 4096, eng::Rect(3796, 3796, 300, 300), false, 0, 3, 320, 480},  // upright
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheetW << "x" << c.sheetH << " frame at " << c.rect.origin.x
                                        << "," << c.rect.origin.y);
        const eng::Rect& r = c.rect;
        float regionW = c.rotated ? r.size.height : r.size.width;
        float regionH = c.rotated ? r.size.width : r.size.height;
        // The frame's left half red, its right half green (a turned frame's left is the region's top);
        // blue around it.
        SDL_Surface* pixels = makePicture(c.sheetW, c.sheetH, [&](int x, int y) {
            float fx = x - r.origin.x, fy = y - r.origin.y;
            if (fx < 0 || fy < 0 || fx >= regionW || fy >= regionH) return kBlue;
            bool left = c.rotated ? fy < regionH / 2 : fx < regionW / 2;
            return left ? kRed : kGreen;
        });
        eng::Texture* sheet = eng::TextureCache::instance().addSurface("sheet.png", pixels);
        ASSERT_TRUE(sheet);
        eng::SpriteFrame* cut = eng::SpriteFrame::create(sheet, r, c.rotated, Vec2(), r.size);
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(cut);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scale);
        sprite->setPosition(c.x, c.y);
        scene->addChild(sprite);
        step(0);
        Frame f = frame();
        const float w = r.size.width, h = r.size.height;
        const struct {
            float fx, fy;
            Rgba colour;
        } probes[] = {{0.25f, 0.5f, kRed},   {0.1f, 0.1f, kRed},   {0.1f, 0.9f, kRed},
                      {0.75f, 0.5f, kGreen}, {0.9f, 0.1f, kGreen}, {0.9f, 0.9f, kGreen}};
        int seen = 0;
        for (const auto& p : probes) {
            Vec2 at = sprite->convertToWorldSpace(Vec2(p.fx * w, p.fy * h));
            if (at.x < 0 || at.y < 0 || at.x >= 640 || at.y >= 960) continue;
            ++seen;
            EXPECT_EQ(p.colour, f.at(at.x, at.y)) << "frame point " << p.fx << "," << p.fy;
        }
        EXPECT_GE(seen, 2);
        sprite->removeFromParent();
        eng::TextureCache::instance().removeAllTextures();
    }
}

TEST_F(RenderTest, FullScreenPicturesCoverEveryPixel) {
    // Big upright pictures were split into pieces for the triangle drawing, and one piece went missing:
    // a large black triangle in the lower left of every full-screen background.
    struct Case {
        int w, h;
        float rotation;
        bool flipX, flipY;
    } cases[] = {
        {640, 960, 0, false, false},  {1280, 1920, 0, false, false},  {2048, 2048, 0, false, false},
        {640, 960, 0, true, false},   {640, 960, 0, false, true},     {1280, 1920, 180, false, false},
        {960, 640, 90, false, false}, {1920, 1280, -90, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " turned " << c.rotation << " flipped " << c.flipX << c.flipY);
        picture("backdrop.png", c.w, c.h, [](int, int) { return kGreen; });
        eng::Sprite* sprite = eng::Sprite::create("backdrop.png");
        bool across = c.rotation == 90 || c.rotation == -90;
        sprite->setScaleX(640.0f / (across ? c.h : c.w));
        sprite->setScaleY(960.0f / (across ? c.w : c.h));
        sprite->setRotation(c.rotation);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        sprite->setPosition(320, 480);
        scene->addChild(sprite);
        step(0);
        Frame f = frame();
        int uncovered = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 640; ++x) uncovered += f.at(x, y) != kGreen;
        EXPECT_EQ(0, uncovered);
        sprite->removeFromParent();
        eng::TextureCache::instance().removeAllTextures();
    }
}
