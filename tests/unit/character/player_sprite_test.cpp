// The layered figure: outfit, hair and head dress repaired by age group, faces, one-age characters.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "scene/Director.h"
#include "sprites/SpriteFrameCache.h"
#include "state/Catalog.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"
#include "ui/PlayerSprite.h"

namespace {

// Builds figures straight from a player record, without any screen. Assertions read picture names,
// draw order and positions, never pixels, so blank pictures will do.
class PlayerSpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::instance().reset();
        world.useFixtures("story/figure");
        for (const char* name :
             {"cloth_76.png", "cloth_77.png", "cloth_78.png", "cloth_90.png", "toufa_183.png",
              "toufa_195.png", "toufa_206.png", "toufa_218.png", "toufa_218_b.png", "toufa_229.png",
              "toufa_231.png", "toufa_238.png", "toufa_238_b.png", "head_252.png", "head_253.png",
              "head_254.png", "character_4_1_default.png"})
            world.writePicture(name, 64, 64);
        // The manager owns the player and is shared between tests. The pointer is only borrowed,
        // and newGameFile wipes what the test before left in the record.
        player = GameManager::shareGameManager()->player.get();
        player->newGameFile();
    }
    void TearDown() override {
        // Pending autoreleased nodes are let go first, while the director and the test's content
        // files still exist.
        eng::AutoreleasePool::drain();
        eng::Director::instance().reset();
    }

    // The record is cleared first, so a key missing from the given dress is really absent and not
    // left over from the new game.
    void setDress(const Dict& dress) {
        player->dress.clear();
        for (const auto& entry : dress) player->dress.set(entry.first, entry.second);
    }

    story_test::LogCapture log;
    story_test::TempWorld world;
    Player* player = nullptr;
};

// Building a figure also corrects the record: outfit, hair top and hair back that do not fit the
// age group are replaced. A head dress that does not fit is merely not drawn.
TEST_F(PlayerSpriteTest, DressUpRepairsByAgeGroup) {
    struct Case {
        const char* name;
        int age;
        Dict dress;  // nowDressing, hairtop, hairback, headDressing
        const char* outfit;
        const char* top;
        const char* back;
        bool backLayers;  // hair back drawn (and its front part in groups 2 and 3)
        bool headDrawn;
    };
    // The arguments come as outfit, top, back, head. The order inside the Dict does not matter, as
    // the entries are found by key.
    auto dress = [](const char* outfit, const char* top, const char* back, const char* head) {
        return Dict{{"headDressing", head}, {"nowDressing", outfit}, {"hairtop", top}, {"hairback", back}};
    };
    // Ages 12, 14 and 16 stand for groups 1, 2 and 3. At 14 the set 76, 183, 195 becomes 77, 206,
    // 218. Top 231 counts as a suit only at 16, where the back is recorded as "0"; at 14 it is
    // just a top of the wrong age and turns into 206.
    const Case cases[] = {
        {"new child", 12, dress("76", "183", "195", "0"), "76", "183", "195", true, false},
        {"age-1 clothes at 14", 14, dress("76", "183", "195", "0"), "77", "206", "218", true, false},
        {"suit at 16 is drawn alone", 16, dress("78", "231", "238", "0"), "78", "231", "0", false, false},
        {"suit id at 14 is no suit", 14, dress("77", "231", "218", "0"), "77", "206", "218", true, false},
        {"extra outfit at 16", 16, dress("90", "229", "238", "254"), "90", "229", "238", true, true},
        {"no outfit at all", 12, dress("0", "", "", "252"), "76", "183", "195", true, true},
        {"head dress of another age", 12, dress("76", "183", "195", "254"), "76", "183", "195", true, false},
    };
    for (const Case& c : cases) {
        // The fixture is set up again for every case, because the figure before it may have
        // rewritten the dress record.
        SetUp();
        player->age = c.age;
        setDress(c.dress);
        const std::string head = c.dress.value("headDressing");
        // The Ptr keeps the figure alive through the checks. The arguments follow the method's
        // name: id, age, emote and the last switch.
        eng::Ptr<PlayerSprite> figure(PlayerSprite::newWithIDAgeEmoteNictation(2, c.age, 1, false));
        ASSERT_TRUE(figure) << c.name;

        EXPECT_EQ(std::string("cloth_") + c.outfit + ".png", figure->pictureName()) << c.name;
        EXPECT_EQ(c.outfit, player->dress.value("nowDressing")) << c.name;
        EXPECT_EQ(c.top, player->dress.value("hairtop")) << c.name;
        EXPECT_EQ(c.back, player->dress.value("hairback")) << c.name;
        EXPECT_EQ(head, player->dress.value("headDressing")) << c.name << ": the record keeps its head dress";

        ASSERT_NE(nullptr, figure->hairTopLayer()) << c.name;
        EXPECT_EQ(std::string("toufa_") + c.top + ".png", figure->hairTopLayer()->pictureName()) << c.name;
        // The draw order is fixed: hair back at -1 behind the body, the face at 0, hair top at 2
        // and head dress at 3. Changing one number could put hair over the head dress.
        EXPECT_EQ(2, figure->hairTopLayer()->getZOrder()) << c.name;
        EXPECT_EQ(c.backLayers, figure->hairBackLayer() != nullptr) << c.name;
        if (figure->hairBackLayer()) {
            EXPECT_EQ(-1, figure->hairBackLayer()->getZOrder()) << c.name;
        }
        // The front part of the back hair exists only from group 2 on, as in toufa_218_b.png, and
        // goes away together with the back when a suit is worn.
        const bool frontExpected = c.backLayers && player->getAgeGroup() > 1;
        EXPECT_EQ(frontExpected, figure->hairBackFrontLayer() != nullptr) << c.name;
        EXPECT_EQ(c.headDrawn, figure->headDressLayer() != nullptr) << c.name;
        if (figure->headDressLayer()) {
            EXPECT_EQ(3, figure->headDressLayer()->getZOrder()) << c.name;
        }
    }
}

