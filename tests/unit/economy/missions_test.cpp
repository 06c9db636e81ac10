// Missions: which missions are listed, how they are sorted, what collecting pays and records, the
// conditions at their edges, and the follow pop-up's reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "foundation/BoPoint.h"
#include "input/KeyDispatcher.h"
#include "menu/MenuItem.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/economy/AttendLayer.h"
#include "screens/economy/gametask.h"
#include "state/GameState.h"
#include "state/MissionConditions.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"
#include "support/GameFixture.h"

namespace {

// One row of a mission list as the tests write it. switchValue 2 lists the mission under language
// 2 only, 1 and 3 under both; only decides whether a collected tag is recorded in missionsOnce (1)
// or missionsDone (0).
struct MissionRow {
    int tag;
    int switchValue;
    int gold;
    int only;
};

// Builds the plist text of a mission list, one dict per row in the order given, since the tests
// check file order. Name and detail are filler. No rows still give a valid plist with an empty
// array.
std::string missionPlist(const std::vector<MissionRow>& rows) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>\n";
    for (const MissionRow& r : rows)
        xml += "<dict><key>tag</key><integer>" + std::to_string(r.tag) +
               "</integer><key>switch</key><integer>" + std::to_string(r.switchValue) +
               "</integer><key>name</key><string>任务" + std::to_string(r.tag) +
               "</string><key>detail</key><string>说明</string><key>gold</key><integer>" +
               std::to_string(r.gold) + "</integer><key>only</key><integer>" + std::to_string(r.only) +
               "</integer></dict>\n";
    return xml + "</array></plist>\n";
}

// The game's own table of what each mission waits for.
std::string missionConditions() {
    std::string text;
    // Reads the table from the source tree instead of a copy kept for the tests, so a changed row
    // of the game reaches these tests at once.
    eng::FileUtils::readFile(std::string(SPROUT_TEST_FIXTURES) + "/../../content/plists/missions.plist",
                             text);
    return text;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as which
// missions are present.
std::vector<int> tagsOf(const gametask& missions) {
    std::vector<int> tags;
    for (const auto& m : missions.missions()) tags.push_back(static_cast<int>(m.get("tag").asInt()));
    return tags;
}

// Gives each test a player without collected missions, a temporary world for the plists and a log
// capture. A test sets up its player first and then calls build(), because the list is filtered
// and sorted when the window is created.
class MissionsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        player->missionsOnce.clear();
        player->missionsDone.clear();
        // The language is static state that outlives a test, so it is set here and put back in
        // TearDown; otherwise a test that chose language 2 would change the lists of the next one.
        BoPoint::setLanguage(1);
    }
    void TearDown() override {
        BoPoint::setLanguage(1);
        GameTest::TearDown();
    }

    // Writes the plists, starts a scene and returns a mission window that is not shown yet. The
    // list is already filled at that point: several tests read missions() without ever calling
    // show().
    gametask* build(const std::vector<MissionRow>& rows) {
        world.write("Mission.plist", missionPlist(rows));
        // Both languages' lists get the same rows, so switching the language changes only what the
        // switch value lets through.
        world.write("Mission_ft.plist", missionPlist(rows));
        world.write("missions.plist", missionConditions());
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        story_test::advance(1.0f / 60);
        // The plists must be in the world by now, because creating the window reads them.
        gametask* missions = gametask::create();
        scene->addChild(missions);
        return missions;
    }

    // Mission tags 1 and 10 are fulfilled by seeing events "5" and "16".
    void fulfil(const std::string& eventId) { player->seenEvents.push_back(eventId); }

    // A stand-in for the button of mission `tag`.
    static eng::MenuItem* buttonFor(int tag) {
        // MissionDone identifies the mission by the sender's tag, so a bare item with that tag is
        // enough to collect it.
        eng::MenuItem* item = eng::MenuItem::create();
        item->setTag(tag);
        return item;
    }

    story_test::TempWorld world;
    story_test::LogCapture log;
    // Null until build() runs, which replaces it on every call. A test that adds its own layer has
    // to call build() first, even with no rows.
    eng::Scene* scene = nullptr;
};

// Fifteen open missions with tags 50.. (never fulfilled) and 1 (fulfilled) in the middle.
std::vector<MissionRow> fifteen() {
    std::vector<MissionRow> rows;
    // Tags run from 50 to 64 and every row pays 100; only alternates 0, 1, 0 and so on.
    for (int i = 0; i < 15; ++i) rows.push_back({50 + i, 1, 100, i % 2});
    // The fifth row trades tag 54 for 1, so being listed first later can only come from the
    // mission being fulfilled, not from its place in the file.
    rows[4].tag = 1;
    return rows;
}

