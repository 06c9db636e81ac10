/*
 * Builds small scenes of sprites, layers and labels, runs them through the real renderer and
 * checks single pixels of the result. Each test first makes its pictures, then hangs nodes under
 * the scene, calls step and only then takes a frame, so changes to the scene after step would not
 * be seen. Points are counted from the bottom-left with y upwards, while the functions that paint
 * the pictures count rows from the top. Most probes lie a few pixels to one side of an expected
 * edge, which pins the edge down without depending on how the border pixel itself is rounded.
 */
#include <SDL_image.h>

#include "RenderFixture.h"
#include "scene/Layer.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "text/LabelAtlas.h"

using namespace media_test;
using eng::Vec2;

namespace {
Rgba leftRedRightGreen(int x, int w) {
    // For a picture 10 wide, columns 0 to 4 are red and 5 to 9 green.
    return x < w / 2 ? kRed : kGreen;
}
}  // namespace

TEST_F(RenderTest, ChildOfRotatedScaledParentLandsWhereTheTransformSays) {
    picture("halves.png", 10, 10, [](int x, int) { return leftRedRightGreen(x, 10); });
    eng::Node* parent = eng::Node::create();
    parent->setPosition(320, 480);
    parent->setRotation(90);  // clockwise
    parent->setScale(2);
    eng::Sprite* child = eng::Sprite::create("halves.png");
    child->setPosition(20, 0);
    parent->addChild(child);
    scene->addChild(parent);
    step(0);
    Frame f = frame();
    // (20, 0) scaled to (40, 0) and turned clockwise to (0, -40): the child is 20 x 20 around (320, 440),
    // its left (red) half on top.
    EXPECT_EQ(kRed, f.at(320, 445));
    EXPECT_EQ(kGreen, f.at(320, 435));
    // The child covers 310 to 330 across and 430 to 450 up, so this point and the next lie two
    // pixels beyond its top and right sides.
    EXPECT_EQ(kBlack, f.at(320, 452));
    EXPECT_EQ(kBlack, f.at(332, 440));
    EXPECT_EQ(kBlack, f.at(360, 480));  // where it would be unturned
}

TEST_F(RenderTest, OpacityAndColourCascadeAndFlipMirrors) {
    picture("halves.png", 10, 10, [](int x, int) { return leftRedRightGreen(x, 10); });
    eng::Node* parent = eng::Node::create();
    // Only the parent is made invisible; the child keeps its own opacity, so it can vanish only if
    // the parent's is passed down.
    parent->setOpacity(0);
    eng::Sprite* hidden = eng::Sprite::create("halves.png");
    hidden->setPosition(100, 100);
    parent->addChild(hidden);
    scene->addChild(parent);
    eng::Sprite* flipped = eng::Sprite::create("halves.png");
    flipped->setPosition(200, 100);
    flipped->setFlipX(true);
    scene->addChild(flipped);
    step(0);
    Frame f = frame();
    EXPECT_EQ(kBlack, f.at(98, 100));
    // The sprite covers 195 to 205. Unflipped, its left half would be red, so the two colours
    // change places here.
    EXPECT_EQ(kGreen, f.at(197, 100));
    EXPECT_EQ(kRed, f.at(203, 100));
}

TEST_F(RenderTest, ColourLayerFillsItsRectangleInsideTheLetterBox) {
    eng::LayerColor* layer = eng::LayerColor::create(eng::Color4B(0, 0, 255, 255), 100, 50);
    // A layer is placed by its bottom-left corner and not by its centre: it covers 10 to 110
    // across and 20 to 70 up.
    layer->setPosition(10, 20);
    scene->addChild(layer);
    step(0);
    Frame f = frame();
    EXPECT_EQ(kBlue, f.at(12, 22));
    EXPECT_EQ(kBlue, f.at(108, 68));
    EXPECT_EQ(kBlack, f.at(112, 22));
    EXPECT_EQ(kBlack, f.at(12, 72));
}

