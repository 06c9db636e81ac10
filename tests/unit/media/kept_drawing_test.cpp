// A kept drawing shows what its children draw, from a picture made once, and makes the picture again
// when the children or its place change.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "RenderFixture.h"
#include "effects/KeptDrawing.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"

using namespace media_test;
using eng::Vec2;

namespace {

// Soft edges blended twice (into the picture, then the picture onto the frame) round differently.
constexpr int kRounding = 4;

// The largest difference of any colour channel between two frames.
int largestDifference(const Frame& a, const Frame& b) {
    SDL_Surface *s = a.surface(), *t = b.surface();
    int most = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const uint8_t* q = static_cast<uint8_t*>(t->pixels) + y * t->pitch + x * 4;
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(p[c]) - int(q[c])));
        }
    return most;
}

// Strokes that overlap, turned and tinted, with soft edges, inside 240 x 160: a small chart.
void addStrokes(eng::Node* parent, float turn) {
    const eng::Color3B colours[3] = {eng::Color3B(200, 40, 40), eng::Color3B(40, 160, 220),
                                     eng::Color3B(250, 220, 20)};
    for (int i = 0; i < 12; ++i) {
        eng::Sprite* s = eng::Sprite::create("dot.png");
        s->setAnchorPoint(Vec2(0, 0.5f));
        s->setPosition(70.0f + 8 * i, 70.0f + 4 * (i % 5));
        s->setScale(8, 1.5f);
        s->setRotation(turn + 17.0f * i);
        s->setColor(colours[i % 3]);
        parent->addChild(s);
    }
}

class KeptDrawingTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Opaque in the middle, fading out to the edge.
        picture("dot.png", 8, 8, [](int x, int y) {
            const int edge = std::min(std::min(x, 7 - x), std::min(y, 7 - y));
            return Rgba{255, 255, 255, static_cast<uint8_t>(edge == 0 ? 60 : edge == 1 ? 160 : 255)};
        });
        scene->addChild(eng::LayerColor::create(eng::Color4B(90, 120, 60, 255), 640, 960));
    }
    // The frame with the strokes drawn as they are, at `at`, and `hidden` left out.
    Frame direct(const Vec2& at, float turn, eng::Node* hidden = nullptr, int hiddenStroke = -1) {
        if (hidden) hidden->setVisible(false);
        eng::Node* plain = eng::Node::create();
        plain->setContentSize(eng::Size(240, 160));
        plain->setPosition(at);
        addStrokes(plain, turn);
        if (hiddenStroke >= 0) plain->getChildren()[static_cast<size_t>(hiddenStroke)]->setVisible(false);
        scene->addChild(plain);
        step(0);
        Frame f = frame();
        plain->removeFromParent();
        if (hidden) hidden->setVisible(true);
        return f;
    }
};

}  // namespace

TEST_F(KeptDrawingTest, ShowsWhatItsChildrenDrawAndDrawsThemAgainOnlyWhenTheyOrItsPlaceChange) {
    const Frame before = direct(Vec2(100.5f, 200.25f), 0);
    eng::KeptDrawing* kept = eng::KeptDrawing::create(eng::Size(240, 160));
    kept->setPosition(100.5f, 200.25f);
    addStrokes(kept, 0);
    scene->addChild(kept);
    // Drawn as it is the first frame, from the picture once it has stood still for a frame.
    for (int i = 0; i < 3; ++i) {
        step(0);
        EXPECT_EQ(i > 0, kept->shownFromPicture()) << "frame " << i;
        EXPECT_LE(largestDifference(before, frame()), kRounding) << "frame " << i;
    }

    struct Case {
        const char* change;
        std::function<void()> apply;
        Vec2 at;
        float turn;
        int hiddenStroke = -1;
    };
    const Case cases[] = {
        {"a stroke hidden", [&] { kept->getChildren()[3]->setVisible(false); }, Vec2(100.5f, 200.25f), 0, 3},
        {"children changed, then redraw",
         [&] {
             kept->removeAllChildren();
             addStrokes(kept, 40);
             kept->redraw();
         },
         Vec2(100.5f, 200.25f), 40},
        {"moved", [&] { kept->setPosition(300, 500); }, Vec2(300, 500), 40},
    };
    for (const Case& c : cases) {
        const Frame want = direct(c.at, c.turn, kept, c.hiddenStroke);
        c.apply();
        step(0);
        EXPECT_FALSE(kept->shownFromPicture()) << c.change;  // drawn as it is until things stand still
        EXPECT_LE(largestDifference(want, frame()), kRounding) << c.change;
        step(0);
        EXPECT_TRUE(kept->shownFromPicture()) << c.change;
        EXPECT_LE(largestDifference(want, frame()), kRounding) << c.change;
    }

    // Another output scale: the picture is made again at the new one.
    renderer->setDesignSize(eng::Size(1280, 1920));
    const Frame want = direct(Vec2(300, 500), 40, kept);
    step(0);
    EXPECT_TRUE(kept->shownFromPicture());
    EXPECT_LE(largestDifference(want, frame()), kRounding);
}
