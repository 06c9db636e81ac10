// The title's settings pop-up, the help pages and the tips ticker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "audio/AudioEngine.h"
#include "base/Clock.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/settings/SetLayer.h"
#include "screens/settings/gameHelp.h"
#include "screens/title/BeginScene.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "story/StoryTestSupport.h"
#include "text/Label.h"
#include "ui/EventOverlay.h"
#include "ui/TipsLayer.h"

namespace {

using story_test::advance;

// Depth first. A hidden node cuts off its whole branch, so a picture under an invisible parent
// isn't reported even if its own visible flag is set.
void collectPictures(const eng::Node* node, std::vector<std::string>& out) {
    if (!node->isVisible()) return;
    if (!node->pictureName().empty()) out.push_back(node->pictureName());
    for (const eng::Node* child : node->getChildren()) collectPictures(child, out);
}

// Whole file names are compared, which keeps "butter_setup_left.png" apart from
// "butter_setup_left2.png"; the arrow checks in the help tests depend on that.
bool shows(const eng::Node* node, const std::string& picture) {
    std::vector<std::string> pictures;
    collectPictures(node, pictures);
    for (const std::string& p : pictures)
        if (p == picture) return true;
    return false;
}

// Unlike collectPictures, this also enters hidden nodes and reports labels of zero opacity, so a
// tip is found before it has faded in. The pointers are borrowed from the tree and `out` is
// appended to, so clear it before collecting again after nodes may have gone.
void collectLabels(const eng::Node* node, std::vector<const eng::Label*>& out) {
    if (auto* label = dynamic_cast<const eng::Label*>(node)) out.push_back(label);
    for (const eng::Node* child : node->getChildren()) collectLabels(child, out);
}

// Ten strings, of which the ticker test expects only t0 to t8 to turn up; the tenth is there to
// show if the draw ever reaches too far.
const char* kTips = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array>
<string>t0</string><string>t1</string><string>t2</string><string>t3</string><string>t4</string>
<string>t5</string><string>t6</string><string>t7</string><string>t8</string><string>t9 unused</string>
</array></plist>)";

class TitleOverlayTest : public ::testing::Test {
  protected:
    // The director is shared by all tests, so it is reset before anything is put on it. The empty
    // scene then runs for one frame, so that nodes the tests add join a scene already on stage.
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution(640, 960);
        gm = GameManager::shareGameManager();
        eng::AudioEngine::instance().resetCounters();
        gm->audio->stopMusic();
        base = eng::Scene::create();
        director.runWithScene(base);
        advance(1.0f / 60);
    }
    // The clock is reset here because the ticker test pins it; virtual time would otherwise carry
    // over into whichever test runs next.
    void TearDown() override {
        eng::Director::instance().reset();
        eng::Clock::reset();
    }

    story_test::LogCapture log;
    story_test::TempWorld world;
    GameManager* gm = nullptr;
    // The running scene for tests that add their layers by hand. HelpTest replaces it on the
    // stage, so its tests work on `scene` instead.
    eng::Scene* base = nullptr;
};

TEST_F(TitleOverlayTest, EitherMusicButtonFlipsTheSetting) {
    struct Case {
        bool musicOn;
        bool pressOn;  // which of the two buttons
        const char* onPicture;
        const char* offPicture;
        int music;
    };
    // The outcome depends on the starting setting alone: both buttons toggle. Starting from on,
    // either press leaves music 0 and the pictures open1 and close2; starting from off, either
    // gives music 24 with open2 and close1.
    const Case cases[] = {
        {true, true, "setup_sound_open1.png", "setup_sound_close2.png", 0},
        {true, false, "setup_sound_open1.png", "setup_sound_close2.png", 0},
        {false, true, "setup_sound_open2.png", "setup_sound_close1.png", 24},
        {false, false, "setup_sound_open2.png", "setup_sound_close1.png", 24},
    };
    for (const Case& c : cases) {
        eng::UserDefault::instance().setBool("ismusic", c.musicOn);
        // Silence before each case, so that the 24 expected in the last one comes from its own
        // press and not from the case before.
        gm->audio->stopMusic();
        SetLayer* settings = SetLayer::create();
        base->addChild(settings, 100);
        EXPECT_TRUE(shows(settings, c.musicOn ? "setup_sound_open2.png" : "setup_sound_open1.png"));
        if (c.pressOn)
            settings->musicON(nullptr);
        else
            settings->musicOFF(nullptr);
        EXPECT_EQ(eng::UserDefault::instance().getBool("ismusic"), !c.musicOn);
        EXPECT_TRUE(shows(settings, c.onPicture));
        EXPECT_TRUE(shows(settings, c.offPicture));
        EXPECT_EQ(gm->audio->currentMusic, c.music);
        // Takes this pop-up down so that the next case builds its own from the setting it has just
        // written.
        settings->removeFromParent();
    }
}

