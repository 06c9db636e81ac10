// The notices about the saved game: a save that did not reach the disk, a store restored from its last
// good copy (which month), a store that had to start empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/DataTestSupport.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "state/Player.h"
#include "ui/StoreNotice.h"

namespace {

// Builds an array of 58 filler strings followed by the three notice texts, which therefore sit at
// indices 58, 59 and 60. The fillers keep those positions in place; adding or dropping one would
// shift each notice to another index.
std::string interfaceTexts() {
    std::string texts = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>";
    for (int i = 0; i < 58; ++i) texts += "<string>t</string>";
    texts += "<string>restored {year}/{month}</string><string>emptied</string><string>not saved</string>";
    return texts + "</array></plist>\n";
}

// True when a node of the running scene shows `text`.
bool shown(eng::Node* node, const std::string& text) {
    // The node is compared before its children and the search stops at the first exact match. Only
    // the text counts, not whether the node is visible.
    if (node->displayedText() == text) return true;
    for (eng::Node* child : node->getChildren())
        if (shown(child, text)) return true;
    return false;
}

class StoreNoticeTest : public DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        // The texts are written before the scene starts, and one frame is run so that a test has a
        // running scene to search.
        writeFile("RBS.plist", interfaceTexts());
        eng::Director::instance().reset();
        eng::Director::instance().runWithScene(eng::Scene::create());
        eng::Director::instance().mainLoop(1.0f / 60);
    }
    void TearDown() override {
        // The store and the director are single shared instances, so a page limit or a handler
        // left behind would reach the next test.
        eng::UserDefault::instance().limitPages(0);
        eng::UserDefault::instance().setWriteFailedHandler(nullptr);
        eng::Director::instance().reset();
        DataDirTest::TearDown();
    }
    // A saved game at the start of `month` of year 2.
    void save(int month) {
        Player* p = new Player();
        p->newGameFile();
        p->newWorld();
        p->year = 2;
        p->month = month;
        p->saveProfile();
        p->release();
    }
    void damageTheStore() {
        // The store is moved off the file before the file is overwritten with junk, then reopened
        // so that opening has to deal with the damage.
        eng::UserDefault::instance().openInMemory();
        std::ofstream(dir + "/prefs/prefs.db", std::ios::trunc) << "not a store";
        eng::UserDefault::instance().open(dir + "/prefs");
    }
};

TEST_F(StoreNoticeTest, ASaveThatDidNotReachTheDiskSaysSoAndKeepsTheLastSave) {
    save(3);
    const std::string before = eng::UserDefault::instance().getString(Player::slotKey(0));
    StoreNotice::install();
    eng::UserDefault::instance().limitPages(2);
    Player* p = new Player();
    p->parseSlotString(before);
    p->month = 4;
    p->kidName = std::string(20000, 'k');  // more than the two pages hold
    p->saveProfile();
    p->release();
    EXPECT_EQ(StoreNotice::lastShown(), "not saved");
    EXPECT_TRUE(shown(eng::Director::instance().runningScene(), "not saved"));
    EXPECT_EQ(eng::UserDefault::instance().getString(Player::slotKey(0)), before);
    eng::UserDefault::instance().limitPages(0);
    // Reopening reads the slot back from the file, so the second comparison does not rest on what
    // the open store held in memory.
    eng::UserDefault::instance().open(dir + "/prefs");
    EXPECT_EQ(eng::UserDefault::instance().getString(Player::slotKey(0)), before) << "on the disk too";
}

TEST_F(StoreNoticeTest, TheOpeningNoticeNamesTheRestoredMonthOrSaysTheStoreStartsEmpty) {
    EXPECT_EQ(StoreNotice::openText(), "");
    save(5);
    // The copy is taken between the two saves. It holds month 5 while the damaged store held month
    // 6, so "restored 2/5" can only come from the copy.
    ASSERT_TRUE(eng::UserDefault::instance().keepLastGoodCopy());
    save(6);
    damageTheStore();
    EXPECT_EQ(StoreNotice::openText(), "restored 2/5");

    // With the copy gone there is nothing to restore from, and the same damage leads to the other
    // notice.
    std::filesystem::remove(dir + "/prefs/prefs.db.good");
    damageTheStore();
    EXPECT_EQ(StoreNotice::openText(), "emptied");
    StoreNotice::install();
    StoreNotice::showPending();
    EXPECT_TRUE(shown(eng::Director::instance().runningScene(), "emptied"));
}

}  // namespace
