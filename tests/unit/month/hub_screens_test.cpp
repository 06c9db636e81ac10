// The hub and the status card built in-process on small scripts: the settings pop-up, the talk menu,
// the hospital offer, the finished playthrough, the banner, and the card's hearts, covers and bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "menu/Menu.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "screens/month/MainLayer.h"
#include "screens/month/StateLayer.h"
#include "screens/story/EventLayer.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"
#include "support/GameFixture.h"
#include "text/LabelAtlas.h"
#include "ui/PlayerSprite.h"

namespace {

using story_test::advance;

// The events the hub and the card raise here (talks of topic 1 only): scripts that end at once.
const int kEvents[] = {5, 30, 32, 33, 34, 36, 37, 101, 7301};

class HubScreensTest : public GameTest {
  protected:
    // Several tests call this again inside their loops to start each case afresh, so it must stay
    // repeatable.
    void SetUp() override {
        for (int id : kEvents) world.writeData(std::to_string(id) + ".csv", {"1,fin,0,"});
        for (int id = 201; id <= 210; ++id) world.writeData(std::to_string(id) + ".csv", {"1,fin,0,"});
        GameTest::SetUp();
        // The hub state is reached through a global accessor and outlives a single hub, so flags
        // left by one case would change how the next hub arrives.
        GameState::hub().fadeToMain = 0;
        GameState::hub().wardrobeReturn = 0;
        GameState::hub().missionReady = 0;
        // The sound test flips this setting, so it is put back to a known value for each test.
        eng::UserDefault::instance().setBool("ismusic", true);
    }

    // Builds the hub as the router does and lets it enter the stage.
    MainLayer* enterHub() {
        eng::Scene* scene = MainLayer::scene();
        eng::Director::instance().runWithScene(scene);
        // One frame lets the scene enter the stage, so the month-start events are already running
        // when the test looks at the hub.
        advance(1.0f / 60);
        // Null both for a scene without children and for one whose first child is not a MainLayer.
        return scene->getChildren().empty() ? nullptr
                                            : dynamic_cast<MainLayer*>(scene->getChildren().front());
    }

    StateLayer* enterCard() {
        eng::Scene* scene = StateLayer::scene();
        eng::Director::instance().runWithScene(scene);
        advance(1.0f / 60);
        return dynamic_cast<StateLayer*>(scene->getChildren().front());
    }

    // Ids of the events playing on stage.
    static std::vector<int> playing() {
        std::vector<int> ids;
        // An event counts only once it is running on stage and until it has finished, so one that
        // is merely waiting to join the hub is not listed.
        for (EventLayer* e : EventLayer::playing())
            if (!e->isFinished() && e->isRunning()) ids.push_back(e->eventId);
        return ids;
    }

    // Looks at direct children only. Menus nested deeper, such as the one on the festival banner,
    // have to be asked for from their own parent.
    static std::vector<eng::Menu*> menusOf(eng::Node* node) {
        std::vector<eng::Menu*> menus;
        for (eng::Node* child : node->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child)) menus.push_back(menu);
        return menus;
    }

    // Null for a missing menu, an unknown tag or a child that is no menu item, so callers can
    // chain it and check the result once.
    static eng::MenuItem* itemOf(eng::Menu* menu, int tag) {
        return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
    }

    story_test::LogCapture log;
    story_test::TempWorld world;
};

TEST_F(HubScreensTest, SettingsPopupOpensAndAnyOtherTouchClosesIt) {
    MainLayer* hub = enterHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->talkButtonMenu(), nullptr);
    hub->functionSetting(nullptr);
    ASSERT_NE(hub->settingsPopup(), nullptr);
    // While the pop-up is still moving in, neither it nor the side buttons take touches; it
    // becomes usable only once it has arrived.
    EXPECT_FALSE(hub->settingsPopup()->isEnabled());
    EXPECT_FALSE(hub->talkButtonMenu()->isEnabled());
    advance(0.5f);
    EXPECT_TRUE(hub->settingsPopup()->isEnabled());
    EXPECT_FLOAT_EQ(450, hub->settingsPopup()->getPositionY());

    // A touch on an empty part of the hub closes it and enables the side buttons again.
    story_test::tapAt(eng::Vec2(320, 700));
    EXPECT_EQ(hub->settingsPopup(), nullptr);
    EXPECT_TRUE(hub->talkButtonMenu()->isEnabled());
}

