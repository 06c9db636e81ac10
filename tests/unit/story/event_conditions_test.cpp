// The condition search over the event tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "StoryTestSupport.h"
#include "state/EventConditions.h"
#include "state/Player.h"

namespace {

// Checks EventConditions from the single row up to the whole table: whether a row fits, which
// fitting row is chosen, and where a search through a table ends. Tests change the player
// directly, so each starts from a newly made one, with the temporary store opened before it
// exists.
class EventConditionsTest : public ::testing::Test {
  protected:
    void SetUp() override { freshPlayer(); }
    // Separate from SetUp because the table test below needs a new player for each row. reset()
    // releases the one before.
    void freshPlayer() {
        player.reset(new Player());
        player->newGameFile();
        player->newWorld();
    }
    void TearDown() override { player.reset(); }

    story_test::LogCapture log;
    story_test::TempWorld world;
    // Player is reference counted, so the deleter calls release() instead of delete. The pointer
    // starts out null and is filled in SetUp.
    std::unique_ptr<Player, void (*)(Player*)> player{nullptr, [](Player* p) { p->release(); }};
};

// One table row against one player. `setup` runs on a fresh player just before the check, and
// `name` is printed when the case fails.
struct FitCase {
    const char* name;
    // Column to cell text. The order of the columns matters: a lovetop cell can settle the row
    // before later columns are read.
    Dict row;
    std::function<void(Player&)> setup;
    // Compared with the row's `bg` column.
    int place;
    // Compared with the row's `class` or `work` column: class 5 doesn't fit while the course is 9.
    int course;
    bool fits;
};

TEST_F(EventConditionsTest, RowConditions) {
    // The ids are copied into an array of their own, because the list passed in is gone by the
    // time the returned setup runs.
    auto seen = [](std::initializer_list<const char*> list) {
        const StringArray ids(list.begin(), list.end());
        return [ids](Player& p) {
            for (const std::string& id : ids) p.seenEvents.push_back(id);
        };
    };
    // For the date cells, which read year|month|day with n for any value and a dot between
    // alternatives. "n|3.4|n" takes 5, 4, 17 and refuses 5, 5, 1; "2|n|1" takes the first of any
    // month in year 2. A cell with two parts never fits.
    auto at = [](int y, int m, int d) {
        return [=](Player& p) {
            p.year = y;
            p.month = m;
            p.day = d;
        };
    };
    // For the man and lovetop cells. Favour is stored as text and compared as a number, so
    // "12.500000" reaches a threshold of 12. Copied into strings for the same reason as in `seen`.
    auto favours = [](std::initializer_list<std::pair<const char*, const char*>> list) {
        const std::vector<std::pair<std::string, std::string>> values(list.begin(), list.end());
        return [values](Player& p) {
            for (const auto& v : values) p.favour.set(v.first, v.second);
        };
    };
    // Leaves the new world as it is. The cases that use it rely on its contents: physical_power is
    // 50, and the world flags already include "dance".
    auto nothing = [](Player&) {};
    // Many cases come in pairs on either side of a limit. A positive number is a minimum: 50 meets
    // 50 but not 51. A negative one is a maximum: with "-20" a feel of 20 fits and 21 doesn't. For
    // lovetop the highest favour wins and a tie goes to the earlier key, until someone stands at
    // exactly 10. From then on only those at 10 count, so man4 fails even with 30, and a match
    // accepts the row without reading the columns after it.
    const FitCase cases[] = {
        {"no conditions", {{"num", "7"}, {"priority", "0"}}, nothing, 0, 0, true},
        {"empty cells are skipped", {{"num", "7"}, {"bg", ""}, {"iq", ""}}, nothing, 3, 0, true},
        {"bg equal", {{"num", "7"}, {"bg", "3"}}, nothing, 3, 0, true},
        {"bg other", {{"num", "7"}, {"bg", "3"}}, nothing, 4, 0, false},
        {"date n|3.4|n in April", {{"num", "7"}, {"date", "n|3.4|n"}}, at(5, 4, 17), 0, 0, true},
        {"date n|3.4|n in May", {{"num", "7"}, {"date", "n|3.4|n"}}, at(5, 5, 1), 0, 0, false},
        {"date 2|n|1 first of month", {{"num", "7"}, {"date", "2|n|1"}}, at(2, 11, 1), 0, 0, true},
        {"date 2|n|1 other year", {{"num", "7"}, {"date", "2|n|1"}}, at(3, 11, 1), 0, 0, false},
        {"date without three parts", {{"num", "7"}, {"date", "2|n"}}, at(2, 1, 1), 0, 0, false},
        {"task all seen", {{"num", "7"}, {"task", "101|102"}}, seen({"101", "102"}), 0, 0, true},
        {"task one of two seen", {{"num", "7"}, {"task", "101|102"}}, seen({"101"}), 0, 0, false},
        {"never: none seen", {{"num", "7"}, {"never", "2022|13014"}}, seen({"2021"}), 0, 0, true},
        {"never: one of them seen", {{"num", "7"}, {"never", "2022|13014"}}, seen({"13014"}), 0, 0, false},
        {"never compares whole ids", {{"num", "7"}, {"never", "2022"}}, seen({"20221"}), 0, 0, true},
        {"only unseen", {{"num", "7"}, {"only", "1"}}, nothing, 0, 0, true},
        {"only seen", {{"num", "7"}, {"only", "1"}}, seen({"7"}), 0, 0, false},
        {"only compares the whole id", {{"num", "7"}, {"only", "1"}}, seen({"70"}), 0, 0, true},
        {"class with enough blocks",
         {{"num", "7"}, {"class", "5"}, {"classnum", "2"}},
         [](Player& p) { p.classDays.set("5", "2"); },
         0,
         5,
         true},
        {"class with too few blocks",
         {{"num", "7"}, {"class", "5"}, {"classnum", "3"}},
         [](Player& p) { p.classDays.set("5", "2"); },
         0,
         5,
         false},
        {"class of another course", {{"num", "7"}, {"class", "5"}}, nothing, 0, 9, false},
        {"work without worknum", {{"num", "7"}, {"work", "36"}}, nothing, 0, 36, true},
        {"gift with dance", {{"num", "7"}, {"gift", "1"}}, nothing, 0, 0, true},
        {"gift without dance",
         {{"num", "7"}, {"gift", "1"}},
         [](Player& p) { p.worldFlags.clear(); },
         0,
         0,
         false},
        {"attribute at threshold", {{"num", "7"}, {"physical_power", "50"}}, nothing, 0, 0, true},
        {"attribute below threshold", {{"num", "7"}, {"physical_power", "51"}}, nothing, 0, 0, false},
        {"feel at least",
         {{"num", "7"}, {"feel", "20"}},
         [](Player& p) { p.attributes.set("feel", "20"); },
         0,
         0,
         true},
        {"feel below zero: at most 20",
         {{"num", "7"}, {"feel", "-20"}},
         [](Player& p) { p.attributes.set("feel", "20"); },
         0,
         0,
         true},
        {"feel below zero: 21 is too much",
         {{"num", "7"}, {"feel", "-20"}},
         [](Player& p) { p.attributes.set("feel", "21"); },
         0,
         0,
         false},
        {"any attribute below zero: at most",
         {{"num", "7"}, {"iq", "-30"}},
         [](Player& p) { p.attributes.set("iq", "30"); },
         0,
         0,
         true},
        {"any attribute below zero: one too many",
         {{"num", "7"}, {"iq", "-30"}},
         [](Player& p) { p.attributes.set("iq", "31"); },
         0,
         0,
         false},
        {"favour below zero: at most", {{"num", "7"}, {"man6", "-2"}}, favours({{"man6", "3"}}), 0, 0, false},
        {"age group listed", {{"num", "7"}, {"age", "2|3"}}, [](Player& p) { p.age = 14; }, 0, 0, true},
        {"age group not listed", {{"num", "7"}, {"age", "2|3"}}, [](Player& p) { p.age = 13; }, 0, 0, false},
        {"courses attended: blocks of the list together",
         {{"num", "7"}, {"course", "1|5"}, {"coursenum", "5"}},
         [](Player& p) {
             // The blocks of the listed courses are added up: 2 + 3 = 5 meets coursenum 5, though
             // neither course does alone.
             p.classDays.set("1", "2");
             p.classDays.set("5", "3");
         },
         0,
         0,
         true},
        {"courses attended: too few",
         {{"num", "7"}, {"course", "1|5"}, {"coursenum", "5"}},
         [](Player& p) {
             // Only 2 of the 5 blocks count here.
             p.classDays.set("1", "2");
             // Course 9 isn't in the list "1|5", so its 30 blocks add nothing.
             p.classDays.set("9", "30");
         },
         0,
         0,
         false},
        {"course without coursenum: one block", {{"num", "7"}, {"course", "36"}}, nothing, 0, 0, false},
        {"course at most: a beginner",
         {{"num", "7"}, {"course", "9"}, {"coursenum", "-2"}},
         [](Player& p) { p.classDays.set("9", "2"); },
         0,
         0,
         true},
        {"course at most: past it",
         {{"num", "7"}, {"course", "9"}, {"coursenum", "-2"}},
         [](Player& p) { p.classDays.set("9", "3"); },
         0,
         0,
         false},
        {"flags: a month flag and a world flag",
         {{"num", "7"}, {"flag", "15|dance"}},
         [](Player& p) {
             // The two flags sit in different lists, and one cell may name flags from both.
             p.monthFlags.push_back("15");
             p.worldFlags.push_back("dance");
         },
         0,
         0,
         true},
        {"flags: one missing",
         {{"num", "7"}, {"flag", "15|dance"}},
         [](Player& p) { p.worldFlags.push_back("dance"); },
         0,
         0,
         false},
        {"favour threshold", {{"num", "7"}, {"man4", "12"}}, favours({{"man4", "12.500000"}}), 0, 0, true},
        {"lovetop without tens: the top",
         {{"num", "7"}, {"lovetop", "3"}},
         favours({{"man3", "12"}, {"man5", "7"}}),
         0,
         0,
         true},
        {"lovetop without tens: not the top",
         {{"num", "7"}, {"lovetop", "5"}},
         favours({{"man3", "12"}, {"man5", "7"}}),
         0,
         0,
         false},
        {"lovetop with nobody above 0", {{"num", "7"}, {"lovetop", "3"}}, nothing, 0, 0, false},
        {"lovetop tie goes to the earlier key",
         {{"num", "7"}, {"lovetop", "5"}},
         favours({{"man3", "8"}, {"man5", "8"}}),
         0,
         0,
         false},
        {"lovetop among tens stops the row",
         {{"num", "7"}, {"lovetop", "5"}, {"iq", "900"}},
         favours({{"man3", "10"}, {"man5", "10"}}),
         0,
         0,
         true},
        {"lovetop not among tens",
         {{"num", "7"}, {"lovetop", "4"}},
         favours({{"man3", "10"}, {"man4", "30"}}),
         0,
         0,
         false},
        {"conditions before lovetop still count",
         {{"num", "7"}, {"iq", "900"}, {"lovetop", "5"}},
         favours({{"man5", "10"}}),
         0,
         0,
         false},
        {"a confession after another person's, even at ten",
         {{"num", "2021"}, {"never", "2022"}, {"lovetop", "3"}},
         [](Player& p) {
             // Exactly ten, which would accept the row through lovetop if the check got that far.
             p.favour.set("man3", "10");
             // `never` stands before lovetop in the row, so the seen 2022 refuses it first.
             p.seenEvents.push_back("2022");
         },
         0,
         0,
         false},
        {"unknown columns are ignored",
         {{"num", "7"}, {"comment", "x"}, {"priority", "3"}},
         nothing,
         0,
         0,
         true},
    };
    for (const FitCase& c : cases) {
        // Setups add to lists and overwrite values, so sharing a player would let one case decide
        // the next.
        freshPlayer();
        c.setup(*player);
        EXPECT_EQ(c.fits, EventConditions::rowFits(c.row, *player, c.place, c.course)) << c.name;
    }
}

TEST_F(EventConditionsTest, TaskCountsEachId) {
    player->seenEvents.push_back("101");
    // The two counters are optional; the table test above leaves them out. `need` receives the
    // number of ids in the task cell and `have` how many of them were seen, here 2 and 1. Whether
    // the row fits isn't looked at.
    int need = 0, have = 0;
    EventConditions::rowFits(Dict{{"num", "7"}, {"task", "101|102"}}, *player, 0, 0, &need, &have);
    EXPECT_EQ(2, need);
    EXPECT_EQ(1, have);
}

// Rows that have already passed their conditions, in table order, with the ids that may come out.
struct ChoiceCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows;  // num, priority
    // A set, because pooled rows are drawn at random and either id is then right. 0 stands for no
    // event.
    std::set<int> allowed;
};

