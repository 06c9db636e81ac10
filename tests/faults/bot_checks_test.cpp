// The checks the playthrough bot and the fault runs rely on: the saved record's round trip, the
// attribute range, the list of known gaps, and the record a playthrough's process hands back.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <set>

#include <filesystem>
#include <string>

#include "base/Log.h"
#include "bot/Bot.h"
#include "bot/BotTally.h"
#include "platform/UserDefault.h"
#include "state/Player.h"

namespace {

// Points the shared preference store at a new folder before each test, so a test starts with no
// save and cannot see what an earlier one wrote.
class BotChecks : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the six X's, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/sprout-bot-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        eng::UserDefault::instance().open(dir);
        // The mute is a static switch that outlives the fixture, so TearDown has to turn it off
        // again for the tests that follow.
        eng::Log::setMuted(true);
    }
    void TearDown() override {
        eng::Log::setMuted(false);
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // A new game saved as the game saves it.
    void saveNewGame() {
        Player* p = new Player();
        // Set before saving, because the tests read the save back through slotKey(0).
        p->slotIndex = 0;
        p->newGameFile();
        p->newWorld();
        p->saveProfile();
        p->release();
    }
    std::string dir;
};

// checkSavedRecord() answers with a complaint, and an empty string means there is none. Having no
// save at all therefore passes just as a good save does.
TEST_F(BotChecks, SavedRecordLoadsBackOrSaysWhatDoesNot) {
    EXPECT_EQ("", Bot::checkSavedRecord()) << "no save yet";
    saveNewGame();
    EXPECT_EQ("", Bot::checkSavedRecord());
    EXPECT_TRUE(Bot::savedGameUnfinished());

    // A slot string cut short (a half-written save) does not load back to itself.
    auto& prefs = eng::UserDefault::instance();
    const std::string slot = prefs.getString(Player::slotKey(0));
    // Written straight to the store under the same key, past the game's own saving. The half is
    // rounded down: 101 characters would keep 50.
    prefs.setString(Player::slotKey(0), slot.substr(0, slot.size() / 2));
    // find() gives npos when the text is absent, so this asks only that the complaint contains
    // these words, whatever stands around them.
    EXPECT_NE(std::string::npos, Bot::checkSavedRecord().find("slot string does not load back"));
}

TEST_F(BotChecks, FinishedGameIsNotContinued) {
    saveNewGame();
    auto& prefs = eng::UserDefault::instance();
    Player* p = new Player();
    p->parseSlotString(prefs.getString(Player::slotKey(0)));
    // Only the year is changed on the parsed save, so the year alone must turn the answer of
    // savedGameUnfinished() from true, as the test above finds it for a new game, to false.
    p->year = 7;
    prefs.setString(Player::slotKey(0), p->slotString());
    p->release();
    EXPECT_FALSE(Bot::savedGameUnfinished());
}

TEST_F(BotChecks, AttributesOutsideTheRange) {
    // Both ends, 0 and 999, are allowed. 999.5 has to be bad, which a check that first cut the
    // value to a whole number would miss. Text that is no number, and empty text, count as out of
    // range too.
    const struct {
        const char* value;
        bool bad;
    } cases[] = {{"0", false},    {"999", false}, {"12.5", false}, {"-1", true},
                 {"999.5", true}, {"1000", true}, {"abc", true},   {"", true}};
    for (const auto& c : cases) {
        Player* p = new Player();
        p->newGameFile();
        p->attributes.set("iq", c.value);
        const auto bad = Bot::attributesOutOfRange(*p);
        p->release();
        // The count is compared exactly: one entry for a bad iq and none for a good one. This also
        // requires the new game's other attributes to be in range.
        EXPECT_EQ(c.bad ? 1u : 0u, bad.size()) << "iq = \"" << c.value << "\"";
    }
}

