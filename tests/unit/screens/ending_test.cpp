// The endings: the choice of the ending by the end table, the 749/747 and 712 rules, the replay of the
// last ending, the completion bonus once, and the way back to the title.
#include <gtest/gtest.h>

#include "screens/endings/EndLayer.h"
#include "screens/festival_fixture.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "ui/MaskLayercolor.h"

namespace {

using festival_test::ScreenFixture;
using story_test::advance;

// One column per condition, in the order of the cells in end.csv. The last four serve the history
// rows; the album's tests use a header without them.
const char* const kHeader =
    "endID,npc,goodfeeling,coins,className,classTimes,necessary,event,sex,physical_power,iq,force,magic,"
    "temperament,glamour,thoughtfulness,morality,feel,sin,popularity,cloth,topCourse,topPerson,topPlace,"
    "placeTimes";

// An end-table row from "column=value" pairs (the other columns empty).
Dict row(std::initializer_list<std::pair<const char*, const char*>> cells) {
    // Fills all columns with empty text first, so a case names just the cells it tests and the
    // rest read as blank cells do in a table loaded from the file.
    Dict r;
    for (const char* column :
         {"endID",     "npc",         "goodfeeling", "coins",          "className", "classTimes",
          "necessary", "event",       "sex",         "physical_power", "iq",        "force",
          "magic",     "temperament", "glamour",     "thoughtfulness", "morality",  "feel",
          "sin",       "popularity",  "cloth",       "topCourse",      "topPerson", "topPlace",
          "placeTimes"})
        r.set(column, "");
    for (const auto& [column, value] : cells) r.setInPlace(column, value);
    return r;
}

class EndingTest : public ScreenFixture {
  protected:
    Player& p() { return *gm->player; }

    // The end table as the game reads it from "end.csv".
    void writeTable(const std::vector<std::string>& rows) {
        // The data starts on the third line: a title and the header come first.
        std::vector<std::string> lines{"ending table", kHeader};
        lines.insert(lines.end(), rows.begin(), rows.end());
        world.writeData("end.csv", lines);
    }

    EndLayer* runEndings() {
        show(EndLayer::scene());
        return static_cast<EndLayer*>(screen("EndLayer"));
    }

