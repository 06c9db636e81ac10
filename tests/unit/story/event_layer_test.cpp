// The event player on small scripts of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoryTestSupport.h"
#include "app/GameManager.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "menu/Menu.h"
#include "platform/Plist.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/story/EventLayer.h"
#include "sprites/Sprite.h"
#include "state/Catalog.h"
#include "state/EventScript.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "text/Label.h"
#include "text/TextLayout.h"
#include "ui/BOLayer.h"
#include "ui/EventOverlay.h"
#include "ui/PlayerSprite.h"

namespace {

using story_test::advance;
using story_test::tapNode;

// The text begins right behind the opening bracket of the raw string because an XML declaration
// must be the very first thing in its file. SetUp writes it out as AttributeName.plist.
const char* kAttributeNames = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>iq</key><string>智力</string>
<key>tired</key><string>疲劳</string>
<key>coins</key><string>金币</string>
</dict></plist>)";

// A screen that remembers which events told it they finished.
class RecordingScreen : public BOLayer {
  public:
    static RecordingScreen* create() { return eng::createObject<RecordingScreen>(); }
    // Notes the id and not the layer pointer, so a test can read what finished after the layer
    // itself has gone.
    void onEventFin(EventOverlay* layer) override { finished.push_back(layer->eventId); }
    // Ids in the order they finished, repeats included: the same event started twice shows up as
    // two entries.
    std::vector<int> finished;
};

// Sets up a small game with one screen for each test. Tests that walk a table call SetUp() again
// for every case, with no TearDown() between, so whatever a case depends on has to be put back in
// SetUp(). The members `log` and `world` are not rebuilt by that call: log lines and script files
// of earlier cases stay, which is why the loops give each case an event id of its own.
class EventLayerTest : public ::testing::Test {
  protected:
    // The director is reset and given its 640 by 960 stage before a scene is made, and the game is
    // new before the screen exists. A repeated call overwrites `scene` and `screen`, so pointers
    // taken from an earlier case must not be used after it.
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution(640, 960);
        gm = GameManager::shareGameManager();
        gm->player->newGameFile();
        gm->player->newWorld();
        GameState::plan().monthChanges.clear();
        Catalog::shared().rewardTable.clear();
        // 1001 is the one reward left in the table, worth 5 iq. Tests rely on that both ways: 1001
        // pays out, and 999 counts as an unknown reward.
        Catalog::shared().rewardTable.set("1001", Dict{{"iq", "5"}});
        // Effect counts are compared with exact numbers, so plays from an earlier case or test
        // must not be left in them.
        eng::AudioEngine::instance().resetCounters();
        eng::UserDefault::instance().setBool("ismusic", true);

        world.write("AttributeName.plist", kAttributeNames);
        world.writePicture("bg_bubble.png", 560, 200);
        world.writePicture("white.png", 8, 8);
        world.writePicture("bg_tchoosen.png", 500, 400);
        world.writePicture("butter_dialog.png", 420, 76);
        world.writePicture("butter_dialog2.png", 420, 76);

        scene = eng::Scene::create();
        screen = RecordingScreen::create();
        scene->addChild(screen);
        director.runWithScene(scene);
        advance(1.0f / 60);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    // Starts event `id` over the screen, as the screens do.
    EventLayer* raise(const std::string& fixture, int id) {
        // The player looks a script up by event id, so the fixture is installed under the id it is
        // to run as. Tests that skip this helper write "<id>.csv" themselves.
        world.installScript(fixture, id);
        EventOverlay::start(screen, id, 10);
        advance(1.0f / 60);
        // Null when no event is playing after the first frame, for instance because it has ended
        // already; callers that use the layer assert on it first. With several events up, the one
        // at the back of the list is returned.
        return EventLayer::playing().empty() ? nullptr : EventLayer::playing().back();
    }

    // Tells how often a script reached a row: the fixtures put a `music` row with a number of its
    // own where a test wants a marker. The markers are numbers above 31, since up to 31 a row
    // starts a music track, which this count does not see.
    static int effects(int n) {
        return eng::AudioEngine::instance().effectPlays("music_" + std::to_string(n) + ".mp3");
    }

    story_test::LogCapture log;
    story_test::TempWorld world;
    GameManager* gm = nullptr;
    eng::Scene* scene = nullptr;
    // Plain pointers that hold no reference. A test that lets the scene be replaced has to keep
    // the screen alive with an eng::Ptr before it reads `finished`.
    RecordingScreen* screen = nullptr;
};

// Row 3 asks for row 5, so marker 44 is passed over and 45 is heard. Were the number taken as an
// index from zero, play would go on at the sixth row instead.
TEST_F(EventLayerTest, JumpsAreOneBased) {
    raise("jumps.csv", 9001);
    advance(4);
    EXPECT_EQ(1, effects(41));
    EXPECT_EQ(1, effects(42));
    EXPECT_EQ(1, effects(43));
    EXPECT_EQ(0, effects(44)) << "row 3 jumps to row 5";
    EXPECT_EQ(1, effects(45));
    EXPECT_EQ(std::vector<int>{9001}, screen->finished);
    EXPECT_TRUE(EventLayer::playing().empty());
}