TEST_F(HubScreensTest, SoundButtonShowsTheSettingAndFlipsIt) {
    for (bool music : {true, false}) {
        SetUp();
        // Has to follow SetUp(), which switches the music on and would undo the false case.
        eng::UserDefault::instance().setBool("ismusic", music);
        MainLayer* hub = enterHub();
        hub->functionSetting(nullptr);
        advance(0.5f);
        // The sound toggle is found as the last child of the pop-up, so an item added after it
        // would break this lookup.
        auto* sound = dynamic_cast<eng::MenuItemToggle*>(hub->settingsPopup()->getChildren().back());
        ASSERT_NE(sound, nullptr);
        // Index 0 shows sound on and index 1 sound off; the button must start from the stored
        // setting, not from its own default.
        EXPECT_EQ(music ? 0u : 1u, sound->getSelectedIndex());
        sound->activate();
        EXPECT_EQ(!music, eng::UserDefault::instance().getBool("ismusic"));
    }
}

TEST_F(HubScreensTest, TalkOncePerMonth) {
    // Naughtiness below 100 makes topic 1 pick from 201 to 205, the talks that are recorded as
    // seen.
    player->attributes.set("sin", "0");
    MainLayer* hub = enterHub();
    hub->functiongTalk(nullptr);
    eng::Menu* topics = hub->talkOptionsMenu();
    ASSERT_NE(topics, nullptr);
    EXPECT_FALSE(topics->isEnabled());
    EXPECT_FALSE(hub->bottomMenu()->isEnabled());
    advance(0.85f);
    EXPECT_TRUE(topics->isEnabled());

    // The tag of the menu item is the topic number, so tag 1 asks for a talk of topic 1.
    hub->talkWithSender(itemOf(topics, 1));
    EXPECT_EQ(hub->talkOptionsMenu(), nullptr);
    EXPECT_EQ(hub->talkButtonMenu(), nullptr);
    EXPECT_EQ("1", player->talkDates.value("talkMonth"));
    EXPECT_EQ("1", player->talkDates.value("talkYear"));
    EXPECT_TRUE(log.has("这里是谈话的时候啊"));
    // The kind talks of topic 1 count as seen; the event joins the hub after the wave bar settles.
    const auto seen =
        std::find_if(player->seenEvents.begin(), player->seenEvents.end(),
                     [](const std::string& id) { return id >= "201" && id <= "205" && id.size() == 3; });
    EXPECT_NE(seen, player->seenEvents.end());
    // The choice is already recorded although no event is on stage yet; the talk starts only after
    // the short wait below.
    EXPECT_TRUE(playing().empty());
    advance(0.25f);
    ASSERT_EQ(1u, playing().size());
    // Which of the five talks plays depends on a draw, so only the range can be checked.
    EXPECT_GE(playing().front(), 201);
    EXPECT_LE(playing().front(), 205);
    // Once the talk has ended its date is saved: leaving for the title cannot bring a second talk.
    advance(1);
    EXPECT_TRUE(playing().empty());
    // A second record loaded from the store shows what was really saved; the live player would
    // hold the date either way.
    Player saved;
    saved.loadProfile();
    EXPECT_EQ("1", saved.talkDates.value("talkMonth"));

    // A new hub in the same month has no talk button; in the same month of the next year it has.
    hub = enterHub();
    EXPECT_EQ(hub->talkButtonMenu(), nullptr);
    // Only the year changes and the month stays 1, so this fails if the hub compares the month
    // alone.
    player->year = 2;
    hub = enterHub();
    EXPECT_NE(hub->talkButtonMenu(), nullptr);
}