    // Looks at direct children and returns the first mask, or null, which the tests read as no
    // pop-up being up.
    static MaskLayercolor* popup(EndLayer* layer) {
        for (eng::Node* child : layer->getChildren())
            if (auto* mask = dynamic_cast<MaskLayercolor*>(child)) return mask;
        return nullptr;
    }
};

TEST_F(EndingTest, CheckEndTakesTheFirstRowWhoseTestedCellsAllHold) {
    // One player serves all the cases, so checkEnd must leave it unchanged. Each value sits right
    // at a bound that a case below tests from both sides or for equality.
    Player& player = p();
    player.attributes.set("iq", "300");
    player.attributes.set("sin", "300");
    player.favour.set("man8", "10.500000");
    player.classDays.set("1", "40");
    player.coins = 5000;
    player.parentSex = 1;
    player.seenEvents = {"203"};
    struct Case {
        const char* name;
        std::vector<Dict> table;
        int ending;
    };
    // Rows are tried in order and 749 is the answer when none fits. A positive bound n needs at
    // least n; a negative one allows at most its size, so with sin at 300, -300 holds and -299
    // fails. Favour 10.5 counts as 10: it meets 10 but not 11. The event cell matters once
    // necessary is set, so 204 alone does not stop ending 730.
    const Case cases[] = {
        {"empty table", {}, 749},
        {"a row with only its id", {row({{"endID", "701"}}), row({{"endID", "702"}})}, 701},
        {"upper bound -300 holds at 300", {row({{"endID", "701"}, {"sin", "-300"}})}, 701},
        {"upper bound -299 fails at 300", {row({{"endID", "701"}, {"sin", "-299"}})}, 749},
        {"lower bound 300 holds at 300", {row({{"endID", "701"}, {"iq", "300"}})}, 701},
        {"lower bound 301 fails", {row({{"endID", "701"}, {"iq", "301"}})}, 749},
        {"bound 0 always holds", {row({{"endID", "701"}, {"magic", "0"}})}, 701},
        {"one failing bound spoils the row",
         {row({{"endID", "701"}, {"iq", "300"}, {"sin", "400"}}), row({{"endID", "702"}, {"iq", "1"}})},
         702},
        {"favour compared by its whole part",
         {row({{"endID", "712"}, {"npc", "man8"}, {"goodfeeling", "10"}})},
         712},
        {"favour short", {row({{"endID", "712"}, {"npc", "man8"}, {"goodfeeling", "11"}})}, 749},
        {"unknown person counts 0", {row({{"endID", "712"}, {"npc", "man2"}, {"goodfeeling", "1"}})}, 749},
        {"money", {row({{"endID", "713"}, {"coins", "5000"}}), row({{"endID", "714"}})}, 713},
        {"money short", {row({{"endID", "713"}, {"coins", "5001"}}), row({{"endID", "714"}})}, 714},
        {"course blocks", {row({{"endID", "705"}, {"className", "1"}, {"classTimes", "40"}})}, 705},
        {"course blocks short", {row({{"endID", "705"}, {"className", "1"}, {"classTimes", "41"}})}, 749},
        {"necessary event seen", {row({{"endID", "730"}, {"necessary", "1"}, {"event", "203"}})}, 730},
        {"necessary event not seen", {row({{"endID", "730"}, {"necessary", "1"}, {"event", "204"}})}, 749},
        {"event ignored without necessary", {row({{"endID", "730"}, {"event", "204"}})}, 730},
        {"the player's sex", {row({{"endID", "750"}, {"sex", "1"}})}, 750},
        {"the other sex", {row({{"endID", "748"}, {"sex", "-1"}})}, 749},
        {"cloth is never tested", {row({{"endID", "701"}, {"cloth", "99"}})}, 701},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ending, EndLayer::checkEnd(c.table, player)) << c.name;
}

// The rows that read her history: the course she spent most blocks on (rest and trips aside), the
// person she likes most and the place she went most, each among a "|" list.
TEST_F(EndingTest, HistoryRowsReadTheCourseThePersonAndThePlaceShePreferred) {
    // Block counts, favour and visits are set so that each kind has one clear answer: course 36,
    // person man5, place 4. Course 51 has the highest count, 90, and still must not win.
    Player& player = p();
    player.classDays.set("9", "30");
    player.classDays.set("36", "45");
    player.classDays.set("51", "90");  // resting at home is no course of hers
    player.classDays.set("40", "45");  // as many as the farm, but later: the farm stays first
    player.favour.set("boy1", "3");
    player.favour.set("man5", "6");
    player.placeVisits.set("4", "12");
    // Places 4 and 2 tie at 12 visits and 4 has to win, so a tie must not be settled by the lower
    // id.
    player.placeVisits.set("2", "12");  // as often as the street, but later
    player.placeVisits.set("7", "3");
    struct Case {
        const char* name;
        std::vector<Dict> table;
        int ending;
    };
    // A list cell holds when the preferred id is one of its parts, so "33|36|40" fits course 36.
    // In the last case man5 is the favourite, but his favour of 6 misses the 7 asked for, so the
    // first row fails and the second gives 733.
    const Case cases[] = {
        {"the course done most", {row({{"endID", "736"}, {"topCourse", "36"}})}, 736},
        {"among a list", {row({{"endID", "736"}, {"topCourse", "33|36|40"}})}, 736},
        {"not the second", {row({{"endID", "739"}, {"topCourse", "40"}})}, 749},
        {"rest never counts", {row({{"endID", "745"}, {"topCourse", "51"}})}, 749},
        {"a class done less", {row({{"endID", "733"}, {"topCourse", "9"}})}, 749},
        {"the person liked most", {row({{"endID", "711"}, {"topPerson", "man5"}})}, 711},
        {"not one liked less", {row({{"endID", "742"}, {"topPerson", "boy1"}})}, 749},
        {"the place she went most", {row({{"endID", "744"}, {"topPlace", "3|4"}})}, 744},
        {"not the place visited as often but later", {row({{"endID", "727"}, {"topPlace", "2"}})}, 749},
        {"visits enough", {row({{"endID", "744"}, {"topPlace", "4"}, {"placeTimes", "12"}})}, 744},
        {"visits too few", {row({{"endID", "744"}, {"topPlace", "4"}, {"placeTimes", "13"}})}, 749},
        {"with her favour and a bound",
         {row({{"endID", "711"}, {"topPerson", "boy1|man5"}, {"npc", "man5"}, {"goodfeeling", "7"}}),
          row({{"endID", "733"}, {"topPerson", "man5"}, {"topCourse", "36"}})},
         733},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ending, EndLayer::checkEnd(c.table, player)) << c.name;
    EXPECT_EQ(EndLayer::topCourse(Dict()), "") << "no course yet";
    // A visit count is tested even when no place is named beside it: a new player has no visits,
    // so asking for 1 fails and the fallback 749 comes out.
    EXPECT_EQ(EndLayer::checkEnd({row({{"endID", "744"}, {"placeTimes", "1"}})}, Player()), 749)
        << "no outing yet";
}

TEST_F(EndingTest, NoMatchThenItsFollowerThenANormalEnding) {
    // The 500 stands under iq, so the row fits at 600 and fails at 10.
    writeTable({"701,,,,,,,,,,500,,,,,,,,,,"});
    p().attributes.set("iq", "10");
    struct Step {
        int iq;
        int ending;
    };
    const Step steps[] = {
        {10, 749},   // nothing fits
        {600, 747},  // the playthrough after a 749 ends in 747 whatever the state
        {600, 701},  // and the one after that normally again
        {10, 749},
    };
    for (const Step& s : steps) {
        p().attributes.set("iq", std::to_string(s.iq));
        // A new layer for each step leaves the player as the link between them: the recorded 749
        // forces 747, and the recorded 747 has no such effect on the step after it.
        EndLayer* layer = EndLayer::create();
        EXPECT_EQ(s.ending, layer->chooseEnding());
        EXPECT_EQ(s.ending, p().lastEnding);
    }
    // Reads the record back from the file. The test has saved nothing itself, so the value must
    // have been written by chooseEnding.
    p().loadPhotoFile();
    EXPECT_EQ(749, p().lastEnding) << "saved as soon as it is chosen";
}

TEST_F(EndingTest, ChoiceEndingOnceMadeIsNotAskedAgain) {
    // A row with just an id fits any player, so the table yields 712 in all three cases and the
    // differences come from the player's record.
    writeTable({"712,,,,,,,,,,,,,,,,,,,,"});
    struct Case {
        int endingSeen;
        bool accepted;
        int ending;
    };
    const Case cases[] = {{0, false, 712}, {1, true, 7121}, {1, false, 7122}};
    for (const Case& c : cases) {
        // Cleared for each case so that the ending recorded by the previous one cannot steer this
        // choice.
        p().lastEnding = 0;
        p().endingSeen = c.endingSeen;
        // Once an ending has been seen, the earlier answer decides: 7121 among the seen events
        // leads to 7121, and 7122 leads to 7122. With endingSeen at 0 the record is ignored and
        // 712 is asked.
        p().seenEvents = c.accepted ? StringArray{"7121"} : StringArray{"7122"};
        EXPECT_EQ(c.ending, EndLayer::create()->chooseEnding());
    }
}

TEST_F(EndingTest, ReplayPlaysTheLastEndingWithoutChoosing) {
    writeTable({"701,,,,,,,,,,,,,,,,,,,,"});
    // The table would give 701, so getting 749 shows that the replay skips the choice.
    GameState::title().replayEnding = 1;
    p().lastEnding = 749;
    EXPECT_EQ(749, EndLayer::create()->chooseEnding());
    EXPECT_EQ(749, p().lastEnding) << "not replaced by 747";
    p().lastEnding = 0;
    EXPECT_EQ(701, EndLayer::create()->chooseEnding()) << "nothing recorded to replay: chosen";
    // Even when the replay falls back to choosing, the result is not recorded, unlike in a normal
    // run.
    EXPECT_EQ(0, p().lastEnding);
}

TEST_F(EndingTest, FirstFinishPaysTheBonusOnceAndReturnsToTheTitle) {
    writeTable({"701,,,,,,,,,,,,,,,,,,,,"});
    p().coins = 10;
    EndLayer* layer = runEndings();
    ASSERT_NE(nullptr, layer);
    // Stops 0.1 s before the 14 s are over; the next step crosses them, so the two checks enclose
    // the moment of the choice.
    advance(13.9f);
    EXPECT_EQ(0, layer->endingId()) << "the closing pictures take 14 s";
    advance(0.2f);
    EXPECT_EQ(701, layer->endingId());
    EXPECT_TRUE(eventPlaying(701));
    // The last child is drawn on top, so the event has to be at the back of the list.
    EXPECT_STREQ("EventLayer", layer->getChildren().back()->className())
        << "the ending shows above the background";
    advance(1);
    MaskLayercolor* mask = popup(layer);
    ASSERT_NE(nullptr, mask) << "the completion pop-up";
    // Showing the pop-up pays nothing yet. The 1000 coins come with its button, taking 10 to 1010.
    EXPECT_EQ(10, p().coins);
    itemsShowing(mask, "button_gotit.png").at(0)->activate();
    EXPECT_EQ(nullptr, popup(layer));
    EXPECT_EQ(1010, p().coins);
    EXPECT_EQ(1, p().endingSeen);
    advance(3.1f);  // the logo
    EXPECT_NE(nullptr, screen("BeginScene"));
    // Both files are read again, so the checks below see what was saved and not just what was left
    // in memory.
    p().loadProfile();
    p().loadPhotoFile();
    EXPECT_EQ(1, p().endingSeen);
    EXPECT_EQ(1010, p().coins);
    EXPECT_EQ(701, p().lastEnding);

    // Continuing the finished game replays the ending and goes straight to the logo: no second bonus.
    GameState::title().replayEnding = 1;
    // Runs the whole screen again with the finished player. The time covers the 14 s of pictures
    // and the event, after which the pop-up would be up if it came a second time.
    layer = runEndings();
    advance(14.1f + 1);
    EXPECT_EQ(701, layer->endingId());
    EXPECT_EQ(nullptr, popup(layer));
    EXPECT_EQ(1010, p().coins);
    advance(3.1f);
    EXPECT_NE(nullptr, screen("BeginScene"));
}

TEST_F(EndingTest, AcceptOrRefuseContinuesTheChoiceEnding) {
    writeTable({"712,,,,,,,,,,,,,,,,,,,,"});
    struct Case {
        const char* button;
        int next;
    };
    const Case cases[] = {{"butter_accept.png", 7121}, {"butter_refuse.png", 7122}};
    for (const Case& c : cases) {
        // Both passes start from a new fixture, so the first answer is not on record in the
        // second. The table is written once before the loop and has to outlast the TearDown in
        // between.
        SetUp();
        EndLayer* layer = runEndings();
        advance(14.1f + 1);
        EXPECT_EQ(712, layer->endingId());
        // For 712 the event's end brings the two buttons instead of the pop-up, which waits until
        // the follow-up ending has played.
        EXPECT_EQ(nullptr, popup(layer)) << "the choice comes first";
        auto buttons = itemsShowing(layer, c.button);
        ASSERT_EQ(1u, buttons.size()) << c.button;
        // The answer starts 7121 or 7122 in the same layer, without a new scene, so the pointer to
        // the layer stays usable for the checks that follow.
        buttons[0]->activate();
        EXPECT_TRUE(itemsShowing(layer, "butter_accept.png").empty()) << "the buttons go";
        EXPECT_TRUE(eventPlaying(c.next));
        advance(1);
        EXPECT_NE(nullptr, popup(layer)) << c.button;
        TearDown();
    }
}

}  // namespace
