// The outing screens: the town map's entry rule and visit count, the places' entries (conditional and
// random events, the street and lane menus, the castle's audiences and the lord, the paid fortune),
// the abroad map, and the way every visit ends on the map and the outing back in the month.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "foundation/TueUtils.h"
#include "menu/Menu.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/outings/MapLayer.h"
#include "screens/outings/OutContry.h"
#include "screens/outings/PlaceLayer.h"
#include "screens/story/EventLayer.h"
#include "sprites/Sprite.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"

namespace {

using story_test::advance;

// Plays outings through the real screens: a test sets the shared outing state, shows a scene, taps
// its buttons and advances time, then looks at the running screen, the events playing and the
// player. The helpers find nodes by the picture they show, so tests depend on picture names.
class TownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution(640, 960);
        // Buttons need a size to be tapped.
        for (int place : {0, 1, 2, 3, 4, 5, 6, 7, 8, 18})
            world.writePicture("place_" + std::to_string(place) + ".png", 120, 100);
        for (const char* name :
             {"buttonbg_8.png", "buttonbg_gohome.png", "candyButton.png", "zahuoButton.png",
              "buttonguanggung.png", "buttonzhanpu.png", "button_divination_1.png", "button_divination_2.png",
              "wc_11.png", "wc_21.png", "wc_31.png", "wc_41.png"})
            world.writePicture(name, 200, 60);
        // Taller than the 960 of the window on purpose: the test of the lord expects a slide of
        // 2000 - 960 = 1040.
        world.writePicture("bg_100.jpg", 640, 2000);

        gm = GameManager::shareGameManager();
        // The catalog, the plan and the outing are shared by the whole process, so what an earlier
        // test left in them is cleared here.
        Catalog::shared().gooutTable.clear();
        GameState::plan().schedule.clear();
        // All three blocks are filled. An outing that ends on day 10 leads to day 11, which is
        // already in the second block.
        for (int block = 0; block < 3; ++block) GameState::plan().schedule.set(block, "51");
        GameState::outing().outingSteps = 0;
        GameState::outing().outingPlace = 0;
        player = gm->player.get();
        // Chosen before the new game is made; tests that check the save load slot 0 into a second
        // Player.
        player->slotIndex = 0;
        player->newGameFile();
        player->year = 1;
        player->month = 1;
        player->day = 10;
        player->birthMonth = 6;
        // Replaces the whole list, so each test knows exactly which events count as seen.
        player->seenEvents = {"7"};
    }
    void TearDown() override { eng::Director::instance().reset(); }

    // The extra frame lets the new scene take its place before a test looks at it.
    void show(eng::Scene* scene) {
        eng::Director::instance().runWithScene(scene);
        advance(1.0f / 60);
    }
    // Builds the place screen of `place` as a visit would.
    PlaceLayer* visit(int place) {
        // Must come before scene(), which takes no argument and finds the place in the shared
        // outing state.
        GameState::outing().outingPlace = place;
        show(PlaceLayer::scene());
        return dynamic_cast<PlaceLayer*>(screen());
    }
    // The screen is the first child of the running scene. Null when no scene runs or the scene is
    // empty.
    static eng::Node* screen() {
        eng::Scene* running = eng::Director::instance().runningScene();
        return running && !running->getChildren().empty() ? running->getChildren().front() : nullptr;
    }
    static std::string screenName() {
        eng::Node* layer = screen();
        return layer ? layer->className() : "";
    }
    bool seen(int id) const { return TueUtils::containsString(player->seenEvents, std::to_string(id)); }
    // The events of `ids` that have been seen.
    int seenOf(const StringArray& ids) const {
        // Counting instead of testing lets callers demand exactly one event from a list of which
        // one is picked at random.
        int n = 0;
        for (const std::string& id : ids) n += TueUtils::containsString(player->seenEvents, id) ? 1 : 0;
        return n;
    }
    // An event that has finished can still be listed among those playing, so it is filtered out
    // here.
    static bool playing(int id) {
        for (EventLayer* event : EventLayer::playing())
            if (event->eventId == id && !event->isFinished()) return true;
        return false;
    }
    // Menu items under `root` showing `picture`, visible or not.
    static std::vector<eng::MenuItem*> items(eng::Node* root, const std::string& picture) {
        // Walks the tree depth first, parents before children, and compares the normal image only,
        // not a selected or disabled one. Hidden items are included; tappable() judges whether a
        // player could use them.
        std::vector<eng::MenuItem*> found;
        std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
            if (auto* item = dynamic_cast<eng::MenuItemSprite*>(node))
                if (item->getNormalImage() && item->getNormalImage()->pictureName() == picture)
                    found.push_back(item);
            for (eng::Node* child : node->getChildren()) walk(child);
        };
        if (root) walk(root);
        return found;
    }
    // The first match in the order of the walk, or null.
    static eng::MenuItem* item(eng::Node* root, const std::string& picture) {
        std::vector<eng::MenuItem*> found = items(root, picture);
        return found.empty() ? nullptr : found.front();
    }
    // An item takes a tap only if it, its menu and everything that makes the menu visible agree.
    // The item must be a direct child of a Menu, and null gives false, so a failed lookup can be
    // passed straight in.
    static bool tappable(eng::MenuItem* item) {
        auto* menu = item ? dynamic_cast<eng::Menu*>(item->getParent()) : nullptr;
        return menu && menu->isEnabled() && menu->isVisibleOnStage() && item->isEnabled();
    }
    // Tests the visibility of the matching node itself and goes on into the children of hidden
    // nodes too.
    static bool shows(eng::Node* node, const std::string& picture) {
        if (node->isVisible() && node->pictureName() == picture) return true;
        for (eng::Node* child : node->getChildren())
            if (shows(child, picture)) return true;
        return false;
    }

    static bool showsText(eng::Node* node, const std::string& text) {
        if (node->isVisible() && node->displayedText() == text) return true;
        for (eng::Node* child : node->getChildren())
            if (showsText(child, text)) return true;
        return false;
    }

    story_test::LogCapture log;
    story_test::TempWorld world;
    GameManager* gm = nullptr;
    Player* player = nullptr;
};

