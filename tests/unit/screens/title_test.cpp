// The title screen and the opening: buttons by saved-game state, new game with and without a save,
// continue, the back-key codes and the opening's picture story.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "audio/AudioEngine.h"
#include "foundation/BoPoint.h"
#include "host/DesktopHost.h"
#include "host/Quorin_android.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/settings/SetLayer.h"
#include "screens/settings/SlotsLayer.h"
#include "screens/title/BeginCGLayer.h"
#include "screens/title/BeginScene.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"
#include "text/Label.h"
#include "ui/MaskLayercolor.h"

namespace {

using story_test::advance;

// The pictures shown by a node's subtree, in drawing order.
void collectPictures(const eng::Node* node, std::vector<std::string>& out) {
    // An invisible node hides its whole subtree, so a visible child under it isn't listed either.
    if (!node->isVisible()) return;
    if (!node->pictureName().empty()) out.push_back(node->pictureName());
    // A node's own picture goes in before its children's, so front() of the result is the node's
    // own picture if it has one, else the first one found below it.
    for (const eng::Node* child : node->getChildren()) collectPictures(child, out);
}

// Compares whole names, ending included. Only the subtree from `node` down is looked at, so an
// invisible parent above it makes no difference.
bool shows(const eng::Node* node, const std::string& picture) {
    std::vector<std::string> pictures;
    collectPictures(node, pictures);
    return std::find(pictures.begin(), pictures.end(), picture) != pictures.end();
}

// Depth-first search that tests the node itself before its children and returns the first match,
// or null. Unlike collectPictures it ignores visibility. The pointer is borrowed from the tree and
// lasts no longer than the node.
template <class T>
T* findChild(eng::Node* node) {
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (eng::Node* child : node->getChildren())
        if (T* found = findChild<T>(child)) return found;
    return nullptr;
}

// Each test gets its own log capture and temporary world. They are members, so the preference
// store is already open when SetUp writes to it; touching the store earlier would trip the guard
// on unopened use.
class TitleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        // The director is one shared instance, so scenes, keys and touches of an earlier test
        // would otherwise reach this one.
        director.reset();
        director.setDesignResolution(640, 960);
        gm = GameManager::shareGameManager();
        // This state lives outside the fixture too: the continue test ends with the flag at 1.
        GameState::title().replayEnding = 0;
        // The store starts out empty, so the music switch is written explicitly and the checks on
        // currentMusic don't rest on a default.
        eng::UserDefault::instance().setBool("ismusic", true);
        eng::AudioEngine::instance().resetCounters();
    }
    // Runs before the members are destroyed, so the scenes are dropped while the temporary world
    // and the log sink still exist.
    void TearDown() override { eng::Director::instance().reset(); }

    // A saved playthrough and world, as the call-name screen's done leaves them.
    void saveGame(int year) {
        // Works on the live player, so memory and store hold the same values afterwards. A test
        // that wants to prove loading has to change the memory first.
        Player& p = *gm->player;
        p.slotIndex = 0;
        p.newGameFile();
        p.newWorld();
        p.year = year;
        // Set after the two resets, which would otherwise undo it. 4321 differs from the 3000
        // coins of a fresh game, so a test can tell a kept world from a new one.
        p.coins = 4321;
        p.ownedItems.push_back("300");
        p.albumCg1.push_back("7");
        p.saveProfile();
    }

    // Builds the title, makes it the running scene and runs one frame. The layer has to be the
    // scene's first child, otherwise the result is null. The scene owns it, so the pointer is dead
    // once the director is reset.
    BeginScene* showTitle() {
        eng::Scene* scene = BeginScene::scene();
        eng::Director::instance().runWithScene(scene);
        advance(1.0f / 60);
        return dynamic_cast<BeginScene*>(scene->getChildren().front());
    }

    // Class name of the first child of the running scene, or an empty string when there is none. A
    // scene change shows here after the next frame, so callers advance by 1/60 first: 1/60 * 60 +
    // 0.5 truncates to one frame.
    static std::string runningLayer() {
        eng::Scene* scene = eng::Director::instance().runningScene();
        if (!scene || scene->getChildren().empty()) return "";
        return scene->getChildren().front()->className();
    }

    // Declared before `world`, so it is destroyed after it and still catches what is logged while
    // the folders are removed.
    story_test::LogCapture log;
    story_test::TempWorld world;
    GameManager* gm = nullptr;
};

