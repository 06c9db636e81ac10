// Changing screen by name: show, push, pop and overlays, and what an unknown name does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/ArrivalWait.h"
#include "foundation/ScreenRouter.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "story/StoryTestSupport.h"

namespace {

using story_test::advance;

// Fixture for the router tests. It puts one known scene under the director and registers a screen
// that counts its builds, a screen whose builder fails, and an overlay.
class ScreenRouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution(640, 960);
        base = eng::Scene::create();
        director.runWithScene(base);
        // Scene changes are checked after a frame step throughout these tests, so base gets its
        // step here before a test looks at running().
        advance(1.0f / 60);
        // The builder captures this fixture, so it is registered in SetUp, once per test. The
        // router is one shared instance, and built and lastNumber must belong to the test that is
        // running.
        router.addScreen("test/plain", [this](const RouteArgs& args) {
            ++built;
            lastNumber = args.number;
            return eng::Scene::create();
        });
        router.addScreen("test/broken", [](const RouteArgs&) -> eng::Scene* { return nullptr; });
        // The number goes into the tag, so a test can see on the returned node that the arguments
        // reached the builder.
        router.addOverlay("test/panel", [](const RouteArgs& args) -> eng::Node* {
            eng::Layer* panel = eng::Layer::create();
            panel->setTag(args.number);
            return panel;
        });
    }
    void TearDown() override { eng::Director::instance().reset(); }

    eng::Scene* running() const { return eng::Director::instance().runningScene(); }
    size_t logged(const std::string& needle) const {
        size_t n = 0;
        // The comparison adds 1 for a line that contains the needle, however often it occurs in
        // that line, so the result counts log lines.
        for (const std::string& line : log.lines) n += line.find(needle) != std::string::npos;
        return n;
    }

    story_test::LogCapture log;
    ScreenRouter& router = ScreenRouter::instance();
    eng::Scene* base = nullptr;
    int built = 0;
    int lastNumber = -1;
};

TEST_F(ScreenRouterTest, ANameNobodyRegisteredLogsOneLineAndChangesNothing) {
    const size_t children = base->getChildrenCount();
    EXPECT_FALSE(router.show("test/nowhere"));
    EXPECT_FALSE(router.push("test/nowhere"));
    EXPECT_EQ(router.scene("test/nowhere"), nullptr);
    EXPECT_EQ(router.open("test/nowhere", base, 1), nullptr);
    EXPECT_FALSE(router.show("test/broken"));
    advance(1.0f / 60);
    EXPECT_EQ(running(), base);
    EXPECT_EQ(eng::Director::instance().sceneCount(), 1u);
    EXPECT_EQ(base->getChildrenCount(), children);
    // One line for each of the four calls above: show, push, scene and open.
    EXPECT_EQ(logged("\"test/nowhere\""), 4u);
    EXPECT_EQ(logged("\"test/broken\": the screen could not be built"), 1u);
}

TEST_F(ScreenRouterTest, SceneBuildsTheScreenAndLeavesTheRunningOneInPlace) {
    eng::Scene* made = router.scene("test/plain", {5});
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, base);
    EXPECT_EQ(lastNumber, 5);
    // A scene change left pending by scene() would take effect in this step, so the checks after
    // it would catch one.
    advance(1.0f / 60);
    EXPECT_EQ(running(), base);
    EXPECT_EQ(eng::Director::instance().sceneCount(), 1u);
}

