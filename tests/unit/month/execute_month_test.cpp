// The month execution played in-process on a small world: money day by day, blocks without money,
// the holiday trip, birthdays on a skipped block, levels after ten blocks and the month report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "month/execute_test_world.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Transition.h"
#include "screens/economy/MainStore.h"
#include "screens/month/ExecuteLayer.h"
#include "screens/outings/MapLayer.h"
#include "screens/story/EventLayer.h"
#include "state/GameState.h"
#include "text/LabelAtlas.h"

namespace {

using month_test::kDaily;
using month_test::kEnd;
using month_test::kFirst;
using month_test::kRunkup10;
using month_test::kRunkup30;

// Runs the month execution as the running scene and plays it frame by frame. A test fills the
// player and the plan, calls start and then playUntil or playMonth, and reads the results from the
// player, the plan's monthChanges and the events seen. The layer is looked up afresh each time,
// because trips and birthdays put other scenes on stage and a kept pointer could outlive its
// layer.
class ExecuteMonthTest : public month_test::MonthWorldTest {
  protected:
    // The month execution on stage now (it may have been rebuilt after a trip).
    static ExecuteLayer* month() {
        // Gives null while another scene is on stage, for example a transition. After playMonth
        // has returned true the layer is there, since its report has just been seen.
        eng::Scene* scene = eng::Director::instance().runningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<ExecuteLayer*>(child)) return layer;
        return nullptr;
    }

    // The player and the plan must be set before this call. One frame is played so that the scene
    // has begun when the test goes on.
    void start() {
        eng::Director::instance().runWithScene(ExecuteLayer::scene());
        story_test::advance(1.0f / 60);
    }

    // Plays on (change panels dismissed as a tap would) until the report shows or `until` holds.
    template <class Stop>
    bool playUntil(Stop until, float seconds = 60) {
        // The limit is game time at 60 frames a second, 3600 frames by default, and running out of
        // it gives false. The result is also true when the report shows first, so true alone does
        // not prove that `until` held.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            ExecuteLayer* layer = month();
            if (layer && layer->monthReportShown()) return true;
            if (until()) return true;
            // Comes after the checks above, so `until` still sees the month with the panel open.
            if (layer && layer->changePanel()) layer->attDismiss();
            // After a birthday the store opens; she leaves it at once.
            if (eng::Scene* scene = eng::Director::instance().runningScene())
                for (eng::Node* child : scene->getChildren())
                    if (auto* store = dynamic_cast<MainStore*>(child)) store->functionBack(nullptr);
            story_test::advance(1.0f / 60);
        }
        return false;
    }
    // A month whose first block is `course`, after `attended` blocks at `level`, played to that block's
    // closing event; the other blocks raise no event of the plists.
    void playFirstBlock(const std::string& course, int attended, int level) {
        // Makes the method fit for use in a loop: neither the stage nor the player's file carries
        // over from the case before.
        eng::Director::instance().reset();
        player->newGameFile();
        player->seenEvents = {"7"};
        player->year = 1;
        player->month = 1;
        player->day = 1;
        // The block is played in January, so no birthday cuts into it.
        player->birthMonth = 6;
        player->coins = 5000;
        // Blocks attended and levels are stored as decimal strings, keyed by the course.
        player->classDays.set(course, std::to_string(attended));
        player->classLevels.set(course, std::to_string(level));
        plan(course, "52", "52");
        // Replaces the entries that plan has just written for the second and third blocks, so it
        // has to come after that call. Entry 0 keeps the course.
        GameState::plan().schedule.set(1, "998");
        GameState::plan().schedule.set(2, "998");
        start();
        // The first block covers days 1 to 10. Once the day has passed 11, that block and its
        // closing event are over and the second block is under way.
        playUntil([&] { return player->day > 11; });
    }
    bool playMonth() {
        // The condition never holds, so true means that the month report is showing.
        return playUntil([] { return false; });
    }
    static bool pictureUnder(eng::Node* node, const std::string& prefix) {
        // rfind with position 0 can match only at the start, so this tests for a prefix. The
        // search covers the node itself and everything below it.
        if (node->pictureName().rfind(prefix, 0) == 0) return true;
        for (eng::Node* child : node->getChildren())
            if (pictureUnder(child, prefix)) return true;
        return false;
    }
};