// A host with or without a "more games" page.
class PageHost : public DesktopHost {
  public:
    // Everything except this one answer comes from DesktopHost, so two cases that differ in `page`
    // differ in nothing else about the host.
    explicit PageHost(bool page) : page_(page) {}
    bool offersMoreGames() const override { return page_; }

  private:
    bool page_;
};

TEST_F(TitleTest, ButtonsFollowTheSavedGameAndTheHost) {
    struct Case {
        bool saved;
        bool morePage;
        std::vector<std::string> buttons;
    };
    // The case without a save has to stay first: the store isn't cleared between cases, so once
    // saveGame has run every later title finds a save.
    const Case cases[] = {
        {false,
         true,
         {"button_newgame.png", "button_setup.png", "button_help.png", "button_more.png",
          "button_slots.png"}},
        {true,
         true,
         {"button_newgame.png", "button_continue.png", "button_album.png", "button_setup.png",
          "button_help.png", "button_more.png", "button_slots.png"}},
        {true,
         false,
         {"button_newgame.png", "button_continue.png", "button_album.png", "button_setup.png",
          "button_help.png", "button_slots.png"}},
    };
    // Kept so that the host in use before the test can be put back after each case.
    HostInterface* before = Quorin_android::defaultHost();
    for (const Case& c : cases) {
        if (c.saved) saveGame(1);
        PageHost host(c.morePage);
        // Installed before the title is built, so the title meets this host from its construction
        // on. The pointer refers to a local of the loop body and must not stay installed beyond
        // it.
        Quorin_android::setDefaultHost(&host);
        BeginScene* title = showTitle();
        ASSERT_NE(title, nullptr);
        eng::Menu* menu = findChild<eng::Menu>(title);
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> buttons;
        for (eng::Node* item : menu->getChildren()) {
            std::vector<std::string> pictures;
            collectPictures(item, pictures);
            // A button without a visible picture adds an empty string, so it shows up as a
            // mismatch in the list instead of reading front() of an empty vector.
            buttons.push_back(pictures.empty() ? "" : pictures.front());
        }
        // The comparison covers order as well as content: the buttons must be the menu's children
        // in the listed sequence.
        EXPECT_EQ(buttons, c.buttons) << "saved " << c.saved << ", page " << c.morePage;
        // The title goes first, while its host is still alive, and then the earlier host returns
        // before `host` leaves scope.
        eng::Director::instance().reset();
        Quorin_android::setDefaultHost(before);
    }
}

TEST_F(TitleTest, TheWayIntoAGameIsLargestAndEveryRowIsCentred) {
    // The way in: new game alone on a first launch, new game and continue with a save.
    const struct {
        bool saved;
        std::vector<std::string> largest;
    } cases[] = {{false, {"button_newgame.png"}}, {true, {"button_newgame.png", "button_continue.png"}}};
    // The buttons at the sizes the pack draws them: tiles and pills.
    for (const char* tile : {"button_newgame.png", "button_continue.png", "button_album.png"})
        world.writePicture(tile, 144, 110);
    // A pill covers 160 * 76 = 12160 and a tile 144 * 110 = 15840. The album is a tile as well but
    // not a way in, so with a save the layout itself has to draw it smaller than new game and
    // continue.
    for (const char* pill : {"button_setup.png", "button_help.png", "button_slots.png", "button_more.png"})
        world.writePicture(pill, 160, 76);
    for (const auto& c : cases) {
        if (c.saved) saveGame(1);
        BeginScene* title = showTitle();
        ASSERT_NE(title, nullptr);
        eng::Menu* menu = findChild<eng::Menu>(title);
        ASSERT_NE(menu, nullptr);
        const float width = menu->getParent()->getContentSize().width;
        // Centres are rounded to whole units for the key, so 299.8 and 300.2 fall into the same
        // row.
        std::map<int, std::vector<float>> rows;  // the buttons' centres across, by height
        // Neutral starting values: any real area is above 0 and below 1e9, so the first button of
        // each kind replaces them.
        float largestOther = 0, smallestWayIn = 1e9f;
        std::vector<eng::Rect> boxes;
        for (eng::Node* item : menu->getChildren()) {
            std::vector<std::string> pictures;
            collectPictures(item, pictures);
            const eng::Rect box = item->boundingBox();
            for (const eng::Rect& other : boxes)
                EXPECT_FALSE(box.intersects(other)) << pictures.front() << " overlaps another button";
            // Added after the comparison, so a box is never tested against itself and each pair is
            // tested once.
            boxes.push_back(box);
            rows[static_cast<int>(std::lround(box.midY()))].push_back(box.midX());
            const float area = box.size.width * box.size.height;
            const bool wayIn =
                std::find(c.largest.begin(), c.largest.end(), pictures.front()) != c.largest.end();
            if (wayIn)
                smallestWayIn = std::min(smallestWayIn, area);
            else
                largestOther = std::max(largestOther, area);
        }
        // Strictly greater, and the smallest way in against the largest other button, so one way
        // in drawn at an equal size is enough to fail.
        EXPECT_GT(smallestWayIn, largestOther) << "saved " << c.saved;
        for (const auto& [y, xs] : rows) {
            float sum = 0;
            for (float x : xs) sum += x;
            // The mean of the centres must be the middle. With a width of 640, centres at 160, 320
            // and 480 give 320; if the third place were left empty, the mean would be 240 and the
            // row would fail.
            EXPECT_NEAR(width / 2, sum / static_cast<float>(xs.size()), 0.5f)
                << "saved " << c.saved << ": the row at " << y << " leaves a gap";
        }
        eng::Director::instance().reset();
    }
}