// When an outfit is replaced to fit the age, the bonuses of the old pieces leave the attributes
// and those of the new ones come in, so the totals match what is worn.
TEST_F(PlayerSpriteTest, AnOutfitFittedToANewAgeCarriesItsOwnBonuses) {
    world.write(
        "AttributeName.plist",
        "<plist version=\"1.0\"><dict><key>iq</key><string>智力</string>"
        "<key>glamour</key><string>魅力</string><key>coins</key><string>金币</string></dict></plist>");
    GameManager* gm = GameManager::shareGameManager();
    auto row = [gm](const std::string& id, const char* key, const char* value) {
        // The rows go into the shared catalogue, which other tests read too. That is why the table
        // is cleared at the end.
        Catalog::shared().rewardTable.set(id, Dict{{"id", id}, {key, value}});
    };
    row("76", "glamour", "1");
    row("183", "glamour", "2");
    row("195", "glamour", "1");
    row("77", "iq", "3");
    row("206", "iq", "1");
    row("218", "glamour", "2");
    player->age = 14;
    setDress(Dict{{"headDressing", "0"}, {"nowDressing", "76"}, {"hairtop", "183"}, {"hairback", "195"}});
    // Glamour starts at 10, loses 1 + 2 + 1 for 76, 183 and 195, and gains 2 for 218, which makes
    // 8. Iq starts at 0 and gains 3 + 1 from 77 and 206.
    player->attributes.set("glamour", "10");
    player->attributes.set("iq", "0");
    eng::Ptr<PlayerSprite> figure(PlayerSprite::newWithIDAgeEmoteNictation(2, 14, 1, false));
    EXPECT_EQ("206", player->dress.value("hairtop"));
    EXPECT_EQ(8, std::stod(player->attributes.value("glamour")));  // -4 of the age-1 set, +2 of 218
    EXPECT_EQ(4, std::stod(player->attributes.value("iq")));       // 77 and 206
    // The first figure left a fitting set in the record, so a second one finds nothing to replace.
    // Without that, every redraw would move the attributes again.
    eng::Ptr<PlayerSprite> again(PlayerSprite::newWithIDAgeEmoteNictation(2, 14, 1, false));
    EXPECT_EQ(8, std::stod(player->attributes.value("glamour"))) << "a fitting outfit changes nothing";
    Catalog::shared().rewardTable.clear();
}

// All pieces belong to group 2, so nothing is replaced and the positions are purely those of that
// group.
TEST_F(PlayerSpriteTest, LayersSitWhereTheAgeGroupWantsThem) {
    player->age = 14;
    setDress(Dict{{"headDressing", "253"}, {"nowDressing", "77"}, {"hairtop", "206"}, {"hairback", "218"}});
    eng::Ptr<PlayerSprite> figure(PlayerSprite::newWithIDAgeEmoteNictation(2, 14, 1, false));
    EXPECT_EQ(eng::Vec2(298, 650), figure->hairTopLayer()->getPosition());
    EXPECT_EQ(eng::Vec2(288, 746), figure->headDressLayer()->getPosition());
    EXPECT_EQ(eng::Vec2(110, 210), figure->emotePosition());
    // The face picture is named after character, age key and emote. Emote 1 also carries an "a",
    // while emote 3 has no letter.
    EXPECT_EQ("emote_2_2_1a.png", figure->emoteLayer()->pictureName());
}