// The row holds three sentences. The first is up as soon as the event starts, two taps bring the
// others, and the third tap leaves the row.
TEST_F(EventLayerTest, SayNeedsATapForEverySentence) {
    EventLayer* event = raise("say.csv", 9002);
    ASSERT_NE(nullptr, event);
    EXPECT_TRUE(event->textBubble->isVisible());
    EXPECT_EQ("小养 早上好", event->textLabel->getString());
    EXPECT_EQ("小养", event->nameLabel->getString());

    const char* expected[] = {"今天去哪里？", "走吧"};
    for (const char* sentence : expected) {
        tapNode(event->nodeToAnswer());
        EXPECT_EQ(sentence, event->textLabel->getString());
        // A whole second goes by after each sentence to show that time alone does not move the
        // script on; marker 46 stays silent until the last tap.
        advance(1);
        EXPECT_EQ(0, effects(46)) << "the script waits on the bubble";
    }
    tapNode(event->nodeToAnswer());
    EXPECT_EQ(1, effects(46));
    advance(2);
    EXPECT_EQ(std::vector<int>{9002}, screen->finished);
}

// A choice does three things checked together here: it pays the reward into the player's
// attributes, notes it in the month's changes, and jumps to the option's own row. The jump waits
// for the pop-ups when there is a reward to show and comes at once when there is none.
TEST_F(EventLayerTest, ChooseMergesTheRewardAndBranches) {
    struct Case {
        const char* fixture;
        int options;         // visible options
        int option;          // the one chosen
        int rowAtOnce;       // music played right after choosing (0: none)
        int rowAfterPopups;  // music played only after the 2.5 s of pop-ups (0: none)
        int iq;
    };
    const Case cases[] = {
        {"choose.csv", 2, 0, 0, 51, 5},                 // reward 1001, pop-ups, then row 4
        {"choose.csv", 2, 1, 52, 0, 0},                 // no reward: row 5 at once
        {"choose_unknown_reward.csv", 1, 0, 52, 0, 0},  // reward row missing: harmless, row 3 at once
    };
    int id = 9010;
    for (const Case& c : cases) {
        // Without a fresh game the 5 iq of the first case would still be there in the second,
        // which expects 0.
        SetUp();
        EventLayer* event = raise(c.fixture, ++id);
        ASSERT_NE(nullptr, event);
        advance(1);
        EXPECT_EQ(c.options, event->optionCount()) << "malformed and empty options stay invisible";
        tapNode(event->nodeToAnswer(c.option));
        // Two frames are enough for the menu to go and, where no reward is shown, for the target
        // row to have played.
        advance(2.0f / 60);
        EXPECT_EQ(nullptr, event->choiceMenu);
        if (c.rowAtOnce) {
            EXPECT_EQ(1, effects(c.rowAtOnce)) << c.fixture << " option " << c.option;
        }
        if (c.rowAfterPopups) {
            // The two frames above and these 2.3 s make about 2.33 s, still short of the 2.5 s of
            // pop-ups. The next 0.3 s bring it to about 2.63 s, just past them.
            advance(2.3f);
            EXPECT_EQ(0, effects(c.rowAfterPopups)) << "option " << c.option;
            advance(0.3f);
            EXPECT_EQ(1, effects(c.rowAfterPopups)) << "option " << c.option;
            EXPECT_EQ("5", GameState::plan().monthChanges.value("iq"));
        }
        // atoi() reads an empty string as 0, so a case expecting 0 passes whether the attribute is
        // unset or holds "0".
        EXPECT_EQ(c.iq, std::atoi(gm->player->attributes.value("iq").c_str()))
            << c.fixture << " option " << c.option;
        EXPECT_EQ(0, effects(50)) << "the row after the question is skipped";
        advance(3);
        EXPECT_EQ(std::vector<int>{id}, screen->finished) << c.fixture << " option " << c.option;
    }
}

// Measures the panel behind the options with one, two and three of them, and compares the heights
// at the end.
TEST_F(EventLayerTest, AQuestionsPanelIsCentredOnTheBoxAndAsTallAsItsOptions) {
    // One, two and three options, the empty cells left out: each option more adds one row's height.
    const char* const questions[] = {"r1,choose,0,,0||一||2,,", "r1,choose,0,,0||一||2,,0||二||2",
                                     "r1,choose,0,,0||一||2,0||二||2,0||三||2"};
    std::vector<float> heights;
    int id = 9080;
    for (const char* question : questions) {
        SetUp();
        // The last field of an option is the row it leads to, here the `fin` row. Nothing is
        // tapped, so the question stays up while it is measured.
        world.writeData(std::to_string(++id) + ".csv", {question, "r2,fin,0,,"});
        EventOverlay::start(screen, id, 10);
        advance(1.0f / 60);
        ASSERT_FALSE(EventLayer::playing().empty()) << question;
        EventLayer* event = EventLayer::playing().back();
        ASSERT_NE(nullptr, event->choiceMenu) << question;
        // The menu's parent is the panel itself, so its box is what gets compared with the bubble
        // and the window.
        eng::Node* panel = event->choiceMenu->getParent();
        const eng::Rect box = panel->boundingBox();
        // 320 is half of the 640 wide stage.
        EXPECT_NEAR(320, box.midX(), 0.5f) << question;
        const eng::Rect bubble = event->textBubble->boundingBox();
        // y grows upwards: the lower edge of the panel must not be below the upper edge of the
        // bubble, give or take half a unit.
        EXPECT_GE(box.minY() + 0.5f, bubble.maxY()) << question << ": the panel stands on the box";
        EXPECT_LE(box.maxY(), eng::Director::instance().winSize().height) << question;
        for (eng::Node* option : event->choiceMenu->getChildren()) {
            // Cells that give no usable option still have a node in the menu, only an invisible
            // one, so they must not count towards the layout.
            if (!option->isVisible()) continue;
            const eng::Rect r = option->boundingBox();
            // Options are measured from the foot of the panel, hence the limits 0 and the panel's
            // height and not the panel's own minY and maxY.
            EXPECT_GE(r.minY(), 0) << question;
            EXPECT_LE(r.maxY(), box.size.height) << question;
        }
        heights.push_back(box.size.height);
    }
    ASSERT_EQ(3u, heights.size());
    EXPECT_GE(heights[1] - heights[0], 72) << "a row holds an option's button";
    // Going from two options to three must add as much as going from one to two. With heights of
    // 200 and 280, say, the third would have to be 360.
    EXPECT_NEAR(heights[1] - heights[0], heights[2] - heights[1], 0.5f);
}