TEST_F(TitleTest, NewGameWithoutASaveStartsAFreshWorld) {
    BeginScene* title = showTitle();
    // Leftovers in memory with no save behind them. The new game has to replace both, so they are
    // chosen to differ from the fresh values.
    gm->player->coins = 5;
    gm->player->albumCg1 = {"3"};
    // The button callbacks are called directly with a null sender, without a touch.
    title->functionBegin(nullptr);
    EXPECT_EQ(title->popup(), nullptr);
    EXPECT_EQ(gm->player->coins, 3000);
    EXPECT_TRUE(gm->player->albumCg1.empty());
    EXPECT_EQ(gm->player->kidName.str(), "小养");
    advance(1.0f / 60);
    EXPECT_EQ(runningLayer(), "BeginCGLayer");
    // Nothing is saved before the naming screens complete.
    EXPECT_FALSE(eng::UserDefault::instance().getBool("playerInfo"));
}

TEST_F(TitleTest, NewGameOverASaveAsksFirstAndKeepsTheWorld) {
    saveGame(3);
    BeginScene* title = showTitle();
    // Differs from the default name, so the later check shows that the child is reset while the
    // world is kept.
    gm->player->kidName = "阿花";
    title->functionBegin(nullptr);
    ASSERT_NE(title->popup(), nullptr);
    advance(1.0f / 60);
    // Asking leaves the title running: even after a frame no scene change has happened.
    EXPECT_EQ(runningLayer(), "BeginScene");

    // Set to 1 so that the 0 expected below must come from the confirmation and not from SetUp.
    GameState::title().replayEnding = 1;
    title->newGamebegan(nullptr);
    const Player& p = *gm->player;
    // Coins, items and album belong to the world and survive. The year goes from 3 back to 1 and
    // the name to its default, since those belong to the playthrough.
    EXPECT_EQ(p.coins, 4321);
    EXPECT_NE(std::find(p.ownedItems.begin(), p.ownedItems.end(), "300"), p.ownedItems.end());
    EXPECT_EQ(p.albumCg1, StringArray{"7"});
    EXPECT_EQ(p.year, 1);
    EXPECT_EQ(p.kidName.str(), "小养");
    EXPECT_EQ(p.slotIndex, 0);
    EXPECT_EQ(GameState::title().replayEnding, 0);
    advance(1.0f / 60);
    EXPECT_EQ(runningLayer(), "BeginCGLayer");
}

TEST_F(TitleTest, ContinueLoadsTheSaveAndAFinishedOneReplaysTheEnding) {
    struct Case {
        int year;
        int replayEnding;
    };
    for (const Case& c : {Case{2, 0}, Case{7, 1}}) {
        saveGame(c.year);
        BeginScene* title = showTitle();
        // saveGame left the right year in memory. Wiping it means that the 2 or 7 checked below
        // can only come from loading.
        gm->player->year = 0;
        // Starts from the opposite of the expected value, so continue has to write the flag in
        // both directions: 1 to 0 for year 2, 0 to 1 for year 7.
        GameState::title().replayEnding = 1 - c.replayEnding;
        title->functionGoon(nullptr);
        EXPECT_EQ(gm->player->year, c.year);
        EXPECT_EQ(GameState::title().replayEnding, c.replayEnding) << "year " << c.year;
        eng::Director::instance().reset();
    }
}

