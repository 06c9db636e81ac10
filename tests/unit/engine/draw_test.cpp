// What the drawables ask the renderer to draw, read from a recording renderer: where each piece lands,
// which part of its picture it shows, with which colour and blend, and how clips and offscreen targets
// bracket the drawing.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "base/Log.h"
#include "effects/Ripple3D.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"
#include "sprites/TextureCache.h"
#include "text/LabelAtlas.h"
#include "widgets/ScrollView.h"
#include "widgets/TextField.h"

using eng::Rect;
using eng::Vec2;
using Blend = eng::Renderer::Blend;
using Op = RecordingRenderer::Op;

namespace {

// One tolerance serves both design units and texture coordinates. It absorbs float rounding in
// values such as 1/3, while a shift of one pixel on a 100-pixel sheet (0.01) still fails.
constexpr float kNear = 1e-4f;

// Separate EXPECTs report each side that differs and let the test go on. `what` carries the table
// row's name, because a failure in here would otherwise not tell which case it came from.
void expectRect(const Rect& expected, const Rect& actual, const std::string& what) {
    EXPECT_NEAR(expected.minX(), actual.minX(), kNear) << what;
    EXPECT_NEAR(expected.minY(), actual.minY(), kNear) << what;
    EXPECT_NEAR(expected.size.width, actual.size.width, kNear) << what;
    EXPECT_NEAR(expected.size.height, actual.size.height, kNear) << what;
}

void expectPoint(const Vec2& expected, const Vec2& actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, kNear) << what;
    EXPECT_NEAR(expected.y, actual.y, kNear) << what;
}

}  // namespace

// A running scene drawn by a recording renderer, with pictures made in memory.
class DrawTest : public EngineTest {
  protected:
    // The renderer goes in before the scene runs, so the first frame already reaches the recorder.
    // That frame is spent here, on an empty scene, before a test adds its own nodes.
    void SetUp() override {
        EngineTest::SetUp();
        eng::Director::instance().setRenderer(&renderer);
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene.get());
        frames(1);
    }
    // Takes things down from the outside in: the director first, while the renderer it was given
    // by address still exists, then the fixture's own hold on the scene, then what waits in the
    // autorelease pool, and the textures last, after the nodes that use them.
    void TearDown() override {
        eng::Director::instance().reset();
        scene.reset();
        eng::AutoreleasePool::drain();
        eng::TextureCache::instance().removeAllTextures();
        EngineTest::TearDown();
    }
    // A w x h picture of one colour filed under `key`.
    static eng::Texture* picture(const std::string& key, int w, int h, uint8_t alpha = 255) {
        // The bits are white in an RGBA32 surface; SDL_MapRGBA packs them for that surface's own
        // format, and the null rectangle fills all of it. An alpha of 0 gives the wholly
        // transparent picture that one test needs.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, alpha));
        return eng::TextureCache::instance().addSurface(key, s);
    }
    // Draws one frame and gives what it recorded.
    const RecordingRenderer& draw() {
        // The result refers to the fixture's own renderer, not to a copy, so read it before
        // drawing again. The tests count the draws of a single frame in a loop and so rely on each
        // frame being recorded afresh.
        frames(1);
        return renderer;
    }

    RecordingRenderer renderer;
    eng::Ptr<eng::Scene> scene;
};