TEST_F(RenderTest, DesignAreaIsLetterBoxedInAWiderOutput) {
    renderer = eng::SdlRenderer::createHeadless(1280, 960);  // twice as wide: bars left and right
    // The director has to be given the new renderer, or the frame would not be drawn through it.
    eng::Director::instance().setRenderer(renderer.get());
    eng::LayerColor* layer = eng::LayerColor::create(eng::Color4B(0, 0, 255, 255), 640, 960);
    scene->addChild(layer);
    step(0);
    // The height fits at scale 1, so the design area stays 640 wide and the remaining 640 pixels
    // split into bars of 320.
    EXPECT_EQ(eng::Rect(320, 0, 640, 960), renderer->viewport());
    Frame f = frame();
    // These points are output pixels and not design units: 300 lies in the left bar, 330 is ten
    // pixels into the design area and 970 is ten past its right side at 960.
    EXPECT_EQ(kBlack, f.at(300, 480));
    EXPECT_EQ(kBlue, f.at(330, 480));
    EXPECT_EQ(kBlack, f.at(970, 480));
    // Window rows count downwards, so the bottom-left of the design area is (320, 960) in the
    // window and must come out as the design origin.
    Vec2 design = renderer->windowToDesign(Vec2(320, 960));
    EXPECT_FLOAT_EQ(0, design.x);
    EXPECT_FLOAT_EQ(0, design.y);
}