TEST_F(TownTest, MapEntryRuleFollowsTheVisitsMade) {
    struct Case {
        int steps;
        bool introSeen;
        int event;  // 0: none
    };
    // The steps decide first: with two visits made no event plays, even though the introduction
    // was never seen.
    const Case cases[] = {
        {0, false, MapLayer::kIntroEvent},    // the first outing ever
        {0, true, MapLayer::kGreetingEvent},  // a later outing
        {1, true, 0},
        {2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("steps " + std::to_string(c.steps) + (c.introSeen ? ", intro seen" : ""));
        // Clears what the previous case left running, which would otherwise still count as
        // playing.
        eng::Director::instance().reset();
        player->seenEvents = c.introSeen ? StringArray{"7", "8"} : StringArray{"7"};
        // Writes the list without the new event first, so an 8 found in the profile later must
        // have been saved by the map.
        player->saveProfile();
        GameState::outing().outingSteps = c.steps;
        show(MapLayer::scene());
        auto* map = dynamic_cast<MapLayer*>(screen());
        ASSERT_TRUE(map);
        // The map takes no taps while its entry event plays.
        EXPECT_EQ(map->mapMenu()->isEnabled(), c.event == 0);
        // Exactly the expected event may play, and none of the three when the case has 0.
        for (int id : {MapLayer::kIntroEvent, MapLayer::kGreetingEvent, MapLayer::kClosingEvent})
            EXPECT_EQ(playing(id), id == c.event) << id;
        if (c.event == MapLayer::kIntroEvent) {
            // Saved at once: the introduction is not played again after a restart.
            Player reloaded;
            reloaded.slotIndex = 0;
            reloaded.loadProfile();
            EXPECT_TRUE(TueUtils::containsString(reloaded.seenEvents, "8"));
        }
        // Long enough for the entry event to end. The map then opens its menu, and the event has
        // not counted as a visit.
        advance(1.5f);
        EXPECT_EQ(screenName(), "MapLayer");
        EXPECT_TRUE(map->mapMenu()->isEnabled());
        EXPECT_EQ(GameState::outing().outingSteps, c.steps);
    }
}

TEST_F(TownTest, HarbourIsOnTheMapOnlyAfterItsStory) {
    // With one visit made no entry event plays, so the map can be examined at once.
    GameState::outing().outingSteps = 1;
    show(MapLayer::scene());
    EXPECT_FALSE(item(screen(), "place_8.png"));
    EXPECT_TRUE(item(screen(), "place_2.png"));

    // The map is shown again after this because it decides on the harbour button while it is being
    // built.
    player->seenEvents.push_back("3403");
    show(MapLayer::scene());
    eng::MenuItem* harbour = item(screen(), "place_8.png");
    ASSERT_TRUE(harbour);
    // The tag carries the place number that the button leads to.
    EXPECT_EQ(harbour->getTag(), 8);
}

TEST_F(TownTest, APlaceButtonCountsTheVisitAndOpensThePlace) {
    // The last visit allowed: 2 becomes 3, and the next tap must be refused.
    GameState::outing().outingSteps = 2;
    show(MapLayer::scene());
    story_test::tapNode(item(screen(), "place_7.png"));
    EXPECT_EQ(GameState::outing().outingSteps, 3);
    EXPECT_EQ(GameState::outing().outingPlace, 7);
    advance(1.0f / 60);
    EXPECT_EQ(screenName(), "PlaceLayer");

    // With three visits made a place button does nothing, on either map.
    GameState::outing().outingPlace = 0;
    show(MapLayer::scene());
    auto* map = dynamic_cast<MapLayer*>(screen());
    // Called directly, so that the limit on visits is tested and not just whether the menu takes
    // taps.
    map->onNext(item(map, "place_3.png"));
    show(OutContry::scene());
    story_test::tapNode(item(screen(), "place_6.png"));
    advance(1.0f / 60);
    EXPECT_EQ(screenName(), "OutContry");
    // Neither the count nor the place, set to 0 above, may have changed.
    EXPECT_EQ(GameState::outing().outingSteps, 3);
    EXPECT_EQ(GameState::outing().outingPlace, 0);
}

TEST_F(TownTest, TheOutingEndsOneDayLaterInTheMonth) {
    struct Case {
        int steps;
        bool home;  // the home button instead of the third visit
        int event;
    };
    // After three visits the closing event starts by itself; with one visit made the home button
    // has to be tapped.
    const Case cases[] = {{3, false, MapLayer::kClosingEvent}, {1, true, MapLayer::kHomeEvent}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        eng::Director::instance().reset();
        // The previous case moved the day to 11, and the loop below waits for it to leave 10.
        player->day = 10;
        GameState::outing().outingSteps = c.steps;
        show(MapLayer::scene());
        auto* map = dynamic_cast<MapLayer*>(screen());
        if (c.home) {
            story_test::tapNode(item(map, "buttonbg_gohome.png"));
            EXPECT_FALSE(map->mapMenu()->isEnabled());
        }
        EXPECT_TRUE(playing(c.event));
        // Waits at most 120 frames, or two seconds, and stops as soon as the day changes. If it
        // never does, the expectation below fails instead of the test hanging.
        for (int i = 0; i < 120 && player->day == 10; ++i) advance(1.0f / 60);
        EXPECT_EQ(player->day, 11);
        // The scene changes one frame after the day.
        advance(1.0f / 60);
        EXPECT_EQ(screenName(), "ExecuteLayer");
    }
}

TEST_F(TownTest, AbroadLeadsToItsPlacesAndBackToTheTown) {
    GameState::outing().outingSteps = 1;
    show(MapLayer::scene());
    story_test::tapNode(item(screen(), "buttonbg_8.png"));
    advance(1.0f / 60);
    ASSERT_EQ(screenName(), "OutContry");
    // Going abroad is not a visit; the count rises when a place there is opened.
    EXPECT_EQ(GameState::outing().outingSteps, 1);

    story_test::tapNode(item(screen(), "place_0.png"));
    advance(1.0f / 60);
    ASSERT_EQ(screenName(), "PlaceLayer");
    // Buttons abroad have their own numbering: place_0 leads to place 17, not to place 0 of the
    // town.
    EXPECT_EQ(GameState::outing().outingPlace, 17);
    EXPECT_EQ(GameState::outing().outingSteps, 2);
    // The visit ends on the town map, not abroad.
    advance(1.5f);
    EXPECT_EQ(seenOf(PlaceLayer::placeEvents(17)), 1);
    EXPECT_EQ(screenName(), "MapLayer");

    show(OutContry::scene());
    // This button leads back to the town map instead of to a place.
    story_test::tapNode(item(screen(), "place_1.png"));
    advance(1.0f / 60);
    EXPECT_EQ(screenName(), "MapLayer");
}

TEST_F(TownTest, EachPlaceOpensByThePlacesTable) {
    struct Case {
        int place;
        int iq;
        bool laneVisited;               // event 42 seen
        int event;                      // a fixed event, or 0
        bool fromList;                  // a random one of the place's list
        std::vector<std::string> menu;  // buttons offered instead
    };
    // A row names one outcome: a fixed event, a random event from the list, or a menu. Place 2
    // changes at an iq of 100, and place 5 shows its menu once event 42 has been seen.
    const Case cases[] = {
        {2, 99, false, 8201, false, {}},
        {2, 100, false, 8202, false, {}},
        {3, 0, false, 0, true, {}},
        {4, 0, false, 0, false, {"candyButton.png", "zahuoButton.png", "buttonguanggung.png"}},
        {5, 0, false, 42, false, {}},
        {5, 0, true, 0, false, {"buttonzhanpu.png", "buttonguanggung.png"}},
        {6, 0, false, 0, true, {}},
        {7, 0, false, 0, true, {}},
        {8, 0, false, 0, true, {}},
        {17, 0, false, 0, true, {}},
        {18, 0, false, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place) + " iq " + std::to_string(c.iq));
        eng::Director::instance().reset();
        player->seenEvents = c.laneVisited ? StringArray{"7", "42"} : StringArray{"7"};
        player->attributes.set("iq", std::to_string(c.iq));
        // Kept alive past the scene change that ends the visit.
        eng::Ptr<PlaceLayer> place(visit(c.place));
        ASSERT_TRUE(place);
        // Taken after the place has opened, so for a place with a menu any growth would mean that
        // an event started without a tap.
        const size_t seenBefore = player->seenEvents.size();
        if (c.event) {
            EXPECT_TRUE(playing(c.event));
        }
        if (c.fromList) {
            EXPECT_EQ(seenOf(PlaceLayer::placeEvents(c.place)), 1);
        }
        if (c.place == 2) {
            // The two castle events exclude each other.
            EXPECT_FALSE(seen(c.event == 8201 ? 8202 : 8201));
        }
        for (const std::string& picture : c.menu) EXPECT_TRUE(item(place.get(), picture)) << picture;
        // Checks the table itself: a row has buttons exactly when it names no event and no list.
        EXPECT_EQ(c.event == 0 && !c.fromList, !c.menu.empty());
        EXPECT_TRUE(shows(place.get(), "bg_scenename.png"));
        advance(1.5f);
        if (c.event == 8202) {
            // The audience choice follows; the visit goes on.
            EXPECT_EQ(screenName(), "PlaceLayer");
            // A new player's popularity is enough for one audience button.
            EXPECT_EQ(place->castleMenus().size(), 1u);
        } else if (!c.menu.empty()) {
            EXPECT_EQ(screenName(), "PlaceLayer");
            EXPECT_EQ(player->seenEvents.size(), seenBefore);
            for (const std::string& picture : c.menu)
                EXPECT_TRUE(tappable(item(place.get(), picture))) << picture;
        } else {
            // 8201, 42 and the places' own events end the visit; no audience for an iq of 99.
            EXPECT_TRUE(place->castleMenus().empty());
            EXPECT_EQ(screenName(), "MapLayer");
        }
    }
}