// The log has to name the option and the row it asked for. The message for running off the end
// must not appear, as it would hide the real cause. Row 2 stays silent because the event ends
// right at the bad jump.
TEST_F(EventLayerTest, AnOptionThatJumpsPastTheLastRowNamesTheRowAskedFor) {
    world.writeData("9016.csv", {"r1,choose,0,,0||是||999,,", "r2,music,0,,53", "r3,fin,0,,"});
    EventOverlay::start(screen, 9016, 10);
    advance(1);
    // The list needs no check for being empty: a question with a usable option waits for the
    // player, so the event is still up after a second.
    EventLayer* event = EventLayer::playing().back();
    tapNode(event->nodeToAnswer(0));
    advance(1);
    EXPECT_TRUE(log.has("event script 9016.csv, row 1 option 1 jumps to row 999, beyond the last row 3"));
    EXPECT_FALSE(log.has("is the last row"));
    EXPECT_EQ(0, effects(53));
    EXPECT_EQ(std::vector<int>{9016}, screen->finished);
}

// The only filled option cell has no "||" fields, so nothing could be tapped. The script must go
// on to row 2, or the player would be stuck in front of an empty question.
TEST_F(EventLayerTest, QuestionWithoutUsableOptionsGoesOn) {
    world.writeData("9015.csv", {"r1,choose,0,,坏的,,", "r2,music,0,,53", "r3,fin,0,,"});
    EventOverlay::start(screen, 9015, 10);
    advance(1);
    EXPECT_EQ(1, effects(53));
    EXPECT_TRUE(log.has("the question has no usable option"));
}

// The number alone decides how it is played: 31 is still a track, 32 is already an effect, and an
// empty cell plays nothing while the script runs on.
TEST_F(EventLayerTest, MusicRowsPlayTracksOrEffects) {
    struct Case {
        const char* number;
        const char* music;   // track started, or ""
        const char* effect;  // effect played, or ""
    };
    const Case cases[] = {
        {"3", "music_3.mp3", ""},
        {"31", "music_31.mp3", ""},
        {"32", "", "music_32.mp3"},
        {"40", "", "music_40.mp3"},
        {"", "", ""},
    };
    int id = 9080;
    for (const Case& c : cases) {
        SetUp();
        // SetUp() does not stop the music, so the track of the case before is stopped here. The
        // counters are cleared after that, so the totals below hold this case's row alone.
        gm->audio->stopMusic();
        eng::AudioEngine::instance().resetCounters();
        world.writeData(std::to_string(++id) + ".csv",
                        {std::string("r1,music,0,,") + c.number, "r2,fin,0,,"});
        EventOverlay::start(screen, id, 10);
        advance(2);
        auto& audio = eng::AudioEngine::instance();
        // A first character of zero means the empty string, so no sound of that kind is expected.
        // The totals are checked besides the named file to catch a number that starts both a track
        // and an effect, or a wrong file.
        EXPECT_EQ(*c.music ? 1 : 0, audio.totalMusicStarts()) << c.number;
        if (*c.music) {
            EXPECT_EQ(1, audio.musicStarts(c.music)) << c.number;
        }
        EXPECT_EQ(*c.effect ? 1 : 0, audio.totalEffectPlays()) << c.number;
        if (*c.effect) {
            EXPECT_EQ(1, audio.effectPlays(c.effect)) << c.number;
        }
    }
}

// Reward 1001 holds the next row back for about a second: silent at 0.9 s, heard by 1.1 s. The
// unknown 999 has nothing to show and must be past its row by 0.6 s. This wait is shorter than the
// 2.5 s after a choice.
TEST_F(EventLayerTest, RewardRowWaitsForItsPopups) {
    struct Case {
        const char* reward;
        float notYet;  // seconds after the start when the next row has not run yet (0: no check)
        float by;      // seconds by which it has run
        int iq;
    };
    const Case cases[] = {{"1001", 0.9f, 1.1f, 5}, {"999", 0, 0.6f, 0}};
    int id = 9090;
    for (const Case& c : cases) {
        SetUp();
        world.writeData(std::to_string(++id) + ".csv",
                        {std::string("r1,reward,0,,") + c.reward, "r2,music,0,,54", "r3,fin,0,,"});
        EventOverlay::start(screen, id, 10);
        if (c.notYet > 0) {
            advance(c.notYet);
            EXPECT_EQ(0, effects(54)) << c.reward;
            // Only the rest of the time: 1.1 - 0.9 = 0.2 s more after the first check.
            advance(c.by - c.notYet);
        } else {
            advance(c.by);
        }
        EXPECT_EQ(1, effects(54)) << c.reward;
        EXPECT_EQ(c.iq, std::atoi(gm->player->attributes.value("iq").c_str())) << c.reward;
    }
}

