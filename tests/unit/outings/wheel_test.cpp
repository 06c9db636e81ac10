// The lucky wheel: the sector the rest angle selects, the spin and its slow-down, the prize pop-up and
// money, and the free spin of prize 0.
#include <gtest/gtest.h>

#include "menu/MenuItem.h"
#include "screens/festival_fixture.h"
#include "screens/outings/Gameturntable.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "ui/MaskLayercolor.h"

namespace {

using festival_test::ScreenFixture;
using story_test::advance;
using Sector = Gameturntable::Sector;

// Eight sectors of 45 degrees; prize ids as listed.
std::vector<Sector> eightSectors(const std::vector<int>& ids) {
    std::vector<Sector> sectors;
    for (size_t i = 0; i < ids.size(); ++i) sectors.push_back({45 * static_cast<int>(i + 1), ids[i]});
    return sectors;
}

std::string rafflePlist(const std::vector<int>& ids) {
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
    for (size_t i = 0; i < ids.size(); ++i)
        plist += "<key>" + std::to_string(i) + "</key><dict><key>range</key><integer>" +
                 std::to_string(45 * (i + 1)) + "</integer><key>ID</key><integer>" + std::to_string(ids[i]) +
                 "</integer></dict>";
    return plist + "</dict></plist>";
}

TEST(WheelLanding, RestAngleSelectsTheSectorWithTheWholeHalfSector) {
    const std::vector<Sector> sectors = eightSectors({1, 2, 3, 4, 5, 6, 7, 0});
    struct Case {
        float rotation;
        int prizeId;
        int target;
    };
    const Case cases[] = {
        {340, 1, 1},     // half is 22: 362 wraps to 2, the first sector
        {340.9f, 1, 1},  // whole degrees only
        {23, 1, 1},      // 45 reaches the first range exactly
        {24, 2, 46},     // 46
        {337, 0, 316},   // 359: the last sector
        {338, 0, 316},   // 360 stays 360
        {339, 1, 1},     // 361 wraps to 1
        {1060, 1, 1},    // 2 x 360 + 340
        {180, 5, 181},   // 202
    };
    for (const Case& c : cases) {
        const Gameturntable::Landing landing = Gameturntable::landingFor(c.rotation, sectors);
        EXPECT_TRUE(landing.found) << c.rotation;
        EXPECT_EQ(c.prizeId, landing.prizeId) << c.rotation;
        EXPECT_EQ(c.target, landing.target) << c.rotation;
    }

    // Seven sectors: half is 25 (180 / 7 = 25.7).
    std::vector<Sector> seven{{50, 1}, {100, 2}, {150, 3}, {200, 4}, {250, 5}, {300, 6}, {360, 7}};
    EXPECT_EQ(2, Gameturntable::landingFor(26, seven).prizeId);  // 51
    EXPECT_EQ(50, Gameturntable::landingFor(26, seven).target);  // 100 - 2 x 25

    // Ranges that stop short of the rest angle choose nothing.
    EXPECT_FALSE(Gameturntable::landingFor(300, {{90, 1}, {180, 2}, {270, 3}}).found);
    EXPECT_FALSE(Gameturntable::landingFor(10, {}).found);
}

class WheelTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Gameturntable::setRandomSource([] { return 0u; });  // the least slow-down: 0.05 a frame
    }
    void TearDown() override {
        Gameturntable::setRandomSource(nullptr);
        ScreenFixture::TearDown();
    }

    Gameturntable* open() {
        show(Gameturntable::scene());
        return static_cast<Gameturntable*>(screen("Gameturntable"));
    }

    // Presses the toggle (its index moves before the call, as a tap does).
    static void press(Gameturntable* wheel) { wheel->toggle()->activate(); }

    // Spins for `seconds`, stops, and runs until the pop-up is up.
    void spinAndStop(Gameturntable* wheel, float seconds) {
        press(wheel);
        advance(seconds);
        press(wheel);
        advance(6 + 1 + 2.1f + 0.5f);  // slowing from 15 by 0.05, the snap, the blink, the pop-up
    }

    static MaskLayercolor* popup(Gameturntable* wheel) {
        for (eng::Node* child : wheel->getChildren())
            if (auto* mask = dynamic_cast<MaskLayercolor*>(child)) return mask;
        return nullptr;
    }
};

