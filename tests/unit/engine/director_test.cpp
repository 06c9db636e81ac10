/*
 * Drives the director frame by frame and checks scene changes, transitions, the mapping between
 * window and design area, and start-up. Layers write their enter and exit calls into one shared
 * list, which tests clear between steps and compare with the expected order. A scene change is
 * only asked for at the call and carried out in a later frame, so tests run a frame before they
 * look at the result.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "actions/ActionInterval.h"
#include "app/AppDelegate.h"
#include "app/LogoLayer.h"
#include "app/NativeEntry.h"
#include "base/Notification.h"
#include "platform/UserDefault.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Transition.h"

namespace {

// Shared by all tests here, because layers are also made inside call-backs that have no fixture at
// hand. Whatever is logged after a test's last check stays until the next set-up clears it.
std::vector<std::string> events;

// Each override logs first and then passes the call on to Layer, so an entry marks the start of a
// step and not its completion.
struct Watched : eng::Layer {
    std::string id;
    void onEnter() override {
        events.push_back(id + ".enter");
        Layer::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        events.push_back(id + ".entered");
        Layer::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        events.push_back(id + ".leaving");
        Layer::onExitTransitionDidStart();
    }
    void onExit() override {
        events.push_back(id + ".exit");
        Layer::onExit();
    }
};

// The layer is created with one reference, which autorelease gives up later; from addChild on the
// scene keeps it alive. The id is set before the layer can enter, so no event is logged without
// it.
eng::Scene* watchedScene(const std::string& id) {
    auto* layer = new Watched();
    layer->init();
    layer->autorelease();
    layer->id = id;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

class DirectorTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the reset in the base set-up, so events that the reset may cause do not
        // reach the test.
        events.clear();
    }
    eng::Director& director() { return eng::Director::instance(); }
};

TEST_F(DirectorTest, ReplacePushPopCallEnterAndExitInOrder) {
    eng::Scene* a = watchedScene("a");
    director().runWithScene(a);
    EXPECT_TRUE(events.empty());  // changes wait for the next frame
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.enter", "a.entered"}));

    events.clear();
    // A pushed scene covers the old one without dropping it: `a` exits but stays on the stack, so
    // the pop below brings back the same object.
    director().pushScene(watchedScene("b"));
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.leaving", "a.exit", "b.enter", "b.entered"}));

    events.clear();
    director().popScene();
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"b.leaving", "b.exit", "a.enter", "a.entered"}));
    EXPECT_EQ(director().runningScene(), a);

    events.clear();
    // Replacing swaps the top of the stack, so the count stays 1 and the pop that follows empties
    // it.
    director().replaceScene(watchedScene("c"));
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.leaving", "a.exit", "c.enter", "c.entered"}));
    EXPECT_EQ(director().sceneCount(), 1u);

    director().popScene();  // the last scene: the game ends
    frames(1);
    EXPECT_TRUE(director().isEnded());
}

TEST_F(DirectorTest, ASceneGivenUpBeforeItRanLetsGoOfItsNodes) {
    // A node of the given-up scene runs an action and a schedule from its set-up, as screens do.
    struct Case {
        const char* name;
        std::function<void(eng::Scene*)> showThenGiveUp;
    };
    // Each case asks for the scene and gives it up within the same frame, so it never gets to
    // enter.
    const Case cases[] = {
        {"replaced",
         [this](eng::Scene* s) {
             director().replaceScene(s);
             director().replaceScene(eng::Scene::create());
         }},
        {"pushed then replaced",
         [this](eng::Scene* s) {
             director().pushScene(s);
             director().replaceScene(eng::Scene::create());
         }},
        {"pushed then popped",
         [this](eng::Scene* s) {
             director().pushScene(s);
             director().popScene();
         }},
    };
    for (const Case& c : cases) {
        director().reset();
        // With a scene already running, the one under test is only waiting for its turn when it is
        // given up.
        director().runWithScene(eng::Scene::create());
        frames(1);
        eng::Ptr<eng::Node> node(eng::Node::create());
        // Neither this action nor the schedule below ever ends by itself, so a reference they hold
        // on the node goes away only if giving up the scene cleans them up.
        node->runAction(eng::RepeatForever::create(eng::MoveBy::create(1.0f, eng::Vec2(10, 0))));
        node->schedule(
            "tick", [](float) {}, 0.5f, eng::Node::kRepeatForever, 0);
        eng::Scene* given = eng::Scene::create();
        given->addChild(node.get());
        c.showThenGiveUp(given);
        frames(2);
        EXPECT_EQ(node->referenceCount(), 1u) << c.name;  // only this test holds it
        EXPECT_EQ(node->getPositionX(), 0.0f) << c.name;  // its action never ran
    }
}

TEST_F(DirectorTest, TransitionsRunBothScenesAndFinishInTheUsualOrder) {
    struct Case {
        const char* kind;
        std::function<eng::Scene*(eng::Scene*)> wrap;
    };
    for (const Case& c :
         {Case{"fade", [](eng::Scene* s) { return eng::TransitionFade::create(1.0f, s); }},
          Case{"cross-fade", [](eng::Scene* s) { return eng::TransitionCrossFade::create(0.5f, s); }}}) {
        director().reset();
        events.clear();
        director().runWithScene(watchedScene("a"));
        frames(1);
        events.clear();
        director().replaceScene(c.wrap(watchedScene("b")));
        frames(1);
        // During the transition both scenes are on the stage: the old one has begun to leave but
        // not exited, and the new one has entered but not finished. Touches are off for that time.
        EXPECT_EQ(events, (std::vector<std::string>{"a.leaving", "b.enter"})) << c.kind;
        EXPECT_TRUE(director().isTransitionRunning());
        EXPECT_FALSE(director().touchDispatcher().isDispatchEvents());
        // The longer transition lasts 60 frames, so 90 see both kinds to their end.
        frames(90);
        EXPECT_EQ(events, (std::vector<std::string>{"a.leaving", "b.enter", "a.exit", "b.entered"}))
            << c.kind;
        EXPECT_FALSE(director().isTransitionRunning());
        EXPECT_TRUE(director().touchDispatcher().isDispatchEvents());
    }
}

TEST_F(DirectorTest, FadeCoversTheSwitchWithTheColour) {
    director().runWithScene(watchedScene("a"));
    frames(1);
    auto* fade = eng::TransitionFade::create(1.0f, watchedScene("b"), eng::Color3B::white());
    director().replaceScene(fade);
    frames(1);  // the transition's first frame
    // The cover reaches 255 in the first half second, so one frame gives 255 / 30 = 8.5, rounded
    // to 9. After 45 frames it is halfway down again, at about 127.5.
    EXPECT_EQ(fade->coverOpacity(), 9);
    frames(29);  // halfway: the colour covers all
    EXPECT_EQ(fade->coverOpacity(), 255);
    frames(15);
    EXPECT_NEAR(fade->coverOpacity(), 128, 1);
}

TEST_F(DirectorTest, ASceneReplacedFromItsOwnCallbackIsSafe) {
    eng::Scene* a = watchedScene("a");
    director().runWithScene(a);
    frames(1);
    // The scene asks for its own replacement while its scheduled call is still running, so it must
    // outlive that call. The delay is 6 frames and the switch waits for the next one; 8 leave room
    // for both.
    a->scheduleOnce(
        "go", [](float) { eng::Director::instance().replaceScene(watchedScene("b")); }, 0.1f);
    frames(8);
    EXPECT_EQ(events.back(), "b.entered");
}

TEST_F(DirectorTest, StoppedAnimationFreezesTime) {
    director().runWithScene(watchedScene("a"));
    frames(1);
    director().stopAnimation();
    frames(10);
    // Only the frame before the stop counts; the ten main loop calls made while stopped add
    // nothing, and the ten after the restart give 11.
    EXPECT_EQ(director().totalFrames(), 1u);
    director().startAnimation();
    frames(10);
    EXPECT_EQ(director().totalFrames(), 11u);
}

TEST_F(DirectorTest, LetterBoxShowsTheWholeDesignArea) {
    struct Case {
        float fw, fh, dh;
        eng::Rect viewport;
    };
    // The scale is the smaller of the two ratios and the rest is split into equal bars. 1280 x
    // 1136 gives min(2, 1) = 1 and bars of (1280 - 640) / 2 = 320; 320 x 1136 gives 0.5, a height
    // of 568 and bars of 284.
    for (const Case& c :
         {Case{640, 1136, 1136, {0, 0, 640, 1136}}, Case{1280, 1136, 1136, {320, 0, 640, 1136}},
          Case{320, 1136, 1136, {0, 284, 320, 568}}, Case{640, 960, 960, {0, 0, 640, 960}}}) {
        director().setFrameSize(c.fw, c.fh);
        director().setDesignResolution(640, c.dh);
        eng::Rect v = director().viewport();
        EXPECT_EQ(v, c.viewport) << c.fw << "x" << c.fh;
    }
    // Window point (top-left origin) to design point (bottom-left origin) through the bars.
    director().setFrameSize(1280, 1136);
    director().setDesignResolution(640, 1136);
    // The left bar is 320 wide, so window x 320 is design x 0, and the top of the window is design
    // y 1136. The way back gives 640 + 320 = 960.
    eng::Vec2 p = director().convertToDesign({320, 0});
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 1136);
    eng::Vec2 w = director().convertToWindow({640, 0});
    EXPECT_FLOAT_EQ(w.x, 960);
    EXPECT_FLOAT_EQ(w.y, 1136);
}

TEST_F(DirectorTest, TheLogoGivesWayToTheTitleAfterOneAndAHalfSeconds) {
    eng::UserDefault::instance().openInMemory();  // the title reads the save
    director().runWithScene(LogoLayer::scene());
    frames(90);  // the replacement is asked for on frame 90 and happens at the start of frame 91
    EXPECT_STREQ(director().runningScene()->getChildren()[0]->className(), "LogoLayer");
    frames(1);
    EXPECT_STREQ(director().runningScene()->getChildren()[0]->className(), "BeginScene");
}

TEST_F(DirectorTest, ARecreatedSurfaceRestoresGraphicsWithoutRelaunching) {
    director().setFrameSize(640, 1136);  // the surface existed before
    director().runWithScene(watchedScene("a"));
    frames(1);
    int restored = 0, told = 0;
    int hook = director().addGraphicsRestoreHook([&] { ++restored; });
    // The observer and the hook hold references to local counters, so both are removed before the
    // test ends.
    eng::NotificationCenter::instance().addObserver(this, "event_come_to_foreground",
                                                    [&](const std::string&) { ++told; });
    sprout_native_init(640, 1136);
    frames(1);
    eng::NotificationCenter::instance().removeAllObservers(this);
    director().removeGraphicsRestoreHook(hook);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(told, 1);
    // A fresh launch would run another scene and add events here; the list still holds only the
    // first entry of `a`.
    EXPECT_EQ(events, (std::vector<std::string>{"a.enter", "a.entered"}));  // no new launch
    EXPECT_EQ(sprout_native_on_load(nullptr), 0x00010004);
}

// The height is 640 * h / w, cut to a whole number and held between 960 and 1136: 1080 x 1920
// gives 1137.8 and is lowered to 1136. A width of 0 cannot be divided by and gives 960.
TEST(StartUp, DesignHeightIsTruncatedAndClamped) {
    struct Case {
        int w, h, expected;
    };
    for (Case c : {Case{640, 960, 960}, Case{640, 1136, 1136}, Case{1080, 1920, 1136}, Case{720, 1600, 1136},
                   Case{600, 1000, 1066},  // 3:5 gives 1066.67, truncated
                   Case{768, 1024, 960},   // 3:4 gives 853, raised
                   Case{750, 1334, 1136}, Case{0, 100, 960}}) {
        EXPECT_EQ(AppDelegate::designHeight(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

}  // namespace