TEST_F(MissionsTest, TheFirstTenAreListedAndTheEleventhFollowsACollection) {
    // The event has to be seen before build(), since the order of the list is settled there.
    fulfil("5");
    gametask* missions = build(fifteen());
    ASSERT_EQ(missions->missions().size(), 10u);
    EXPECT_EQ(tagsOf(*missions).front(), 1);  // the fulfilled one first
    missions->show();
    const int coins = player->coins;
    missions->MissionDone(buttonFor(1));
    EXPECT_EQ(player->coins, coins + 100);
    std::vector<int> tags = tagsOf(*missions);
    ASSERT_EQ(tags.size(), 10u);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 1), 0);
    // With 1 collected, the ten open rows from the top are 50 to 53 and 55 to 60. Tag 60 is
    // rows[10], which did not fit before.
    EXPECT_EQ(tags.back(), 60);  // the 11th of the file
}

TEST_F(MissionsTest, CollectingRecordsTheTagByItsOnlyFlagAndSaves) {
    fulfil("5");
    fulfil("16");
    // The two rows differ in their only flag: mission 1 has 1 and goes to missionsOnce, mission 10
    // has 0 and goes to missionsDone.
    gametask* missions = build({{1, 1, 300, 1}, {10, 1, 500, 0}});
    missions->show();
    missions->MissionDone(buttonFor(1));
    missions->MissionDone(buttonFor(10));
    EXPECT_EQ(player->missionsOnce, StringArray{"1"});
    EXPECT_EQ(player->missionsDone, StringArray{"10"});
    // The save holds them: a reloaded world lists neither.
    Player reloaded;
    // The test never saves by itself, so a second player can find the tags only if MissionDone
    // wrote them to the file.
    reloaded.loadPhotoFile();
    EXPECT_EQ(reloaded.missionsOnce, StringArray{"1"});
    EXPECT_EQ(reloaded.missionsDone, StringArray{"10"});
    // Either record takes a mission off the list, whatever its only flag.
    EXPECT_TRUE(missions->missions().empty());
}

TEST_F(MissionsTest, AButtonOfNoListedMissionPaysNothing) {
    gametask* missions = build({{50, 1, 300, 1}});
    missions->show();
    const int coins = player->coins;
    // No row has tag 77, so the lookup finds no mission: there is no gold to add and no tag to
    // record.
    missions->MissionDone(buttonFor(77));
    EXPECT_EQ(player->coins, coins);
    EXPECT_TRUE(player->missionsOnce.empty());
    EXPECT_TRUE(player->missionsDone.empty());
}

TEST_F(MissionsTest, LanguageGateOfSwitchTwo) {
    struct Case {
        int language;
        std::vector<int> listed;
    } cases[] = {{1, {50, 52}}, {2, {50, 51, 52}}};
    for (const Case& c : cases) {
        // Set before build(), which applies the gate while it fills the list.
        BoPoint::setLanguage(c.language);
        gametask* missions = build({{50, 1, 1, 1}, {51, 2, 1, 1}, {52, 3, 1, 1}});
        EXPECT_EQ(tagsOf(*missions), c.listed) << "language " << c.language;
    }
}

TEST_F(MissionsTest, FulfilledMissionsComeFirstInFileOrder) {
    fulfil("5");   // 1
    fulfil("16");  // 10
    // Event ids and mission tags are separate numbers: event "10" fulfils mission 13, while
    // mission 10 waits for event "16".
    fulfil("10");  // 13
    gametask* missions = build({{50, 1, 1, 1}, {13, 1, 1, 1}, {51, 1, 1, 1}, {1, 1, 1, 1}, {10, 1, 1, 1}});
    // The file order is 50, 13, 51, 1, 10. The fulfilled 13, 1 and 10 move to the front without
    // being sorted by tag, and 50 and 51 follow in their own order.
    EXPECT_EQ(tagsOf(*missions), (std::vector<int>{13, 1, 10, 50, 51}));
    EXPECT_EQ(missions->missions()[0].get("success").asString(), "1");
    // Index 3 is mission 50, the first one after the three fulfilled missions.
    EXPECT_EQ(missions->missions()[3].get("success").asString(), "0");
}