TEST_F(HubScreensTest, NaughtyTalksAreNotCountedAsSeen) {
    // 100 is the first value that counts as naughty, which moves topic 1 to the group 206 to 210.
    player->attributes.set("sin", "100");
    MainLayer* hub = enterHub();
    hub->functiongTalk(nullptr);
    advance(0.85f);
    const size_t before = player->seenEvents.size();
    hub->talkWithSender(itemOf(hub->talkOptionsMenu(), 1));
    EXPECT_EQ(before, player->seenEvents.size());
    advance(0.25f);
    ASSERT_EQ(1u, playing().size());
    EXPECT_GE(playing().front(), 206);
    EXPECT_LE(playing().front(), 210);
}

TEST_F(HubScreensTest, IllChildHasTheIllFaceAndIsOfferedTheHospital) {
    player->attributes.set("tired", "57.5");
    // One coin short: tiredness 57.5 is cut to 57 and costs 570.
    player->coins = 569;
    MainLayer* hub = enterHub();
    ASSERT_NE(hub->figure(), nullptr);
    // Emote 4 is the ill face, shown from the first frame, while event 32 is still playing.
    EXPECT_EQ(4, hub->figure()->emote());
    EXPECT_EQ(std::vector<int>{32}, playing());
    // The offer comes only after the illness event has ended, so the menu cannot be looked up
    // before this.
    advance(1);
    EXPECT_TRUE(playing().empty());
    ASSERT_NE(hub->hospitalMenu(), nullptr);
    eng::MenuItem* pay = itemOf(hub->hospitalMenu(), 1);
    ASSERT_NE(pay, nullptr);
    // The price label is the last child of the pay button.
    auto* price = dynamic_cast<eng::LabelAtlas*>(pay->getChildren().back());
    ASSERT_NE(price, nullptr);
    EXPECT_EQ("570", price->getString());

    // Too little money: event 36, nothing paid, still ill.
    hub->onHospital(pay);
    // The offer closes even though nothing was paid; the refusal shows only in event 36 and in the
    // unchanged coins and illness.
    EXPECT_EQ(hub->hospitalMenu(), nullptr);
    EXPECT_EQ(std::vector<int>{36}, playing());
    EXPECT_EQ(569, player->coins);
    EXPECT_TRUE(player->isIll());
}

TEST_F(HubScreensTest, PayingTheHospitalResetsTirednessAndSaves) {
    player->attributes.set("tired", "57.5");
    player->coins = 600;
    MainLayer* hub = enterHub();
    advance(1);
    ASSERT_NE(hub->hospitalMenu(), nullptr);
    hub->onHospital(itemOf(hub->hospitalMenu(), 1));
    // 600 - 570 = 30. The label is compared without a frame in between, so the payment itself has
    // to update it rather than the regular refresh.
    EXPECT_EQ(30, player->coins);
    EXPECT_EQ("30", hub->moneyLabel()->getString());
    EXPECT_EQ("0.0", player->attributes.value("tired"));
    EXPECT_EQ(std::vector<int>{33}, playing());
    // The record is well again at once, but the figure keeps the ill face until event 33 has
    // ended.
    EXPECT_EQ(4, hub->figure()->emote());
    advance(1);
    EXPECT_EQ(1, hub->figure()->emote()) << "well again after the hospital";
    Player saved;
    // Both loads are needed before comparing, as the record is kept in more than one part.
    saved.loadProfile();
    saved.loadPhotoFile();
    EXPECT_EQ("0.0", saved.attributes.value("tired"));
    EXPECT_EQ(30, saved.coins);
}

TEST_F(HubScreensTest, FinishedPlaythroughFreezesTheHubAndRunsNoCheck) {
    player->year = 7;
    // Age 14 would raise event 37 in an ordinary year, so an empty stage shows that the checks
    // really were skipped.
    player->age = 14;
    MainLayer* hub = enterHub();
    EXPECT_TRUE(playing().empty());
    for (eng::Menu* menu : menusOf(hub)) EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(hub->bottomMenu()->isEnabled());
}