TEST_F(RenderTest, SheetFramesDrawTheirSubRectangles) {
    TempContent content;
    // 64 x 32 sheet: "plain" at (0,0) 20x10 as it is; "turned" at (32,0), stored turned clockwise (10 wide,
    // 20 high: its left half on top); "trimmed": 10x10 blue at (0,16) of a 30x10 frame, moved 5 right.
    SDL_Surface* sheet = makePicture(64, 32, [](int x, int y) {
        if (x < 20 && y < 10) return leftRedRightGreen(x, 20);
        if (x >= 32 && x < 42 && y < 20) return y < 10 ? kRed : kGreen;
        if (x < 10 && y >= 16 && y < 26) return kBlue;
        // The rest of the sheet is transparent, so a frame that reads beyond its rectangle, or
        // from a wrong one, shows black where colour is expected.
        return Rgba{0, 0, 0, 0};
    });
    ASSERT_EQ(0, IMG_SavePNG(sheet, content.file("sheet.png").c_str()));
    SDL_FreeSurface(sheet);
    // The frames use two sets of key names: "plain" and "trimmed" have frame, offset, rotated and
    // sourceSize, "turned" has textureRect, spriteOffset, textureRotated and spriteSourceSize.
    // Both must be understood within one file. The rectangle of "turned" gives the size as drawn,
    // 20 x 10, although it occupies 10 x 20 in the sheet.
    content.write("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>plain</key><dict><key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{20,10}</string></dict>
  <key>turned</key><dict><key>textureRect</key><string>{{32,0},{20,10}}</string><key>spriteOffset</key><string>{0,0}</string>
    <key>textureRotated</key><true/><key>spriteSourceSize</key><string>{20,10}</string></dict>
  <key>trimmed</key><dict><key>frame</key><string>{{0,16},{10,10}}</string><key>offset</key><string>{5,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{30,10}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    struct Case {
        const char* frame;
        float y;
    } cases[] = {{"plain", 100}, {"turned", 200}};
    for (const Case& c : cases) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(c.frame);
        EXPECT_EQ(eng::Size(20, 10), s->getContentSize()) << c.frame;
        EXPECT_EQ(c.frame, s->pictureName());
        // With the anchor in the corner the sprite covers 100 to 120 across and c.y to c.y + 10
        // up, so probes are plain offsets from its position.
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(100, c.y);
        scene->addChild(s);
    }
    eng::Sprite* trimmed = eng::Sprite::createWithSpriteFrameName("trimmed");
    // The size is that of the untrimmed frame, so layout does not change when transparent borders
    // are cut from the sheet.
    EXPECT_EQ(eng::Size(30, 10), trimmed->getContentSize());
    trimmed->setAnchorPoint(Vec2(0, 0));
    trimmed->setPosition(100, 300);
    scene->addChild(trimmed);
    step(0);
    Frame f = frame();
    // One set of expectations serves both frames, because the turned one must look exactly like
    // the plain one once it is drawn.
    for (const Case& c : cases) {
        EXPECT_EQ(kRed, f.at(102, c.y + 5)) << c.frame;
        EXPECT_EQ(kRed, f.at(108, c.y + 2)) << c.frame;
        EXPECT_EQ(kGreen, f.at(112, c.y + 5)) << c.frame;
        EXPECT_EQ(kGreen, f.at(118, c.y + 8)) << c.frame;
        EXPECT_EQ(kBlack, f.at(122, c.y + 5)) << c.frame;
        EXPECT_EQ(kBlack, f.at(110, c.y + 12)) << c.frame;
    }
    // Centred in 30 (at 10..20) and moved 5 right: 15..25.
    EXPECT_EQ(kBlack, f.at(112, 305));
    EXPECT_EQ(kBlue, f.at(116, 305));
    EXPECT_EQ(kBlue, f.at(124, 305));
    EXPECT_EQ(kBlack, f.at(127, 305));
}

TEST_F(RenderTest, PictureCutToARectangleAndNinePatchStretch) {
    // 30 x 30: a red frame of 10 around a green centre.
    picture("panel.png", 30, 30,
            [](int x, int y) { return (x >= 10 && x < 20 && y >= 10 && y < 20) ? kGreen : kRed; });
    // The rectangle picks out just the green centre; red at any probe would mean that the cut is
    // off or the whole picture is drawn.
    eng::Sprite* cut = eng::Sprite::create("panel.png", eng::Rect(10, 10, 10, 10));
    EXPECT_EQ(eng::Size(10, 10), cut->getContentSize());
    cut->setPosition(50, 50);
    scene->addChild(cut);
    // A transparent picture cut to more than its size: a sized, invisible node (a full-window button).
    picture("blank.png", 4, 4, [](int, int) { return Rgba{0, 0, 0, 0}; });
    eng::Sprite* blank = eng::Sprite::create("blank.png", eng::Rect(0, 0, 640, 960));
    // The size comes from the rectangle asked for, not from the 4 x 4 picture.
    EXPECT_EQ(eng::Size(640, 960), blank->getContentSize());
    blank->setPosition(320, 480);
    scene->addChild(blank, -1);
    picture("dot.png", 2, 2, [](int, int) { return kBlue; });
    // The 2 x 2 picture has to fill the whole 20 x 20 rectangle, 490 to 510 each way. Drawn at its
    // own size it would cover only 499 to 501, and the probe at (492, 508) would be black.
    eng::Sprite* stretched = eng::Sprite::create("dot.png", eng::Rect(0, 0, 20, 20));
    stretched->setPosition(500, 500);
    scene->addChild(stretched);
    eng::Scale9Sprite* nine = eng::Scale9Sprite::create("panel.png");
    // No insets are given, so the 30 x 30 picture is split into thirds of 10. At 200 x 100 the
    // centre then runs from 210 to 390 across and from 210 to 290 up.
    nine->setPreferredSize(eng::Size(200, 100));
    nine->setAnchorPoint(Vec2(0, 0));
    nine->setPosition(200, 200);
    scene->addChild(nine);
    step(0);
    Frame f = frame();
    EXPECT_EQ(kGreen, f.at(46, 46));
    EXPECT_EQ(kGreen, f.at(54, 54));
    EXPECT_EQ(kBlack, f.at(56, 50));
    // Corners keep 10, the centre stretches to 180 x 80.
    EXPECT_EQ(kRed, f.at(205, 205));
    EXPECT_EQ(kRed, f.at(395, 295));
    EXPECT_EQ(kGreen, f.at(212, 212));
    EXPECT_EQ(kGreen, f.at(388, 288));
    // The middle of the top edge: stretched along its length, but still 10 thick.
    EXPECT_EQ(kRed, f.at(300, 295));
    EXPECT_EQ(kBlack, f.at(402, 250));
    EXPECT_EQ(kBlack, f.at(5, 5));
    EXPECT_EQ(kBlue, f.at(492, 508));
}

// Runs each way of naming a picture with a name that does not exist. Each must still return a
// usable node, so callers can place it and add it without a check.
TEST_F(RenderTest, MissingPictureLogsOnceAndDrawsNothing) {
    struct Case {
        const char* what;
        std::function<eng::Node*()> make;
    } cases[] = {
        {"file", [] { return eng::Sprite::create("nowhere.png"); }},
        {"frame", [] { return eng::Sprite::createWithSpriteFrameName("nowhere.png"); }},
        {"cut", [] { return eng::Sprite::create("nowhere.png", eng::Rect(0, 0, 5, 5)); }},
        {"nine-patch", [] { return eng::Scale9Sprite::create("nowhere.png"); }},
        {"nine-patch frame", [] { return eng::Scale9Sprite::createWithSpriteFrameName("nowhere.png"); }},
        {"digits", [] { return eng::LabelAtlas::create("123", "nowhere.png", 10, 10, '0'); }},
        {"set frame",
         [] {
             eng::Sprite* s = eng::Sprite::create();
             s->setSpriteFrame("nowhere.png");
             return s;
         }},
    };
    for (const Case& c : cases) {
        // Opened before the node is made, so that the line is caught whether it is logged on
        // creation or on drawing. The name is the same in each case and each must log it again, so
        // "once" cannot mean once per name for the whole run.
        LogCapture log;
        eng::Node* node = c.make();
        ASSERT_NE(nullptr, node) << c.what;
        node->setPosition(320, 480);
        scene->addChild(node);
        // Several frames, because a line logged on each draw would pass with a single one.
        for (int i = 0; i < 3; ++i) step(1.0f / 60);
        EXPECT_EQ((std::vector<std::string>{"missing picture nowhere.png"}), log.lines) << c.what;
        Frame f = frame();
        EXPECT_EQ(kBlack, f.at(320, 480)) << c.what;
        // Taken out again so that the next case draws without this node.
        node->removeFromParent();
    }
}

TEST_F(RenderTest, FlipYMirrorsAndAColourLayerLeavesItsChildrenUntinted) {
    picture("rows.png", 10, 10, [](int, int y) { return y < 5 ? kRed : kGreen; });  // red on top
    eng::Sprite* flipped = eng::Sprite::create("rows.png");
    flipped->setPosition(100, 100);
    flipped->setFlipY(true);
    scene->addChild(flipped);
    // A half-black mask: its fill is dark, the picture on it keeps its own colour and opacity.
    eng::LayerColor* mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128), 100, 100);
    mask->setPosition(300, 300);
    eng::Sprite* onMask = eng::Sprite::create("rows.png");
    // Relative to the layer's bottom-left corner, so the child's centre lands on (350, 350).
    onMask->setPosition(50, 50);
    mask->addChild(onMask);
    scene->addChild(mask);
    step(0);
    Frame f = frame();
    EXPECT_EQ(kGreen, f.at(100, 103));  // upside down: the green rows on top
    EXPECT_EQ(kRed, f.at(100, 97));
    // Full red, not a darkened one: the layer's black and its opacity of 128 apply to its own fill
    // and must not reach the child.
    EXPECT_EQ(kRed, f.at(350, 353));
    EXPECT_EQ(kGreen, f.at(350, 347));
    EXPECT_EQ(255, onMask->getDisplayedOpacity());
}