TEST(BotGaps, NamesOfAListMatchWithNumbersForIds) {
    // One text holds the notations the list may use: a table cell, names in backticks with <id>
    // for a number, several names parted by commas, and a name followed by prose.
    const auto patterns = Bot::gapPatterns(
        "| cg_34.jpg | fireworks |\n`cg_<id>.jpg` also needs `cg_<id>s.png`\n- end_1.png, end_2.png\n"
        "emotePosition.plist — where the bubble sits");
    auto known = [&](const std::string& name) {
        // regex_match has to cover the whole name, so a pattern that fits only a part of it does
        // not make the name known.
        for (const auto& p : patterns)
            if (std::regex_match(name, p)) return true;
        return false;
    };
    // cg_712.jpg is known only through cg_<id>.jpg. cg_.jpg shows that <id> needs at least one
    // digit, cg_34xjpg that the dot stands for itself, and end_3.png that a number written out in
    // the list stays that number.
    const struct {
        const char* name;
        bool known;
    } cases[] = {{"cg_34.jpg", true},  {"cg_712.jpg", true},          {"cg_712s.png", true},
                 {"end_2.png", true},  {"emotePosition.plist", true}, {"cg_.jpg", false},
                 {"cg_34xjpg", false}, {"end_3.png", false},          {"pic_1.jpg", false}};
    for (const auto& c : cases) EXPECT_EQ(c.known, known(c.name)) << c.name;
}

TEST(BotRecord, TravelsBetweenProcessesWhole) {
    // The negative coins and parentSex check that signs survive the trip. A field added to the
    // report needs a value here and a comparison below, or its loss would go unnoticed.
    PlaythroughReport r;
    r.strategy = "study";
    r.seed = 42;
    r.ending = 705;
    r.coins = -3;
    r.months = 72;
    r.seconds = 3141.5;
    r.attributes = {{"iq", "612.0"}, {"sin", "3"}};
    // The second problem holds a line break on purpose. The record keeps one problem to a line, so
    // the break comes back as a space, and the problems are compared by count and text instead of
    // as a whole list.
    r.problems = {"missing picture a.png", "hang: no progress\non the hub"};
    r.gaps = {"cg_1.jpg"};
    r.favours = {{"boy1", "3"}, {"man9", "10"}};
    r.events = {{312, 11}, {2021, 1}};
    r.courses = {{1, 40}, {51, 70}};
    r.parentSex = -1;
    r.confessions = {2021, 13005};
    r.confessedTo = {"man3"};
    r.linesShown = 1500;
    r.linesRepeated = 400;
    r.monthsTallied = 72;
    r.monthsWithoutScene = 9;
    r.repeatedLines = {{6, "28 喵。（团子 打了个哈欠）"}};
    r.yearlyRepeats = {{24, 2}};

    // Problems sent as they happened come again with the whole record: each is kept once.
    const std::string text = "problem missing picture a.png\n" + r.serialize();
    PlaythroughReport back;
    ASSERT_TRUE(PlaythroughReport::parse(text, back));
    EXPECT_EQ("study", back.strategy);
    EXPECT_EQ(42u, back.seed);
    EXPECT_EQ(705, back.ending);
    EXPECT_EQ(-3, back.coins);
    EXPECT_EQ(72, back.months);
    EXPECT_DOUBLE_EQ(3141.5, back.seconds);
    EXPECT_EQ(r.attributes, back.attributes);
    // Three problem entries went in, the early one and the record's two, and the early one equals
    // the record's first. ASSERT stops the test here if the count is off, since the next line
    // reads index 1.
    ASSERT_EQ(2u, back.problems.size());
    EXPECT_EQ("hang: no progress on the hub", back.problems[1]) << "one line each";
    EXPECT_EQ(r.gaps, back.gaps);
    EXPECT_EQ(r.favours, back.favours);
    EXPECT_EQ(r.events, back.events);
    EXPECT_EQ(r.courses, back.courses);
    EXPECT_EQ(-1, back.parentSex);
    EXPECT_EQ(r.confessions, back.confessions);
    EXPECT_EQ(r.confessedTo, back.confessedTo);
    EXPECT_EQ(1500, back.linesShown);
    EXPECT_EQ(400, back.linesRepeated);
    EXPECT_EQ(72, back.monthsTallied);
    EXPECT_EQ(9, back.monthsWithoutScene);
    EXPECT_EQ(r.repeatedLines, back.repeatedLines) << "a line with spaces comes back whole";
    EXPECT_EQ(r.yearlyRepeats, back.yearlyRepeats);
    const std::string paragraph = back.describe(1);
    // The line breaks at both ends of the expected text make the favours a line of their own,
    // indented by two spaces.
    EXPECT_NE(std::string::npos, paragraph.find("\n  favours boy1=3 man9=10\n")) << paragraph;
    EXPECT_NE(std::string::npos, paragraph.find("the most played 312 (11 times)")) << paragraph;

    PlaythroughReport none;
    // Empty text must be refused, otherwise a run that never reported would pass for one with
    // nothing but default values.
    EXPECT_FALSE(PlaythroughReport::parse("", none)) << "a process that died before a word";
}