// Each row makes a sprite, puts it at (100, 200), draws one frame and compares the single quad
// that comes out.
TEST_F(DrawTest, SpriteQuadFollowsPlacementFlipFramesOpacityAndBlend) {
    // A 40 x 20 picture centred on (100, 200) covers (80, 190)..(120, 210); the texture's top-left is
    // uv (0, 0), so the quad's bottom-left corner normally shows uv (0, 1).
    struct Case {
        const char* name;
        std::function<eng::Sprite*()> make;
        // `at` is in design units with y going up, `uv` in texture coordinates with v going down.
        Rect at, uv;
        // A flip leaves the uv rectangle as it was and only changes which corner shows which end
        // of it, so this point is what tells the flipped rows from the plain one.
        Vec2 uvAtBottomLeft;
        uint8_t alpha = 255;
        Blend blend = Blend::Alpha;
    };
    // Gives back a maker instead of a sprite: the table is built before the loop files pic.png, so
    // the sprite may be created only when the loop calls make().
    auto plainWith = [](std::function<void(eng::Sprite*)> adjust) {
        return [adjust] {
            eng::Sprite* s = eng::Sprite::create("pic.png");
            adjust(s);
            return s;
        };
    };
    // The inner lambda copies its captures because it runs after this call has returned, when
    // `rect` and `offset` would no longer refer to living temporaries.
    auto frame = [](const char* sheet, const Rect& rect, bool rotated, const Vec2& offset) {
        return [=] {
            // pic.png is already filed by the loop and is used at its 40 x 20 size; sheet.png is
            // not, so it is made here at 100 x 100, which lets sheet pixels read directly as
            // hundredths of uv.
            eng::Texture* t = eng::TextureCache::instance().textureForKey(sheet);
            if (!t) t = picture(sheet, 100, 100);
            return eng::Sprite::createWithSpriteFrame(
                eng::SpriteFrame::create(t, rect, rotated, offset, eng::Size(40, 20)));
        };
    };
    const Rect whole(0, 0, 1, 1), placed(80, 190, 40, 20);
    // Some rows worked out: the cut takes pixels 10 to 30 of 40, so u starts at 0.25 and spans
    // 0.5. The trimmed 20 x 10 frame would sit centred at (90, 195) in its 40 x 20 box, and the
    // offset of 5 moves it to 95. The turned frame is 40 x 20 upright but takes up 20 x 40 on the
    // sheet, hence uv sizes 0.2 and 0.4. At two pixels a unit the picture shrinks to 20 x 10
    // around the same centre.
    const std::vector<Case> cases = {
        {"plain", plainWith([](eng::Sprite*) {}), placed, whole, {0, 1}},
        {"flipped across", plainWith([](eng::Sprite* s) { s->setFlipX(true); }), placed, whole, {1, 1}},
        {"flipped upside down", plainWith([](eng::Sprite* s) { s->setFlipY(true); }), placed, whole, {0, 0}},
        {"scaled about its centre",
         plainWith([](eng::Sprite* s) { s->setScale(2); }),
         {60, 180, 80, 40},
         whole,
         {0, 1}},
        {"anchored at its corner",
         plainWith([](eng::Sprite* s) { s->setAnchorPoint(Vec2(0, 0)); }),
         {100, 200, 40, 20},
         whole,
         {0, 1}},
        {"cut to a rectangle",
         [] { return eng::Sprite::create("pic.png", Rect(10, 0, 20, 20)); },
         {90, 190, 20, 20},
         {0.25f, 0, 0.5f, 1},
         {0.25f, 1}},
        {"a trimmed frame sits at its offset in the untrimmed size",
         frame("pic.png", Rect(0, 0, 20, 10), false, Vec2(5, 0)),
         {95, 195, 20, 10},
         {0, 0, 0.5f, 0.5f},
         {0, 0.5f}},
        {"a frame stored turned shows its left column from the region's top row",
         frame("sheet.png", Rect(10, 20, 40, 20), true, Vec2()),
         placed,
         {0.1f, 0.2f, 0.2f, 0.4f},
         {0.1f, 0.2f}},
        {"drawn at two pixels a unit",
         plainWith([](eng::Sprite* s) { s->setTexture(s->getTexture(), 2); }),
         {90, 195, 20, 10},
         whole,
         {0, 1}},
        {"faded", plainWith([](eng::Sprite* s) { s->setOpacity(128); }), placed, whole, {0, 1}, 128},
        {"additive",
         plainWith([](eng::Sprite* s) { s->setBlendAdditive(true); }),
         placed,
         whole,
         {0, 1},
         255,
         Blend::Additive},
    };
    for (const Case& c : cases) {
        // Filed again each round, because the end of the round empties the cache.
        picture("pic.png", 40, 20);
        eng::Sprite* sprite = c.make();
        sprite->setPosition(100, 200);
        scene->addChild(sprite);
        const auto& r = draw();
        // ASSERT, since the next step indexes the first draw.
        ASSERT_EQ(1u, r.draws().size()) << c.name;
        const RecordingRenderer::Call& call = *r.draws()[0];
        EXPECT_EQ(sprite->getTexture(), call.texture) << c.name;
        EXPECT_EQ(c.blend, call.blend) << c.name;
        ASSERT_EQ(1u, call.pieces.size()) << c.name;
        const RecordingRenderer::Piece& piece = call.pieces[0];
        expectRect(c.at, piece.at(), c.name);
        expectRect(c.uv, piece.uv(), c.name);
        // Looks the uv up by the expected corner position, so it means something only when the
        // quad landed where `at` says.
        expectPoint(c.uvAtBottomLeft, piece.uvAt(Vec2(c.at.minX(), c.at.minY())), c.name);
        // Fading changes only the alpha of the corner colour: at opacity 128 the colour stays
        // (255, 255, 255, 128) and is not premultiplied.
        for (const auto& corner : piece.corners)
            EXPECT_EQ(eng::Color4B(255, 255, 255, c.alpha), corner.color) << c.name;
        // Leaves the scene empty, so that the next row's sprite is again the only draw.
        scene->removeAllChildren();
        eng::TextureCache::instance().removeAllTextures();
    }
}

