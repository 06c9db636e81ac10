// A picture packed into a sheet loses its transparent margins; drawn from the sheet it must cover the same
// output pixels as the picture drawn whole, however the sprite is anchored, mirrored, scaled or turned.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string>

#include "assets/SheetPacker.h"
#include "media/RenderFixture.h"
#include "sprites/Sprite.h"

using namespace media_test;

namespace {

// Visible pixels of a 16 x 12 picture: a 3 x 2 block and a lone pixel near the top left, so the cut
// margins differ from side to side (1 | 7 across, 1 | 5 down) and an offset taken the wrong way, or not
// mirrored with the sprite, moves them by several texels.
constexpr int kPictureW = 16, kPictureH = 12;
Rgba figurePixel(int x, int y) {
    if (x >= 2 && x <= 4 && y >= 2 && y <= 3) return y == 2 ? kRed : kGreen;
    if (x == 6 && y == 5) return kBlue;
    return Rgba{0, 0, 0, 0};
}

// Where the point (px, py) of the source picture (pixels from its top left) lands in the sprite's node
// space, through the quad the sprite draws: `left`/`top` are the pixels its frame cut from the picture.
eng::Vec2 whereLands(const eng::Sprite* s, float px, float py, float left, float top) {
    eng::Vec2 corners[4], uvs[4];
    if (!s->quad(corners, uvs)) return eng::Vec2(-1e6f, -1e6f);
    const eng::Rect& r = s->getTextureRect();
    const float u = (r.origin.x + px - left) / s->getTexture()->pixelsWide();
    const float v = (r.origin.y + py - top) / s->getTexture()->pixelsHigh();
    // Corners bottom-left, bottom-right, top-right, top-left; the picture's top row at the top-left one.
    const float fx = (u - uvs[3].x) / (uvs[2].x - uvs[3].x), fy = (v - uvs[3].y) / (uvs[0].y - uvs[3].y);
    return corners[3] + (corners[2] - corners[3]) * fx + (corners[0] - corners[3]) * fy;
}

}  // namespace