// A screen under the pop-up that counts the back presses it hears.
struct ScreenUnder : eng::Layer {
    int presses = 0;
    void keyBackClicked() override { ++presses; }
};

TEST_F(TitleOverlayTest, SettingsAreModalAndTheBackKeyClosesThemFirst) {
    auto* under = eng::createObject<ScreenUnder>();
    under->setKeypadEnabled(true);
    // Added before the settings, so both layers listen for the back key and the test can tell
    // which of them gets it.
    base->addChild(under);
    SetLayer* settings = SetLayer::create();
    base->addChild(settings, 100);
    // Set by hand because no title screen opened this pop-up; the check for 0 further down then
    // proves that closing clears it.
    GameState::title().settingsOpen = 1;
    advance(1.0f / 60);
    EXPECT_TRUE(settings->touchBegan(nullptr));
    EXPECT_TRUE(settings->isSwallowsTouches());
    // The layer itself is clear; what it holds is drawn fully.
    for (const eng::Node* child : settings->getChildren()) EXPECT_EQ(child->getDisplayedOpacity(), 255);

    settings->gocredit(nullptr);
    EXPECT_TRUE(log.has("try to goContact"));

    eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
    advance(1.0f / 60);
    // The one child left is the screen under the pop-up.
    EXPECT_EQ(base->getChildren().size(), 1u);
    EXPECT_EQ(under->presses, 0);
    EXPECT_EQ(GameState::title().settingsOpen, 0);
    // Closed, the settings give the key back to the screen under them.
    eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
    EXPECT_EQ(under->presses, 1);
}

class HelpTest : public TitleOverlayTest {
  protected:
    // The base set-up must come first, as it resets the director and would drop a help scene
    // already placed. `help` is null if the scene's first child is of another class.
    void SetUp() override {
        TitleOverlayTest::SetUp();
        scene = gameHelp::scene();
        eng::Director::instance().replaceScene(scene);
        advance(1.0f / 60);
        help = dynamic_cast<gameHelp*>(scene->getChildren().front());
    }
    eng::Scene* scene = nullptr;
    gameHelp* help = nullptr;
};

TEST_F(HelpTest, ArrowsGreyAtTheEndsAndPagesTurn) {
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(shows(help, "butter_setup_left2.png"));
    EXPECT_TRUE(shows(help, "setup_help_0.png"));
    // At the first page the left arrow is a dead end: neither the page number changes nor a turn
    // starts.
    help->functionLeft(nullptr);
    EXPECT_EQ(help->page(), 0);
    EXPECT_FALSE(help->isTurning());

    for (int page = 1; page <= 4; ++page) {
        help->functionRight(nullptr);
        // The page number moves on at the press, while the slide is still running; the pictures
        // are only checked once 0.6 s have let it finish.
        EXPECT_EQ(help->page(), page);
        advance(0.6f);
        EXPECT_FALSE(help->isTurning());
        EXPECT_TRUE(shows(help, "setup_help_" + std::to_string(page) + ".png"));
        EXPECT_FALSE(shows(help, "setup_help_" + std::to_string(page - 1) + ".png")) << "old page removed";
        EXPECT_TRUE(shows(help, "butter_setup_left.png"));
    }
    EXPECT_TRUE(shows(help, "butter_setup_right2.png"));
    help->functionRight(nullptr);
    EXPECT_EQ(help->page(), 4);
    EXPECT_FALSE(help->isTurning());

    for (int page = 3; page >= 0; --page) {
        help->functionLeft(nullptr);
        advance(0.6f);
        EXPECT_EQ(help->page(), page);
        EXPECT_TRUE(shows(help, "butter_setup_right.png"));
    }
    EXPECT_TRUE(shows(help, "butter_setup_left2.png"));
}

TEST_F(HelpTest, PressesWhileAPageMovesAreIgnored) {
    help->functionRight(nullptr);
    // Stops partway through the slide; the 0.4 s further down bring the total to the 0.6 s a turn
    // is given in the test above.
    advance(0.2f);
    eng::Menu* menu = nullptr;
    for (eng::Node* child : help->getChildren())
        if (auto* m = dynamic_cast<eng::Menu*>(child)) menu = m;
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isEnabled());
    // Calling the handlers directly bypasses the disabled menu, so here they have to turn the
    // presses down themselves.
    help->functionRight(nullptr);
    help->functionLeft(nullptr);
    EXPECT_EQ(help->page(), 1);
    advance(0.4f);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(help->page(), 1);
}

