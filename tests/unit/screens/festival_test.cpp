// The festival screen: its branches by festival and choice, the money checks of the paid games, and the
// competition's scoring against the year's thresholds.
#include <gtest/gtest.h>

#include <algorithm>

#include "screens/festival/FestivalLayer.h"
#include "screens/festival_fixture.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "text/Label.h"

namespace {

using festival_test::ScreenFixture;
using story_test::advance;

// Three tables (index 0 strength, 1 glamour, 2 study) of six year rows each.
std::string gameResults() {
    // The nesting is table, then year, then six numbers, and the year is found by position, so
    // year 1 is the first row.
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>";
    for (int table = 0; table < 3; ++table) {
        plist += "<array>";
        for (int year = 1; year <= 6; ++year) {
            // Year 6 asks much less than the years before, so a weak child only places then; the
            // tables differ a little, so a competition scored against another's table shows.
            const int base = (year == 6 ? 10 : 100 * year) + 5 * table;
            plist += "<array>";
            // The numbers form pairs for first, second and third place, one threshold per
            // attribute. Table 1 in year 2 has base 205 and gives 255, 255, 225, 225, 205, 205; in
            // year 6 its base is 15 and first place asks 65.
            for (int n : {base + 50, base + 50, base + 20, base + 20, base, base})
                plist += "<string>" + std::to_string(n) + "</string>";
            plist += "</array>";
        }
        plist += "</array>";
    }
    return plist + "</array></plist>";
}

// Each text carries its own index, so a name on the result board tells which entry was read.
std::string interfaceTexts() {
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>";
    for (int i = 0; i <= 30; ++i) plist += "<string>text" + std::to_string(i) + "</string>";
    return plist + "</array></plist>";
}

class FestivalTest : public ScreenFixture {
  protected:
    // Both files have to be in place before open() builds a layer. The tests that loop over cases
    // call this again for each case.
    void SetUp() override {
        ScreenFixture::SetUp();
        world.write("gameresult.plist", gameResults());
        world.write("RBS.plist", interfaceTexts());
    }

    // The festival number is set before the scene is built, because the layer chooses its content
    // from it. Returns null if another layer is on stage.
    FestivalLayer* open(int holiday) {
        GameState::hub().holidayId = holiday;
        show(FestivalLayer::scene());
        return static_cast<FestivalLayer*>(screen("FestivalLayer"));
    }

    // Lets the event playing end and the choice buttons slide in, then presses the one showing
    // `picture` (the n-th of them).
    bool choose(FestivalLayer* layer, const std::string& picture, size_t n = 0) {
        advance(1.2f);
        auto items = itemsShowing(layer, picture);
        // Too few matching buttons give false instead of an index past the end, so callers can
        // stop with ASSERT_TRUE.
        if (items.size() <= n) return false;
        items[n]->activate();
        return true;
    }

    // Runs until the result board is up: true when it came after the event (0.5 s) and `animation`
    // seconds, within a frame.
    static bool runToBoard(FestivalLayer* layer, float animation) {
        // Time moves one frame at a time so that the board's arrival is known to about 1/60 s. The
        // 20 s cap ends the loop if the board never comes.
        float t = 0;
        while (!layer->resultBoard() && t < 20) {
            advance(1.0f / 60);
            t += 1.0f / 60;
        }
        // A six-frame animation played twice takes 2 * (0.3 * 6 + 0.5) = 4.6 s, so the board must
        // appear after 4.6 s and before 5.15 s.
        return layer->resultBoard() && t > animation && t < animation + 0.5f + 3.0f / 60;
    }

    // Names come in child order, which the tests read as first, second and third place. The list
    // is empty while no board is up.
    std::vector<std::string> podiumNames(FestivalLayer* layer) {
        std::vector<std::string> names;
        if (!layer->resultBoard()) return names;
        for (eng::Node* child : layer->resultBoard()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child)) names.push_back(label->getString());
        return names;
    }
};