// First a script is played and its picture looked up in the album, then the choice of album is
// checked by number.
TEST_F(EventLayerTest, StoryPicturesGoIntoTheAlbumOnce) {
    raise("cgin.csv", 9020);
    advance(8);
    // 30 lies in the range 25 to 55, so it belongs in the second album. The whole array is
    // compared, so a second entry of the same picture would fail too.
    EXPECT_EQ(StringArray{"30"}, gm->player->albumCg2);
    EXPECT_EQ(std::vector<int>{9020}, screen->finished);

    struct Case {
        int id;
        // A pointer to member names the album without a player at hand; it is bound to the player
        // in the loop.
        StringArray Player::*album;  // nullptr: not recorded
    };
    // The numbers sit on both sides of the borders: 24 and 25, 55 and 56, 700 and 701. The endings
    // also take the four-digit 7121 and 7122, though 800 belongs to none.
    const Case cases[] = {
        {1, &Player::albumCg1},
        {24, &Player::albumCg1},
        {25, &Player::albumCg2},
        {55, &Player::albumCg2},
        {56, nullptr},
        {700, nullptr},
        {701, &Player::albumEndings},
        {750, &Player::albumEndings},
        {7121, &Player::albumEndings},
        {7122, &Player::albumEndings},
        {800, nullptr},
    };
    Player& player = *gm->player;
    for (const Case& c : cases) {
        StringArray* album = EventLayer::albumFor(player, c.id);
        // Addresses are compared, not contents: the result has to be that very player's array,
        // since the caller adds to it. Two empty albums would look alike by content.
        EXPECT_EQ(c.album ? &(player.*c.album) : nullptr, album) << c.id;
    }
}

// Story pictures are otherwise looked up as .jpg, as cg_34 and cg_37 are. 300 also lies outside
// the ranges of both picture albums, so showing it must leave them empty.
TEST_F(EventLayerTest, PictureThreeHundredIsAPng) {
    world.writeData("9021.csv", {"r1,cgin,0,,300", "r2,fin,0,,"});
    EventOverlay::start(screen, 9021, 10);
    advance(1.0f / 60);
    ASSERT_FALSE(EventLayer::playing().empty());
    EventLayer* event = EventLayer::playing().back();
    ASSERT_NE(nullptr, event->cgSprite);
    EXPECT_EQ("cg_300.png", event->cgSprite->pictureName());
    EXPECT_TRUE(gm->player->albumCg1.empty() && gm->player->albumCg2.empty());
}

// Neither picture fits the 640 by 960 stage at its own size: one is 1136 high, the other 900 wide.
// Each therefore tests a different edge, and the room above the bubble is smaller still.
TEST_F(EventLayerTest, StoryPicturesStandAboveTheBubble) {
    // The bubble comes up over a story picture: the picture keeps to the room above it, before and
    // after a second picture takes its place.
    world.writePicture("cg_34.jpg", 640, 1136);  // a tall one and a wide one
    world.writePicture("cg_37.jpg", 900, 500);
    world.writeData("9022.csv", {"r1,cgin,0,,34", "r2,say,0,,aside,烟花", "r3,cgin,0,,37",
                                 "r4,say,0,,aside,汤圆", "r5,fin,0,,"});
    EventOverlay::start(screen, 9022, 10);
    advance(1.0f / 60);
    ASSERT_FALSE(EventLayer::playing().empty());
    EventLayer* event = EventLayer::playing().back();
    ASSERT_NE(nullptr, event->cgSprite);
    const eng::Size size = eng::Director::instance().winSize();
    for (const char* picture : {"cg_34.jpg", "cg_37.jpg"}) {
        // Plays on until the wanted picture is up, for at most 100 steps of 0.1 s, tapping
        // whenever something waits for an answer. The sprite is read from the event each time
        // round because the second picture may come with another one. If the picture never shows,
        // the ASSERT below ends the test.
        for (int i = 0; i < 100 && event->cgSprite->pictureName() != picture; ++i) {
            if (eng::Node* answer = event->nodeToAnswer()) tapNode(answer);
            advance(0.1f);
        }
        ASSERT_EQ(picture, event->cgSprite->pictureName());
        // A picture without a size would slip through the checks on its edges, so it is ruled out
        // first.
        ASSERT_GT(event->cgSprite->getContentSize().height, 0) << picture;
        const eng::Rect cg = event->cgSprite->boundingBox();
        const eng::Rect bubble = event->textBubble->boundingBox();
        EXPECT_GE(cg.origin.y + 0.5f, bubble.origin.y + bubble.size.height) << picture;
        EXPECT_LE(cg.origin.y + cg.size.height, size.height + 0.5f) << picture;
        EXPECT_GE(cg.origin.x, -0.5f) << picture;
        EXPECT_LE(cg.origin.x + cg.size.width, size.width + 0.5f) << picture;
    }
}