TEST_F(HelpTest, CloseAndBackKeyReturnToTheTitle) {
    for (bool byKey : {false, true}) {
        if (byKey)
            eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
        else
            help->quit(nullptr);
        advance(1.0f / 60);
        eng::Scene* running = eng::Director::instance().runningScene();
        ASSERT_FALSE(running->getChildren().empty());
        EXPECT_STREQ(running->getChildren().front()->className(), "BeginScene");
        // The title now hears the back key: it asks whether to quit.
        eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
        advance(1.0f / 60);
        auto* title = dynamic_cast<BeginScene*>(running->getChildren().front());
        ASSERT_NE(title, nullptr);
        EXPECT_NE(title->popup(), nullptr) << byKey;
        // Leaving has replaced the help scene, so a new one is opened for the next way out and
        // `help` is pointed at it.
        scene = gameHelp::scene();
        eng::Director::instance().replaceScene(scene);
        advance(1.0f / 60);
        help = dynamic_cast<gameHelp*>(scene->getChildren().front());
    }
}

TEST(TipsDraw, NeverTheSameTipTwiceInARow) {
    // 200 seeds with each of 9 previous tips, 1800 draws in all.
    for (long seconds = 1000; seconds < 1200; ++seconds) {
        for (int last = 0; last < 9; ++last) {
            const int tip = TipsLayer::drawTip(seconds, last, 9);
            EXPECT_NE(tip, last);
            EXPECT_GE(tip, 0);
            EXPECT_LT(tip, 9);
        }
    }
    // Lists too short to choose from.
    EXPECT_EQ(TipsLayer::drawTip(5, 0, 0), -1);
    // With a single tip, repeating it is the only choice, so the rule against repeats gives way.
    EXPECT_EQ(TipsLayer::drawTip(5, 0, 1), 0);
}

TEST_F(TitleOverlayTest, TickerShowsANewTipEveryEightSeconds) {
    world.write("tipstrings.plist", kTips);
    eng::Clock::useVirtualTime();
    // Pinned before the ticker is created, because the first tip is drawn during creation; a fixed
    // time makes that draw the same on every run.
    eng::Clock::pin(5000);
    TipsLayer* tips = TipsLayer::create();
    base->addChild(tips);
    std::vector<const eng::Label*> labels;
    collectLabels(tips, labels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NE(labels[0]->getString(), "t0");  // the remembered index starts at 0
    EXPECT_EQ(labels[0]->getOpacity(), 0);
    std::string last = labels[0]->getString();
    for (int i = 0; i < 5; ++i) {
        // Slightly longer than the 8 s period, so each step crosses exactly one change: checks at
        // 8.5, 17, 25.5, 34 and 42.5 s follow changes at 8, 16, 24, 32 and 40 s. The new tip is
        // then at most 2.5 s old, well within its 7 s.
        advance(8.5f);
        labels.clear();
        collectLabels(tips, labels);
        ASSERT_EQ(labels.size(), 1u) << "the previous tip is gone after its 7 s";
        EXPECT_NE(labels[0]->getString(), last);
        EXPECT_NE(labels[0]->getString(), "t9 unused");
        last = labels[0]->getString();
    }
}

// An event as the ticker sees it: playing until it ends.
struct PlayingEvent : EventOverlay {
    // Marks the event finished but leaves it in the scene, so the test can separate an event that
    // has ended from one that was removed.
    void end() { finished_ = true; }
};

TEST_F(TitleOverlayTest, TickerHidesWhileAnEventPlaysOverItsScreen) {
    world.write("tipstrings.plist", kTips);
    TipsLayer* tips = TipsLayer::create();
    base->addChild(tips, 10);
    advance(1.0f / 60);
    EXPECT_TRUE(tips->isVisible());
    auto* event = eng::createObject<PlayingEvent>();
    // Order 3 lies below the ticker's 10, so the ticker would be drawn over the event if it stayed
    // visible.
    base->addChild(event, 3);
    advance(1.0f / 60);
    EXPECT_FALSE(tips->isVisible()) << "a tip would run across the legs of the event's people";
    event->end();
    advance(1.0f / 60);
    EXPECT_TRUE(tips->isVisible());
}

TEST_F(TitleOverlayTest, TickerWithoutTipsShowsNothing) {
    TipsLayer* tips = TipsLayer::create();
    base->addChild(tips);
    // Long enough to pass the changes at 8 and 16 s, so later draws are covered as well as the
    // first.
    advance(17);
    EXPECT_TRUE(tips->getChildren().empty());
    EXPECT_TRUE(log.has("tipstrings.plist"));
}

}  // namespace