TEST_F(WheelTest, SpinSlowsByTheDrawAndPaysTheSectorItRestsIn) {
    const std::vector<int> ids{7, 5, 3, 1, 6, 2, 4, 0};
    world.write("rolling_raffle.plist", rafflePlist(ids));
    struct Case {
        unsigned draw;  // the 32-bit number of every frame
        float turn;     // degrees turned after the stop: sum of 15 - d k while the speed lasts
    };
    const Case cases[] = {
        {0, 2242.5f},     // d = 0.05: 300 frames
        {99, 370.515f},   // d = 0.2975: 51 frames, the last one backwards
        {1234, 825.72f},  // 1234 mod 100 = 34: d = 0.135, 112 frames
    };
    for (const Case& c : cases) {
        SetUp();
        Gameturntable::setRandomSource([&c] { return c.draw; });
        Gameturntable* wheel = open();
        ASSERT_NE(nullptr, wheel);
        EXPECT_TRUE(eventPlaying(17)) << "the introduction";
        advance(1);

        press(wheel);
        EXPECT_TRUE(wheel->isHolding());
        advance(1.0f);
        EXPECT_FLOAT_EQ(15, wheel->speed()) << "full speed while held";
        press(wheel);
        EXPECT_FALSE(wheel->isHolding());
        EXPECT_FALSE(wheel->toggle()->isVisible()) << "no stop while slowing";
        EXPECT_FALSE(wheel->toggle()->isEnabled());

        const float before = wheel->wheel()->getRotation();
        for (int frame = 0; frame < 1000 && wheel->speed() > 0; ++frame) advance(1.0f / 60);
        const float rest = wheel->wheel()->getRotation();
        EXPECT_NEAR(c.turn, rest - before, 0.5f) << "draw " << c.draw;
        const int ticks = effectPlays(35);
        EXPECT_GE(ticks, static_cast<int>(rest / 45) - 1) << "a tick past every 30 degrees";
        EXPECT_LE(ticks, static_cast<int>(rest / 30) + 1);

        const Gameturntable::Landing landing = Gameturntable::landingFor(rest, eightSectors(ids));
        advance(1 + 2.1f + 0.5f);  // the snap, the blink, the pop-up
        EXPECT_EQ(landing.prizeId, wheel->prizeId()) << "draw " << c.draw;
        EXPECT_NEAR(landing.target, wheel->wheel()->getRotation(), 0.5f);
        ASSERT_NE(nullptr, popup(wheel));
        EXPECT_EQ(Gameturntable::prizeFor(landing.prizeId).money, gm->player->coins);
        EXPECT_EQ(1, effectPlays(36)) << "the blink's sound";
        TearDown();
    }
}

TEST_F(WheelTest, MoneyPrizeEndsWithTheClosingEventAtTheHub) {
    world.write("rolling_raffle.plist", rafflePlist({4, 4, 4, 4, 4, 4, 4, 4}));
    Gameturntable* wheel = open();
    advance(1);
    spinAndStop(wheel, 0.5f);
    ASSERT_NE(nullptr, popup(wheel));
    EXPECT_EQ(500, gm->player->coins);
    auto buttons = itemsShowing(popup(wheel), "button_gotit.png");
    ASSERT_EQ(1u, buttons.size());
    buttons[0]->activate();
    EXPECT_EQ(nullptr, popup(wheel));
    EXPECT_TRUE(eventPlaying(18));
    advance(1.5f);
    EXPECT_NE(nullptr, screen("MainLayer"));
    gm->player->loadPhotoFile();
    EXPECT_EQ(500, gm->player->coins) << "saved when the closing event ends";
}

TEST_F(WheelTest, PrizeZeroSpinsAgainWithoutTheIntroduction) {
    world.write("rolling_raffle.plist", rafflePlist({0, 0, 0, 0, 0, 0, 0, 0}));
    Gameturntable* wheel = open();
    advance(1);
    spinAndStop(wheel, 0.2f);
    ASSERT_NE(nullptr, popup(wheel));
    EXPECT_EQ(0, gm->player->coins);
    itemsShowing(popup(wheel), "button_gotit.png").at(0)->activate();
    EXPECT_FALSE(eventPlaying(18));
    advance(2.0f / 60);
    Gameturntable* again = static_cast<Gameturntable*>(screen("Gameturntable"));
    ASSERT_NE(nullptr, again);
    EXPECT_NE(wheel, again);
    EXPECT_FALSE(eventPlaying(17));
    EXPECT_EQ(0, GameState::outing().wheelFlag) << "read and cleared by the new wheel";
    EXPECT_TRUE(again->toggle()->isVisible());

    // The next wheel opened as usual plays the introduction again.
    eng::Director::instance().replaceScene(Gameturntable::scene());
    advance(2.0f / 60);
    EXPECT_TRUE(eventPlaying(17));
}

TEST_F(WheelTest, WithoutSectorsTheWheelStillLeadsHome) {
    world.write("rolling_raffle.plist", "<plist version=\"1.0\"><dict/></plist>");
    Gameturntable* wheel = open();
    advance(1);
    spinAndStop(wheel, 0.2f);
    ASSERT_NE(nullptr, popup(wheel));
    EXPECT_EQ(0, gm->player->coins);
    itemsShowing(popup(wheel), "button_gotit.png").at(0)->activate();
    EXPECT_TRUE(eventPlaying(18)) << "no endless free spins";
    EXPECT_TRUE(log.has("no sector for the angle"));
}

}  // namespace