TEST_F(ExecuteMonthTest, MoneyRunningOutMidBlockMakesTheRestFree) {
    // The class costs 30 a day: 50 pays for day 1, and the 20 left do not pay for day 2.
    player->coins = 50;
    plan("1", "51", "51");
    start();
    ASSERT_TRUE(playMonth());
    EXPECT_EQ(player->coins, 20);  // day 1 paid, days 2-10 free
    EXPECT_EQ(GameState::plan().monthChanges.value("coins"), "-30");
    EXPECT_EQ(attribute("iq"), 14);  // the class still teaches
    EXPECT_EQ(GameState::plan().monthChanges.value("iq"), "4");
    // 313 opens a class that cannot be paid from its first day. Here the first day was paid, so
    // the usual opening plays and the block still counts as attended.
    EXPECT_FALSE(seen(313));
    EXPECT_EQ(player->classDays.value("1"), "1");
    EXPECT_TRUE(seen(kFirst));
}

TEST_F(ExecuteMonthTest, EarningsDoubleWithTheCoinRateAndCostsDoNot) {
    player->coins = 0;
    player->coinRate = 2;
    plan("33", "1", "51");
    start();
    ASSERT_TRUE(playMonth());
    // Ten days of work bring 1000, doubled to 2000. Ten days of class cost 30 each, 300 in all;
    // doubled costs would leave 1400.
    EXPECT_EQ(player->coins, 2000 - 300);
    EXPECT_EQ(GameState::plan().monthChanges.value("coins"), "1700");
    EXPECT_EQ(month()->row(), 51);
}

TEST_F(ExecuteMonthTest, AClassThatCannotBePaidOnDay11) {
    // No money from the start and a rest block first, so the class on days 11 to 20 cannot pay
    // even its first day.
    player->coins = 0;
    plan("51", "1", "51");
    start();
    bool animation21 = false;
    playUntil([&] {
        // Looked up in each frame of day 13, so the result is that of the day's last frame.
        // Playing stops as soon as the day moves on.
        if (player->day == 13) animation21 = pictureUnder(month(), "dh_21_");
        return player->day > 13;
    });
    EXPECT_TRUE(seen(313));
    EXPECT_TRUE(animation21);
    EXPECT_TRUE(month()->lackOfMoney());
    // Entry 1 is the second block; the plan itself is rewritten, so the class is no longer in it.
    EXPECT_EQ(GameState::plan().schedule.value(1), "999");
    // Goes on from day 14 of the same month to its report.
    ASSERT_TRUE(playMonth());
    EXPECT_TRUE(seen(487));
    // 488 belongs to the holiday trip that cannot be paid, as the trip test below shows, so it
    // must not play for a class.
    EXPECT_FALSE(seen(488));
    EXPECT_EQ(attribute("iq"), 10);  // no class, no change
    // The key must be missing altogether: a class not held leaves no line, not even one of 0.
    EXPECT_FALSE(GameState::plan().monthChanges.contains("iq"));
    EXPECT_EQ(player->classDays.value("1", "0"), "0");
    EXPECT_EQ(player->coins, 0);
}

TEST_F(ExecuteMonthTest, AClassLevelThatCannotBePaidHasLinesOfItsOwn) {
    const struct {
        const char* level;
        int event;  // the block's opening
    } cases[] = {
        {"2", 905},  // row 2 is listed
        {"3", 313},  // row 3 is not: the class's lines
    };
    for (const auto& c : cases) {
        // Builds the world and the player anew for each level, so an event seen in one case cannot
        // satisfy the next. The files are written after it and before start.
        SetUp();
        world.writeData("905.csv", {"1,fin,0,"});
        // The key is the course number plus the level less one: class 1 at level 2 is row 2, and
        // at level 3 it is row 3, which has no entry.
        world.write("NoMoneyEvent.plist", month_test::plistDict({{"2", "905"}}));
        player->coins = 0;
        player->classLevels.set("1", c.level);
        plan("1", "51", "51");
        start();
        // The opening comes on the first day, so it has been seen by the time the day has passed
        // 2.
        playUntil([&] { return player->day > 2; });
        EXPECT_TRUE(seen(c.event)) << "level " << c.level;
        // Exactly one of the two openings may play: 313 must be absent when 905 is expected and
        // present when it is not.
        EXPECT_EQ(c.event == 905, !seen(313)) << "level " << c.level;
    }
}