TEST_F(MissionsTest, AFulfilledFollowMissionLeavesTheListButStillCounts) {
    player->attendShared = 1;  // 41
    player->followFlag = 1;    // 40
    gametask* missions = build({{40, 1, 1, 1}, {41, 2, 1, 1}, {50, 1, 1, 1}});
    // Row 41 has switch 2 and was gated out when build() ran under language 1. The change takes
    // effect only through initData(), which fills the list anew instead of adding to it.
    BoPoint::setLanguage(2);
    missions->initData();
    // Still true although the one mission left, 50, is not fulfilled: the follow missions 40 and
    // 41 count even though they are not listed.
    EXPECT_TRUE(missions->DetectionMisson());
    EXPECT_EQ(tagsOf(*missions), std::vector<int>{50});
}

// The limits are written out here as numbers, so a changed threshold in the table shows up as a
// failure. The later test of the whole table takes its limits from the table and would follow such
// a change.
TEST_F(MissionsTest, ConditionEdges) {
    // An empty list is enough, because detectionmissons answers for a tag from its condition and
    // does not need the mission to be listed.
    gametask* missions = build({});
    struct Case {
        const char* what;
        int tag;
        // A plain function pointer is enough because the lambdas capture nothing; each receives
        // the player to change.
        void (*set)(Player&);
        bool expected;
    } cases[] = {
        {"10000 coins", 27, [](Player& p) { p.coins = 10000; }, true},
        {"9999 coins", 27, [](Player& p) { p.coins = 9999; }, false},
        {"iq 100", 6, [](Player& p) { p.attributes.set("iq", "100"); }, true},
        {"iq 99", 6, [](Player& p) { p.attributes.set("iq", "99"); }, false},
        {"bought clothes", 4, [](Player& p) { p.buyFlags.set("buycloth", "1"); }, true},
        {"buy flag 2", 4, [](Player& p) { p.buyFlags.set("buycloth", "2"); }, false},
        {"talk 203", 2, [](Player& p) { p.seenEvents.push_back("203"); }, true},
        {"talk 206", 2, [](Player& p) { p.seenEvents.push_back("206"); }, false},
        {"six pictures", 16, [](Player& p) { p.albumCg1.assign(6, "1"); }, true},
        {"five pictures", 16, [](Player& p) { p.albumCg1.assign(5, "1"); }, false},
        {"three shares", 38, [](Player& p) { p.shareCount = 3; }, true},
        {"two shares", 38, [](Player& p) { p.shareCount = 2; }, false},
        {"thirty-six items", 30, [](Player& p) { p.ownedItems.assign(36, "1"); }, true},
        {"thirty-five items", 30, [](Player& p) { p.ownedItems.assign(35, "1"); }, false},
        {"unknown tag", 35, [](Player& p) { p.coins = 1000000; }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a new game. Otherwise the event of "talk 203" would still be there
        // for "talk 206" and fulfil mission 2.
        player->newGameFile();
        player->newWorld();
        c.set(*player);
        EXPECT_EQ(missions->detectionmissons(c.tag), c.expected) << c.what;
    }
}

TEST_F(MissionsTest, TheWindowShowsOneRowPerMissionAndClosingReportsToTheHub) {
    // Sends the key through the dispatcher, so it reaches whichever layer is registered for it,
    // then runs one frame to let the result settle.
    auto pressBack = [] {
        eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
        story_test::advance(1.0f / 60);
    };
    for (bool byBackKey : {false, true}) {
        // The framework has already run SetUp once, so each pass tears that down and sets up
        // again. The calls stay paired, and the framework's own TearDown matches the last SetUp.
        TearDown();
        SetUp();
        fulfil("5");
        gametask* missions = build({{1, 1, 300, 1}, {50, 1, 200, 1}});
        missions->show();
        EXPECT_TRUE(missions->isOpen());
        // Cleared right before closing, so the 1 expected below can come only from the close
        // itself.
        GameState::hub().missionReady = 0;
        if (byBackKey)
            pressBack();
        else
            missions->quite(nullptr);
        EXPECT_FALSE(missions->isOpen()) << byBackKey;
        EXPECT_EQ(GameState::hub().missionReady, 1) << byBackKey;
        // Closed, the window is no longer the back key's: another press changes nothing here.
        GameState::hub().missionReady = 0;
        // A window still registered for the key would close a second time and set missionReady to
        // 1 again.
        pressBack();
        EXPECT_FALSE(missions->isOpen()) << byBackKey;
        EXPECT_EQ(GameState::hub().missionReady, 0) << byBackKey;
    }
}

TEST_F(MissionsTest, FollowingTwicePaysTwiceAndRecordsFortyOneOnce) {
    BoPoint::setLanguage(2);
    // Called for its scene and world files; the returned window is not needed here.
    build({});
    AttendLayer* follow = AttendLayer::create();
    scene->addChild(follow);
    const int coins = player->coins;
    follow->functionFaceBookAttend(nullptr);
    follow->functionFaceBookAttend(nullptr);
    // Each call pays 2000, the second one as well.
    EXPECT_EQ(player->coins, coins + 4000);
    // The record is a plain list that could hold "41" twice, so its entries are counted instead of
    // merely searched for.
    EXPECT_EQ(std::count(player->missionsOnce.begin(), player->missionsOnce.end(), "41"), 1);
    EXPECT_EQ(player->attendShared, 1);
    EXPECT_TRUE(log.has("try to c2d_facebookAttention"));
    follow->functionClose(nullptr);
    EXPECT_EQ(follow->getParent(), nullptr);
}

// Every row of the game's table, at its edge: a player just short of it does not fulfil the mission,
// one just past it does.
TEST_F(MissionsTest, EachRowOfTheTableIsMetJustPastItsEdge) {
    build({});
    std::string outfits;
    // Lists 80 outfits, 9001 to 9080. The count row for clothes needs threshold + 1 of them, so a
    // threshold above 79 would need a longer list.
    for (int k = 0; k < 80; ++k) outfits += "<string>" + std::to_string(9001 + k) + "</string>";
    world.write("Clothes.plist",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                "<key>clothes_1</key><array>" +
                    outfits + "</array></dict></plist>\n");
    const eng::PlistValue table = eng::PlistValue::parse(missionConditions());
    // An empty table would let the loop below pass without checking a single row.
    ASSERT_GT(table.size(), 0u);
    // How a count is given to the player.
    const std::map<std::string, void (*)(Player&, int)> counts = {
        {"coins", [](Player& p, int n) { p.coins = n; }},
        {"photos", [](Player& p, int n) { p.albumCg1.assign(static_cast<size_t>(n), "1"); }},
        {"items", [](Player& p, int n) { p.ownedItems.assign(static_cast<size_t>(n), "1"); }},
        {"clothes",
         [](Player& p, int n) {
             // Outfits 9001.. (the world's Clothes.plist lists them) among a hair style and a head dress.
             p.ownedItems = {"183", "252"};
             // The hair style and head dress must not count as clothes. With a threshold of 5 the
             // player owns 7 items at the first check, and the mission must still be unmet.
             for (int k = 0; k < n; ++k) p.ownedItems.push_back(std::to_string(9001 + k));
         }},
        {"shares", [](Player& p, int n) { p.shareCount = n; }},
        {"followed", [](Player& p, int n) { p.followFlag = n; }},
        {"attended", [](Player& p, int n) { p.attendShared = n; }},
    };
    // Used before each row and each event id, so nothing given for one check can fulfil the next.
    auto fresh = [this] {
        player->newGameFile();
        player->newWorld();
    };
    for (size_t i = 0; i < table.size(); ++i) {
        const eng::PlistValue& row = table.at(i);
        const int tag = static_cast<int>(row.get("tag").asInt());
        const std::string kind = row.get("kind").asString();
        const std::string key = row.get("attribute").asString();
        const int threshold = static_cast<int>(row.get("threshold").asInt());
        SCOPED_TRACE("mission " + std::to_string(tag) + " (" + kind + " " + key + ")");
        fresh();
        if (kind == "seen") {
            EXPECT_FALSE(MissionConditions::met(tag, *player));
            // Any one of the ids is enough, so each is tried alone on a new player.
            for (size_t k = 0; k < row.get("ids").size(); ++k) {
                fresh();
                player->seenEvents.push_back(row.get("ids").at(k).asString());
                EXPECT_TRUE(MissionConditions::met(tag, *player)) << row.get("ids").at(k).asString();
            }
        } else if (kind == "flag") {
            // Only the value "1" counts; a flag that is merely present with another value does
            // not.
            player->buyFlags.set(key, "2");
            EXPECT_FALSE(MissionConditions::met(tag, *player));
            player->buyFlags.set(key, "1");
            EXPECT_TRUE(MissionConditions::met(tag, *player));
        } else if (kind == "attribute") {
            // The value has to exceed the threshold: with 99 in the row, "99" is not enough and
            // "100" is.
            player->attributes.set(key, std::to_string(threshold));
            EXPECT_FALSE(MissionConditions::met(tag, *player));
            player->attributes.set(key, std::to_string(threshold + 1));
            EXPECT_TRUE(MissionConditions::met(tag, *player));
        } else if (kind == "count") {
            auto give = counts.find(key);
            // Stops the test here, because the next line would otherwise call through the end
            // iterator.
            ASSERT_NE(give, counts.end()) << "no such count";
            give->second(*player, threshold);
            EXPECT_FALSE(MissionConditions::met(tag, *player));
            give->second(*player, threshold + 1);
            EXPECT_TRUE(MissionConditions::met(tag, *player));
        } else {
            // A kind added to the table without a branch here fails instead of going unchecked.
            ADD_FAILURE() << "unknown kind";
        }
    }
}

// A new game has fulfilled no mission yet: what she owns at the start (six outfits, hair styles and
// head dresses) and her first coins stay below every count.
TEST_F(MissionsTest, ANewGameHasFulfilledNoMission) {
    build({});
    std::string clothes;
    // The real clothes list is needed, because it decides which of the starting items count as
    // clothes.
    eng::FileUtils::readFile(std::string(SPROUT_TEST_FIXTURES) + "/../../content/plists/Clothes.plist",
                             clothes);
    world.write("Clothes.plist", clothes);
    player->newGameFile();
    player->newWorld();
    const eng::PlistValue table = eng::PlistValue::parse(missionConditions());
    for (size_t i = 0; i < table.size(); ++i) {
        const int tag = static_cast<int>(table.at(i).get("tag").asInt());
        EXPECT_FALSE(MissionConditions::met(tag, *player)) << "mission " << tag;
    }
}

// Each mission the game lists has a row saying what it waits for, in both languages' lists.
TEST_F(MissionsTest, EveryMissionOfTheListHasACondition) {
    const eng::PlistValue table = eng::PlistValue::parse(missionConditions());
    for (const char* list : {"Mission.plist", "Mission_ft.plist"}) {
        std::string text;
        // The mission lists come from the build directory, so the content has to be built before
        // this runs, while the conditions are read from the source tree.
        eng::FileUtils::readFile(std::string(SPROUT_BUILD_DIR) + "/content/" + list, text);
        const eng::PlistValue missions = eng::PlistValue::parse(text);
        ASSERT_GT(missions.size(), 0u) << list;
        for (size_t i = 0; i < missions.size(); ++i) {
            const int tag = static_cast<int>(missions.at(i).get("tag").asInt());
            // rowOf gives a none value for a tag without a row; such a mission could be listed but
            // never fulfilled.
            EXPECT_FALSE(MissionConditions::rowOf(table, tag).isNone()) << list << " mission " << tag;
        }
    }
}

// A row the checker cannot read is never met and says so; the others still are.
TEST_F(MissionsTest, ARowThatCannotBeReadIsNeverMet) {
    struct Case {
        const char* row;
        const char* logged;
    } cases[] = {
        {"<key>kind</key><string>sene</string>", "mission 90 cannot be read (kind \"sene\""},
        {"<key>kind</key><string>seen</string>", "mission 90 cannot be read"},
        {"<key>kind</key><string>count</string><key>attribute</key><string>gold</string>",
         "attribute \"gold\""},
        {"<key>kind</key><string>attribute</string><key>threshold</key><integer>1</integer>",
         "mission 90 cannot be read"},
    };
    // Plenty of coins and iq, so a reader that guessed at a misspelled kind or a missing name
    // would be likely to call the mission met.
    player->coins = 1000000;
    player->attributes.set("iq", "500");
    for (const Case& c : cases) {
        // All cases use tag 90, so a line left from the previous case could satisfy the check of
        // this one.
        log.lines.clear();
        const eng::PlistValue row = eng::PlistValue::parse(
            std::string("<plist version=\"1.0\"><dict><key>tag</key><integer>90</integer>") + c.row +
            "</dict></plist>");
        // rowMet takes the row itself, so a broken row can be tried without putting it in the
        // world's table.
        EXPECT_FALSE(MissionConditions::rowMet(row, *player)) << c.row;
        EXPECT_TRUE(log.has(c.logged)) << c.row;
    }
}

}  // namespace