// Each text line is cut into pieces of up to 15 characters, one label a piece: 30 characters give
// two and the short line a third. Of these only the first piece of the cut line is 576 wide; its
// second piece and the uncut line are both 540.
TEST_F(EventLayerTest, NarrationCutsLinesIntoLabels) {
    EventLayer* event = raise("word.csv", 9030);
    ASSERT_NE(nullptr, event);
    EXPECT_FALSE(event->textBubble->isVisible());
    ASSERT_EQ(3u, event->wordLines.size()) << "30 characters make two labels, the short line one";
    EXPECT_EQ(576, event->wordLines[0]->getDimensions().width);
    EXPECT_EQ(540, event->wordLines[1]->getDimensions().width);
    EXPECT_EQ(540, event->wordLines[2]->getDimensions().width);
    EXPECT_EQ("短的一行", event->wordLines[2]->getString());
    advance(0.1f);
    EXPECT_TRUE(event->wordLines[0]->isVisibleOnStage());
    // The displayed colour and opacity take in what a label inherits from the nodes above it, so a
    // tint or fade handed down by the cover would show here and not in the label's own values.
    EXPECT_EQ(eng::Color3B::white(), event->wordLines[0]->getDisplayedColor())
        << "the dark cover leaves the text white";
    EXPECT_EQ(255, event->wordLines[0]->getDisplayedOpacity());

    // One tap ends the whole narration, not just a line: all the labels go and the next row plays.
    tapNode(event->nodeToAnswer());
    EXPECT_EQ(1, effects(47));
    EXPECT_TRUE(event->wordLines.empty());
    advance(2);
    EXPECT_EQ(std::vector<int>{9030}, screen->finished);
}

// Nobody taps here. A narration must finish by itself, and 30 s leave ample time for a single line
// to roll through and the `fin` row to follow.
TEST_F(EventLayerTest, NarrationRollsToTheEndOnItsOwn) {
    world.writeData("9031.csv", {"r1,word,0,,一行", "r2,music,0,,48", "r3,fin,0,,"});
    EventOverlay::start(screen, 9031, 10);
    advance(1.0f / 60);
    advance(30);
    EXPECT_EQ(1, effects(48));
    EXPECT_EQ(std::vector<int>{9031}, screen->finished);
}

// Whatever is wrong with a script, the screen must still hear that the event finished, or it would
// wait for ever. Each case also checks that the log says which row was at fault.
TEST_F(EventLayerTest, BrokenScriptsEndTheEventAsFinWould) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool writeFile;
        std::string logged;  // after "event script ID.csv"
        float seconds;       // until the event has ended
    };
    // The third cell of a row is its jump, with 0 for simply the next row. -2147483648 is the
    // smallest 32-bit int: taking one off to get an index would overflow, so the range has to be
    // checked before any arithmetic. The two loops get 11 s because they are cut off after 10.
    const Case cases[] = {
        {"missing", {}, false, " is missing or empty", 2},
        {"empty", {}, true, " is missing or empty", 2},
        {"runs past the last row", {"r1,music,0,,41"}, true, ", row 1 is the last row and no fin", 2},
        {"jumps beyond the last row",
         {"r1,music,0,,41", "r2,music,7,,41", "r3,fin,0,,"},
         true,
         ", row 2 jumps to row 7, beyond the last row 3",
         2},
        {"a jump cell past the range of rows",
         {"r1,music,-2147483648,,41", "r2,fin,0,,"},
         true,
         ", row 1 jumps to row -2147483648, outside the script's rows 1..2",
         2},
        // Half a second a row: the loop ends after ten seconds, not a thousand rows (500 s).
        {"a row that jumps to itself",
         {"r1,music,1,,41", "r2,fin,0,,"},
         true,
         ", row 1 repeats rows for 10 s without waiting for the player",
         11},
        {"a circle of rows without a question",
         {"r1,music,2,,41", "r2,music,1,,42", "r3,fin,0,,"},
         true,
         ", row 1 repeats rows for 10 s without waiting for the player",
         11},
    };
    int id = 9040;
    for (const Case& c : cases) {
        SetUp();
        ++id;
        // The case "missing" writes no file at all, while "empty" writes one without rows; both
        // must end with the same message.
        if (c.writeFile) world.writeData(std::to_string(id) + ".csv", c.lines);
        EventOverlay::start(screen, id, 10);
        advance(c.seconds);
        EXPECT_EQ(std::vector<int>{id}, screen->finished) << c.name;
        EXPECT_TRUE(EventLayer::playing().empty()) << c.name;
        // The log still holds the lines of earlier cases, so the id in the text is what ties the
        // message to this one.
        EXPECT_TRUE(log.has("event script " + std::to_string(id) + ".csv" + c.logged)) << c.name;
    }
}

// A line that jumps back to itself waits for a tap each time: the taps (or the keys, or skip) would
// replay it for ever; the 200th time the event ends as a broken script.
TEST_F(EventLayerTest, ALineThatJumpsToItselfEndsTheEvent) {
    world.writeData("9049.csv", {"r1,say,1,,aside,又是这句话", "r2,fin,0,,"});
    EventOverlay::start(screen, 9049, 10);
    advance(1);
    // 400 taps are twice the limit, so a player without the limit makes the test fail and not
    // hang. At 0.6 s a tap, 200 rounds take some 120 s, far over the 10 s allowed to rows that
    // never wait; waiting for the player keeps that other rule out of it.
    for (int tap = 0; tap < 400 && !EventLayer::playing().empty(); ++tap) {
        EventLayer::advanceByKey();
        advance(0.6f);
    }
    EXPECT_TRUE(EventLayer::playing().empty());
    EXPECT_EQ(std::vector<int>{9049}, screen->finished);
    EXPECT_TRUE(log.has("event script 9049.csv, row 1 leads to row 1 for the 200th time without a choice"));
}