// Two subtrees side by side: a plain node that passes its opacity and tint down, and a colour
// layer that does not.
TEST_F(DrawTest, OpacityAndTintOfAncestorsReachThePicturesColour) {
    picture("pic.png", 40, 20);
    eng::Node* parent = eng::Node::create();
    parent->setOpacity(128);
    parent->setColor(eng::Color3B(255, 0, 128));
    scene->addChild(parent);
    eng::Sprite* sprite = eng::Sprite::create("pic.png");
    sprite->setOpacity(128);
    parent->addChild(sprite);
    // A colour layer keeps its children's colour and opacity their own.
    eng::LayerColor* mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, 100), 50, 50);
    scene->addChild(mask);
    mask->addChild(eng::Sprite::create("pic.png"));

    const auto& r = draw();
    // The plain parent draws nothing itself. With no z order given, the draws follow the order of
    // adding: the tinted sprite, the layer's fill, then the layer's child.
    ASSERT_EQ(3u, r.draws().size());
    // Opacities multiply: 128 x 128 / 255 is about 64. The sprite's own white leaves the parent's
    // tint (255, 0, 128) unchanged.
    EXPECT_EQ(eng::Color4B(255, 0, 128, 64), r.draws()[0]->pieces[0].corners[0].color);
    const RecordingRenderer::Call& fill = *r.draws()[1];
    // A plain fill has no texture; its colour comes from the corners alone.
    EXPECT_EQ(nullptr, fill.texture);
    EXPECT_EQ(eng::Color4B(0, 0, 0, 100), fill.pieces[0].corners[0].color);
    expectRect(Rect(0, 0, 50, 50), fill.pieces[0].at(), "mask");
    EXPECT_EQ(eng::Color4B(255, 255, 255, 255), r.draws()[2]->pieces[0].corners[0].color);
}