TEST_F(EventConditionsTest, ChoiceAmongFittingRows) {
    // A single row wins whatever its priority, even 12. Among several, priority 1 forms a pool
    // that beats the rest, and without a pool the later row wins. Rows from 10 up drop out once
    // there is competition: 9 and 10 leave the 9, while 10 and 12 leave nothing.
    const ChoiceCase cases[] = {
        {"none", {}, {0}},
        {"one row, whatever its priority", {{"41", "12"}}, {41}},
        {"1 and 1 draw from the pool", {{"41", "1"}, {"42", "1"}}, {41, 42}},
        {"0 and 1: the pool wins", {{"41", "0"}, {"42", "1"}}, {42}},
        {"0 and 0: the later row", {{"41", "0"}, {"42", "0"}}, {42}},
        {"empty and 5: the later row", {{"41", ""}, {"42", "5"}}, {42}},
        {"10 and 12: nothing", {{"41", "10"}, {"42", "12"}}, {0}},
        {"9 and 10: the 9", {{"41", "9"}, {"42", "10"}}, {41}},
    };
    for (const ChoiceCase& c : cases) {
        std::vector<Dict> rows;
        for (const auto& r : c.rows) rows.push_back(Dict{{"num", r.first}, {"priority", r.second}});
        std::vector<const Dict*> fitting;
        // A loop of its own, because `rows` may move its elements while it grows. The pointers are
        // taken once it is complete.
        for (const Dict& r : rows) fitting.push_back(&r);
        const int chosen = EventConditions::choose(fitting);
        // One draw per case: the check is that the result is allowed, not that each pooled row
        // turns up.
        EXPECT_TRUE(c.allowed.count(chosen)) << c.name << ": got " << chosen;
    }
}