// Each unknown name is reported once, at the first row that uses it: "dance" for row 1 but not
// again for row 2, and "sing" on its own. None of the three rows stops the event.
TEST_F(EventLayerTest, AnUnknownCommandIsSkippedAndSaidOncePerScript) {
    world.writeData("9048.csv", {"r1,dance,0,,x", "r2,dance,0,,y", "r3,sing,0,,z", "r4,fin,0,,"});
    EventOverlay::start(screen, 9048, 10);
    advance(3);
    EXPECT_EQ(std::vector<int>{9048}, screen->finished);
    EXPECT_EQ(1, log.count("event script 9048.csv, row 1: unknown command \"dance\"; the row is skipped"));
    EXPECT_EQ(1, log.count("unknown command \"sing\""));
    EXPECT_EQ(0, log.count("row 2: unknown command"));
}

// Both starts come before any frame passes, so two layers play side by side. The screen hears each
// of them finish, but the player's list of seen events gets the id once.
TEST_F(EventLayerTest, AddEventRecordsTheEventOnce) {
    world.writeData("9050.csv", {"r1,fin,0,,"});
    EventOverlay::start(screen, 9050, 10);
    EventOverlay::start(screen, 9050, 10);
    EXPECT_EQ(1, std::count(gm->player->seenEvents.begin(), gm->player->seenEvents.end(), "9050"));
    advance(2);
    EXPECT_EQ((std::vector<int>{9050, 9050}), screen->finished);
}

TEST_F(EventLayerTest, TheOverlaySwallowsTouches) {
    world.writeData("9051.csv", {"r1,say,0,,aside,一句话", "r2,fin,0,,"});
    int fired = 0;
    eng::Sprite* picture = eng::Sprite::create("white.png");
    eng::MenuItemSprite* button = eng::MenuItemSprite::create(picture, nullptr, [&](eng::Ref*) { ++fired; });
    button->setPosition(600, 900);
    eng::Menu* menu = eng::Menu::create(button, static_cast<eng::MenuItem*>(nullptr));
    menu->setPosition(0, 0);
    screen->addChild(menu);
    advance(1.0f / 60);
    // Tapped once with no event up, to prove that the button works. Otherwise the missing second
    // click could simply mean a badly placed button.
    tapNode(button);
    EXPECT_EQ(1, fired);

    EventOverlay::start(screen, 9051, 10);
    advance(1.0f / 60);
    tapNode(button);
    EXPECT_EQ(1, fired) << "the screen under an event does not react";
}

// Here the event is a scene of its own and not a layer over a screen. With nowhere named, it goes
// back to the scene underneath. If there is none, or the name is unknown, it stays up and logs the
// reason.
TEST_F(EventLayerTest, SceneModeGoesWhereItWasToldWhenItEnds) {
    world.writeData("9060.csv", {"r1,scene,0,,home,第一天,早上", "r2,fin,0,,"});
    struct Case {
        const char* then;     // where the event leads
        bool pushed;          // pushed over the screen (else it replaces it)
        const char* running;  // what runs once it ended: "screen", "event" (it stays) or a class
        const char* logLine;
    };
    const Case cases[] = {
        {"", true, "screen", ""},
        {"", false, "event", "错误的跳转提示"},
        {"title", true, "BeginScene", ""},
        {"nowhere", true, "event", "\"nowhere\": no such screen"},
    };
    for (const Case& c : cases) {
        SetUp();
        // An event scene that replaces the screen, or leads on, frees it; what it heard is read below.
        const eng::Ptr<RecordingScreen> heldScreen(screen);
        // The second argument says where to go at the end. Whether an empty one works depends on
        // the next step: pushing leaves the test's scene underneath, replacing leaves nothing to
        // go back to.
        eng::Scene* eventScene = EventLayer::sceneWithID(9060, c.then);
        if (c.pushed)
            eng::Director::instance().pushScene(eventScene);
        else
            eng::Director::instance().replaceScene(eventScene);
        advance(1.0f / 60);
        ASSERT_EQ(eventScene, eng::Director::instance().runningScene()) << c.then;
        advance(3);
        eng::Scene* running = eng::Director::instance().runningScene();
        if (std::string(c.running) == "screen") {
            EXPECT_EQ(scene, running) << "back to the screen underneath";
        } else if (std::string(c.running) == "event") {
            EXPECT_EQ(eventScene, running) << c.then;
        } else {
            ASSERT_FALSE(running->getChildren().empty()) << c.then;
            // The running scene is recognised by the class name of its first child, so it is made
            // sure above that there is one.
            EXPECT_STREQ(c.running, running->getChildren().front()->className()) << c.then;
        }
        if (*c.logLine) {
            EXPECT_TRUE(log.has(c.logLine)) << c.then;
        }
        // No screen started this event through the overlay, so none may be told that it finished.
        EXPECT_TRUE(screen->finished.empty()) << c.then;
        // Leaving the last scene on the stack must not shut the game down; the event has to stay
        // instead.
        EXPECT_FALSE(eng::Director::instance().isEnded()) << c.then;
    }
}