// The empty sequence is stricter than a count of draws: a clip pushed and popped around nothing
// would show up in it too.
TEST_F(DrawTest, NothingIsDrawnOfWhatCannotBeSeen) {
    struct Case {
        const char* name;
        std::function<eng::Node*()> make;
    };
    auto sprite = [] { return eng::Sprite::create("pic.png"); };
    // What `make` gives, with a sprite inside it, after `adjust`.
    auto holding = [&](std::function<eng::Node*()> make, std::function<void(eng::Node*)> adjust) {
        return [=] {
            eng::Node* n = make();
            // A scroll view's content belongs in its container, so the child goes there; other
            // nodes take it directly.
            auto* view = dynamic_cast<eng::ScrollView*>(n);
            (view ? view->getContainer() : n)->addChild(sprite());
            // Runs after the child is in place, so hiding or fading has to act on a subtree that
            // already exists.
            adjust(n);
            return n;
        };
    };
    auto hide = [](eng::Node* n) { n->setVisible(false); };
    auto fadeOut = [](eng::Node* n) { n->setOpacity(0); };
    auto node = [] { return eng::Node::create(); };
    const std::vector<Case> cases = {
        {"a hidden sprite and its child", holding(sprite, hide)},
        {"a sprite under a hidden parent", holding(node, hide)},
        {"a sprite under a parent faded out", holding(node, fadeOut)},
        {"a sprite of a missing picture", [] { return eng::Sprite::create("missing.png"); }},
        {"a sprite of a fully transparent picture",
         [] { return eng::Sprite::createWithTexture(picture("clear.png", 8, 8, 0)); }},
        {"a transparent colour layer", [] { return eng::LayerColor::create(eng::Color4B(0, 0, 0, 0)); }},
        {"a faded nine-patch and its child",
         holding([] { return eng::Scale9Sprite::create("pic.png"); }, fadeOut)},
        {"an empty digit label", [] { return eng::LabelAtlas::create("", "pic.png", 4, 20, '0'); }},
        {"a hidden scroll view (no clip either)",
         holding([] { return eng::ScrollView::create(eng::Size(100, 100)); }, hide)},
    };
    // One row asks for a picture that is not there, so the log stays quiet for the loop. The check
    // inside is an EXPECT, which lets the loop finish and reach the unmuting.
    eng::Log::setMuted(true);
    for (const Case& c : cases) {
        picture("pic.png", 40, 20);
        scene->addChild(c.make());
        EXPECT_EQ("", draw().sequence()) << c.name;
        scene->removeAllChildren();
    }
    eng::Log::setMuted(false);
}

TEST_F(DrawTest, NinePatchDrawsCornersAtTheirSizeAndStretchesTheRest) {
    // A 30 x 30 picture with 10-pixel caps on every side.
    struct Case {
        const char* name;
        eng::Size size;
        std::vector<float> columns;  // design x of the piece edges, left to right
        std::vector<float> rows;     // design y of the piece edges, bottom to top
    };
    // Stretched to 90 wide, the 10-unit caps leave a centre from 10 to 80. At 15 wide the two caps
    // (20 together) do not fit, so each shrinks to 7.5 and the centre column goes, leaving 2 x 3
    // pieces instead of 3 x 3. A height of 10 does the same to the rows, with caps of 5.
    const std::vector<Case> cases = {
        {"its own size", {30, 30}, {0, 10, 20, 30}, {0, 10, 20, 30}},
        {"stretched", {90, 60}, {0, 10, 80, 90}, {0, 10, 50, 60}},
        {"narrower than its caps: no centre column", {15, 60}, {0, 7.5f, 15}, {0, 10, 50, 60}},
        {"lower than its caps: no centre row", {90, 10}, {0, 10, 80, 90}, {0, 5, 10}},
    };
    for (const Case& c : cases) {
        picture("panel.png", 30, 30);
        // The rectangle is the stretchable centre in picture pixels; what lies around it, 10 on
        // each side, makes the caps.
        eng::Scale9Sprite* panel = eng::Scale9Sprite::create("panel.png", Rect(10, 10, 10, 10));
        // With the anchor at the corner and no position set, piece edges can be compared with the
        // table's numbers as they are.
        panel->setAnchorPoint(Vec2(0, 0));
        panel->setPreferredSize(c.size);
        scene->addChild(panel);
        const auto& r = draw();
        // The whole panel goes out as one draw call holding several pieces.
        ASSERT_EQ(1u, r.draws().size()) << c.name;
        std::vector<RecordingRenderer::Piece> pieces = r.pieces();
        // n edges bound n - 1 cells.
        const size_t cols = c.columns.size() - 1, rows = c.rows.size() - 1;
        ASSERT_EQ(cols * rows, pieces.size()) << c.name;
        // Every cell of the grid is drawn once.
        for (size_t row = 0; row < rows; ++row)
            for (size_t col = 0; col < cols; ++col) {
                Rect cell(c.columns[col], c.rows[row], c.columns[col + 1] - c.columns[col],
                          c.rows[row + 1] - c.rows[row]);
                // Pieces may come in any order, so each cell is searched for. Exactly one match
                // per cell, together with the equal totals checked before, leaves no room for a
                // doubled or stray piece.
                int found = 0;
                for (const auto& p : pieces) {
                    Rect at = p.at();
                    found += std::fabs(at.minX() - cell.minX()) < kNear &&
                             std::fabs(at.minY() - cell.minY()) < kNear &&
                             std::fabs(at.size.width - cell.size.width) < kNear &&
                             std::fabs(at.size.height - cell.size.height) < kNear;
                }
                EXPECT_EQ(1, found) << c.name << ": cell " << col << "," << row;
            }
        // The corner at the top left shows the picture's top-left cap, upright.
        for (const auto& p : pieces)
            if (std::fabs(p.at().minX()) < kNear && std::fabs(p.at().maxY() - c.size.height) < kNear) {
                // The cap is 10 of 30 pixels, hence 1/3. This also holds for the rows with
                // shrunken caps: the whole cap is squeezed, not cropped.
                expectRect(Rect(0, 0, 1.0f / 3, 1.0f / 3), p.uv(), c.name);
                expectPoint(Vec2(0, 0), p.uvAt(Vec2(0, c.size.height)), c.name);
            }
        scene->removeAllChildren();
    }
}