TEST(SheetTrim, KeepsOneClearPixelAroundTheInkAndEvenMargins) {
    struct Case {
        const char* what;
        int w, h, inkX0, inkY0, inkX1, inkY1;  // inclusive ink bounds, -1: none
        assets::TrimBox want;
    } cases[] = {
        // Ink 4..9 x 2..5 widened to 3..10 x 1..6: margins 3|2 and 1|2, each odd pair loses a pixel on
        // its larger side.
        {"off centre", 13, 9, 4, 2, 9, 5, {2, 1, 9, 7}},
        {"ink at the edges", 6, 4, 0, 0, 5, 3, {0, 0, 6, 4}},
        {"nothing visible", 5, 3, -1, -1, -1, -1, {0, 0, 5, 3}},
        {"one pixel in a corner", 8, 8, 7, 7, 7, 7, {6, 6, 2, 2}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels(static_cast<size_t>(c.w) * c.h, 0);
        if (c.inkX0 >= 0) {
            pixels[static_cast<size_t>(c.inkY0) * c.w + c.inkX0] = 0x80402010u;
            pixels[static_cast<size_t>(c.inkY1) * c.w + c.inkX1] = 0x01000000u;
        }
        const assets::TrimBox box =
            assets::opaqueBox(reinterpret_cast<const unsigned char*>(pixels.data()), c.w, c.h, c.w * 4);
        EXPECT_EQ(c.want.left, box.left) << c.what;
        EXPECT_EQ(c.want.top, box.top) << c.what;
        EXPECT_EQ(c.want.w, box.w) << c.what;
        EXPECT_EQ(c.want.h, box.h) << c.what;
        EXPECT_EQ(0, (box.left - (c.w - box.left - box.w)) % 2) << c.what;
        EXPECT_EQ(0, (box.top - (c.h - box.top - box.h)) % 2) << c.what;
    }
}

TEST_F(RenderTest, TrimmedSheetFrameDrawsWhereTheWholePictureDrew) {
    TempContent content;
    ASSERT_EQ(0, mkdir(content.file("src").c_str(), 0755));
    SDL_Surface* picture = makePicture(kPictureW, kPictureH, figurePixel);
    ASSERT_EQ(0, IMG_SavePNG(picture, content.file("src/figure.png").c_str()));
    SDL_FreeSurface(picture);
    std::string error;
    ASSERT_TRUE(assets::buildSheet({content.file("src/figure.png")}, content.file("sheet.png"),
                                   content.file("sheet.plist"), error))
        << error;
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    eng::SpriteFrame* cut = eng::SpriteFrameCache::instance().spriteFrameByName("figure.png");
    ASSERT_NE(nullptr, cut);
    ASSERT_LT(cut->getRect().size.width * cut->getRect().size.height, kPictureW * kPictureH)
        << "the frame was not cut";

    struct Case {
        const char* what;
        eng::Vec2 anchor;
        bool flipX, flipY;
        float scaleX, scaleY, rotation;
        bool blit;  // copied upright: the two frames agree pixel for pixel
    } cases[] = {
        {"centre", {0.5f, 0.5f}, false, false, 8, 8, 0, true},
        {"bottom left", {0, true}, false, false, 8, 8, 0, true},
        {"top right", {1, 1}, false, false, 8, 8, 0, true},
        {"mirrored left-right", {0.2f, 0.7f}, true, false, 8, 8, 0, false},
        {"mirrored top-bottom", {0.5f, 0}, false, true, 8, 8, 0, false},
        {"mirrored both", {0, 1}, true, true, 8, 8, 0, false},
        {"uneven scale", {0.5f, 0.5f}, false, false, 5.5f, 9.25f, 0, true},
        {"turned", {0.3f, 0.4f}, true, false, 7, 7, 30, false},
    };
    for (const Case& c : cases) {
        // The figure's layers hang under a parent, as a figure's clothes and hair do.
        auto draw = [&](eng::Sprite* s) {
            eng::Node* parent = eng::Node::create();
            parent->setPosition(300, 400);
            parent->setScale(1.25f);
            s->setAnchorPoint(c.anchor);
            s->setFlipX(c.flipX);
            s->setFlipY(c.flipY);
            s->setScaleX(c.scaleX);
            s->setScaleY(c.scaleY);
            s->setRotation(c.rotation);
            s->setPosition(13, -7);
            parent->addChild(s);
            scene->addChild(parent);
            step(0);
            Frame f = frame();
            scene->removeChild(parent);
            return f;
        };
        eng::Sprite* whole = eng::Sprite::create("src/figure.png");
        ASSERT_TRUE(whole->hasPicture());
        const Frame before = draw(whole);
        const Frame after = draw(eng::Sprite::createWithSpriteFrameName("figure.png"));
        if (c.blit) {
            EXPECT_EQ(0, before.differingPixels(after)) << c.what;
        } else {
            // The renderer rasterises and filters triangles from whole-pixel corners, so the edges can blur
            // a little differently; the quads must put every point of the picture at the same place.
            eng::Sprite* cutSprite = eng::Sprite::createWithSpriteFrameName("figure.png");
            eng::Sprite* wholeSprite = eng::Sprite::create("src/figure.png");
            for (eng::Sprite* s : {cutSprite, wholeSprite}) {
                s->setFlipX(c.flipX);
                s->setFlipY(c.flipY);
            }
            const eng::Size& size = cut->getRect().size;
            const float left = (kPictureW - size.width) / 2 + cut->getOffset().x;
            const float top = (kPictureH - size.height) / 2 - cut->getOffset().y;
            for (const eng::Vec2 point : {eng::Vec2(2, 2), eng::Vec2(5, 4), eng::Vec2(7, 6)}) {
                const eng::Vec2 was = whereLands(wholeSprite, point.x, point.y, 0, 0);
                const eng::Vec2 is = whereLands(cutSprite, point.x, point.y, left, top);
                EXPECT_NEAR(was.x, is.x, 1e-3f) << c.what << " at " << point.x << "," << point.y;
                EXPECT_NEAR(was.y, is.y, 1e-3f) << c.what << " at " << point.x << "," << point.y;
            }
        }
    }
}