// Follows one figure through the script: it enters from the left, walks over to the right and goes
// out. References held here keep the layer and the figure alive, so the figure can still be asked
// for its parent after it has left the stage.
TEST_F(EventLayerTest, FiguresWalkInTurnAndLeave) {
    world.writePicture("cloth_76.png", 200, 400);
    eng::Ptr<EventLayer> event(raise("figures.csv", 9070));
    ASSERT_TRUE(event);
    eng::Ptr<PlayerSprite> child(event->leftFigure.get());
    ASSERT_TRUE(child);
    EXPECT_LT(child->getPositionX(), 0) << "starts off the left edge";
    advance(0.6f);
    EXPECT_FLOAT_EQ(156, child->getPositionX());
    EXPECT_EQ(3, child->emote());
    advance(0.6f);
    EXPECT_GT(child->getPositionX(), 156) << "on its way to the right";
    // After the walk both positions name the same figure. Code that reads the left one must not
    // take it for a second person.
    EXPECT_EQ(child.get(), event->rightFigure.get());
    EXPECT_EQ(child.get(), event->leftFigure.get()) << "the old position keeps its reference";
    advance(1.0f);
    EXPECT_EQ(nullptr, event->rightFigure.get()) << "gone after \"out\"";
    EXPECT_EQ(nullptr, child->getParent());
    EXPECT_TRUE(screen->finished.empty());
    advance(1.0f);
    EXPECT_EQ(std::vector<int>{9070}, screen->finished);
}

// Pieces hold up to 15 characters, counted as characters and not bytes: "Hello, 小养! 1234" is
// exactly 15. The cut moves back when a piece would start with closing punctuation or end with an
// opening quote. In "fifteen + 。好" the full stop would come first in the second piece, so the
// fifteenth character goes down with it and 14 stay.
TEST(EventScriptTest, NarrationPiecesFollowCharacters) {
    struct Case {
        const char* name;
        std::string line;
        StringArray pieces;
    };
    const std::string fifteen = "一二三四五六七八九十一二三四五";
    const Case cases[] = {
        {"empty line", "", {""}},
        {"fifteen characters", fifteen, {fifteen}},
        {"thirty characters", fifteen + fifteen, {fifteen, fifteen}},
        {"sixteen characters", fifteen + "六", {fifteen, "六"}},
        {"a full stop after fifteen takes the fifteenth along",
         fifteen + "。好",
         {"一二三四五六七八九十一二三四", "五。好"}},
        {"an opening quote at the end goes down",
         "一二三四五六七八九十一二三四「好」",
         {"一二三四五六七八九十一二三四", "「好」"}},
        {"closing punctuation all the way stays whole", "。。。", {"。。。"}},
        {"ASCII stays whole", "Hello, 小养! 1234567890", {"Hello, 小养! 1234", "567890"}},
        {"four-byte characters stay whole", "🌸🌸a", {"🌸🌸a"}},
        {"a broken byte is a character of its own", std::string("a\xe4") + "b", {std::string("a\xe4") + "b"}},
    };
    // The stray byte in the last case is joined from two literals because in one literal the "b"
    // would be read as part of the hex escape.
    for (const Case& c : cases) EXPECT_EQ(c.pieces, EventScript::narrationPieces(c.line, 15)) << c.name;

    // A kept-together word across the fifteenth character goes down whole, as in the labels.
    eng::TextLayout::setKeepTogether({"原来", "一个月"});
    // The word takes up characters 15 and 16, so the cut falls before it and leaves 14. In the
    // next check a three-character word fills 14 to 16 and leaves 13.
    EXPECT_EQ((StringArray{"一二三四五六七八九十一二三四", "原来好"}),
              EventScript::narrationPieces("一二三四五六七八九十一二三四原来好", 15));
    EXPECT_EQ((StringArray{"一二三四五六七八九十一二三", "一个月"}),
              EventScript::narrationPieces("一二三四五六七八九十一二三一个月", 15));
    // The list of words is shared by all text layout, so it is emptied again for the tests that
    // follow.
    eng::TextLayout::setKeepTogether({});
    // Two bytes of a three-byte character count as one character each, which with the "x" makes
    // three.
    EXPECT_EQ(3u, EventScript::utf8Characters(std::string("\xe4\xb8") + "x").size()) << "a cut sequence";
}

// A word row of a damaged or foreign pack can be any length: it is pieced in one pass over the line (the
// test's time limit fails a pass a piece), and what is shown is cut to the longest text with a log line.
TEST(EventScriptTest, ALongWordRowIsPiecedInOnePassAndCut) {
    eng::TextLayout::setKeepTogether({"原来", "一个月", "小院子里"});
    std::string line;
    while (line.size() < (256u << 10)) line += "一个月原来小院子里，";
    // The line is a phrase of 30 bytes repeated past 256 KiB, full of kept-together words and
    // commas, so nearly every cut has to be weighed.
    const StringArray pieces = EventScript::narrationPieces(line, 15);
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    // Joined again, the pieces must give the line back: no character lost or doubled at a cut.
    EXPECT_EQ(joined, line);
    eng::TextLayout::setKeepTogether({});

    std::vector<std::string> lines;
    // The sink holds a reference to the local `lines`, so it has to be taken off again before the
    // test returns.
    eng::Log::setSink([&lines](const std::string& l) { lines.push_back(l); });
    const std::string cut = EventScript::cutLongText(line, 9070, 3);
    const std::string shortLine = EventScript::cutLongText("一句话", 9070, 4);
    eng::Log::setSink(nullptr);
    EXPECT_EQ(EventScript::utf8Characters(cut).size(), EventScript::kLongestText);
    // What is kept must be the start of the text, unchanged and with nothing added at the end.
    EXPECT_EQ(line.compare(0, cut.size(), cut), 0);
    EXPECT_EQ(shortLine, "一句话");
    // One line in all: the long text is reported with its event and row, and the short one passes
    // without a word.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("event script 9070.csv, row 3: a text of"), std::string::npos) << lines[0];
}