// A character's cell is its distance from '0', counted along the strip's rows from the top; its
// slot is its place in the text times 8.
TEST_F(DrawTest, DigitLabelDrawsEachCharactersCellInItsSlot) {
    struct Case {
        const char* name;
        int stripW, stripH;  // the strip: cells of 8 x 12
        std::string text;
        std::vector<float> slots;  // x of each drawn piece
        std::vector<Rect> cells;   // its texture coordinates
    };
    // On the 80-pixel strip '3' starts at 24/80 = 0.3. The strip holds ten cells, so ':' (index
    // 10) and '/' (index -1) fall outside it and draw nothing, yet '5' still lands in the third
    // slot at 16. On the 40 x 24 strip there are five cells a row, so '7' is column 2 of the
    // second row: uv (0.4, 0.5).
    const std::vector<Case> cases = {
        {"one row", 80, 12, "305", {0, 8, 16}, {{0.3f, 0, 0.1f, 1}, {0, 0, 0.1f, 1}, {0.5f, 0, 0.1f, 1}}},
        {"characters past the strip keep their slot empty",
         80,
         12,
         "3:5/",
         {0, 16},
         {{0.3f, 0, 0.1f, 1}, {0.5f, 0, 0.1f, 1}}},
        {"two rows", 40, 24, "72", {0, 8}, {{0.4f, 0.5f, 0.2f, 0.5f}, {0.4f, 0, 0.2f, 0.5f}}},
    };
    for (const Case& c : cases) {
        picture("digits.png", c.stripW, c.stripH);
        eng::LabelAtlas* label = eng::LabelAtlas::create(c.text, "digits.png", 8, 12, '0');
        label->setPosition(100, 50);
        scene->addChild(label);
        std::vector<RecordingRenderer::Piece> pieces = draw().pieces();
        ASSERT_EQ(c.slots.size(), pieces.size()) << c.name;
        // Pieces are compared by index, so they must come in text order. The label's position is
        // the lower left of its first slot, which puts the top of the slots at 50 + 12 = 62.
        for (size_t i = 0; i < pieces.size(); ++i) {
            expectRect(Rect(100 + c.slots[i], 50, 8, 12), pieces[i].at(), c.name);
            expectRect(c.cells[i], pieces[i].uv(), c.name);
            // Upright: the cell's top-left at the slot's top-left.
            expectPoint(Vec2(c.cells[i].minX(), c.cells[i].minY()),
                        pieces[i].uvAt(Vec2(100 + c.slots[i], 62)), c.name);
        }
        scene->removeAllChildren();
        eng::TextureCache::instance().removeAllTextures();
    }
}

