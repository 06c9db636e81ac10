// The card game: the suit rule of the draw, the fortune table, the deal, the turn-over and the way out.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Clock.h"
#include "base/Random.h"
#include "menu/Menu.h"
#include "screens/festival_fixture.h"
#include "screens/outings/CardSprite.h"
#include "screens/outings/Gamecard.h"
#include "text/Label.h"

namespace {

using festival_test::ScreenFixture;
using story_test::advance;

TEST(CardDraw, LowNumbersComeWithSuitsOneOrThreeHighWithTwoOrFour) {
    // Walks 52 x 8 = 416 pairs of draws. The range checks are ASSERTs and come before the branch,
    // so a number outside 1 to 26 stops the test instead of being sorted into a half.
    for (long numberDraw = 0; numberDraw < 52; ++numberDraw) {
        for (long suitDraw = 0; suitDraw < 8; ++suitDraw) {
            int number = 0, suit = 0;
            Gamecard::cardFor(numberDraw, suitDraw, number, suit);
            ASSERT_GE(number, 1);
            ASSERT_LE(number, 26);
            if (number <= 13) {
                EXPECT_TRUE(suit == 1 || suit == 3) << number << "/" << suit;
            } else {
                EXPECT_TRUE(suit == 2 || suit == 4) << number << "/" << suit;
            }
        }
    }
    // Both suits of each half are reachable.
    int number = 0, suit = 0;
    // The border between the halves: draw 12 gives 13, the last low number, and draw 13 gives 14,
    // the first high one, so a split that is off by one shows here.
    Gamecard::cardFor(12, 2, number, suit);
    EXPECT_EQ(13, number);
    EXPECT_EQ(3, suit);
    Gamecard::cardFor(13, 0, number, suit);
    EXPECT_EQ(14, number);
    EXPECT_EQ(2, suit);
}

class CardsTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Rows 1/1 and 14/2 end before the advice cell, 1/3 has advice 0, and 1/2 is a pair the
        // suit rule excludes, so the tests reach it by asking the table directly.
        world.writeData("fortune-telling.csv", {"card,suit,fortune,advice", "1,1,one", "14,2,fourteen",
                                                "1,3,other,0", "1,2,never drawn,19171"});
    }

    Gamecard* open() {
        show(Gamecard::scene());
        return static_cast<Gamecard*>(screen("Gamecard"));
    }

    // Keeps the order of the children, so an index is a place in the fan. The pointers are
    // borrowed from the menu.
    static std::vector<eng::MenuItem*> fan(Gamecard* game) {
        std::vector<eng::MenuItem*> cards;
        for (eng::Node* child : game->cardMenu()->getChildren())
            if (auto* item = dynamic_cast<eng::MenuItem*>(child)) cards.push_back(item);
        return cards;
    }
};

TEST_F(CardsTest, FortuneTableSkipsItsHeaderAndFindsThePair) {
    const std::vector<StringArray> table = Gamecard::loadFortunes();
    ASSERT_EQ(4u, table.size());
    EXPECT_EQ("one", Gamecard::fortuneFor(table, 1, 1));
    EXPECT_EQ("fourteen", Gamecard::fortuneFor(table, 14, 2));
    EXPECT_EQ("", Gamecard::fortuneFor(table, 14, 4)) << "a pair without a row has no text";
    // The advice follows from the card; a row without one, or without a row, takes the fallback.
    const struct {
        // Advice 0 counts as none: 1/3 has a row with 0 and takes the fallback 21, just as 14/2
        // does without the cell and 14/4 without a row.
        int number, suit, advice;
    } cases[] = {{1, 2, 19171}, {14, 2, 21}, {1, 3, 21}, {14, 4, 21}};
    for (const auto& c : cases)
        EXPECT_EQ(c.advice, Gamecard::adviceFor(table, c.number, c.suit, 21)) << c.number << "/" << c.suit;
}