TEST_F(ExecuteMonthTest, HolidayTripWithoutEnoughMoneyStaysHome) {
    // One less than the trip costs. The amount must be untouched at the end, with no part of the
    // price taken.
    player->coins = 1998;
    plan("51", "53", "51");
    start();
    ASSERT_TRUE(playMonth());
    EXPECT_TRUE(seen(31));
    EXPECT_TRUE(seen(488));
    EXPECT_FALSE(seen(10));
    EXPECT_EQ(player->coins, 1998);
}

TEST_F(ExecuteMonthTest, HolidayTripSkipsTheBlockAndPlaysTheSeasonsEvent) {
    // Exactly the price of the trip, so having just enough must be enough and leaves 0.
    player->coins = 1999;
    player->month = 12;
    plan("51", "53", "51");
    start();
    // The trip's event has a scene of its own and the month is rebuilt after it; playUntil carries
    // on through both because it looks the layer up in each frame.
    ASSERT_TRUE(playMonth());
    EXPECT_TRUE(seen(10));
    EXPECT_TRUE(log.has("EventID:504"));  // winter of year 1, as a scene of its own
    EXPECT_EQ(player->coins, 0);
    EXPECT_EQ(GameState::plan().monthChanges.value("coins"), "-1999");
    EXPECT_EQ(player->day, 32);  // rebuilt on day 21, then the last block ran to day 31
    EXPECT_FALSE(seen(488));
}

TEST_F(ExecuteMonthTest, BirthdayInsideASkippedBlockPlaysOnce) {
    player->coins = 5000;
    player->birthMonth = 1;
    // Day 15 lies within days 11 to 20, which the trip skips, so the birthday has to be noticed
    // although that day is never played.
    player->birthDay = 15;
    player->age = 12;
    plan("51", "53", "51");
    start();
    ASSERT_TRUE(playMonth());
    EXPECT_TRUE(seen(27));
    EXPECT_EQ(player->age, 13);
    // The month is rebuilt after the trip, and a birthday handled a second time would show here as
    // a second flag and above as an age of 14.
    EXPECT_EQ(std::count(player->monthFlags.begin(), player->monthFlags.end(), "mybirth"), 1);
    EXPECT_TRUE(seen(10));
    // Only the trip is paid for. The store that opens after the birthday is left without buying,
    // so 3001 remain.
    EXPECT_EQ(player->coins, 5000 - 1999);
    EXPECT_TRUE(log.has("过生日"));
}

TEST_F(ExecuteMonthTest, BackFromABirthdayTheDaysWaitForTheOpeningEvent) {
    // The birthday on a block's first day goes over the block's opening event, which still waits when
    // the month comes back.
    player->coins = 5000;
    player->birthMonth = 1;
    // Day 11 is the first day of the second block, so the birthday and the block's opening event
    // fall together.
    player->birthDay = 11;
    plan("51", "1", "51");
    start();
    auto openingWaits = [&] {
        ExecuteLayer* layer = month();
        // Seeing event 27 means the birthday has played, and isRunning means the month is back on
        // stage. Only an opening event found unfinished after that is the one that had to wait.
        if (!layer || !layer->isRunning() || !seen(27)) return false;
        for (eng::Node* child : layer->getChildren())
            if (auto* event = dynamic_cast<EventLayer*>(child))
                if (!event->isFinished() && (event->eventId == kFirst || event->eventId == kDaily))
                    return true;
        return false;
    };
    ASSERT_TRUE(playUntil(openingWaits));
    // playUntil is also true when the report shows, so this makes sure that it stopped at the
    // waiting event.
    ASSERT_FALSE(month()->monthReportShown());
    const int day = player->day;
    // Advances 0.3 seconds without dismissing anything: the days must stand still while the event
    // is open.
    story_test::advance(0.3f);
    EXPECT_EQ(player->day, day);
    ASSERT_TRUE(playMonth());
    // The interrupted class still counts as one block attended, neither lost nor counted twice.
    EXPECT_EQ(player->classDays.value("1"), "1");
}