TEST_F(TitleTest, TheBackKeyActsOnWhatIsOnTop) {
    BeginScene* title = showTitle();
    // One press followed by one frame, so that whatever the press opened or closed has settled
    // before the next check.
    auto back = [] {
        eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
        advance(1.0f / 60);
    };
    // Bare title: the quit pop-up; a second press closes it, and the game goes on.
    back();
    ASSERT_NE(title->popup(), nullptr);
    back();
    EXPECT_EQ(title->popup(), nullptr);
    EXPECT_FALSE(eng::Director::instance().isEnded());

    // The new-game pop-up closes on the back key as well.
    saveGame(1);
    // The title was built before this save existed, yet the pop-up appears, so the question is
    // decided at the press and not when the title is made.
    title->functionBegin(nullptr);
    ASSERT_NE(title->popup(), nullptr);
    back();
    EXPECT_EQ(title->popup(), nullptr);

    // The settings and slots pop-ups close, and the title under them does not take the same press.
    struct Overlay {
        const char* what;
        // The callbacks are members of the title, so each row stores a member pointer and the loop
        // calls it on the same title.
        void (BeginScene::*open)(eng::Ref*);
        bool (*isUp)(BeginScene*);
    };
    const Overlay overlays[] = {
        {"settings", &BeginScene::funcitonSet,
         [](BeginScene* t) { return findChild<SetLayer>(t) != nullptr; }},
        {"slots", &BeginScene::functionSlots,
         [](BeginScene* t) { return findChild<SlotsLayer>(t) != nullptr; }},
    };
    for (const Overlay& o : overlays) {
        (title->*o.open)(nullptr);
        advance(1.0f / 60);
        ASSERT_TRUE(o.isUp(title)) << o.what;
        back();
        EXPECT_FALSE(o.isUp(title)) << o.what;
        // The key that closed the overlay must not also open the quit pop-up beneath it.
        EXPECT_EQ(title->popup(), nullptr) << o.what;
        // With it gone the title hears the key again.
        back();
        EXPECT_NE(title->popup(), nullptr) << o.what;
        // Closes the quit pop-up again, so the next overlay and the menu key check start from a
        // bare title.
        back();
    }

    // The menu key does nothing.
    eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Menu);
    EXPECT_EQ(title->popup(), nullptr);
}

TEST_F(TitleTest, PopupMessagesFitTheirBox) {
    // Text 1 is long enough to need four lines at the pop-up's size; text 3 fits as it is.
    world.write("RBS.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><string>0</string>
<string>开始新的故事会覆盖原来的存档，确定要重新开始吗？再想一想吧。</string>
<string>提示</string><string>要走了吗？</string></array></plist>)");
    // Without a save functionBegin would start the opening at once and there would be no message 1
    // to measure.
    saveGame(1);
    BeginScene* title = showTitle();
    struct Case {
        int message;
        bool smaller;
    };
    for (const Case& c : {Case{1, true}, Case{3, false}}) {
        if (c.message == 1)
            title->functionBegin(nullptr);
        else
            title->back();
        ASSERT_NE(title->popup(), nullptr);
        std::vector<const eng::Label*> labels;
        // A std::function, because the lambda has to call itself.
        std::function<void(const eng::Node*)> walk = [&](const eng::Node* n) {
            if (auto* l = dynamic_cast<const eng::Label*>(n)) labels.push_back(l);
            for (const eng::Node* child : n->getChildren()) walk(child);
        };
        walk(title->popup());
        const eng::Label* text = nullptr;
        // The pop-up can hold other labels, so the message is picked out by its text.
        for (const eng::Label* l : labels)
            if (l->getString() == BoPoint::RB(c.message)) text = l;
        ASSERT_NE(text, nullptr);
        // 36 is the size of a message that needs no shrinking. About eight full-width characters
        // of that size fit into 303, so the 30 of text 1 take four lines, about 144 high against a
        // box of 108. The five of text 3 fit on one line.
        EXPECT_EQ(text->getFontSize() < 36, c.smaller) << c.message;
        // Laid out freely at the size chosen, the text is no taller than the box.
        eng::Label* probe = eng::Label::create(text->getString(), "Helvetica-Bold", text->getFontSize(),
                                               eng::Size(303, 0), eng::TextHAlignment::Left);
        EXPECT_LE(probe->getContentSize().height, 108) << c.message;
        // Closes the pop-up, so the next case opens its own on a bare title.
        title->deletNewGameAlert(nullptr);
    }
}

