/*
 * Gives each test a stage that has just been reset, a throw-away data directory and a new game
 * whose calendar, plan and course table are known. SetUp works in layers: it resets the director,
 * writes scripts and plists into the world, replaces the rows of the shared catalog, and then
 * starts a new game on the shared player. The catalog, the plan and the game manager are shared
 * objects that outlive a test, so what an earlier test left there is cleared or overwritten first.
 * Tests then adjust the result with row and plan, and read it back with seen and attribute.
 */
#pragma once
// A small world for the planner and month tests: course rows of round numbers, one short event per
// plist, and scripts that end at once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"

namespace month_test {

// Opening, daily, closing and promotion events of every course.
constexpr int kFirst = 900, kDaily = 901, kEnd = 902, kRunkup10 = 903, kRunkup30 = 904;

// Keys and values go into the XML unescaped, so an entry must not contain characters such as & or
// <.
inline std::string plistDict(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) text += "<key>" + key + "</key><string>" + value + "</string>\n";
    return text + "</dict>\n</plist>\n";
}

class MonthWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution(640, 960);
        std::vector<int> events = {7,   10,     27,     31,   313,       323,       487,
                                   488, kFirst, kDaily, kEnd, kRunkup10, kRunkup30, 5001};
        // Four holiday events for each of six years: year 1 has 501 to 504, year 2 starts at 505,
        // and year 6 ends with 524.
        for (int id = 501; id <= 524; ++id) events.push_back(id);
        for (int id : events) world.writeData(std::to_string(id) + ".csv", {"1,fin,0,"});
        const std::vector<std::string> courses = {"1", "5", "29", "33", "34", "51", "52", "53", "998", "999"};
        // Within one plist every course names the same event, so the id that plays tells which
        // plist it was looked up in.
        auto every = [&](int id) {
            std::vector<std::pair<std::string, std::string>> entries;
            for (const std::string& c : courses) entries.emplace_back(c, std::to_string(id));
            return plistDict(entries);
        };
        world.write("FirstEvent.plist", every(kFirst));
        world.write("DailyEvent.plist", every(kDaily));
        world.write("EndEvent.plist", every(kEnd));
        world.write("runkup10.plist", every(kRunkup10));
        world.write("runkup30.plist", every(kRunkup30));
        world.write(
            "AttributeName.plist",
            plistDict({{"physical_power", "体力"}, {"iq", "智力"}, {"tired", "疲劳"}, {"coins", "金币"}}));
        // The doubled backslash puts a backslash and the letter n into the file as two characters,
        // not a line break.
        world.write("LockClasses.plist", plistDict({{"29", "还没开课\\n再等等"}, {"52", "路还在修"}}));

        gm = GameManager::shareGameManager();
        Catalog::shared().workbookTable.clear();
        Catalog::shared().rewardTable.clear();
        row("1", {{"coins", "-30"}, {"iq", "4"}, {"tired", "5"}});
        row("2", {{"coins", "-40"}, {"iq", "6"}});
        row("3", {{"coins", "-50"}, {"iq", "8"}});
        row("4", {{"coins", "20"}, {"iq", "9"}});
        row("5", {{"coins", "-35"}, {"iq", "1"}});
        row("29", {{"coins", "-45"}, {"iq", "2"}});
        row("33", {{"coins", "100"}, {"tired", "3"}});
        row("34", {{"coins", "50"}, {"tired", "2"}});
        row("35", {{"coins", "60"}, {"tired", "2"}});
        row("51", {{"coins", "0"}, {"tired", "-10"}});
        row("52", {{"coins", "0"}});
        row("53", {{"coins", "-1999"}});
        GameState::plan().monthChanges.clear();
        GameState::plan().schedule.clear();
        GameState::store().storeFromEvent = 0;

        player = gm->player.get();
        player->slotIndex = 0;
        player->newGameFile();
        player->newWorld();
        player->year = 1;
        player->month = 1;
        player->day = 1;
        player->birthMonth = 6;
        player->birthDay = 15;
        player->coinRate = 1;
        // Event 7 counts as already seen, before any test looks at the list.
        player->seenEvents.push_back("7");
        player->attributes.set("physical_power", "100.0");
        player->attributes.set("tired", "0.0");
        player->attributes.set("iq", "10.0");
    }
    void TearDown() override { eng::Director::instance().reset(); }

    void row(const std::string& id, std::initializer_list<std::pair<std::string, std::string>> cells) {
        // Rows of the real table hold every column.
        Dict r{{"coins", "0"}, {"physical_power", "0"}, {"iq", "0"}, {"tired", "0"}};
        // Cells given by the caller replace the zero defaults, so a row names only what it
        // changes.
        for (const auto& [key, value] : cells) r.setInPlace(key, value);
        Catalog::shared().rewardTable.set(id, r);
    }
    // Fills slots 0 to 2 in order; clearing first keeps entries of a longer plan from surviving.
    void plan(const std::string& a, const std::string& b, const std::string& c) {
        GameState::plan().schedule.clear();
        GameState::plan().schedule.set(0, a);
        GameState::plan().schedule.set(1, b);
        GameState::plan().schedule.set(2, c);
    }
    bool seen(int id) const {
        for (const std::string& e : player->seenEvents)
            if (e == std::to_string(id)) return true;
        return false;
    }
    // Reads the whole part only: "57.5" gives 57, and an empty value gives 0.
    int attribute(const char* key) const { return std::atoi(player->attributes.value(key).c_str()); }

    // The members are destroyed after TearDown, so the stage is reset while the world still
    // exists.
    story_test::LogCapture log;
    story_test::TempWorld world;
    GameManager* gm = nullptr;
    Player* player = nullptr;
};

}  // namespace month_test