TEST_F(CardsTest, DealTurnOverAndLeave) {
    Gamecard* game = open();
    ASSERT_NE(nullptr, game);
    EXPECT_TRUE(eventPlaying(19));
    EXPECT_TRUE(fan(game).empty());

    advance(0.6f);  // the introduction ends: the deal
    std::vector<eng::MenuItem*> cards = fan(game);
    ASSERT_EQ(40u, cards.size());
    // The sound belongs to the deal as a whole: one play for 40 cards.
    EXPECT_EQ(1, effectPlays(38));
    for (eng::MenuItem* card : cards) EXPECT_FALSE(card->isEnabled()) << "disabled while dealing";

    advance(2.0f);
    EXPECT_TRUE(eventPlaying(20));
    for (eng::MenuItem* card : cards) EXPECT_TRUE(card->isEnabled());
    // Card i rests at 45 + 16 i degrees, so the last one stands at 669. The angle is compared as
    // it is, past a full turn.
    EXPECT_NEAR(45 + 16 * 39, cards[39]->getRotation(), 0.01f);
    advance(0.6f);  // the instruction ends

    // A touch on the table before the card has turned does nothing.
    story_test::tapAt(eng::Vec2(320, 480));
    EXPECT_FALSE(eventPlaying(21));

    // Time counts from this call: the tap at 1.0 s is ignored, the card is open at 2.6 s, and the
    // tap at 3.2 s comes after touch is on.
    cards[7]->activate();
    EXPECT_EQ(1, effectPlays(37));
    for (eng::MenuItem* card : cards) EXPECT_FALSE(card->isEnabled()) << "the fan goes";
    CardSprite* drawn = game->drawnCard();
    ASSERT_NE(nullptr, drawn);
    EXPECT_FALSE(drawn->front()->isVisible());
    advance(1.0f);
    story_test::tapAt(eng::Vec2(320, 480));
    EXPECT_FALSE(eventPlaying(21)) << "not before the turn";

    advance(1.6f);  // turned over at 2 s, the face shows after half the turn
    EXPECT_TRUE(drawn->isOpened());
    EXPECT_TRUE(drawn->front()->isVisible());
    EXPECT_FALSE(drawn->back()->isVisible());
    advance(0.6f);  // touch comes on 1 s after the turn
    story_test::tapAt(eng::Vec2(320, 480));
    EXPECT_TRUE(eventPlaying(21));
    // A second tap while the closing event runs must not start another. eventPlaying would be true
    // for two events as well, hence the count below.
    story_test::tapAt(eng::Vec2(320, 480));
    int closing = 0;
    for (EventLayer* event : EventLayer::playing())
        if (event->eventId == 21) ++closing;
    EXPECT_EQ(1, closing) << "one closing event";

    advance(1.0f);
    EXPECT_NE(nullptr, screen("MainLayer"));
}

TEST_F(CardsTest, DrawnCardShowsItsFortuneOnlyWhenTheTableHasIt) {
    // Clock seconds whose draw has a row in the table, and seconds whose draw has none.
    const std::vector<StringArray> table = Gamecard::loadFortunes();
    long withRow = -1, withoutRow = -1;
    for (long t = 1; t < 100000 && (withRow < 0 || withoutRow < 0); ++t) {
        eng::Random random(static_cast<uint32_t>(t));
        // Number first, then suit, as the screen must draw them for the seconds found here to fit.
        // Two statements fix that order, which the arguments of one call would leave open.
        const long a = static_cast<long>(random.next());
        const long b = static_cast<long>(random.next());
        int number = 0, suit = 0;
        Gamecard::cardFor(a, b, number, suit);
        (Gamecard::fortuneFor(table, number, suit).empty() ? withoutRow : withRow) = t;
    }
    ASSERT_GT(withRow, 0);
    ASSERT_GT(withoutRow, 0);

    for (long t : {withRow, withoutRow}) {
        SetUp();
        Gamecard* game = open();
        advance(3.2f);  // introduction, deal, instruction
        // The clock is pinned just before the card is picked, because the draw takes its seed at
        // that moment, and is released straight after.
        eng::Clock::pin(static_cast<double>(t));
        fan(game).at(0)->activate();
        eng::Clock::reset();
        const CardSprite* card = game->drawnCard();
        ASSERT_NE(nullptr, card);
        // Tells a card without a label from one whose label is empty: the drawn card needs a label
        // in both cases, with text in one and without in the other.
        std::string text = "(none)";
        for (eng::Node* child : card->front()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child)) text = label->getString();
        if (t == withRow) {
            EXPECT_FALSE(text.empty() || text == "(none)");
        } else {
            EXPECT_EQ("", text) << "the card without text";
        }
        TearDown();
    }
}

}  // namespace