TEST_F(ScreenRouterTest, ShowReplacesPushKeepsTheScreenUnderneathForPop) {
    ASSERT_TRUE(router.show("test/plain", {7}));
    advance(1.0f / 60);
    eng::Scene* shown = running();
    EXPECT_NE(shown, base);
    EXPECT_EQ(lastNumber, 7);
    EXPECT_EQ(eng::Director::instance().sceneCount(), 1u);

    ASSERT_TRUE(router.push("test/plain", {8}));
    advance(1.0f / 60);
    EXPECT_NE(running(), shown);
    // show swapped base out and left the count at 1; push adds to it, which gives pop something to
    // return to.
    EXPECT_EQ(eng::Director::instance().sceneCount(), 2u);
    EXPECT_EQ(lastNumber, 8);

    EXPECT_TRUE(router.pop());
    advance(1.0f / 60);
    EXPECT_EQ(running(), shown);
    // Nothing underneath: popping would end the game, so it stays.
    EXPECT_FALSE(router.pop());
    advance(1.0f / 60);
    EXPECT_EQ(running(), shown);
    EXPECT_FALSE(eng::Director::instance().isEnded());
    EXPECT_EQ(logged("there is none"), 1u);
    // One build for show and one for push. pop brings back the scene object that was kept and does
    // not build it again.
    EXPECT_EQ(built, 2);
}

TEST_F(ScreenRouterTest, AnOverlayGoesOnItsHostAtItsDepthOrIsHandedBack) {
    eng::Node* panel = router.open("test/panel", base, 5, {3});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), base);
    EXPECT_EQ(panel->getZOrder(), 5);
    EXPECT_EQ(panel->getTag(), 3);

    eng::Node* loose = router.open("test/panel", nullptr, 0);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(running(), base);
}

// A screen whose files are still on their way opens only once they are there, behind a spinner that
// takes the touches; a screen whose files are all there, or one that needs none of the pending files,
// opens at once.
TEST_F(ScreenRouterTest, AScreenWaitsForItsPendingFilesBehindASpinner) {
    // mkdtemp writes the final name over the XXXXXX, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/sprout-arriving-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    eng::FileUtils& files = eng::FileUtils::instance();
    const std::vector<std::string> searchPaths = files.searchPaths();
    // With the empty folder as the sole search path, cg_7.jpg cannot be found until the test
    // creates it.
    files.setSearchPaths({folder});
    // One file is pending. test/plain needs the cg kind, which cg_7.jpg belongs to; test/other
    // needs bg, which matches nothing pending, so it opens at once.
    files.arriving().load("file cg_7.jpg\nneeds test/plain cg\nneeds test/other bg\n");

    router.addScreen("test/other", [](const RouteArgs&) { return eng::Scene::create(); });
    ASSERT_TRUE(router.show("test/other"));
    advance(1.0f / 60);
    // built counts builds of test/plain alone, so opening test/other leaves it at 0.
    EXPECT_EQ(built, 0);
    EXPECT_FALSE(ArrivalWait::waiting());
    eng::Scene* other = running();

    ASSERT_TRUE(router.show("test/plain", {4}));
    for (int i = 0; i < 30; ++i) advance(1.0f / 60);
    EXPECT_EQ(built, 0) << "the screen opened before its picture came";
    EXPECT_EQ(running(), other);
    EXPECT_TRUE(ArrivalWait::waiting());
    EXPECT_EQ(logged("\"test/plain\" waits for 1 files"), 1u);

    const std::string picture = std::string(folder) + "/cg_7.jpg";
    // An empty file is enough to end the wait: what counts is that the file is there, not what it
    // holds.
    std::fclose(std::fopen(picture.c_str(), "w"));
    for (int i = 0; i < 30; ++i) advance(1.0f / 60);
    EXPECT_EQ(built, 1);
    // The 4 given to show() before the wait is still the argument used when the screen is built.
    EXPECT_EQ(lastNumber, 4);
    EXPECT_NE(running(), other);
    EXPECT_FALSE(ArrivalWait::waiting());
    EXPECT_EQ(files.arriving().pendingCount(), 0u);

    // rmdir removes empty folders only, so the picture has to go first.
    std::remove(picture.c_str());
    rmdir(folder);
    // The search paths belong to the shared FileUtils, so the earlier ones are put back for later
    // tests.
    files.setSearchPaths(searchPaths);
}

}  // namespace