TEST_F(TownTest, AConditionalEventOfThePlaceComesFirstAndIsSaved) {
    const std::vector<std::string> header = {"num", "priority", "bg", "date", "only"};
    // Builds rows the way the event table holds them, with the cell texts keyed by column name.
    // Cells left out become empty strings.
    auto row = [&](const std::vector<std::string>& cells) {
        Dict d;
        for (size_t i = 0; i < header.size(); ++i) d.set(header[i], i < cells.size() ? cells[i] : "");
        Catalog::shared().gooutTable.push_back(d);
    };
    // The bg column holds the place number. The row for place 7 is there to show that a visit to
    // place 3 passes it over.
    row({"3100", "1", "3", "n|n|n", "1"});
    row({"7100", "1", "7", "n|n|n", "1"});

    visit(3);
    EXPECT_TRUE(playing(3100));
    // The conditional event replaces the random one, so nothing from the list is marked as seen.
    EXPECT_EQ(seenOf(PlaceLayer::placeEvents(3)), 0);
    // Loading into a second Player proves that the event was written to the profile and not just
    // remembered.
    Player reloaded;
    reloaded.slotIndex = 0;
    reloaded.loadProfile();
    EXPECT_TRUE(TueUtils::containsString(reloaded.seenEvents, "3100"));
    advance(1.5f);

    // "only": the second visit falls back on the place's own list.
    visit(3);
    EXPECT_FALSE(playing(3100));
    EXPECT_EQ(seenOf(PlaceLayer::placeEvents(3)), 1);

    // The street's stroll asks the table for its own place.
    row({"4100", "1", "4", "n|n|n", "1"});
    // The street opens with its menu although a matching row exists; the row is asked for when the
    // stroll button is tapped.
    PlaceLayer* street = visit(4);
    // Gives the sliding menu time to arrive, so that its buttons can be hit.
    advance(0.6f);
    story_test::tapNode(item(street, "buttonguanggung.png"));
    EXPECT_TRUE(playing(4100));
    EXPECT_FALSE(street->getChildByTag(PlaceLayer::kSlidingMenuTag));
}