TEST_F(ExecuteMonthTest, LevelsRiseAfterEveryTenBlocks) {
    struct Case {
        const char* course;
        // The count before the block, so 9 becomes 10 and brings the rise, while 3 becomes 4 and
        // does not.
        int attendedBefore, levelBefore;
        int closing;  // the closing event of the block
        int levelAfter;
    };
    // Class 1 stops at level 4 and course 34 at level 2. The step to the last level closes with
    // kRunkup30, earlier steps with kRunkup10, and a block without a rise with kEnd, even when it
    // is the fortieth.
    const Case cases[] = {
        {"1", 9, 1, kRunkup10, 2}, {"1", 19, 2, kRunkup10, 3}, {"1", 29, 3, kRunkup30, 4},
        {"1", 39, 4, kEnd, 4},     {"1", 3, 1, kEnd, 1},       {"34", 9, 1, kRunkup30, 2},
        {"34", 19, 2, kEnd, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.course) + " after " + std::to_string(c.attendedBefore));
        playFirstBlock(c.course, c.attendedBefore, c.levelBefore);
        EXPECT_TRUE(seen(c.closing));
        // Just one closing event may play, so the other two are checked to be absent.
        for (int other : {kRunkup10, kRunkup30, kEnd})
            if (other != c.closing) {
                EXPECT_FALSE(seen(other)) << other;
            }
        EXPECT_TRUE(seen(kDaily));
        EXPECT_EQ(player->classLevels.value(c.course), std::to_string(c.levelAfter));
        EXPECT_EQ(player->classDays.value(c.course), std::to_string(c.attendedBefore + 1));
    }
}

TEST_F(ExecuteMonthTest, APromotionPlaysTheSceneOfTheLevelReached) {
    // The row looked up is the course number plus the level reached less one: course 5 reaching
    // level 2 gives 5 + 2 - 1 = 6.
    const struct {
        const char* course;
        int attendedBefore, levelBefore;
        int closing;
    } cases[] = {
        {"1", 9, 1, 905},         // to level 2: row 2's scene
        {"1", 19, 2, 906},        // to level 3: row 3's scene
        {"5", 9, 1, kRunkup10},   // row 6 is not listed: the class's scene
        {"1", 29, 3, kRunkup30},  // row 4 is not listed in runkup30: the class's scene
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.course) + " after " + std::to_string(c.attendedBefore));
        world.writeData("905.csv", {"1,fin,0,"});
        world.writeData("906.csv", {"1,fin,0,"});
        // Holds two kinds of key: 1 and 5 are the classes' own rows, the fallback, while 2 and 3
        // are the rows of class 1 at levels 2 and 3. The files must be in place before
        // playFirstBlock starts the month.
        world.write("runkup10.plist", month_test::plistDict({{"1", std::to_string(kRunkup10)},
                                                             {"5", std::to_string(kRunkup10)},
                                                             {"2", "905"},
                                                             {"3", "906"}}));
        playFirstBlock(c.course, c.attendedBefore, c.levelBefore);
        // Compares each event both ways, so the expected scene must have played and the other
        // three must not.
        for (int closing : {905, 906, kRunkup10, kRunkup30})
            EXPECT_EQ(seen(closing), closing == c.closing) << closing;
        EXPECT_EQ(player->classLevels.value(c.course), std::to_string(c.levelBefore + 1));
    }
}

TEST_F(ExecuteMonthTest, GoingOutCrossFadesToTheTownMap) {
    plan("52", "51", "51");
    start();
    eng::TransitionScene* fade = nullptr;
    // Stops in the very frame in which the transition is found. No time passes after that, so the
    // pointer is still good for the checks below.
    playUntil([&] {
        fade = dynamic_cast<eng::TransitionScene*>(eng::Director::instance().runningScene());
        return fade != nullptr;
    });
    ASSERT_NE(fade, nullptr) << "the town map comes in through a transition";
    EXPECT_STREQ("TransitionCrossFade", fade->className());
    EXPECT_FLOAT_EQ(0.5f, fade->duration());
    bool map = false;
    // The map is looked for in the incoming scene, because the transition itself is the running
    // scene until the fade is over.
    for (eng::Node* child : fade->inScene()->getChildren()) map = map || dynamic_cast<MapLayer*>(child);
    EXPECT_TRUE(map);
}

TEST_F(ExecuteMonthTest, FebruaryOfYear4RunsTwentyNineDays) {
    player->year = 4;
    player->month = 2;
    plan("51", "51", "51");
    start();
    ASSERT_TRUE(playMonth());
    // When the report shows, the day stands one past the last day of the month: 29 + 1 here, 32 in
    // a month of 31 days.
    EXPECT_EQ(player->day, 30);
    EXPECT_EQ(attribute("tired"), 0);  // three rest blocks, never below 0
}