TEST_F(TitleTest, QuitConfirmationEndsTheGame) {
    BeginScene* title = showTitle();
    title->back();
    title->endGame(nullptr);
    // The end is checked after two frames rather than straight after the call.
    advance(2.0f / 60);
    EXPECT_TRUE(eng::Director::instance().isEnded());
    EXPECT_TRUE(log.has("c2d_exit_game"));
}

TEST_F(TitleTest, TitleMusicAndVersionLine) {
    showTitle();
    EXPECT_EQ(gm->audio->currentMusic, 24);
    EXPECT_EQ(BeginScene::versionLine("web", "1.2", "12"), "web v 1.2 (12)");
}

class OpeningTest : public TitleTest {
  protected:
    void SetUp() override {
        TitleTest::SetUp();
        // The pictures have to exist before the scene is built below. writePicture stores PNG data
        // whatever ending the name has.
        for (int n = 1; n <= 5; ++n) world.writePicture("pic_" + std::to_string(n) + ".jpg", 64, 64);
        world.writePicture("pic_6.png", 64, 64);
        for (int n = 1; n <= 8; ++n) world.writePicture("word_" + std::to_string(n) + ".png", 32, 16);
        world.writePicture("blank.png", 640, 1136);
        world.writePicture("button_skip.png", 100, 40);
        scene = BeginCGLayer::scene();
        eng::Director::instance().runWithScene(scene);
        // The counted pointer keeps the layer alive after the director has let go of the scene, so
        // a test can still read its numbers once the opening is over.
        layer = dynamic_cast<BeginCGLayer*>(scene->getChildren().front());
        advance(1.0f / 60);
    }

    eng::Scene* scene = nullptr;
    eng::Ptr<BeginCGLayer> layer;
};

TEST_F(OpeningTest, PicturesAndCaptionsInTheirOrder) {
    // Picture p shows while the captions listed with it play; each caption takes 5 s, each change
    // of picture 2.5 s.
    struct Step {
        // Each time lies inside its caption's span and away from the changes. From word_2 at 8 to
        // word_3 at 16 is longer than a caption, because a change of picture falls between them.
        float at;  // seconds since the opening started
        const char* picture;
        const char* caption;
    };
    const Step steps[] = {
        {4, "pic_1.jpg", "word_1.png"},  {8, "pic_1.jpg", "word_2.png"},  {16, "pic_2.jpg", "word_3.png"},
        {21, "pic_2.jpg", "word_4.png"}, {28, "pic_3.jpg", "word_5.png"}, {33, "pic_3.jpg", "word_6.png"},
        {41, "pic_4.jpg", "word_7.png"}, {48, "pic_5.jpg", "word_8.png"}, {54, "pic_6.png", nullptr},
    };
    float now = 0;
    for (const Step& step : steps) {
        // The times count from the start, so only the difference is run: 4 s, another 4 s to reach
        // 8, then 8 s to reach 16.
        advance(step.at - now);
        now = step.at;
        EXPECT_TRUE(shows(layer.get(), step.picture)) << "at " << step.at;
        if (step.caption) {
            EXPECT_TRUE(shows(layer.get(), step.caption)) << "at " << step.at;
        }
    }
    EXPECT_EQ(layer->pictureNumber(), 6);
    // The white ending waits for a tap on the whole window.
    EXPECT_TRUE(shows(layer.get(), "blank.png"));
    // Half a minute without a tap must not move the game on.
    advance(30);
    EXPECT_EQ(runningLayer(), "BeginCGLayer");
    // The middle of the 640 x 960 design area.
    story_test::tapAt(eng::Vec2(320, 480));
    advance(1.0f / 60);
    EXPECT_EQ(runningLayer(), "set_nameLayer");
    EXPECT_EQ(gm->audio->currentMusic, 2);
}

TEST_F(OpeningTest, SkipLeavesAtOnceAndNoCallbackRunsAfter) {
    advance(9);  // the second caption is on
    // Taken before leaving, as the values that must still hold a minute later.
    const int picture = layer->pictureNumber();
    const int caption = layer->captionNumber();
    layer->goon(nullptr);
    // Must not start a second change of scene or disturb the first.
    layer->goon(nullptr);  // a second tap before the scene changes
    advance(1.0f / 60);
    EXPECT_EQ(runningLayer(), "set_nameLayer");
    // Longer than the whole opening, whose last picture is up by 54 s. A timer left running would
    // have moved the picture or caption number by then.
    advance(60);
    EXPECT_EQ(layer->pictureNumber(), picture);
    EXPECT_EQ(layer->captionNumber(), caption);
    EXPECT_EQ(runningLayer(), "set_nameLayer");
}

}  // namespace