TEST_F(TownTest, TheStreetLeadsToTheShops) {
    struct Case {
        const char* button;
        const char* shop;
    };
    for (const Case& c : {Case{"candyButton.png", "CandyStore"}, Case{"zahuoButton.png", "PropStore"}}) {
        SCOPED_TRACE(c.shop);
        eng::Director::instance().reset();
        PlaceLayer* street = visit(4);
        advance(0.6f);
        story_test::tapNode(item(street, c.button));
        // The menu is gone as soon as the button is tapped, one frame before the shop appears, so
        // a second button cannot be tapped in between.
        EXPECT_FALSE(street->getChildByTag(PlaceLayer::kSlidingMenuTag));
        advance(1.0f / 60);
        EXPECT_EQ(screenName(), c.shop);
    }
}

TEST_F(TownTest, CastleAudienceButtonsFollowPopularity) {
    struct Case {
        int popularity;
        int buttons;
    };
    // One more button for every 50 points, kept between 1 and 4: 49 gives 1, 50 gives 2, and both
    // -5 and 999 stay inside the range.
    const Case cases[] = {{-5, 1}, {0, 1}, {49, 1}, {50, 2}, {99, 2}, {100, 3}, {149, 3}, {150, 4}, {999, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popularity);
        EXPECT_EQ(PlaceLayer::audienceButtonCount(c.popularity), c.buttons);
    }

    // The iq must be at least 100, or the visit would end before any audience is offered.
    player->attributes.set("iq", "150");
    // The lowest popularity that gives a second button.
    player->attributes.set("popularity", "50");
    PlaceLayer* castle = visit(2);
    advance(1.5f);
    ASSERT_EQ(castle->castleMenus().size(), 2u);
    eng::MenuItem* first = item(castle, "wc_11.png");
    eng::MenuItem* second = item(castle, "wc_21.png");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(item(castle, "wc_31.png"));
    // Button 1 is the upper one; both slide in from the right.
    EXPECT_GT(first->getPositionY(), second->getPositionY());
    // The resting position of the menu once its slide has ended.
    EXPECT_EQ(first->getParent()->getPositionX(), -400);

    story_test::tapNode(first);
    // Audience 1 in year 1: one event of its list has been played.
    EXPECT_EQ(seenOf(PlaceLayer::audienceEvents(1, 1)), 1);
    EXPECT_FALSE(first->getParent()->isVisible());
    // One audience a visit.
    EXPECT_FALSE(tappable(second));
    advance(1.5f);
    EXPECT_EQ(screenName(), "MapLayer");
}