// Compares both the nesting, as a string, and the rectangles of the pushed clips.
TEST_F(DrawTest, ClippingWidgetsPushAndPopTheirClipAroundTheirContent) {
    // D a draw, [ ] a clip pushed and popped.
    struct Case {
        const char* name;
        std::function<eng::Node*()> make;
        std::string sequence;
        std::vector<Rect> clips;  // in the order pushed
    };
    auto sprite = [] { return eng::Sprite::create("pic.png"); };
    auto view = [&](float x, float y) {
        auto* v = eng::ScrollView::create(eng::Size(200, 100));
        v->setPosition(x, y);
        v->getContainer()->addChild(sprite());
        return v;
    };
    // Clips are in design space: (50, 60) under a parent scaled by 2 becomes (100, 120), and 200 x
    // 100 becomes 400 x 200. The inner view's clip is recorded as its own full rectangle, (10 + 5,
    // 20 + 5) with 200 x 100, not cut down to the outer one. The text field spans 120 around x =
    // 40, so its clip starts at -20 and is not trimmed at zero.
    const std::vector<Case> cases = {
        {"a scroll view", [&] { return view(50, 60); }, "[D]", {{50, 60, 200, 100}}},
        {"a scroll view not clipping",
         [&] {
             auto* v = view(50, 60);
             v->setClippingToBounds(false);
             return v;
         },
         "D",
         {}},
        {"a scroll view under a scaled parent",
         [&] {
             auto* parent = eng::Node::create();
             parent->setScale(2);
             parent->setAnchorPoint(Vec2(0, 0));
             parent->addChild(view(50, 60));
             return parent;
         },
         "[D]",
         {{100, 120, 400, 200}}},
        {"scroll views one in another, with a picture after the inner one",
         [&] {
             auto* outer = view(10, 20);
             auto* inner = view(5, 5);
             outer->getContainer()->addChild(inner);
             // The z order of 1 draws this picture after the inner view, so it shows that the
             // inner clip ends while the outer one still holds.
             outer->getContainer()->addChild(sprite(), 1);
             return outer;
         },
         "[D[D]D]",
         {{10, 20, 200, 100}, {15, 25, 200, 100}}},
        {"a text field centred on its position",
         [] {
             auto* field = eng::TextField::create(eng::Size(120, 30));
             field->setPosition(40, 300);
             field->setText("12");
             return field;
         },
         "[D]",
         {{-20, 285, 120, 30}}},
    };
    for (const Case& c : cases) {
        picture("pic.png", 40, 20);
        scene->addChild(c.make());
        const auto& r = draw();
        EXPECT_EQ(c.sequence, r.sequence()) << c.name;
        // Every push must have met its pop by the end of the frame.
        EXPECT_EQ(0, r.clipDepth()) << c.name;
        std::vector<Rect> clips;
        for (const auto& call : r.calls)
            if (call.op == Op::PushClip) clips.push_back(call.clip);
        ASSERT_EQ(c.clips.size(), clips.size()) << c.name;
        for (size_t i = 0; i < clips.size(); ++i) expectRect(c.clips[i], clips[i], c.name);
        scene->removeAllChildren();
    }
}

// Runs the same effect on a renderer with offscreen targets and on one without, where the card
// must still appear, only without the effect.
TEST_F(DrawTest, GridEffectDrawsTheSubtreeOffscreenThenTheCaptureOrElseTheSubtreeAsItIs) {
    for (bool targets : {true, false}) {
        renderer.offscreenTargets = targets;
        picture("card.png", 200, 300);
        eng::Sprite* card = eng::Sprite::create("card.png");
        card->setPosition(320, 480);
        scene->addChild(card);
        // The 4 x 4 size is the grid of the mesh, and the point given is the card's own position.
        card->runAction(eng::Ripple3D::create(1.0f, eng::Size(4, 4), Vec2(320, 480), 600, 2, 40));
        const auto& r = draw();
        const std::string what = targets ? "with targets" : "without targets";
        EXPECT_EQ(0, r.offscreenDepth()) << what;
        if (!targets) {
            EXPECT_EQ("D", r.sequence()) << what;
        } else {
            // < > bracket drawing into a target, so the calls are 0 begin, 1 the card, 2 end, 3
            // the capture. ASSERT guards the indexing that follows.
            ASSERT_EQ("<D>D", r.sequence()) << what;
            // The capture is drawn from the target, premultiplied, as a 4 x 4 mesh.
            EXPECT_EQ(r.calls[0].texture, r.calls[3].texture);
            EXPECT_EQ(Blend::Premultiplied, r.calls[3].blend);
            EXPECT_EQ(16u, r.calls[3].pieces.size());
        }
        scene->removeAllChildren();
    }
}
