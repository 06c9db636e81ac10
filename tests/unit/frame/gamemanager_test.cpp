/*
 * Runs the game's start-up, table lookups and month change on small CSV files written for each
 * test. Constructing a Catalog reads the event and reward tables, so a test can check them on a
 * local one, while tests that call make() work on the player, catalog and sessions shared by the
 * process. That shared state outlives a test, so the fixture starts it over once the files are in
 * place. Random draws follow the clock, which is pinned where their values matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameManager.h"
#include "base/Clock.h"
#include "data/DataTestSupport.h"
#include "foundation/BoPoint.h"
#include "platform/PrefsDatabase.h"
#include "platform/UserDefault.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/MonthEnd.h"
#include "state/Player.h"
#include "ui/MenuItemSpriteScaleScroll.h"

namespace {

// A title line and a header come before the rows. Row 2 appears twice, and the later one must
// replace the earlier whole, leaving no iq behind. Row 3 stops after its coins, and cells such as
// -300|-100 are ranges.
const char* kReward =
    "reward table\r\n"
    "id,coins,name,iq,man3\r\n"
    "1,-300|-100,钢琴课,5,\r\n"
    "2,50,打工,1|3,2\r\n"
    "3,5\r\n"
    "2,60,打工二\r\n";

// Row 302 has seven cells under five headers. The row with id 0 still counts, which makes four
// rows.
const char* kWorkbook =
    "work book events\r\n"
    "id,priority,class,classnum,only\r\n"
    "301,1,1,2,1\r\n"
    "302,0,5,,,extra,cells\r\n"
    "0,,,,\r\n"
    "303,1,,,\r\n";

// Builds 27 columns, endID and c1 to c26, which is two more than the reader takes. The second row
// has only two cells.
std::string endTable() {
    std::string header = "endID";
    // The leading newline puts a blank line between the header and this row, which must not count
    // as a row. The id is written as a decimal to see it rewritten as 701.
    std::string row = "\n701.0";
    for (int c = 1; c < 27; ++c) {
        header += ",c" + std::to_string(c);
        row += "," + std::to_string(c);
    }
    return "endings\r\n" + header + "\r\n" + row + "\r\n702,npc\r\n";
}

}  // namespace

class GameManagerTest : public DataDirTest {
  protected:
    // The files must be written before the catalog starts over, because constructing one reads
    // them.
    void SetUp() override {
        DataDirTest::SetUp();
        writeDataFile("reward.csv", kReward);
        writeDataFile("workbook.csv", kWorkbook);
        writeDataFile("goout.csv", "x\r\nid,bg\r\n401,3\r\n");
        writeDataFile("end.csv", endTable());
        // celebration.csv is missing
        startOverOnThisDataDir();
    }
    void TearDown() override {
        if (gm) gm->release();
        DataDirTest::TearDown();
    }
    // The catalog, the sessions and the player record live as long as the process, which may run every
    // test: the catalog and the sessions start over, and the store gets the first run's preferences, as
    // when the game starts on this test's data directory.
    void startOverOnThisDataDir() {
        Catalog::shared() = Catalog();
        GameState::store() = StoreSession();
        GameState::hub() = HubSession();
        MenuItemSpriteScaleScroll::itemsEnabled = true;
        Player* firstRun = new Player();  // writes the first run's preferences into this store
        firstRun->release();
        logLines.clear();  // the lines of a test are its own
    }
    // Left out of SetUp so that tests on a local Catalog run without a manager. Call it at most
    // once in a test, as TearDown releases only the last one made.
    GameManager* make() {
        gm = new GameManager();
        return gm;
    }
    GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, ConstructionLoadsPlayerSoundAndTables) {
    make();
    ASSERT_TRUE(gm->player);
    ASSERT_TRUE(gm->audio);
    EXPECT_EQ(GameState::store().storeTab, 1);
    EXPECT_EQ(GameState::hub().firstMainEntry, 1);
    EXPECT_EQ(MenuItemSpriteScaleScroll::itemsEnabled, true);
    EXPECT_FLOAT_EQ(GameState::hub().figureScale, 1.0f);
    EXPECT_EQ(Catalog::shared().rewardTable.keys(),
              (StringArray{"1", "3", "2"}));  // a later row 2 replaced the first
    ASSERT_TRUE(Catalog::shared().rewardTable.get("2"));
    EXPECT_EQ(Catalog::shared().rewardTable.get("2")->value("name"), "打工二");
    EXPECT_EQ(Catalog::shared().gooutTable.size(), 1u);
    // A missing file leaves its table empty and does not stop the others from loading.
    EXPECT_TRUE(Catalog::shared().celebrationTable.empty());
}

// The first column is headed id in the file but stored under num. Row 302 keeps the five cells
// that have a header and loses the other two, with one log line for the table.
TEST_F(GameManagerTest, EventTablesKeyColumnZeroAsNumAndDropCellsWithoutHeader) {
    Catalog catalog;
    ASSERT_EQ(catalog.workbookTable.size(), 4u);
    const Dict& first = catalog.workbookTable[0];
    EXPECT_EQ(first.keys(), (StringArray{"num", "priority", "class", "classnum", "only"}));
    EXPECT_EQ(std::atoi(first.value("num").c_str()), 301);
    const Dict& second = catalog.workbookTable[1];
    EXPECT_EQ(second.size(), 5u);
    EXPECT_EQ(second.value("class"), "5");
    EXPECT_EQ(second.value("only"), "");
    EXPECT_EQ(std::atoi(catalog.workbookTable[2].value("num").c_str()), 0);
    // The catalog built in SetUp logged these lines as well; they count once here only because
    // SetUp clears the log at its end.
    EXPECT_EQ(logCount("workbook.csv: 1 rows have more cells than the header"), 1);
    EXPECT_EQ(logCount("missing file celebration.csv"), 1);
    EXPECT_TRUE(catalog.celebrationTable.empty());
}

// The 25 columns are endID and c1 to c24. The cells beyond them are dropped without the log line
// that surplus cells cause in the workbook table.
TEST_F(GameManagerTest, EndTableTakesTwentyFiveColumnsAndRewritesTheId) {
    Catalog catalog;
    catalog.readEndEvent();
    ASSERT_EQ(catalog.endTable.size(), 2u);
    const Dict& first = catalog.endTable[0];
    EXPECT_EQ(first.size(), 25u);
    EXPECT_EQ(first.value("endID"), "701");
    EXPECT_EQ(first.value("c24"), "24");
    EXPECT_FALSE(first.contains("c25"));
    EXPECT_EQ(catalog.endTable[1].value("endID"), "702");
    EXPECT_EQ(catalog.endTable[1].size(), 2u);
    catalog.readEndEvent();  // reloads, not appends
    EXPECT_EQ(catalog.endTable.size(), 2u);
    EXPECT_EQ(logCount("end.csv"), 0);
}

// Two numbers form a range with both ends included, in either order, so 10|0 draws from 0 to 10.
// An empty cell gives "0". Other text comes back unchanged, including three parts or a single
// number such as -7.
TEST_F(GameManagerTest, MinOrMaxResolvesOneCell) {
    struct Case {
        const char* text;
        long low, high;  // inclusive range of the result; low > high: the text itself
    } cases[] = {
        {"", 0, 0},      {"5|5", 5, 5}, {"-300|-100", -300, -100},
        {"10|0", 0, 10}, {"0|1", 0, 1}, {"1|2|3", 1, 0},
        {"name", 1, 0},  {"-7", 1, 0},
    };
    for (const Case& c : cases) {
        for (int second = 0; second < 20; ++second) {
            eng::Clock::pin(1700000000 + second * 37);
            std::string result = Catalog::minORmax(c.text);
            if (c.low > c.high) {
                EXPECT_EQ(result, c.text);
                continue;
            }
            long v = std::strtol(result.c_str(), nullptr, 10);
            // Converting to a number and back rejects leftovers that strtol would pass over, such
            // as a trailing "|5".
            EXPECT_EQ(result, std::to_string(v)) << c.text;
            EXPECT_GE(v, c.low) << c.text;
            EXPECT_LE(v, c.high) << c.text;
        }
    }
}

// Only the whole second counts, so .2 and .9 give the same draw. Ranges of equal width also land
// on the same offset: if 0|10 gives 4, 100|110 gives 104. Lookups made within one second are
// therefore not independent of each other.
TEST_F(GameManagerTest, DrawsWithinOneSecondRepeat) {
    eng::Clock::pin(1700000000.2);
    std::string first = Catalog::minORmax("0|10");
    eng::Clock::pin(1700000000.9);
    EXPECT_EQ(Catalog::minORmax("0|10"), first);
    EXPECT_EQ(Catalog::minORmax("100|110"), std::to_string(100 + std::atoi(first.c_str())));
    // Across many seconds the draw does change.
    bool changed = false;
    // Two different seconds may happen to draw the same number, so up to 29 are tried before the
    // draw is taken to be stuck.
    for (int s = 1; s < 30 && !changed; ++s) {
        eng::Clock::pin(1700000000 + s);
        changed = Catalog::minORmax("0|10") != first;
    }
    EXPECT_TRUE(changed);
}

// A lookup returns cells already resolved: a range becomes one number within it and an empty cell
// becomes "0". An unknown id gives an empty row and a log line.
TEST_F(GameManagerTest, RewardLookups) {
    Catalog catalog;
    EXPECT_EQ(catalog.reward("2").value("coins"), "60");
    EXPECT_EQ(catalog.reward("2").value("name"), "打工二");
    const Dict piano = catalog.reward("1");
    long coins = std::strtol(piano.value("coins").c_str(), nullptr, 10);
    EXPECT_GE(coins, -300);
    EXPECT_LE(coins, -100);
    EXPECT_EQ(piano.value("man3"), "0");  // empty cell
    EXPECT_EQ(piano.value("iq"), "5");
    EXPECT_TRUE(catalog.reward("77").empty());
    EXPECT_EQ(logCount("reward row 77 not found"), 1);
}

// A row is read on its own: the keys of a row read before it never come along (a short row once
// took the previous row's name and bonuses, paying them again).
TEST_F(GameManagerTest, ARewardRowHoldsOnlyItsOwnKeys) {
    Catalog catalog;
    // The id column aside, what the row holds.
    auto cells = [&catalog](const char* id) {
        Dict row = catalog.reward(id);
        Dict held;
        // Skips every key with "id" anywhere in its name, so a new column containing those letters
        // would drop out of the comparison too.
        for (const auto& [key, value] : row)
            if (key.find("id") == std::string::npos) held.set(key, value);
        return held;
    };
    struct Case {
        const char* before;
        const char* id;
        Dict expected;
    } cases[] = {
        {"1", "3", Dict{{"coins", "5"}}},
        {"2", "3", Dict{{"coins", "5"}}},
        {"1", "2", Dict{{"coins", "60"}, {"name", "打工二"}}},
        {"2", "998", Dict{}},
        {"2", "999", Dict{}},
        {"1", "77", Dict{}},
    };
    // The first lookup is made only for what it might leave behind. Reading row 1 and then row 3,
    // for example, must give coins 5 alone, without row 1's name or iq.
    for (const Case& c : cases) {
        (void)catalog.reward(c.before);
        EXPECT_EQ(cells(c.id), c.expected) << c.before << " then " << c.id;
    }
}

// Kinds 1, 2 and 3 search the workbook, goout and celebration tables, and other kinds give 0. For
// kind 2 the place must also match the row's bg, so place 3 finds 401 and place 4 finds nothing.
TEST_F(GameManagerTest, EachKindOfEventSearchReadsItsOwnTable) {
    Catalog catalog;
    catalog.workbookTable = {Dict{{"num", "301"}, {"priority", "0"}}};
    catalog.gooutTable = {Dict{{"num", "401"}, {"priority", "0"}, {"bg", "3"}}};
    catalog.celebrationTable = {Dict{{"num", "501"}, {"priority", "0"}}};
    Player player;
    struct Case {
        int kind, place, expected;
    } cases[] = {{1, 0, 301}, {2, 3, 401}, {2, 4, 0}, {3, 0, 501}, {0, 0, 0}, {4, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(catalog.checkEventwithDYM(c.kind, c.place, 0, player), c.expected)
            << "kind " << c.kind << " at place " << c.place;
}

// December wraps to month 1 and adds a year, but the year stops at 7. The largest int is among the
// cases because adding one to it before applying the limit would overflow, which is undefined for
// a signed int.
TEST_F(GameManagerTest, NextMonthAdvancesTheCalendarAndSaves) {
    struct Case {
        int year, month;
        int nextYear, nextMonth;
    } cases[] = {{1, 1, 1, 2},           {1, 11, 1, 12}, {2, 12, 3, 1}, {6, 12, 7, 1},
                 {2147483647, 12, 7, 1}, {7, 12, 7, 1}};  // the year never passes the finished game
    make();
    for (const Case& c : cases) {
        gm->player->newGameFile();
        gm->player->year = c.year;
        gm->player->month = c.month;
        // Day and flags start away from their reset values, so the checks below see them really
        // being cleared.
        gm->player->day = 30;
        gm->player->monthFlags = {"talk"};
        MonthEnd::moveToNextMonth();
        EXPECT_EQ(gm->player->year, c.nextYear);
        EXPECT_EQ(gm->player->month, c.nextMonth);
        EXPECT_EQ(gm->player->day, 1);
        EXPECT_TRUE(gm->player->monthFlags.empty());
        // The stored text must match the record as it stands after the move, so the save has to
        // come after the calendar changes.
        EXPECT_EQ(BoPoint::loadStringFromXML("0FileString"), gm->player->slotString());
    }
}

TEST_F(GameManagerTest, EachMonthsEndIsTheLastGoodCopy) {
    make();
    gm->player->newGameFile();
    gm->player->newWorld();
    gm->player->month = 4;
    MonthEnd::moveToNextMonth();
    gm->player->coins = 12;
    gm->player->saveProfile();  // a save after the month's end is not in the copy
    auto& store = eng::UserDefault::instance();
    // The copy is opened as a database of its own, apart from the live store, which has since been
    // saved with 12 coins.
    eng::PrefsDatabase copy;
    std::string why;
    eng::PrefsValues values;
    ASSERT_TRUE(copy.open(store.lastGoodPath(), why) && copy.readAll(values, why)) << why;
    Player* saved = new Player();
    saved->parseSlotString(values["0FileString"].second);
    saved->parseWorldString(values["clothesString"].second);
    // Month 4 has moved on to 5, so the copy is taken after the calendar advances, and the coins
    // are those held before the later change to 12.
    EXPECT_EQ(saved->month, 5);
    EXPECT_EQ(saved->coins, 3000);
    saved->release();
}

// Switching off also stops the music, which sets currentMusic to 0. Switching on again starts
// track 1, not the track 4 that was playing before.
TEST_F(GameManagerTest, ToggleSoundsSwitchesTheMusicPreference) {
    make();
    ASSERT_TRUE(BoPoint::loadBoolFromXML("ismusic"));  // first run
    gm->audio->playMusci(4);
    GameAudio::shared().toggleSounds();
    EXPECT_FALSE(BoPoint::loadBoolFromXML("ismusic"));
    EXPECT_EQ(gm->audio->currentMusic, 0);
    GameAudio::shared().toggleSounds();
    EXPECT_TRUE(BoPoint::loadBoolFromXML("ismusic"));
    EXPECT_EQ(gm->audio->currentMusic, 1);
}