// The lord's picture comes before the event at the first audience of the fourth kind. Later ones
// skip it, because the first leaves a mark in the player's list of seen events.
TEST_F(TownTest, TheLordEntersOnlyAtTheFirstHighAudience) {
    player->attributes.set("iq", "150");
    player->attributes.set("popularity", "150");
    player->year = 3;
    PlaceLayer* castle = visit(2);
    advance(1.5f);
    ASSERT_EQ(castle->castleMenus().size(), 4u);
    story_test::tapNode(item(castle, "wc_41.png"));
    ASSERT_TRUE(castle->lordPicture());
    // This entry is a word among event numbers, so code that reads the list must not take every
    // entry for a number.
    EXPECT_TRUE(TueUtils::containsString(player->seenEvents, "chengzhu"));
    const StringArray audiences = PlaceLayer::audienceEvents(4, 3);
    EXPECT_EQ(seenOf(audiences), 0);
    // Checks both sides of the moment the picture comes to rest: no event after 3.4 seconds, one
    // after 3.6.
    advance(3.4f);
    EXPECT_EQ(seenOf(audiences), 0);
    advance(0.2f);
    EXPECT_EQ(seenOf(audiences), 1);
    // The picture slid down by its height beyond the window.
    EXPECT_NEAR(castle->lordPicture()->getPositionY(), -(2000 - 960), 1);
    advance(1.5f);
    EXPECT_EQ(screenName(), "MapLayer");

    // Later audiences of the same playthrough begin at once.
    castle = visit(2);
    advance(1.5f);
    story_test::tapNode(item(castle, "wc_41.png"));
    EXPECT_FALSE(castle->lordPicture());
    // The first audience is still among the seen events, so counting those would prove nothing
    // here. The test asks what is playing now.
    bool audience = false;
    for (const std::string& id : audiences) audience = audience || playing(std::stoi(id));
    EXPECT_TRUE(audience);
}