// "2" and "10" take their names from the player, and other numbers from the cast list. A number
// the list lacks and the narrator's "aside" give an empty name.
TEST(EventScriptTest, SpeakerNames) {
    eng::UserDefault::instance().openInMemory();  // a player reads the world string
    Player player;
    player.kidName = "小养";
    player.callName = "妈妈";
    eng::PlistValue cast = eng::PlistValue::makeDict();
    cast.set("5", eng::PlistValue::makeString("陆星野"));
    const std::pair<const char*, const char*> cases[] = {
        {"2", "小养"}, {"10", "妈妈"}, {"5", "陆星野"}, {"12", ""}, {"aside", ""},
    };
    for (const auto& [speaker, name] : cases)
        EXPECT_EQ(name, EventLayer::speakerName(speaker, player, cast)) << speaker;
    // A default value is not even a dictionary, as when no list could be read; the lookup must
    // give an empty name here too.
    EXPECT_EQ("", EventLayer::speakerName("5", player, eng::PlistValue())) << "no cast list";
}

// The age group goes into the file name for speakers 2 and 8, the parent's sex for speaker 10, and
// a sex of -1 adds nothing. So "10" gives xt_10.png with -1 and xt_10_1.png with 1. "aside" has no
// picture.
TEST(EventScriptTest, PortraitBySpeaker) {
    struct Case {
        const char* speaker;
        int ageGroup;
        int parentSex;
        const char* picture;
    };
    const Case cases[] = {
        {"aside", 1, -1, ""},     {"2", 3, -1, "xt_2_3.png"}, {"8", 2, -1, "xt_8_2.png"},
        {"1", 2, -1, "xt_1.png"}, {"10", 1, -1, "xt_10.png"}, {"10", 1, 1, "xt_10_1.png"},
        {"7", 2, -1, "xt_7.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.picture, EventLayer::portraitFor(c.speaker, c.ageGroup, c.parentSex)) << c.speaker;
}

}  // namespace

TEST_F(EventLayerTest, AFixedEventPlaysItsVariantsInTurnsUnderItsOwnId) {
    // A plain key lists the variants of an event, parted by "|". A key ending in "/3" is the list
    // for age group 3 and goes before the plain one when it fits.
    world.write("EventVariants.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>9060</key><string>9060|9061|9062</string>
<key>9060/3</key><string>9063</string></dict></plist>)");
    gm->player->age = 13;
    for (int k = 0; k < 3; ++k)
        world.writeData(std::to_string(9060 + k) + ".csv",
                        {"r1,music,0,," + std::to_string(60 + k), "r2,fin,0,,"});
    world.writeData("9063.csv", {"r1,music,0,,63", "r2,fin,0,,"});  // no entry: plays itself
    // The markers 60 to 62 in the order they were heard. After each play, a marker with more plays
    // than entries here must be the one just heard: when 61 sounds first, its count of 1 beats the
    // 0 entries and it is added.
    std::vector<int> order;
    for (int n = 0; n < 6; ++n) {
        EventOverlay::start(screen, 9060, 10);
        advance(1);
        ASSERT_TRUE(EventLayer::playing().empty());
        for (int k = 0; k < 3; ++k)
            if (effects(60 + k) > std::count(order.begin(), order.end(), 60 + k)) order.push_back(60 + k);
    }
    ASSERT_EQ(6u, order.size());
    // Six plays over three variants have to come out at two each; a random pick could favour one.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(2, effects(60 + k)) << "variant " << 9060 + k << " in turns";
    for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i - 1], order[i]) << "none twice in a row";
    EXPECT_EQ(std::vector<int>(6, 9060), screen->finished) << "the screen hears the event's own id";
    EXPECT_EQ(1, std::count(gm->player->seenEvents.begin(), gm->player->seenEvents.end(), "9060"));
    // The variant's own id must stay out of the seen events, since the game knows the event as
    // 9060.
    EXPECT_EQ(0, std::count(gm->player->seenEvents.begin(), gm->player->seenEvents.end(), "9061"));

    EventOverlay::start(screen, 9063, 10);
    advance(1);
    EXPECT_EQ(1, effects(63));

    // The turns are counted by the variant's id, apart from the seen events. It is this count that
    // a new playthrough clears below.
    EXPECT_EQ(2, GameState::courseEvents().variants().plays(9061));

    // An entry of her age group comes first: at 16 the event tells itself by 9063 alone.
    gm->player->age = 16;
    EventOverlay::start(screen, 9060, 10);
    advance(1);
    // One play under its own id and one in place of 9060 make two. At 13 the count has to stay
    // there, as the plain list does not contain 9063.
    EXPECT_EQ(2, effects(63));
    gm->player->age = 13;
    EventOverlay::start(screen, 9060, 10);
    advance(1);
    EXPECT_EQ(2, effects(63)) << "at 13 the plain entry again";
    gm->player->newGameFile();
    EXPECT_EQ(0, GameState::courseEvents().variants().plays(9061))
        << "a new playthrough starts the turns over";
}