TEST(FestivalScoring, BothAttributesReachTheTopPlacesTheBetterOneThird) {
    const StringArray row{"50", "50", "30", "30", "10", "10"};
    struct Case {
        int a, b, place;
    };
    const Case cases[] = {
        {50, 50, 1},  {50, 49, 2},               // a reaches first place alone: second is tried next
        {49, 500, 2}, {30, 29, 3},               // b alone is not enough either
        {10, 10, 3},  {9, 100, 3}, {100, 0, 3},  // third: the better of the two
        {9, 9, 0},    {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.place, FestivalLayer::placeFor(row, c.a, c.b)) << c.a << "," << c.b;
    EXPECT_EQ(0, FestivalLayer::placeFor({"1", "1", "1"}, 500, 500)) << "a short row places nobody";
}

TEST(FestivalScoring, PodiumPutsTheChildAtHerPlace) {
    struct Case {
        int place;
        StringArray podium;  // the three names shown
    };
    // A placed child pushes the two fixed finishers into the remaining places in their order, and
    // the rival is not shown. The rival takes third only when the child has no place.
    const Case cases[] = {
        {1, {"kid", "f1", "f2"}},
        {2, {"f1", "kid", "f2"}},
        {3, {"f1", "f2", "kid"}},
        {0, {"f1", "f2", "rival"}},
    };
    for (const Case& c : cases) {
        StringArray podium = FestivalLayer::podiumFor(c.place, "kid", "f1", "f2", "rival");
        // Cuts the result to the three names compared here.
        podium.resize(3);
        EXPECT_EQ(c.podium, podium) << "place " << c.place;
    }
}

TEST_F(FestivalTest, CompetitionScoresTheYearsRowAndPaysThePrize) {
    struct Case {
        int year;
        const char* picture;  // the competition's button
        int frames;           // of its animation
        const char* a;
        const char* b;
        int valueA, valueB;
        int place;
    };
    const Case cases[] = {
        {2, "butter_celebration_3.png", 6, "physical_power", "force", 250, 250, 1},
        {2, "butter_celebration_5.png", 5, "iq", "magic", 230, 229, 3},
        {2, "butter_celebration_5.png", 5, "iq", "magic", 207, 207, 0},  // table 2 asks 210 for third
        {2, "butter_celebration_4.png", 6, "glamour", "temperament", 207, 207, 3},  // table 1 asks 205
        {2, "butter_celebration_4.png", 6, "glamour", "temperament", 150, 500, 3},  // the better one
        {6, "butter_celebration_4.png", 6, "glamour", "temperament", 65, 65, 1},    // the sixth row
        {5, "butter_celebration_4.png", 6, "glamour", "temperament", 65, 65, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Player& p = *gm->player;
        p.year = c.year;
        p.attributes.set(c.a, std::to_string(c.valueA));
        p.attributes.set(c.b, std::to_string(c.valueB));
        FestivalLayer* layer = open(3);
        ASSERT_TRUE(choose(layer, c.picture)) << c.picture;
        EXPECT_TRUE(eventPlaying(24));
        ASSERT_TRUE(runToBoard(layer, 2 * (0.3f * static_cast<float>(c.frames) + 0.5f)))
            << "event 24, then the animation twice";
        EXPECT_EQ(c.place, layer->lastPlace()) << c.picture << " year " << c.year;
        EXPECT_EQ(FestivalLayer::prizeFor(c.place), p.coins);
        EXPECT_TRUE(eventPlaying(c.place ? 26 : 25));
        const std::vector<std::string> names = podiumNames(layer);
        ASSERT_EQ(3u, names.size());
        if (c.place) {
            EXPECT_EQ(p.kidName.str(), names[static_cast<size_t>(c.place - 1)]);
        }
        TearDown();
    }
}

TEST_F(FestivalTest, NoPlaceShowsTheFixedFinishersAndARandomRival) {
    // The lowest threshold in the study table is 20, in year 6, so zeros earn no place in any of
    // the six years.
    gm->player->attributes.set("iq", "0");
    gm->player->attributes.set("magic", "0");
    FestivalLayer* layer = open(3);
    ASSERT_TRUE(choose(layer, "butter_celebration_5.png"));  // study: rivals 13-16, fixed 17 and 18
    ASSERT_TRUE(runToBoard(layer, 2 * (0.3f * 5 + 0.5f)));
    const std::vector<std::string> names = podiumNames(layer);
    ASSERT_EQ(3u, names.size());
    EXPECT_EQ("text17", names[0]);
    EXPECT_EQ("text18", names[1]);
    const StringArray rivals{"text13", "text14", "text15", "text16"};
    // The rival is drawn at random, so any of the four candidates is accepted.
    EXPECT_NE(rivals.end(), std::find(rivals.begin(), rivals.end(), names[2])) << names[2];
    EXPECT_EQ(0, gm->player->coins);
    // SetUp cleared the sound counters, so this counts plays from this test alone.
    EXPECT_EQ(1, effectPlays(34));
}

TEST_F(FestivalTest, HolidayBranchesByFestivalAndChoice) {
    struct Case {
        int holiday;
        const char* picture;
        int event;
    };
    // The second button leads to event 14 at all three festivals, while the first gives 13 at
    // festival 1 and 16 at festival 2. SetUp empties the celebration table, which the first case
    // relies on.
    const Case cases[] = {
        {1, "butter_celebration_1.png", 13},  // nothing in the celebration table
        {1, "butter_celebration_2.png", 14}, {2, "butter_celebration_1.png", 16},
        {2, "butter_celebration_2.png", 14}, {3, "butter_celebration_2.png", 14},
    };
    for (const Case& c : cases) {
        SetUp();
        FestivalLayer* layer = open(c.holiday);
        ASSERT_TRUE(choose(layer, c.picture)) << c.holiday << " " << c.picture;
        EXPECT_TRUE(eventPlaying(c.event)) << c.holiday << " " << c.picture;
        EXPECT_EQ(nullptr, layer->getChildByTag(4)) << "the choice menu goes";
        TearDown();
    }
}

TEST_F(FestivalTest, PaidGamesCheckTheMoney) {
    struct Case {
        const char* picture;
        int coins;
        const char* next;  // the screen that follows, or "" for event 22 on the festival
        int coinsAfter;
    };
    // The prices are 100 and 1000. Having exactly the price is enough and leaves 0; one coin less
    // leaves the money untouched and plays event 22.
    const Case cases[] = {
        {"button_draw.png", 100, "Gameturntable", 0},
        {"button_draw.png", 99, "", 99},
        {"button_card.png", 1000, "Gamecard", 0},
        {"button_card.png", 999, "", 999},
    };
    for (const Case& c : cases) {
        SetUp();
        gm->player->coins = c.coins;
        FestivalLayer* layer = open(2);
        ASSERT_TRUE(choose(layer, "butter_celebration_1.png"));
        // The first choice opens the paid games. The wait inside this second call lets the event
        // in between end and the game buttons arrive.
        ASSERT_TRUE(choose(layer, c.picture)) << c.picture;
        EXPECT_EQ(c.coinsAfter, gm->player->coins) << c.picture << " " << c.coins;
        if (*c.next) {
            // The new screen is looked for after one more frame, which lets the change of scene
            // take effect.
            advance(1.0f / 60);
            EXPECT_NE(nullptr, screen(c.next)) << c.picture << " " << c.coins;
        } else {
            EXPECT_TRUE(eventPlaying(22)) << c.picture << " " << c.coins;
        }
        TearDown();
    }
}

// A festival number without a branch still gives a layer, but an empty one, and starts no event.
TEST_F(FestivalTest, UnknownFestivalShowsNothing) {
    FestivalLayer* layer = open(4);
    ASSERT_NE(nullptr, layer);
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_TRUE(EventLayer::playing().empty());
}

TEST_F(FestivalTest, EveryBranchEndsSavedAtTheHub) {
    gm->player->coins = 50;
    FestivalLayer* layer = open(1);
    ASSERT_TRUE(choose(layer, "butter_celebration_2.png"));
    gm->player->coins = 70;  // changed in memory after the last save
    // Long enough for event 14 to end and the hub to take over.
    advance(1.5f);
    EXPECT_NE(nullptr, screen("MainLayer"));
    // Loading replaces the amount in memory, so 70 proves that the way to the hub saved the game
    // after the change. An earlier save would bring back another amount.
    gm->player->loadPhotoFile();
    EXPECT_EQ(70, gm->player->coins);
}

}  // namespace
