#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/sprout-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        prefs().open(dir);
        prefs().setString("name", "old");
        prefs().setInt("gold", 12);
        prefs().setBool("ismusic", true);
    }
    void TearDown() override { fs::remove_all(dir); }
    static eng::UserDefault& prefs() { return eng::UserDefault::instance(); }
    void expectOldStore() {
        prefs().open(dir);
        EXPECT_EQ(prefs().getString("name"), "old");
        EXPECT_EQ(prefs().getInt("gold"), 12);
        EXPECT_TRUE(prefs().getBool("ismusic"));
    }
    std::string dir;
};

TEST_F(PreferencesTest, AWriterKilledMidWriteLeavesAWholeStore) {
    const std::string big(4 << 20, 'x');
    for (int round = 0; round < 6; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::UserDefault& store = eng::UserDefault::instance();
            store.open(dir);
            for (int i = 0;; ++i) store.setString("name", big + std::to_string(i));
        }
        usleep(2000 + round * 7000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        prefs().open(dir);
        std::string name = prefs().getString("name");
        EXPECT_TRUE(name == "old" || name.compare(0, big.size(), big) == 0) << "round " << round;
        EXPECT_EQ(prefs().getInt("gold"), 12);
        EXPECT_FALSE(fs::exists(dir + "/prefs.db.broken-1")) << "the store was never torn";
    }
}

TEST_F(PreferencesTest, ATornTemporaryFileIsIgnored) {
    std::ofstream(dir + "/prefs.db.tmp") << "sprout-prefs 1\ns\tname\tne";
    expectOldStore();
    // The next write replaces the leftover.
    prefs().setString("name", "new");
    prefs().open(dir);
    EXPECT_EQ(prefs().getString("name"), "new");
}

TEST_F(PreferencesTest, AnUnreadableStoreIsMovedAsideNotOverwritten) {
    const std::string cut = "sprout-prefs 1\ns\tname\told\n";  // no end line
    std::ofstream(dir + "/prefs.db", std::ios::trunc) << cut;
    prefs().open(dir);
    EXPECT_FALSE(prefs().has("name"));
    std::string aside;
    ASSERT_TRUE(eng::FileUtils::readFile(dir + "/prefs.db.broken-1", aside));
    EXPECT_EQ(aside, cut);
}

}  // namespace
