// --event ID and finish-events: a writer's preview of one script, through the headless driver.
#include <gtest/gtest.h>

#include <sstream>

#include "StoryTestSupport.h"
#include "app/GameManager.h"
#include "driver/Driver.h"
#include "driver/EventDriverCommands.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/title/BeginScene.h"

namespace {

// Each test starts on the running title scene with the story event hook installed; log capture and
// temporary content exist before SetUp runs, being members.
class EventPreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution(640, 960);
        director.runWithScene(BeginScene::scene());
        story_test::advance(1.0f / 60);
        installStoryEventHook();
    }
    void TearDown() override {
        // The hook is installed through a static call, so it would outlast this fixture and stay
        // active in later tests if it were not cleared.
        EventDriverHook::install(nullptr);
        eng::Director::instance().reset();
    }

    // Looks at the first child only. No running scene or a childless one gives "", so a comparison
    // fails instead of reading a missing child.
    std::string classOfRunningLayer() const {
        eng::Scene* running = eng::Director::instance().runningScene();
        if (!running || running->getChildren().empty()) return "";
        return running->getChildren()[0]->className();
    }

    story_test::LogCapture log;
    story_test::TempWorld world;
};

TEST_F(EventPreviewTest, PlaysTheEventAndReturnsToTheTitle) {
    world.writePicture("bg_bubble.png", 560, 200);
    world.writePicture("white.png", 8, 8);
    world.writePicture("bg_tchoosen.png", 500, 400);
    world.writePicture("butter_dialog.png", 420, 76);
    world.writePicture("butter_dialog2.png", 420, 76);
    // The 4 answers expected below: r1's text splits at "|" into two sentences (2), r2 is one
    // narration (1), and one of r3's two options is picked (1). The music and fin rows need none,
    // and the count is the same whichever option "random" takes.
    world.writeData("77.csv", {"r1,say,0,,2,一|二", "r2,word,0,,很长的一段话",
                               "r3,choose,0,,0||好||5,0||不好||5", "r4,music,0,,40", "r5,fin,0,,"});
    ASSERT_TRUE(startWithEvent("77"));
    EXPECT_FALSE(eng::UserDefault::instance().getBool("playerInfo")) << "a preview saves nothing";
    std::ostringstream out;
    Driver driver(out);
    driver.execute("advance 0.1");
    EXPECT_EQ("EventLayer", classOfRunningLayer());
    CommandResult result = driver.execute("finish-events 30 random");
    EXPECT_EQ(CommandResult::Status::Ok, result.status) << result.line;
    EXPECT_EQ("ok finish-events 4 answer(s)", result.line) << "two sentences, the narration, one option";
    driver.execute("advance 0.5");
    EXPECT_EQ("BeginScene", classOfRunningLayer());
}

TEST_F(EventPreviewTest, RejectsWhatIsNoEventId) {
    // Covers empty, non-numeric, trailing letters, zero, negative, and a number beyond a 32-bit
    // int.
    for (const char* id : {"", "abc", "12x", "0", "-3", "99999999999"}) {
        EXPECT_FALSE(startWithEvent(id)) << id;
        // A frame passes first, so a scene change requested by mistake would show.
        story_test::advance(1.0f / 60);
        EXPECT_EQ("BeginScene", classOfRunningLayer()) << id;
    }
    EXPECT_TRUE(log.has("not an event id"));
}

}  // namespace