// What she read, from the game's log lines: a line shown again (by any script) is a repeat; a month
// counts as holding a scene only when a conditional event started in it; a yearly event's script is
// counted by the script told, not the event.
TEST(BotTally, RepeatsEmptyMonthsAndYearlyScripts) {
    // The first set holds the conditional events and the second the yearly ones. Event 312 is in
    // neither, so it neither fills a month nor counts as a yearly script.
    BotTally tally({3801}, {27});
    const struct {
        const char* line;
        int month;
    } log[] = {
        {"EventID:312", 1},
        {"EventScript:14010", 1},
        {"EventLine:14010 今天学了三首诗。", 1},
        {"EventLine:14010 喵。", 1},
        {"EventID:27", 1},
        {"EventScript:19101", 1},
        {"EventLine:19101 喵。", 1},
        {"EventID:3801", 2},
        {"EventScript:3801", 2},
        {"EventLine:3801 今天学了三首诗。", 2},
        {"EventLine:3801", 2},
        {"EventID:27", 13},
        {"EventScript:19101", 13},
        {"EventID:27", 25},
        {"EventScript:19102", 25},
        {"EventID:312", 3},
        {"EventScript:312", 3},
    };
    for (const auto& entry : log) tally.observe(entry.line, entry.month);
    EXPECT_EQ(4, tally.linesShown()) << "a line without text is not counted";
    // The repeats are 喵。 told by 19101 and the poem line told by 3801. Both were first shown by
    // 14010, so a repeat is found by the text without its script number.
    EXPECT_EQ(2, tally.linesRepeated());
    EXPECT_EQ(5, tally.monthsPlayed());
    // The months seen are 1, 2, 3, 13 and 25. The yearly event in 1, 13 and 25 does not make them
    // count as holding a scene.
    EXPECT_EQ(4, tally.monthsWithoutScene()) << "only month 2 held a conditional scene";
    const auto most = tally.mostRepeated(10);
    ASSERT_EQ(2u, most.size());
    // The number is how often the line was shown, the first time included: two showings give 2,
    // though only one of them is a repeat.
    EXPECT_EQ(2, most[0].first);
    EXPECT_EQ("14010 今天学了三首诗。", most[0].second) << "named by the script that showed it first";
    // Event 27 told 19101 in months 1 and 13, which gives 2. It told 19102 once, in month 25, and
    // a script told once is left out.
    EXPECT_EQ((std::map<int, int>{{19101, 2}}), tally.yearlyRepeats());
}

