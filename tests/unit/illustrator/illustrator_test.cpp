// The illustrator's pictures meet the game where it places them: faces where emotePosition.plist says,
// hair and head dresses inside their fixed windows, and a picture for every item the plists list.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "illustrator/Artwork.h"
#include "illustrator/Figures.h"
#include "illustrator/Rigs.h"
#include "illustrator/Scenery.h"
#include "illustrator/Wardrobe.h"
#include "platform/Plist.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const std::string kContent = SPROUT_CONTENT_SOURCE;

// A face frame is centred on the emote position, so the position must be the drawn head's centre.
TEST(Illustrator, EmotePositionsAreTheDrawnHeadCentres) {
    const eng::PlistValue plist = eng::PlistValue::parse(readFile(kContent + "/plists/emotePosition.plist"));
    ASSERT_TRUE(plist.isDict());
    art::WardrobeRules rules;
    const art::Items items;
    const art::Figures figures(items, rules);
    struct Case {
        int id, ages;
    };
    std::vector<Case> cases = {{2, 3}};
    for (int i = 0; i < art::kCastCount; ++i) cases.push_back({art::kCast[i].id, art::kCast[i].ages});
    for (const Case& c : cases) {
        for (int k = 1; k <= c.ages; ++k) {
            SCOPED_TRACE("character " + std::to_string(c.id) + " age " + std::to_string(k));
            const std::string text = plist[std::to_string(c.id)][std::to_string(k)].asString();
            int x = 0, y = 0;
            ASSERT_EQ(std::sscanf(text.c_str(), "{%d,%d}", &x, &y), 2) << text;
            const art::Body b = figures.bodyOf(c.id, k);
            EXPECT_EQ(x, static_cast<int>(art::figureX(0)));
            EXPECT_EQ(y, static_cast<int>(std::lround(art::figureY(b.headY))));
        }
    }
}

// The hair and head-dress pictures are windows at fixed points: the head must fall inside them, or the
// layers would cut the hair and hats off.
TEST(Illustrator, HeadFitsTheLayerWindowsOfEveryAgeGroup) {
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE("age group " + std::to_string(g));
        const art::DollFrame f = art::dollFrame(g);
        const art::Body b = art::girlBody(g);
        const double top = b.headY - b.R * 1.5, left = -b.R * 1.3, right = b.R * 1.3;
        EXPECT_LE(f.hairY - f.hairH / 2, top);
        EXPECT_GE(f.hairY + f.hairH / 2, b.hipY);
        EXPECT_LE(f.hairX - f.hairW / 2, left);
        EXPECT_GE(f.hairX + f.hairW / 2, right);
        EXPECT_LE(f.headY - f.headH / 2, top);
        EXPECT_GE(f.headY + f.headH / 2, b.headY + b.R * 0.3);  // glasses and ear muffs reach the eyes
        EXPECT_LE(f.headX - f.headW / 2, left);
        EXPECT_GE(f.headX + f.headW / 2, right);
        // The whole figure stands in its outfit picture, feet on the bottom margin.
        EXPECT_GE(f.h, b.T + 10);
        EXPECT_DOUBLE_EQ(art::figureY(0), 10);
    }
}

