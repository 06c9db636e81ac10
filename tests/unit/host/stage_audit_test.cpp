// The layout and staging audit: each kind of finding on a small stage, and the stages it lets pass.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "StageRender.h"
#include "driver/StageAudit.h"
#include "media/RenderFixture.h"
#include "sprites/Sprite.h"
#include "text/Label.h"

using namespace media_test;

namespace {

// Hands the hidden list on to renderDesignArea and turns the surface it returns into the audit's
// own pixel array, four bytes to a pixel. Without a surface the result goes back unfilled.
StageAudit::Pixels pixelsOf(const std::vector<eng::Node*>& hidden) {
    StageAudit::Pixels out;
    SDL_Surface* s = renderDesignArea(hidden);
    if (!s) return out;
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    // SDL may pad a row, so pitch can be larger than width times 4. Copying row by row leaves the
    // padding behind and puts pixel (x, y) at byte (y * width + x) * 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * s->w * 4],
                    static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return out;
}

class StageAuditTest : public RenderTest {
  public:
    void SetUp() override {
        RenderTest::SetUp();
        // A plate of 200 x 60 with a transparent margin of 10 all round, and a white card.
        picture("plate.png", 220, 80, [](int x, int y) {
            return x >= 10 && x < 210 && y >= 10 && y < 70 ? Rgba{120, 80, 60, 255} : Rgba{};
        });
        picture("bg_scenename.png", 200, 60, [](int, int) { return Rgba{250, 240, 200, 255}; });
        picture("card.png", 300, 200, [](int, int) { return Rgba{255, 255, 255, 255}; });
        picture("backdrop.png", 700, 1100, [](int, int) { return Rgba{90, 140, 200, 255}; });
        // A building's outline: a dark post of 6 x 60.
        picture("post.png", 6, 60, [](int, int) { return Rgba{100, 60, 40, 255}; });
    }
    // The position is in the parent's coordinates, or the scene's when no parent is given.
    // Children join in call order, and the cases below rely on a later child being drawn over an
    // earlier one.
    eng::Sprite* sprite(const std::string& name, float x, float y, eng::Node* parent = nullptr) {
        eng::Sprite* s = eng::Sprite::create(name);
        s->setPosition(x, y);
        (parent ? parent : scene.get())->addChild(s);
        return s;
    }
    eng::Label* label(const std::string& text, float x, float y, eng::Node* parent = nullptr,
                      eng::Size box = eng::Size(), eng::Color3B colour = eng::Color3B::white()) {
        eng::Label* l = eng::Label::create(text, "Helvetica", 24, box, eng::TextHAlignment::Left);
        l->setColor(colour);
        l->setPosition(x, y);
        (parent ? parent : scene.get())->addChild(l);
        return l;
    }
    // Builds a new StageAudit over the one scene at each call, after a step that advances no time.
    // The audit gets pixelsOf as a callback, so it can ask for renderings with nodes of its choice
    // hidden.
    std::vector<std::string> audit() {
        step(0);
        return StageAudit({scene.get()}, eng::Size(640, 960), &pixelsOf).findings();
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

}  // namespace

// Each stage must give exactly one finding or none, so a case also fails when its fault is
// reported under a second heading. For the edge cases, a 220 wide plate centred at x 540 spans 430
// to 650, but its visible part spans 440 to 640 and just fits.
TEST_F(StageAuditTest, FindsEachKindOfFault) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and reach the fixture's helpers through this argument.
        std::function<void(StageAuditTest&)> stage;
        // Null means that the stage must pass without a finding.
        const char* finding;  // the start of the one finding expected
    } cases[] = {
        // The plate's visible part is 200 x 60: at x 530 its right edge reaches 640 and no further.
        {"a picture at the edge", [](StageAuditTest& t) { t.sprite("plate.png", 540, 400); }, nullptr},
        {"a picture past the edge", [](StageAuditTest& t) { t.sprite("plate.png", 600, 400); },
         "outside: picture plate.png"},
        {"a picture parked off screen", [](StageAuditTest& t) { t.sprite("plate.png", 900, 400); }, nullptr},
        {"a backdrop larger than the screen", [](StageAuditTest& t) { t.sprite("backdrop.png", 320, 480); },
         nullptr},
        {"a text past the edge", [](StageAuditTest& t) { t.label("走出屏幕的字", 600, 300); },
         "outside: text \"走出屏幕的字\""},
        {"a text taller than its box",
         [](StageAuditTest& t) { t.label("一二三四五六七八九十", 100, 300, nullptr, eng::Size(60, 30)); },
         "cut: text"},
        {"a text that fits its box",
         [](StageAuditTest& t) { t.label("一二", 100, 300, nullptr, eng::Size(60, 40)); }, nullptr},
        {"two texts overlapping",
         [](StageAuditTest& t) {
             // Four characters at size 24 are roughly 96 wide, so a shift of 30 across and 5 up
             // leaves the two lines well over each other.
             t.label("第一行字", 100, 300);
             t.label("第二行字", 130, 305);
         },
         "overlap: text \"第一行字\""},
        {"a line starting with a full stop", [](StageAuditTest& t) { t.label("好的\n。走吧", 100, 300); },
         "line-break: text"},
        {"a line ending with an opening quote", [](StageAuditTest& t) { t.label("他说「\n走」", 100, 300); },
         "line-break: text"},
        {"a text running out of its plate",
         [](StageAuditTest& t) {
             // Nine characters take about 216. Centred at x 40 of the plate they run from about
             // -68 to 148, past the visible left edge at 10.
             eng::Sprite* plate = t.sprite("plate.png", 320, 400);
             t.label("放不下的一长串文字", 40, 40, plate)->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
         },
         "overflow: text"},
        {"a text inside its plate",
         [](StageAuditTest& t) {
             // (110, 40) is the middle of the 220 x 80 picture, and three characters need only
             // about 72 of its 200 visible width.
             eng::Sprite* plate = t.sprite("plate.png", 320, 400);
             t.label("放得下", 110, 40, plate)->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
         },
         nullptr},
        {"a pale text on a white card",
         [](StageAuditTest& t) {
             eng::Sprite* card = t.sprite("card.png", 320, 400);
             // This colour on white has a contrast ratio of about 1.3.
             t.label("看不清", 150, 100, card, eng::Size(), eng::Color3B(235, 225, 200))
                 ->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
         },
         "contrast"},
        {"a dark text on a white card",
         [](StageAuditTest& t) {
             eng::Sprite* card = t.sprite("card.png", 320, 400);
             // The same place with a ratio of about 10, so only the colour separates this case
             // from the one before.
             t.label("看得清", 150, 100, card, eng::Size(), eng::Color3B(92, 58, 48))
                 ->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
         },
         nullptr},
        {"texts under a pop-up's panel",
         [](StageAuditTest& t) {
             // These two would count as overlapping, but the card added last covers x 170 to 470
             // and y 300 to 500 and hides both completely.
             t.label("第一行字", 300, 400, nullptr, eng::Size(), eng::Color3B(250, 250, 250));
             t.label("第二行字", 330, 405);
             t.sprite("card.png", 320, 400);
         },
         nullptr},
        {"a text crossed by a picture drawn after it",
         [](StageAuditTest& t) {
             // The post covers x 342 to 348, a thin strip through the text, so a small covered
             // part is enough for a finding.
             t.label("城门练武场", 320, 400);
             t.sprite("post.png", 345, 400);
         },
         "overdrawn: text \"城门练武场\""},
        {"a text on a picture drawn before it",
         [](StageAuditTest& t) {
             // Same nodes and positions as the case before, added the other way round: the drawing
             // order alone decides.
             t.sprite("post.png", 345, 400);
             t.label("城门练武场", 320, 400);
         },
         nullptr},
        {"a text under a picture's clear margin",
         [](StageAuditTest& t) {
             t.label("城门练武场", 320, 400);
             // The plate's visible part starts 10 to the right of its left edge at x 390.
             t.sprite("plate.png", 500, 400);
         },
         nullptr},
        {"a name high on its plate",
         [](StageAuditTest& t) {
             // The plate's middle is at height 40, so the name sits 15 too high while still on the
             // visible part.
             eng::Sprite* plate = t.sprite("plate.png", 320, 400);
             t.label("镇广场", 110, 55, plate)->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
         },
         "off-centre: text \"镇广场\""},
        {"a centred name beside its plate's middle",
         [](StageAuditTest& t) {
             // The middle is at x 110. At 70 the name spans about 34 to 106, inside the plate but
             // 40 off to the left.
             eng::Sprite* plate = t.sprite("plate.png", 320, 400);
             t.label("镇广场", 70, 40, plate)->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
         },
         "off-centre: text \"镇广场\""},
        {"a name laid out from its plate's left edge",
         [](StageAuditTest& t) {
             eng::Sprite* plate = t.sprite("plate.png", 320, 400);
             // An anchor of 0 across makes x 24 the text's left edge. Such a name need not be
             // centred sideways, and its height is still the plate's middle.
             t.label("镇广场", 24, 40, plate)->setAnchorPoint(eng::Vec2(0, 0.5f));
         },
         nullptr},
        {"a name plate with no name", [](StageAuditTest& t) { t.sprite("bg_scenename.png", 320, 400); },
         "empty plate: picture bg_scenename.png"},
        {"a name plate with its name",
         [](StageAuditTest& t) {
             // The name is the plate's sibling here, not its child, so a plate counts as named by
             // a text lying on it.
             t.sprite("bg_scenename.png", 320, 400);
             t.label("镇广场", 320, 400, nullptr, eng::Size(), eng::Color3B(92, 58, 48));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        // Nodes left from the previous case would add findings of their own.
        scene->removeAllChildren();
        c.stage(*this);
        std::vector<std::string> found = audit();
        if (!c.finding) {
            EXPECT_TRUE(found.empty()) << c.name << ":\n" << joined(found);
        } else {
            // This has to be an ASSERT, because the next line reads found[0], which does not exist
            // in an empty list.
            ASSERT_EQ(1u, found.size()) << c.name << ":\n" << joined(found);
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            EXPECT_EQ(0u, found[0].rfind(c.finding, 0)) << c.name << ": " << found[0];
        }
    }
}

TEST_F(StageAuditTest, AHiddenOrFadedNodeIsNotLookedAt) {
    // Visible, this plate would reach x 700 and be reported as outside.
    sprite("plate.png", 600, 400)->setVisible(false);
    label("看不清", 100, 300)->setOpacity(0);
    EXPECT_TRUE(audit().empty()) << joined(audit());
}

TEST(StageAuditContrast, FollowsRelativeLuminance) {
    const struct {
        eng::Color3B a, b;
        double ratio;
    } cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {255, 255, 255}, 1.0},
        {{119, 119, 119}, {255, 255, 255}, 4.48},
        {{255, 255, 0}, {255, 192, 203}, 1.44},  // yellow on pink
    };
    for (const auto& c : cases) {
        // Both orders are checked, since the ratio must not depend on which colour is the text.
        EXPECT_NEAR(c.ratio, StageAudit::contrast(c.a, c.b), 0.05);
        EXPECT_NEAR(c.ratio, StageAudit::contrast(c.b, c.a), 0.05);
    }
}