TEST(BotPlan, NamesAndWhatTheyTrain) {
    struct Case {
        const char* name;
        bool known;
        std::vector<int> classes, jobs;
        BotPlan::Answer answer;
    };
    // A number after naughty replaces its class 9 and leaves its jobs as they are. The refused
    // names each break one rule: a wrong count of numbers, the wrong order, or a number or person
    // that does not belong there.
    const Case cases[] = {
        {"focus-1", true, {1}, {}, BotPlan::Answer::Any},
        {"pair-9-21", true, {9, 21}, {}, BotPlan::Answer::Any},
        {"job-34", true, {}, {34}, BotPlan::Answer::Any},
        {"train-9-42", true, {9}, {42}, BotPlan::Answer::Any},
        {"naughty", true, {9}, {42, 36}, BotPlan::Answer::Naughty},
        {"naughty-21", true, {21}, {42, 36}, BotPlan::Answer::Naughty},
        {"father", true, {9}, {33}, BotPlan::Answer::Any},
        {"romance-man8", true, {17, 21}, {38}, BotPlan::Answer::Person},
        {"focus-2", false, {}, {}, BotPlan::Answer::Any},    // not a class
        {"focus-1-5", false, {}, {}, BotPlan::Answer::Any},  // a focus is one class
        {"pair-1", false, {}, {}, BotPlan::Answer::Any},     // a pair is two
        {"job-35", false, {}, {}, BotPlan::Answer::Any},     // a level row, not a job
        {"romance-man2", false, {}, {}, BotPlan::Answer::Any},
        {"train-42-9", false, {}, {}, BotPlan::Answer::Any},  // a class, then a job
        {"naughty-33", false, {}, {}, BotPlan::Answer::Any},  // a job is no class
        {"focus-x", false, {}, {}, BotPlan::Answer::Any},
    };
    for (const Case& c : cases) {
        BotPlan plan;
        EXPECT_EQ(c.known, BotPlan::parse(c.name, 7, plan)) << c.name;
        EXPECT_EQ(c.known, BotPlan::known(c.name)) << c.name;
        // For a refused name only the refusal is checked; what parse() leaves in the plan is not.
        if (!c.known) continue;
        EXPECT_EQ(c.classes, plan.classes) << c.name;
        EXPECT_EQ(c.jobs, plan.jobs) << c.name;
        EXPECT_EQ(c.answer, plan.answer) << c.name;
    }
    BotPlan romance;
    ASSERT_TRUE(BotPlan::parse("romance-gril2", 1, romance));
    // The person is kept exactly as the name spells it, without the romance- in front.
    EXPECT_EQ("gril2", romance.person);

    // Plans that aim at one course open it first when it is locked; the broad ones take what is open.
    for (const auto& [name, prepares] : {std::pair<const char*, bool>{"job-38", true},
                                         {"pair-13-29", true},
                                         {"train-9-42", true},
                                         {"romance-man9", true},
                                         {"jobs", false},
                                         {"study", false},
                                         {"naughty", false}}) {
        BotPlan plan;
        ASSERT_TRUE(BotPlan::parse(name, 3, plan)) << name;
        // naughty trains class 9 and job 42 as train-9-42 does, yet only the latter prepares. The
        // flag therefore follows the kind of plan and cannot be worked out from its classes and
        // jobs.
        EXPECT_EQ(prepares, plan.prepare) << name;
    }
    BotPlan father;
    ASSERT_TRUE(BotPlan::parse("father", 3, father));
    EXPECT_EQ(1, father.parent);

    // A mixed run draws real plans, named after what was drawn, and more than a few of them.
    std::set<std::string> drawn;
    // The seeds are a fixed range, so a failure can be tried again with the same ones.
    for (unsigned seed = 1; seed <= 100; ++seed) {
        BotPlan plan;
        ASSERT_TRUE(BotPlan::parse("mixed", seed, plan));
        // rfind from position 0 can match only at the very start, so 0 means that the name begins
        // with mixed:. It is an ASSERT because substr(6) below cuts off those six characters:
        // mixed:focus-1 would leave focus-1.
        ASSERT_EQ(0u, plan.name.rfind("mixed:", 0)) << plan.name;
        EXPECT_TRUE(BotPlan::known(plan.name.substr(6))) << plan.name;
        drawn.insert(plan.name);
    }
    // A hundred draws may repeat one another; more than 25 different names are enough.
    EXPECT_GT(drawn.size(), 25u);
}

}  // namespace

TEST(BotDamagedData, LinesThatReportDamagedDataAreProblems) {
    // The last three are ordinary lines that come close to the damaged ones. "save profile" starts
    // much like "saved entry" and "saved value", and the route line speaks of something missing,
    // so neither a shared beginning nor the word "no" may be enough to report damage.
    const struct {
        const char* line;
        bool damaged;
    } cases[] = {
        {"broken plist RBS.plist", true},
        {"broken plist deep.plist: nested deeper than 64 levels", true},
        {"data file reward.csv is not valid Base64; no lines read", true},
        {"reward row 77 not found", true},
        {"saved entry \"x\" has no value; skipped", true},
        {"slot string has 3 of 27 items; the missing ones read as 0 or empty", true},
        {"saved value year=0 is outside 1..7; clamped to 1", true},
        {"frame sheet a.plist has no frames", true},
        {"cannot decode picture bg.png: bad", true},
        {"tipstrings.plist: 3 tips, 20 expected", true},
        {"course 29 is locked and has no notice text", true},
        {"goout.plist names no event for course 5; the month goes on", true},
        {"save profile", false},
        {"EventID:27", false},
        {"route 5: no scene underneath to go back to, staying", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.damaged, Bot::reportsDamagedData(c.line)) << c.line;
}
