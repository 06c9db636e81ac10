/*
 * Exercises the static helpers of BoPoint: preferences stored under string keys, layout points
 * scaled by the Director's design size, and interface texts looked up by index in a plist. The
 * fixture adds nothing to DataDirTest, so the cases write the preferences and plists they need.
 * The text cases also watch Plists, the cache beneath RB, through its load counter. Language and
 * design resolution outlive a case, so the cases that change them put them back.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "foundation/BoPoint.h"
#include "foundation/Plists.h"
#include "scene/Director.h"

class BoPointTest : public DataDirTest {};

TEST_F(BoPointTest, PreferencesReadBackAndDefaultWhenAbsent) {
    EXPECT_FALSE(BoPoint::loadBoolFromXML("playerInfo"));
    EXPECT_EQ(BoPoint::loadIntegerFromXML("nothing"), 0);
    EXPECT_EQ(BoPoint::loadStringFromXML("0FileString"), "");

    BoPoint::saveBoolToXML(true, "playerInfo");
    BoPoint::saveIntegerToXML(-7, "n");
    BoPoint::saveStringFromXML("0>妈妈>小养", "0FileString");
    EXPECT_TRUE(BoPoint::loadBoolFromXML("playerInfo"));
    EXPECT_EQ(BoPoint::loadIntegerFromXML("n"), -7);
    EXPECT_EQ(BoPoint::loadStringFromXML("0FileString"), "0>妈妈>小养");

    // Written through: a store opened afresh sees the values.
    eng::UserDefault::instance().open(dir + "/prefs");
    EXPECT_TRUE(BoPoint::loadBoolFromXML("playerInfo"));
}

TEST_F(BoPointTest, LayoutHelpersAndLanguage) {
    eng::Director& director = eng::Director::instance();
    // The Director is shared by the whole process, so its size is kept here and restored after the
    // loop.
    eng::Size saved = director.winSize();
    // spIOS1 and spIOS3 scale y alone, by height / 960: at height 1136, y 480 becomes 480 * 1136 /
    // 960 = 568, and at 960 it stays 480. spIOS2 gives the point back as passed.
    struct Case {
        float height;
        int x, y;
        eng::Point scaled;
    } cases[] = {{1136, 320, 480, {320, 568}},
                 {960, 320, 480, {320, 480}},
                 {1136, 640, 960, {640, 1136}},
                 {1136, 0, 0, {0, 0}}};
    for (const Case& c : cases) {
        director.setDesignResolution(640, c.height);
        EXPECT_EQ(BoPoint::spIOS1(c.x, c.y), c.scaled) << c.height << " " << c.x << "," << c.y;
        EXPECT_EQ(BoPoint::spIOS3(c.x, c.y), c.scaled);
        EXPECT_EQ(BoPoint::spIOS2(c.x, c.y), eng::Point(c.x, c.y));
    }
    director.setDesignResolution(saved.width, saved.height);
    EXPECT_EQ(BoPoint::spIOS4(-3, 7), eng::Point(-3, 7));
    EXPECT_EQ(BoPoint::Language(), 1);
    EXPECT_EQ(BoPoint::LB("reward.csv"), "reward.csv");
    EXPECT_EQ(BoPoint::LB("character_1_1_default.plist"), "character_1_1_default.plist");
}

TEST_F(BoPointTest, InterfaceTextsComeFromRbsPlist) {
    writeFile("RBS.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<plist version=\"1.0\"><array><string>零</string><string>金币不足</string></array></plist>\n");
    EXPECT_EQ(BoPoint::RB(1), "金币不足");
    EXPECT_EQ(BoPoint::RB(0), "零");
    // The array holds two strings, so an index past its end and a negative one must both give an
    // empty text.
    EXPECT_EQ(BoPoint::RB(57), "");
    EXPECT_EQ(BoPoint::RB(-1), "");
}

namespace {

std::string textsPlist(const std::string& first, const std::string& second) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><string>" + first +
           "</string><string>" + second + "</string></array></plist>\n";
}

}  // namespace

TEST_F(BoPointTest, InterfaceTextsAreReadOncePerLanguageAndAgainWhenTheFileChanges) {
    writeFile("RBS.plist", textsPlist("零", "金币不足"));
    writeFile("RBS_ft.plist", textsPlist("零", "金幣不足"));
    // The counter may already hold loads from earlier cases, so only the difference is checked.
    const int before = Plists::loadCount("RBS.plist");
    for (int i = 0; i < 17; ++i) EXPECT_EQ(BoPoint::RB(1), "金币不足");
    EXPECT_EQ(Plists::loadCount("RBS.plist") - before, 1);

    // Language 2 reads RBS_ft.plist, which has its own cache entry: two lookups, one load.
    BoPoint::setLanguage(2);
    EXPECT_EQ(BoPoint::RB(1), "金幣不足");
    EXPECT_EQ(BoPoint::RB(1), "金幣不足");
    EXPECT_EQ(Plists::loadCount("RBS_ft.plist"), 1);
    BoPoint::setLanguage(1);
    EXPECT_EQ(BoPoint::RB(1), "金币不足");

    writeFile("RBS.plist", textsPlist("零", "钱不够了"));
    EXPECT_EQ(BoPoint::RB(1), "钱不够了");
}

TEST_F(BoPointTest, AMissingPlistIsLoggedOnceAndReadWhenItAppears) {
    // A miss is logged once but not remembered for good, since the file is found below once
    // written.
    EXPECT_TRUE(Plists::get("late.plist").isNone());
    EXPECT_TRUE(Plists::get("late.plist").isNone());
    EXPECT_EQ(logCount("missing file late.plist"), 1);
    writeFile("late.plist", textsPlist("a", "b"));
    EXPECT_EQ(Plists::get("late.plist").at(1).asString(), "b");
}
