// The course animation stands the girl's own figure in its frames: dressed as recorded, with the
// face and lift its plist gives each frame, playing the frames in the order asked and then ending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/SpriteFrameCache.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"
#include "ui/CourseAnimation.h"
#include "ui/PlayerSprite.h"

namespace {

// Every frame has the same 16 by 16 area at the sheet's corner, with no offset or rotation, so the
// tests can tell frames apart by name only.
std::string frame(const std::string& name) {
    return "<key>" + name +
           "</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</"
           "string><key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>";
}

// Wraps the frame entries in a sheet whose metadata names the picture they are cut from; that
// picture has to be written separately.
std::string sheet(const std::string& picture, const std::vector<std::string>& frames) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (const std::string& f : frames) text += frame(f);
    return text + "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + picture +
           "</string></dict></dict></plist>\n";
}

class CourseAnimationTest : public ::testing::Test {
  protected:
    // The order matters: the fixture world is chosen first, then pictures and plists are written
    // into it, and only then is the animation's sheet loaded. The new game comes last, so that
    // each test sets age and dress on a fresh player.
    void SetUp() override {
        eng::Director::instance().reset();
        world.useFixtures("story/figure");
        for (const char* name :
             {"cloth_76.png", "cloth_78.png", "toufa_183.png", "toufa_195.png", "toufa_229.png",
              "toufa_238.png", "toufa_238_b.png", "anim.png", "faces.png"})
            world.writePicture(name, 64, 64);
        world.write("animation_7_default.plist",
                    sheet("anim.png", {"dh_7_1.png", "dh_7_2.png", "dh_7_3.png"}));
        world.write("character_1_default.plist",
                    sheet("faces.png", {"emote_2_1_1a.png", "emote_2_1_6.png", "emote_2_1_2.png",
                                        "emote_2_3_1a.png", "emote_2_3_6.png", "emote_2_3_2.png"}));
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile("animation_7_default.plist");
        // Faces and lifts are lists with one entry per frame, in the frames' own order. For
        // animation 7, frame 2 has face 6 and lift 14, so she stands at 52 + 14 = 66 there and at
        // 52 in frames 1 and 3.
        world.write("CourseFigure.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>stand</key><string>{150,52}</string><key>scale</key><real>0.5</real>"
                    "<key>animations</key><dict><key>7</key><dict><key>faces</key><string>1a,6,2</string>"
                    "<key>lifts</key><string>0,14,0</string></dict></dict></dict></plist>\n");
        // A borrowed pointer: the game manager holds the player, and the tests do not release it.
        player = GameManager::shareGameManager()->player.get();
        player->newGameFile();
    }
    // Objects waiting in the pool are released before the director is reset, while the fixture
    // world still exists; members are destroyed only after this returns.
    void TearDown() override {
        eng::AutoreleasePool::drain();
        eng::Director::instance().reset();
    }

    // Declared before the world, so it is built first and destroyed last.
    story_test::LogCapture log;
    story_test::TempWorld world;
    Player* player = nullptr;
};

TEST_F(CourseAnimationTest, SheStandsAsSheIsDressed) {
    const struct {
        int age;
        const char* outfit;
        const char* top;
        int group;
    } cases[] = {{12, "76", "183", 1}, {16, "78", "229", 3}};
    // Age and dress are set before create(), and each case makes a new animation, because the
    // figure is checked straight after creation without any play. Ages 12 and 16 fall into groups
    // 1 and 3, the number that also stands in the face names written in SetUp().
    for (const auto& c : cases) {
        player->age = c.age;
        player->dress.set("nowDressing", c.outfit);
        player->dress.set("hairtop", c.top);
        eng::Ptr<CourseAnimation> animation(CourseAnimation::create(7));
        ASSERT_TRUE(animation);
        PlayerSprite* figure = animation->figure();
        ASSERT_NE(nullptr, figure) << c.age;
        EXPECT_EQ(c.group, figure->ageGroup()) << c.age;
        EXPECT_EQ(std::string("cloth_") + c.outfit + ".png", figure->pictureName()) << c.age;
        ASSERT_NE(nullptr, figure->hairTopLayer());
        EXPECT_EQ(std::string("toufa_") + c.top + ".png", figure->hairTopLayer()->pictureName()) << c.age;
        EXPECT_FLOAT_EQ(0.5f, figure->getScale());
        EXPECT_EQ("dh_7_1.png", animation->pictureName());
    }
}

TEST_F(CourseAnimationTest, EachFrameGivesHerItsFaceAndLiftAndThePlayEnds) {
    player->age = 12;
    eng::Ptr<CourseAnimation> animation(CourseAnimation::create(7));
    ASSERT_TRUE(animation && animation->figure());
    eng::Scene* scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    scene->addChild(animation.get());
    bool done = false;
    // Three frames of 0.3 s and a rest of 0.5 s make a round of 1.4 s; two rounds last 2.8 s.
    const float seconds = animation->play({2, 3, 1}, 0.3f, 0.5f, 2, [&] { done = true; });
    EXPECT_FLOAT_EQ(2 * (3 * 0.3f + 0.5f), seconds);

    // Each time falls in the middle of a frame's 0.3 s, so small rounding cannot tip it into the
    // next one. The last step is in the second round: 1.4 + 0.15 = 1.55 s, where frame 2 shows
    // again. Face and lift follow the frame's number, not its place in the play order.
    const struct {
        float at;  // seconds into the play
        const char* picture;
        const char* face;
        float y;
    } steps[] = {
        {0.15f, "dh_7_2.png", "emote_2_1_6.png", 66},
        {0.45f, "dh_7_3.png", "emote_2_1_2.png", 52},
        {0.75f, "dh_7_1.png", "emote_2_1_1a.png", 52},
        {1.55f, "dh_7_2.png", "emote_2_1_6.png", 66},
    };
    float now = 0;
    for (const auto& s : steps) {
        // advance() takes a span, not a moment, so the time already played is subtracted: 0.45 -
        // 0.15 gives 0.3 s.
        story_test::advance(s.at - now);
        now = s.at;
        EXPECT_EQ(s.picture, animation->pictureName()) << s.at;
        EXPECT_EQ(s.face, animation->figure()->emoteLayer()->pictureName()) << s.at;
        EXPECT_FLOAT_EQ(150, animation->figure()->getPositionX()) << s.at;
        EXPECT_FLOAT_EQ(s.y, animation->figure()->getPositionY()) << s.at;
    }
    EXPECT_FALSE(done);
    // From 1.55 s this goes 1.35 s on, to 2.9 s; the extra tenth makes sure the end at 2.8 s is
    // passed despite float rounding.
    story_test::advance(seconds - now + 0.1f);
    EXPECT_TRUE(done);
}

}  // namespace