TEST_F(HubScreensTest, FestivalBannerFreezesTheHubUntilTapped) {
    // Month 1 of year 2 is the first that brings the new year banner; in year 1 it brings none.
    player->year = 2;
    MainLayer* hub = enterHub();
    ASSERT_NE(hub->holidayBg(), nullptr);
    // The marker is set when the banner appears, not when it is tapped, so leaving without a tap
    // does not bring it back.
    EXPECT_EQ(std::vector<std::string>{"12"}, player->monthFlags);
    for (eng::Menu* menu : menusOf(hub)) EXPECT_FALSE(menu->isEnabled());
    EXPECT_FALSE(hub->bottomMenu()->isEnabled());
    // The banner's menu hangs below the banner node and is not among the hub's own menus, which
    // are all disabled here.
    eng::Menu* banner = menusOf(hub->holidayBg()).front();
    hub->dismissHolidayBg(itemOf(banner, 1));
    // Comes from the tag of the tapped item, which is 1.
    EXPECT_EQ(1, GameState::hub().holidayId);
    // The hub is checked only when the banner has gone; if it is still there, the tap has led
    // elsewhere and the hub may stay frozen.
    if (hub->holidayBg() == nullptr) {
        // No festival screen yet: the banner closes and the hub is usable again.
        for (eng::Menu* menu : menusOf(hub)) EXPECT_TRUE(menu->isEnabled());
        EXPECT_TRUE(hub->bottomMenu()->isEnabled());
    }
    // The same month again: no banner.
    hub = enterHub();
    EXPECT_EQ(hub->holidayBg(), nullptr);
}