TEST(Illustrator, WardrobeRulesApplyInOrderAndReportBrokenLines) {
    art::WardrobeRules rules;
    std::vector<std::string> problems;
    rules.load(
        "palette | * | #102030\n"
        "colour | 红 | #ff0000\n"
        "cloth | 裙 | kind=dress hem=0.4\n"
        "cloth | 长裙 | hem=0.9\n"
        "back | 马尾 | tails=1\n"
        "back | 双马尾 | tails=2\n"
        "cloth | broken line\n"
        "colour | 蓝 | blue\n",
        problems);
    EXPECT_EQ(problems.size(), 2u);
    struct Case {
        std::string name;
        std::string kind;
        double hem;
        std::string colour;
    } cases[] = {{"红色长裙", "dress", 0.9, "#ff0000"},
                 {"小裙", "dress", 0.4, "#102030"},
                 {"斗篷", "dress", 0.45, "#102030"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const art::Outfit o = rules.outfit(7, c.name);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_DOUBLE_EQ(o.hem, c.hem);
        EXPECT_EQ(o.main.hex(), c.colour);
    }
    EXPECT_EQ(rules.hair(1, "双马尾", false).tails, 2);
    EXPECT_EQ(rules.hair(1, "高马尾", false).tails, 1);
}

// Scene lines name poses by word; a word with a suffix ("waveflip") keeps its pose, an unknown one stands.
TEST(Illustrator, ScenePoseWords) {
    struct Case {
        const char* word;
        art::Pose pose;
        bool seated;
    } cases[] = {{"stand", art::Pose::Stand, false},   {"wave", art::Pose::Wave, false},
                 {"waveflip", art::Pose::Wave, false}, {"point", art::Pose::Point, false},
                 {"walk", art::Pose::Walk, false},     {"sit", art::Pose::Sit, true},
                 {"perch", art::Pose::Perch, true},    {"back", art::Pose::Back, false},
                 {"bow", art::Pose::Bow, false},       {"kneel", art::Pose::Kneel, false},
                 {"wipe", art::Pose::Wipe, false},     {"dance", art::Pose::Stand, false},
                 {"", art::Pose::Stand, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(art::poseNamed(c.word), c.pose);
        EXPECT_EQ(art::seated(art::poseNamed(c.word)), c.seated);
    }
}

// Rig lines give the arms, the body and both legs; a line missing a part or with a word it does not know
// is reported by its number and leaves the other rigs readable.
TEST(Illustrator, RigLinesReadOrReportTheirLineNumber) {
    art::Rigs rigs;
    std::vector<std::string> problems;
    EXPECT_FALSE(
        rigs.load("# comment\n"
                  "kneel | kneel | hips 0.5 | -0.2 0.06 -0.1 0.1 sole | 0.2 0.06 0.1 0.1 sole\n"
                  "lie | rest | hips 0.2 tilt -82 | 0.5 0.1 1 0.05 | 0.5 0.4 0.9 0 front\n"
                  "ride | reins | hips 0.1 | 0 0 0 0 hidden\n"
                  "fly | cheer | wings 2 | 0 0 0 0 | 0 0 0 0\n"
                  "sit | hold | hips 0.2 | 0 0.4 0 0 sideways | 0 0.4 0 0\n",
                  problems));
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("line 4"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("line 5"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("line 6"), std::string::npos) << problems[2];
    struct Case {
        const char* name;
        art::Pose arms;
        double hips, tilt;
        art::LegRig::Layer second;
        bool sole;
    } cases[] = {{"kneel", art::Pose::Kneel, 0.5, 0, art::LegRig::Layer::Behind, true},
                 {"lie", art::Pose::Rest, 0.2, -82, art::LegRig::Layer::Front, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const art::Rig* r = rigs.find(c.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->arms, c.arms);
        EXPECT_DOUBLE_EQ(r->hips, c.hips);
        EXPECT_DOUBLE_EQ(r->tilt, c.tilt);
        EXPECT_EQ(r->legs[1].layer, c.second);
        EXPECT_EQ(r->legs[0].sole, c.sole);
    }
    EXPECT_EQ(rigs.find("ride"), nullptr);
    EXPECT_EQ(rigs.find("fly"), nullptr);
}

TEST(Illustrator, SceneryReportsUnknownOperationsAndBackgrounds) {
    art::WardrobeRules rules;
    const art::Items items;
    const art::Figures figures(items, rules);
    art::Scenery scenery(figures);
    std::vector<std::string> problems;
    ASSERT_TRUE(scenery.loadBackgrounds("room: wall #fde8d4 700; floor 700\n", problems));
    art::Defs defs;
    const std::string svg =
        scenery.compose("use room; teleport 1 2; use nowhere", 640, 1136, defs, problems, "test");
    EXPECT_NE(svg.find("<path"), std::string::npos);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "test: unknown operation \"teleport\"");
    EXPECT_EQ(problems[1], "test: no background named nowhere");
}

// Every id the writers' plists list gets its pictures, whatever the ids are.
TEST(Illustrator, EveryListedItemGetsItsPictures) {
    art::Pack pack;
    ASSERT_TRUE(art::drawEverything(kContent, pack)) << (pack.problems.empty() ? "" : pack.problems[0]);
    for (const auto& p : pack.problems) ADD_FAILURE() << p;
    std::vector<std::string> problems;
    const art::Items items = art::loadItems(kContent, problems);
    auto expect = [&](const std::string& name) { EXPECT_TRUE(pack.files.count(name)) << name; };
    for (const auto& [g, ids] : items.clothes)
        for (const auto& id : ids) expect("cloth_" + id + ".png"), expect("clothicon_" + id + ".png");
    for (const auto& [g, ids] : items.tops)
        for (const auto& id : ids) expect("toufa_" + id + ".png"), expect("toufaicon_" + id + ".png");
    for (const auto& [g, ids] : items.backs)
        for (const auto& id : ids) {
            expect("toufa_" + id + ".png");
            if (g >= 2) expect("toufa_" + id + "_b.png");
        }
    for (const auto& [g, ids] : items.heads)
        for (const auto& id : ids) expect("head_" + id + ".png"), expect("headdress_" + id + ".png");
    for (const auto& id : items.candy) expect("food_" + id + ".png");
    for (const auto& id : items.things) expect("thing_" + id + ".png");
    // Every story picture has its album thumbnail.
    for (const auto& [name, svg] : pack.files)
        if (name.rfind("cg_", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0)
            expect(name.substr(0, name.size() - 4) + "s.png");
}

}  // namespace