TEST_F(ExecuteMonthTest, AMonthWhoseNumbersEndWhereTheyBeganShowsOnlyTheComment) {
    // The money rows add 0 and the rest's tiredness stops at 0: the rows' totals say tiredness fell by 30
    // and the money by 0, yet nothing the player sees moved, so the report lists nothing.
    row("51", {{"coins", "0"}, {"tired", "-10"}});
    player->coins = 500;
    plan("51", "51", "51");
    start();
    ASSERT_TRUE(playMonth());
    EXPECT_EQ((Dict{{"tired", "-30"}, {"coins", "0"}}), GameState::plan().monthChanges);
    std::vector<std::string> lines;
    bool comment = false;
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        if (node->pictureName() == "monthcou_bg.png")
            for (eng::Node* child : node->getChildren())
                lines.push_back(child->displayedText().empty() ? child->pictureName()
                                                               : child->displayedText());
        if (node->pictureName() == "monthcou_sbsay.png") comment = true;
        for (eng::Node* child : node->getChildren()) walk(child);
    };
    walk(month());
    EXPECT_TRUE(lines.empty()) << lines.size() << " report line part(s)";
    EXPECT_TRUE(month()->reportLines().empty());
    EXPECT_TRUE(comment);
}

TEST_F(ExecuteMonthTest, ReportShowsTheRecordAtItsEndMinusTheRecordAtTheMonthsStart) {
    // What the blocks add is only part of the month: a clamp at 999, money spent between blocks, an
    // attribute moved outside the month's rows and tiredness that went up and back down all show as the
    // record moved.
    row("1", {{"coins", "-30"}, {"iq", "4"}, {"tired", "5"}});
    player->coins = 1000;
    player->attributes.set("iq", "997.0");
    plan("1", "51", "51");
    start();
    ASSERT_TRUE(playUntil([this] { return player->day > 12; }));
    player->coins -= 130;  // a cake on the way
    player->attributes.set("physical_power", "90.0");
    ASSERT_TRUE(playMonth());
    const std::vector<MonthOpening::Change> expected = {
        {"physical_power", -10}, {"iq", 2}, {"coins", -30 * 10 - 130}};  // tiredness rested back to 0
    EXPECT_EQ(expected, month()->reportLines());
}

TEST_F(ExecuteMonthTest, ReportLinesFollowTheAttributeListWhateverTheOrderOfChange) {
    row("5", {{"coins", "-35"}, {"physical_power", "2"}});
    player->coins = 5000;
    plan("1", "5", "1");  // iq, then physical power, then iq again
    start();
    ASSERT_TRUE(playMonth());
    StringArray keys = GameState::plan().monthChanges.keys();
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [](const std::string& k) { return k == "coins" || k == "tired"; }),
               keys.end());
    EXPECT_EQ((StringArray{"physical_power", "iq"}), keys);
    std::vector<std::string> icons;
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        if (node->pictureName().rfind("att", 0) == 0) icons.push_back(node->pictureName());
        for (eng::Node* child : node->getChildren()) walk(child);
    };
    walk(month());
    ASSERT_GE(icons.size(), 2u);
    EXPECT_EQ("att1_1.png", icons[0]);
    EXPECT_EQ("att2_1.png", icons[1]);
}

TEST_F(ExecuteMonthTest, ClosingTheReportMovesToTheNextMonth) {
    const std::pair<int, int> cases[] = {{1, 1}, {6, 12}};
    for (const auto& [year, monthNumber] : cases) {
        // Clears the stage of the month played in the case before.
        eng::Director::instance().reset();
        player->year = year;
        player->month = monthNumber;
        player->day = 1;
        // Set beforehand so that the check after closing shows the flags being cleared for the new
        // month.
        player->monthFlags = {"mybirth"};
        plan("51", "51", "51");
        start();
        ASSERT_TRUE(playMonth());
        // Called directly in place of a tap on the report; it may run only once the report is
        // showing, which the line above ensures.
        month()->onCloseMonthState(nullptr);
        EXPECT_EQ(player->day, 1);
        EXPECT_TRUE(player->monthFlags.empty());
        if (monthNumber == 12) {
            // December of year 6 rolls over to January of year 7; other months only move up by
            // one.
            EXPECT_EQ(player->year, 7);  // the playthrough is over: the endings follow
            EXPECT_EQ(player->month, 1);
        } else {
            EXPECT_EQ(player->month, monthNumber + 1);
        }
    }
}

}  // namespace