TEST_F(HubScreensTest, ArrivalAfterANewGameOrTheWardrobe) {
    struct Case {
        const char* what;
        bool fade, wardrobe;
        // 0.5 is the centre of the 640 wide window, and 1.5 puts the figure at 960, beyond the
        // right edge.
        float figureXAtStart;  // in window widths
        bool barOutAtStart, flagsKeptAtStart;
    };
    // The wardrobe flag changes the fade arrival: the figure stands in the centre from the start
    // and only the bar slides in. Both flags are cleared at once in that case, while after the
    // naming screens fadeToMain stays 1 until the entrance is over.
    const Case cases[] = {
        {"placed directly", false, false, 0.5f, false, false},
        {"after the naming screens", true, false, 1.5f, true, true},
        {"back from the wardrobe", true, true, 0.5f, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        world.writePicture("bg_wave_bar.png", 768, 200);
        // Set between SetUp(), which clears both flags, and enterHub(), which reads them.
        GameState::hub().fadeToMain = c.fade;
        GameState::hub().wardrobeReturn = c.wardrobe;
        MainLayer* hub = enterHub();
        const float w = 640;
        EXPECT_FLOAT_EQ(c.figureXAtStart * w, hub->figure()->getPositionX()) << c.what;
        // The bar counts as out when it lies more than 500 beyond the centre, here past 820.
        EXPECT_EQ(c.barOutAtStart, hub->waveBar()->getPositionX() > w / 2 + 500) << c.what;
        EXPECT_EQ(c.flagsKeptAtStart, GameState::hub().fadeToMain == 1) << c.what;
        // Long enough for every entrance to finish, after which all three cases must look the same
        // and hold no flags.
        advance(1.5f);
        EXPECT_FLOAT_EQ(w / 2, hub->figure()->getPositionX()) << c.what;
        EXPECT_NEAR(w / 2, hub->waveBar()->getPositionX(), 0.01f) << c.what;
        EXPECT_EQ(0, GameState::hub().fadeToMain) << c.what;
        EXPECT_EQ(0, GameState::hub().wardrobeReturn) << c.what;
        // Changing the coins behind the hub's back shows that the per-frame refresh is running
        // after each kind of arrival.
        player->coins = 77;
        advance(1.0f / 60);
        EXPECT_EQ("77", hub->moneyLabel()->getString()) << c.what << ": the refresh runs";
    }
}

TEST_F(HubScreensTest, MoneyLabelFollowsWithinOneFrame) {
    MainLayer* hub = enterHub();
    // 3000 is the money the fixture's player starts with.
    EXPECT_EQ("3000", hub->moneyLabel()->getString());
    player->coins = 12;
    advance(1.0f / 60);
    EXPECT_EQ("12", hub->moneyLabel()->getString());
}

// Two points of favour make a full heart and an odd point a half one: 7 gives three and a half.
// Above 10 the card caps the value and writes "10" back to the record, while other values keep
// their stored text, trailing zeros included. Only 0 hides the person behind a cover; -3 shows a
// card without hearts.
TEST_F(HubScreensTest, CardHeartsAndCovers) {
    struct Case {
        const char* favour;
        int full;
        bool half;
        bool covered;
        const char* stored;
    };
    const Case cases[] = {
        {"7.000000", 3, true, false, "7.000000"},
        {"12.000000", 5, false, false, "10"},
        {"10", 5, false, false, "10"},
        {"1", 0, true, false, "1"},
        {"0.000000", 0, false, true, "0.000000"},
        {"-3", 0, false, false, "-3"},
    };
    for (const Case& c : cases) {
        SetUp();
        player->favour.set("man6", c.favour);  // second person: tag 2, right column, top row
        StateLayer* card = enterCard();
        ASSERT_NE(card, nullptr);
        int full = 0, half = 0, covers = 0;
        // The far start value is never compared, as the order is checked only when both kinds of
        // heart were found.
        float lastFull = 0, halfAt = 1e9f;
        for (eng::Node* n : card->panel()->getChildren()) {
            // Her hearts are on the card of the one person she has met.
            if (n->pictureName() == "bg_statmet.png") {
                EXPECT_GT(n->getPositionX(), 312) << "the second person's card is in the right column";
                for (eng::Node* heart : n->getChildren()) {
                    const float x = heart->getPositionX();
                    if (heart->pictureName() == "stat_heart.png") ++full, lastFull = std::max(lastFull, x);
                    if (heart->pictureName() == "stat_heart2.png") ++half, halfAt = x;
                }
            }
            // A cover is a button in a menu and carries the person's tag, here 2, so covers of the
            // other people are not counted.
            if (auto* menu = dynamic_cast<eng::Menu*>(n)) covers += menu->getChildByTag(2) != nullptr;
        }
        EXPECT_EQ(c.full, full) << c.favour;
        EXPECT_EQ(c.half ? 1 : 0, half) << c.favour;
        // With a favour of 1 there is a half heart and no full one, so there is no order to check.
        if (half && full) {
            EXPECT_GT(halfAt, lastFull) << "the half heart comes last";
        }
        EXPECT_EQ(c.covered ? 1 : 0, covers) << c.favour;
        EXPECT_EQ(c.stored, player->favour.value("man6")) << c.favour;
    }
}

// 1200 and -4 lie beyond both ends of the scale: the number shown stops at 999, and the bars stop
// at full length and at zero instead of growing past the track or turning over.
TEST_F(HubScreensTest, CardCapsAttributesAndPlaysEventFiveOnce) {
    player->attributes.set("iq", "1200");
    player->attributes.set("tired", "-4");
    StateLayer* card = enterCard();
    bool iqShown = false;
    for (eng::Node* n : card->panel()->getChildren()) {
        // Keeps only the row at height 552, where the iq number and bar and the tiredness bar sit;
        // they are then told apart by their x positions.
        if (std::abs(n->getPositionY() - 552) > 0.5f) continue;
        if (n->pictureName() == "number_stat1.png" && n->getPositionX() == 175) {
            EXPECT_EQ("999", n->displayedText());
            iqShown = true;
        }
        if (n->getOpacity() < 255) continue;  // a bar's faint track, its whole length
        if (n->getPositionX() == 193) {
            EXPECT_FLOAT_EQ(1.0f, n->getScaleX());
        }
        if (n->getPositionX() == 455) {
            EXPECT_FLOAT_EQ(0.0f, n->getScaleX());  // tiredness below 0
        }
    }
    // Guards the loop above, which would pass silently if no node matched the position and
    // picture.
    EXPECT_TRUE(iqShown);
    EXPECT_EQ(std::vector<int>{5}, playing());
    advance(1);
    // The second card is built for the same player, so event 5 has to be remembered in the record
    // and not in the card.
    enterCard();
    EXPECT_TRUE(playing().empty());
}

}  // namespace

