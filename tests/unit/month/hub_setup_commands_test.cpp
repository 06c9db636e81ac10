// The driver's set-up commands: player keys by member, dictionary entry and list, values the save
// cannot hold refused with a reason, and goto targets.
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameManager.h"
#include "driver/Driver.h"
#include "driver/SetupCommands.h"
#include "scene/Director.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"

namespace {

// Fixture members are constructed before SetUp runs, so world exists before the player gets a new
// game. The director and the manager are shared by the whole process, hence the reset on both
// sides of a test. The player is borrowed from the manager and not owned here.
class SetupCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::instance().reset();
        eng::Director::instance().setDesignResolution(640, 960);
        player = GameManager::shareGameManager()->player.get();
        player->newGameFile();
        player->newWorld();
    }
    void TearDown() override { eng::Director::instance().reset(); }

    story_test::LogCapture log;
    story_test::TempWorld world;
    Player* player = nullptr;
};

// The rows run in order on one player, so a list row builds on the one before it: "5,101" and then
// "+37" gives "5,101,37", a second "+37" adds nothing, and "-101" leaves "5,37". Moving a
// seenEvents row changes what the later ones must read back.
TEST_F(SetupCommandsTest, WritesAndReadsBackEveryKindOfKey) {
    struct Case {
        const char* key;
        const char* value;
        const char* readBack;
    };
    // The name comes back without ">" and ",", so here the value is cleaned and accepted, while a
    // list item holding ">" is refused in the next test.
    const Case cases[] = {
        {"year", "4", "4"},
        {"coins", "-20", "-20"},
        {"kidName", "小>花,", "小花"},
        {"tired", "51.5", "51.5"},
        {"attributes.iq", "300", "300"},
        {"man5", "12.000000", "12.000000"},
        {"classLevels.29", "1", "1"},
        {"talkDates.talkMonth", "3", "3"},
        {"seenEvents", "5,101", "5,101"},
        {"seenEvents", "+37", "5,101,37"},
        {"seenEvents", "+37", "5,101,37"},
        {"seenEvents", "-101", "5,37"},
        {"monthFlags", "", ""},
    };
    for (const Case& c : cases) {
        std::string error, now;
        ASSERT_TRUE(SetupCommands::writeValue(*player, c.key, c.value, error)) << c.key << ": " << error;
        ASSERT_TRUE(SetupCommands::readValue(*player, c.key, now)) << c.key;
        EXPECT_EQ(c.readBack, now) << c.key << " " << c.value;
    }
    // These two look at the player directly, since a write and a read that agreed on the wrong
    // place would pass the loop. The plain key "tired" must land in the attributes dictionary.
    EXPECT_EQ(4, player->year);
    EXPECT_EQ("51.5", player->attributes.value("tired"));
}

TEST_F(SetupCommandsTest, RefusesWhatTheSaveCannotHold) {
    // Besides words and fractions for whole numbers, the rows try a number beyond 32 bits, an
    // empty item between two commas, and a dictionary key with nothing after its dot.
    const std::pair<const char*, const char*> cases[] = {
        {"year", "two"},        {"year", "4.5"},        {"year", ""},
        {"age", "99999999999"}, {"tired", "lots"},      {"favour.man5", ""},
        {"seenEvents", "1,,2"}, {"seenEvents", "+a>b"}, {"dress.nowDressing", "7/8"},
        {"dress.", "1"},        {"nosuch", "1"},        {"nosuch.key", "1"},
    };
    // The slot text is compared once after the loop, so a refused write that still changed part of
    // it shows up here, though not which row did it.
    const std::string slotBefore = player->slotString();
    for (const auto& [key, value] : cases) {
        std::string error;
        EXPECT_FALSE(SetupCommands::writeValue(*player, key, value, error)) << key << " " << value;
        EXPECT_FALSE(error.empty()) << key;
    }
    EXPECT_EQ(slotBefore, player->slotString());
}

TEST_F(SetupCommandsTest, CommandsReportResultsAndScriptErrors) {
    std::ostringstream out;
    Driver driver(out);
    struct Case {
        const char* line;
        CommandResult::Status status;
    };
    // Failed means a well-formed expectation that does not hold; ScriptError means a line that
    // cannot be carried out, such as a missing value or an unknown target. The order matters:
    // "expect-event 5" fails on the hub and holds after "goto status".
    const Case cases[] = {
        {"new-game", CommandResult::Status::Ok},
        {"set-player coins 12", CommandResult::Status::Ok},
        {"expect-player coins 12", CommandResult::Status::Ok},
        {"expect-player coins 13", CommandResult::Status::Failed},
        {"expect-player seenEvents +5", CommandResult::Status::Failed},
        {"expect-player seenEvents -5", CommandResult::Status::Ok},
        {"set-player coins", CommandResult::Status::ScriptError},
        {"set-player coins many", CommandResult::Status::ScriptError},
        {"expect-player nosuch 1", CommandResult::Status::ScriptError},
        {"goto nowhere", CommandResult::Status::ScriptError},
        {"goto hub", CommandResult::Status::Ok},
        {"expect-event none", CommandResult::Status::Ok},
        {"expect-event 5", CommandResult::Status::Failed},
        {"expect-event five", CommandResult::Status::ScriptError},
        {"expect-no-picture button_main_stat1.png", CommandResult::Status::Failed},
        {"expect-no-picture state_bg.png", CommandResult::Status::Ok},
        {"goto status", CommandResult::Status::Ok},
        {"expect-event 5", CommandResult::Status::Ok},
        {"expect-picture state_bg.png", CommandResult::Status::Ok},
    };
    for (const Case& c : cases) EXPECT_EQ(c.status, driver.execute(c.line).status) << c.line;
    // The new game was saved, and so was every set-player.
    Player saved;
    // A second Player loads from storage, so the 12 cannot come from the driver's memory. It also
    // shows that the refused "set-player coins many" left the saved amount alone.
    saved.loadPhotoFile();
    EXPECT_EQ(12, saved.coins);
}

}  // namespace