TEST_F(PlayerSpriteTest, FacesComeAndChange) {
    eng::Ptr<PlayerSprite> figure(PlayerSprite::newWithIDAgeEmoteNictation(2, 12, 0, false));
    EXPECT_EQ(nullptr, figure->emoteLayer()) << "emote 0 has no face";
    // A figure built without a face can get one later: setEmote makes the layer when there is none
    // and changes its picture when there is.
    figure->setEmote(3);
    ASSERT_NE(nullptr, figure->emoteLayer());
    EXPECT_EQ("emote_2_1_3.png", figure->emoteLayer()->pictureName());
    EXPECT_EQ(0, figure->emoteLayer()->getZOrder());
    EXPECT_EQ(eng::Vec2(100, 200), figure->emoteLayer()->getPosition()) << "cut to whole numbers";
    figure->setEmote(1);
    EXPECT_EQ("emote_2_1_1a.png", figure->emoteLayer()->pictureName());
}

TEST_F(PlayerSpriteTest, OneAgeCharactersUseAgeKeyOne) {
    struct Case {
        int id, group, key;
    };
    // Characters 4, 7 and 9 fall back to key 1 whatever the group, while 5 and 2 keep the group
    // they are in.
    const Case cases[] = {{4, 3, 1}, {7, 2, 1}, {9, 3, 1}, {5, 3, 3}, {2, 2, 2}};
    for (const Case& c : cases) EXPECT_EQ(c.key, PlayerSprite::ageKeyFor(c.id, c.group)) << c.id;

    player->age = 16;
    eng::Ptr<PlayerSprite> figure(PlayerSprite::newWithIDAgeEmoteNictation(4, 16, 3, false));
    ASSERT_TRUE(figure) << "character 4 has only its age-1 sheet";
    EXPECT_EQ("character_4_1.png", figure->pictureName());
    EXPECT_EQ("emote_4_1_3.png", figure->emoteLayer()->pictureName());
    // Character 4 is drawn from one whole picture and not dressed from the record, so it has no
    // hair layers.
    EXPECT_EQ(nullptr, figure->hairTopLayer());
    // Character 5 keeps key 3 at age 16 and has no body picture for it here. The maker then
    // returns null, so callers must check the result before using it.
    EXPECT_EQ(nullptr, PlayerSprite::newWithIDAgeEmoteNictation(5, 16, 1, false))
        << "no body frame, no figure";
}

TEST_F(PlayerSpriteTest, SheetStaysWhileAnotherFigureUsesIt) {
    auto& cache = eng::SpriteFrameCache::instance();
    eng::Ptr<PlayerSprite> first(PlayerSprite::newWithIDAgeEmoteNictation(4, 12, 3, false));
    eng::Ptr<PlayerSprite> second(PlayerSprite::newWithIDAgeEmoteNictation(4, 12, 3, false));
    // The pool can still hold references from creating the two figures. Draining it first leaves
    // the two Ptrs as the only owners, so each reset really ends a figure.
    eng::AutoreleasePool::drain();
    first.reset();
    // The frames must outlast the first figure, since the second still draws from them. They leave
    // the cache only with the last user.
    EXPECT_TRUE(cache.hasSpriteFrame("emote_4_1_3.png"));
    second.reset();
    EXPECT_FALSE(cache.hasSpriteFrame("emote_4_1_3.png"));
}

TEST_F(PlayerSpriteTest, TryingOnDoesNotRecord) {
    eng::Ptr<PlayerSprite> figure(PlayerSprite::newWithIDAgeEmoteNictation(2, 12, 1, false));
    // setDress changes the picture alone; the record stays at 76 until something else writes it.
    // An id of 0 is ignored, so the tried outfit stays on.
    figure->setDress(80);
    EXPECT_EQ("cloth_80.png", figure->pictureName());
    EXPECT_EQ("76", player->dress.value("nowDressing"));
    figure->setDress(0);
    EXPECT_EQ("cloth_80.png", figure->pictureName());
}

}  // namespace