namespace {

// Walks the tree parents first and children in order, so the results follow the drawing order. The
// prefix must match from the start of the name, which lets "bg_statcha" find every picture
// beginning that way.
void collectPictured(eng::Node* node, const std::string& prefix, std::vector<eng::Node*>& out) {
    if (node->pictureName().rfind(prefix, 0) == 0) out.push_back(node);
    for (eng::Node* child : node->getChildren()) collectPictured(child, prefix, out);
}

}  // namespace

TEST_F(HubScreensTest, PeopleSheHasMetHaveCardsWithNameAndHeartsInACentredGrid) {
    // The position in the array is the person's number: the third name belongs to man3 and the
    // eighth to man8.
    world.write("charactername.plist",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>"
                "<string>小豆</string><string>唐糖</string><string>林一舟</string><string>顾先生</string>"
                "<string>陆星野</string><string>白朗</string><string>钱掌柜</string><string>秦昭</string>"
                "</array></plist>");
    world.writePicture("bg_statnew.png", 624, 800);
    world.writePicture("bg_statmet.png", 244, 92);
    // Only the third person gets a grown portrait here, so the eighth has to fall back to the
    // plain "xt_8.png".
    world.writePicture("xt_3_1.png", 120, 120);
    player->favour.set("man3", "5");  // two hearts and a half
    player->favour.set("man8", "10");
    player->saveProfile();
    StateLayer* card = enterCard();
    ASSERT_NE(nullptr, card);

    std::vector<eng::Node*> met;
    collectPictured(card, "bg_statmet.png", met);
    ASSERT_EQ(2u, met.size());
    const struct {
        const char* name;
        // Counts full and half hearts alike: a favour of 5 gives two full and one half, so 3, and
        // 10 gives five full ones.
        size_t hearts;
        const char* portrait;
    } expected[] = {{"林一舟", 3, "xt_3_1.png"}, {"秦昭", 5, "xt_8.png"}};
    for (size_t i = 0; i < met.size(); ++i) {
        std::vector<std::string> texts, pictures;
        for (eng::Node* child : met[i]->getChildren()) {
            if (!child->displayedText().empty()) texts.push_back(child->displayedText());
            pictures.push_back(child->pictureName());
        }
        // Comparing the whole list also shows that the name is the only text on the card.
        EXPECT_EQ(std::vector<std::string>{expected[i].name}, texts);
        // The portrait is expected as the card's first child, before the hearts.
        EXPECT_EQ(expected[i].portrait, pictures.front()) << "the grown portrait where there is one";
        EXPECT_EQ(expected[i].hearts,
                  static_cast<size_t>(
                      std::count_if(pictures.begin(), pictures.end(),
                                    [](const std::string& p) { return p.rfind("stat_heart", 0) == 0; })))
            << expected[i].name;
    }

    // Met and unmet cards together: two columns about the panel's middle.
    std::vector<eng::Node*> cards = met;
    std::vector<eng::Node*> covers;
    collectPictured(card, "bg_statcha", covers);
    for (eng::Node* cover : covers) cards.push_back(cover->getParent());  // the cover's button
    // Two met people and four covers: the grid holds six cards, although the list above has eight
    // names.
    ASSERT_EQ(6u, cards.size());
    const float middle = met.front()->getParent()->getContentSize().width / 2;
    float sum = 0;
    for (eng::Node* c : cards) sum += c->getPositionX();
    // With three cards in each column, the mean of their x positions equals the panel's middle
    // exactly when both columns lie equally far from it.
    EXPECT_NEAR(middle, sum / 6, 0.5f);
}