TEST_F(TownTest, AudienceAndFortuneEventsByYear) {
    struct Case {
        int year;
        int lordFirst;
        int fortuneFirst;
    };
    // The lists change every two years. The lord has five events per step, so 8231 becomes 8236
    // and then 8241; the fortunes have ten, so year 3 runs from 1113 to 1122.
    const Case cases[] = {{1, 8231, 1103}, {2, 8231, 1103}, {3, 8236, 1113},
                          {4, 8236, 1113}, {5, 8241, 1123}, {6, 8241, 1123}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const StringArray lord = PlaceLayer::audienceEvents(4, c.year);
        ASSERT_EQ(lord.size(), 5u);
        EXPECT_EQ(lord.front(), std::to_string(c.lordFirst));
        const StringArray fortunes = PlaceLayer::fortuneEvents(c.year);
        ASSERT_EQ(fortunes.size(), 10u);
        EXPECT_EQ(fortunes.front(), std::to_string(c.fortuneFirst));
        EXPECT_EQ(fortunes.back(), std::to_string(c.fortuneFirst + 9));
    }
    // The first audience has the same events in the first and the last year, unlike the lord's.
    EXPECT_EQ(PlaceLayer::audienceEvents(1, 6), PlaceLayer::audienceEvents(1, 1));
    // The third list ends right before the lord's first event, 8231, so the two do not overlap.
    EXPECT_EQ(PlaceLayer::audienceEvents(3, 1).back(), "8230");
}