// A row with num 0 ends the table. For place 3 the search finds 12 before it; for place 4 the
// matching row 13 lies behind it, so the result is 0.
TEST_F(EventConditionsTest, SearchStopsAtNumZero) {
    const std::vector<Dict> table = {
        {{"num", "11"}, {"priority", "0"}, {"bg", "2"}},
        {{"num", "12"}, {"priority", "0"}, {"bg", "3"}},
        {{"num", "0"}, {"priority", "0"}},
        {{"num", "13"}, {"priority", "0"}, {"bg", "4"}},
    };
    EXPECT_EQ(12, EventConditions::search(table, *player, 3, 0));
    EXPECT_EQ(0, EventConditions::search(table, *player, 4, 0));
    EXPECT_TRUE(log.has("DYM DOWN!!!!!!"));
}

TEST_F(EventConditionsTest, OnlyRowFitsUntilSeen) {
    // The line break in front of the number is deliberate: the cell still reads as 21. The table
    // has no row with num 0, so the search also has to stop at its end.
    const std::vector<Dict> table = {{{"num", "\n21"}, {"priority", "0"}, {"only", "1"}}};
    EXPECT_EQ(21, EventConditions::search(table, *player, 0, 0));
    // Stored without the line break, and it still has to count as the same event for `only`.
    player->seenEvents.push_back("21");
    EXPECT_EQ(0, EventConditions::search(table, *player, 0, 0));
}

// A fixed-choice row fills a block and gives way to a promotion; a pooled row (priority 1) does not.
TEST_F(EventConditionsTest, FixedChoiceRowsAreTheOnesThatGiveWay) {
    // One row for each kind of priority: 1 is pooled, while 2 and 0 are fixed choices.
    const std::vector<Dict> table = {
        {{"num", "3005"}, {"priority", "1"}},
        {{"num", "20311"}, {"priority", "2"}},
        {{"num", "2019"}, {"priority", "0"}},
    };
    // 4242 isn't in the table, and an unknown id counts as not fixed.
    const struct {
        int id;
        bool fixed;
    } cases[] = {{3005, false}, {20311, true}, {2019, true}, {4242, false}};
    for (const auto& c : cases) EXPECT_EQ(c.fixed, EventConditions::isFixedChoice(table, c.id)) << c.id;
}

}  // namespace