TEST_F(TownTest, TheFortuneCostsAHundredCoins) {
    struct Case {
        int coins;
        bool canPay;
    };
    // One coin short, exactly the price, and more than enough.
    for (const Case& c : {Case{99, false}, Case{100, true}, Case{250, true}}) {
        SCOPED_TRACE(c.coins);
        eng::Director::instance().reset();
        // Event 42 must count as seen, or the lane would play it instead of offering its menu.
        // Setting the list anew also removes the fortune of the previous case, so the count of one
        // below holds.
        player->seenEvents = {"7", "42"};
        player->coins = c.coins;
        player->year = 1;
        PlaceLayer* lane = visit(5);
        advance(0.6f);
        story_test::tapNode(item(lane, "buttonzhanpu.png"));
        EXPECT_FALSE(lane->getChildByTag(PlaceLayer::kSlidingMenuTag));
        // The fortune teller's greeting plays first; the choice to pay is offered once it has
        // ended.
        EXPECT_TRUE(playing(1101));
        EXPECT_TRUE(showsText(lane, "占卜小屋"));
        EXPECT_EQ(lane->background()->pictureName(), "cg_44.jpg");
        advance(1.5f);
        ASSERT_TRUE(lane->fortuneMenu());
        eng::MenuItem* tell = item(lane, "button_divination_1.png");
        ASSERT_TRUE(tell);
        // Without enough coins the button stays in view but is disabled and tinted grey, while the
        // one for declining still works.
        EXPECT_EQ(tell->isEnabled(), c.canPay);
        EXPECT_EQ(tell->getColor() == eng::Color3B(166, 166, 166), !c.canPay);
        // Tapped in every case: a disabled button must neither take coins nor end the visit.
        story_test::tapNode(tell);
        if (!c.canPay) {
            EXPECT_EQ(player->coins, 99);
            EXPECT_TRUE(tappable(item(lane, "button_divination_2.png")));
            continue;
        }
        EXPECT_EQ(player->coins, c.coins - 100);
        // The menu is hidden on payment, so the same visit cannot be charged twice.
        EXPECT_FALSE(lane->fortuneMenu()->isVisible());
        EXPECT_EQ(seenOf(PlaceLayer::fortuneEvents(1)), 1);
        advance(1.5f);
        EXPECT_EQ(screenName(), "MapLayer");
    }

    // Declining costs nothing and plays the fortune teller's farewell.
    eng::Director::instance().reset();
    // The seen events of the last case still include 42, so the lane offers its menu here too.
    player->coins = 500;
    PlaceLayer* lane = visit(5);
    advance(0.6f);
    story_test::tapNode(item(lane, "buttonzhanpu.png"));
    advance(1.5f);
    story_test::tapNode(item(lane, "button_divination_2.png"));
    EXPECT_TRUE(playing(1102));
    EXPECT_EQ(player->coins, 500);
    advance(1.5f);
    EXPECT_EQ(screenName(), "MapLayer");
}

TEST_F(TownTest, AnUnknownPlaceGoesBackToTheMap) {
    // The result is not used, since the screen gives way to the map at once.
    visit(9);
    advance(1.0f / 60);
    EXPECT_EQ(screenName(), "MapLayer");
    // The bad number is reported in the log, as the return to the map alone would not show why the
    // visit ended.
    EXPECT_TRUE(log.has("outing place 9 does not exist"));
}

}  // namespace
