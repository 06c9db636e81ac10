/*
 * Checks that the preferences on disk survive killed writers, torn or damaged files, failed writes
 * and the move from a text form to SQLite. Each test starts with a fresh temporary directory
 * holding three known values. The store is one object for the whole process, so a test reopens it
 * to see what reached the disk and switches it to memory to let go of the file. Crash tests fork a
 * child that writes and is killed, after which the parent opens what the child left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/PrefsDatabase.h"
#include "platform/UserDefault.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable
        // array.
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
    // Opens the store anew before reading, so the values come from the disk and not from what
    // memory still held.
    void expectOldStore() {
        prefs().open(dir);
        EXPECT_EQ(prefs().getString("name"), "old");
        EXPECT_EQ(prefs().getInt("gold"), 12);
        EXPECT_TRUE(prefs().getBool("ismusic"));
    }
    std::string dir;
};

TEST_F(PreferencesTest, AWriterKilledMidWriteLeavesAWholeStore) {
    // Four mebibytes per value make a write long enough for the kill to have a good chance of
    // landing inside one.
    const std::string big(4 << 20, 'x');
    for (int round = 0; round < 6; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::UserDefault& store = eng::UserDefault::instance();
            store.open(dir);
            // Never ends by itself; the child leaves this loop only through the kill.
            for (int i = 0;; ++i) store.setString("name", big + std::to_string(i));
        }
        // The wait grows from 2 ms in the first round to 37 ms in the sixth, so the kills land at
        // different points of the writing.
        usleep(2000 + round * 7000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        prefs().open(dir);
        std::string name = prefs().getString("name");
        // The number at the end depends on how far the child got, so only the large prefix is
        // compared. A mixture of two values or a shortened one would fail.
        EXPECT_TRUE(name == "old" || name.compare(0, big.size(), big) == 0) << "round " << round;
        EXPECT_EQ(prefs().getInt("gold"), 12);
        EXPECT_FALSE(fs::exists(dir + "/prefs.db.broken-1")) << "the store was never torn";
    }
}

TEST_F(PreferencesTest, ATornTemporaryFileIsIgnored) {
    // Stops in the middle of a value, as a write cut short would.
    std::ofstream(dir + "/prefs.db.tmp") << "sprout-prefs 1\ns\tname\tne";
    expectOldStore();
    // The next write replaces the leftover.
    prefs().setString("name", "new");
    prefs().open(dir);
    EXPECT_EQ(prefs().getString("name"), "new");
}

TEST_F(PreferencesTest, AnUnreadableStoreIsMovedAsideNotOverwritten) {
    const std::string cut = "sprout-prefs 1\ns\tname\told\n";  // no end line
    prefs().openInMemory();                                    // lets go of the file
    std::ofstream(dir + "/prefs.db", std::ios::trunc) << cut;
    prefs().open(dir);
    // With no good copy to fall back on, the store opens without the old values rather than with
    // part of them.
    EXPECT_FALSE(prefs().has("name"));
    std::string aside;
    ASSERT_TRUE(eng::FileUtils::readFile(dir + "/prefs.db.broken-1", aside));
    // The file set aside keeps its bytes unchanged, so nothing in it is lost.
    EXPECT_EQ(aside, cut);
}

// Runs `body` in a child process that is expected to be killed; waits for it.
template <typename Body>
void inKilledChild(const std::string& dir, Body body) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::UserDefault& store = eng::UserDefault::instance();
        store.open(dir);
        body(store);
        // Reached only if the body was not killed; the normal exit then fails the check on the
        // signal below. _exit also keeps the child from running the test program's own exit
        // handlers.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was to be killed";
}

TEST_F(PreferencesTest, ABatchReachesTheDiskWholeOrNotAtAll) {
    struct Case {
        const char* name;
        void (*write)(eng::UserDefault&);
        bool changed;
    };
    // The entries convert to plain function pointers because the lambdas capture nothing; the
    // store comes in as their argument.
    const Case cases[] = {
        {"killed inside the batch",
         [](eng::UserDefault& s) {
             s.beginBatch();
             s.setString("name", "new");
             s.setInt("gold", 99);
             raise(SIGKILL);
         },
         false},
        {"killed after the inner commit of a nested batch",
         [](eng::UserDefault& s) {
             s.beginBatch();
             s.setString("name", "new");
             s.beginBatch();
             s.setInt("gold", 99);
             // Closes only the inner level. The outer batch is still open, so neither value may be
             // on disk when the kill comes.
             s.commitBatch();
             raise(SIGKILL);
         },
         false},
        {"killed right after the commit",
         [](eng::UserDefault& s) {
             // Arms the kill for the first commit, which happens when the batch goes out of scope
             // at the closing brace; so this case has no raise of its own.
             s.killAfterCommits(1);
             eng::UserDefault::Batch batch;
             s.setString("name", "new");
             s.setInt("gold", 99);
         },
         true},
    };
    for (const Case& c : cases) {
        // An earlier case may have changed the values, so each one starts by writing the old ones
        // again.
        prefs().setString("name", "old");
        prefs().setInt("gold", 12);
        // The parent lets go of the file before forking, so that only the child has the store open
        // while it writes.
        prefs().openInMemory();
        inKilledChild(dir, c.write);
        prefs().open(dir);
        EXPECT_EQ(prefs().getString("name"), c.changed ? "new" : "old") << c.name;
        EXPECT_EQ(prefs().getInt("gold"), c.changed ? 99 : 12) << c.name;
        prefs().open(dir);
    }
}

TEST_F(PreferencesTest, AStoreOfTheOlderTextFormIsImportedOnce) {
    prefs().openInMemory();
    // Clears out the SQLite store made by the set-up, leaving the text file as the only thing to
    // open.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // One row per value with its type, key and value between tabs, closed by an end line. Tabs and
    // line breaks inside a value are written as a backslash and a letter, and have to come back as
    // the real characters.
    const std::string text =
        "sprout-prefs 1\nb\tplayerInfo\t1\ni\tgold\t7\ns\t0FileString\t0>a\\tb>c\\nd\nend\n";
    std::ofstream(dir + "/prefs.db") << text;
    prefs().open(dir);
    EXPECT_EQ(prefs().opened(), eng::UserDefault::Opened::Imported);
    EXPECT_TRUE(prefs().getBool("playerInfo"));
    EXPECT_EQ(prefs().getInt("gold"), 7);
    EXPECT_EQ(prefs().getString("0FileString"), "0>a\tb>c\nd");
    std::string kept;
    ASSERT_TRUE(eng::FileUtils::readFile(dir + "/prefs.db.imported", kept));
    EXPECT_EQ(kept, text);
    EXPECT_TRUE(eng::PrefsDatabase::isSqliteFile(dir + "/prefs.db"));

    prefs().setInt("gold", 8);
    prefs().open(dir);
    // The text file kept beside the store must not be read again, or it would put 7 back over the
    // 8 just written.
    EXPECT_EQ(prefs().opened(), eng::UserDefault::Opened::Fresh) << "imported once";
    EXPECT_EQ(prefs().getInt("gold"), 8);
    EXPECT_EQ(prefs().getString("0FileString"), "0>a\tb>c\nd");
}

TEST_F(PreferencesTest, AnImportCutBetweenItsRenamesIsFinished) {
    prefs().openInMemory();
    // Recreates the moment when the text form has already been set aside but the finished database
    // does not yet have its final name. Opening has to complete that rename and not start an empty
    // store.
    fs::rename(dir + "/prefs.db", dir + "/prefs.db.importing");
    std::ofstream(dir + "/prefs.db.imported") << "sprout-prefs 1\nend\n";
    expectOldStore();
    EXPECT_FALSE(fs::exists(dir + "/prefs.db.importing"));
}

// Damage done to a closed store file.
void cutInHalf(const std::string& path) {
    fs::resize_file(path, fs::file_size(path) / 2);
}
void flipThePageType(const std::string& path) {
    // The first byte of page 2, the table's root: the page kind.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Pages are 4096 bytes, so page 2 starts at this offset. The file keeps its length and its
    // header, which leaves the damage to be found in the page itself.
    f.seekp(4096);
    f.put('\x55');
}
void overwriteWithNoise(const std::string& path) {
    std::ofstream(path, std::ios::trunc | std::ios::binary) << std::string(300, '\x9c');
}
void cutTheLastLineOfTheTextForm(const std::string& path) {
    // Every row is readable and only the final line break is missing. Taken as complete, the file
    // would be imported instead of restored.
    std::ofstream(path, std::ios::trunc) << "sprout-prefs 1\ns\tname\told\nend";
}

TEST_F(PreferencesTest, ADamagedStoreIsReplacedByTheLastGoodCopy) {
    struct Case {
        const char* name;
        void (*damage)(const std::string&);
    };
    const Case cases[] = {{"cut in half", cutInHalf},
                          {"page kind flipped", flipThePageType},
                          {"noise", overwriteWithNoise},
                          {"text form without its last line end", cutTheLastLineOfTheTextForm}};
    std::vector<std::string> lines;
    // The sink refers to the local list, so it has to be taken out again before the test returns.
    eng::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const Case& c : cases) {
        fs::remove_all(dir);
        // Makes a new directory for each case. The one before is removed above because the
        // tear-down knows only the latest.
        SetUp();
        // Enough rows for a second page.
        {
            // One batch writes all 200 rows in a single commit. Their values alone come to 8000
            // bytes, more than one page holds.
            eng::UserDefault::Batch batch;
            for (int i = 0; i < 200; ++i)
                prefs().setString("filler" + std::to_string(i), std::string(40, 'f'));
        }
        ASSERT_TRUE(prefs().keepLastGoodCopy());
        // Written after the copy was made, so finding the old name later proves that the values
        // came from the copy.
        prefs().setString("name", "after the copy");
        prefs().openInMemory();
        c.damage(dir + "/prefs.db");
        // Drops what was logged while preparing, so the count below covers the opening alone.
        lines.clear();
        prefs().open(dir);
        EXPECT_EQ(prefs().opened(), eng::UserDefault::Opened::Restored) << c.name;
        EXPECT_EQ(prefs().getString("name"), "old") << c.name << ": the store of the copy";
        EXPECT_EQ(prefs().getInt("gold"), 12) << c.name;
        EXPECT_TRUE(fs::exists(dir + "/prefs.db.broken-1")) << c.name << ": the damaged store is kept";
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find("restored the last good copy"), std::string::npos) << lines[0];
        // The restored store is a sound store again.
        prefs().setString("name", "on");
        prefs().open(dir);
        EXPECT_EQ(prefs().opened(), eng::UserDefault::Opened::Fresh) << c.name;
        EXPECT_EQ(prefs().getString("name"), "on") << c.name;
    }
    eng::Log::setSink(nullptr);
}

TEST_F(PreferencesTest, WhenTheStoreAndItsCopyAreBothDamagedTheStoreStartsEmpty) {
    ASSERT_TRUE(prefs().keepLastGoodCopy());
    prefs().openInMemory();
    overwriteWithNoise(dir + "/prefs.db");
    cutInHalf(dir + "/prefs.db.good");
    std::vector<std::string> lines;
    eng::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    prefs().open(dir);
    // Taken out before the checks, since a failed ASSERT returns at once and would leave the sink
    // pointing at a dead list.
    eng::Log::setSink(nullptr);
    EXPECT_EQ(prefs().opened(), eng::UserDefault::Opened::Emptied);
    EXPECT_FALSE(prefs().has("name"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("starting empty"), std::string::npos) << lines[0];
    EXPECT_TRUE(fs::exists(dir + "/prefs.db.broken-1"));
    EXPECT_TRUE(fs::exists(dir + "/prefs.db.good.broken-1"));
    // It saves again.
    prefs().setInt("gold", 5);
    prefs().open(dir);
    EXPECT_EQ(prefs().getInt("gold"), 5);
}

TEST_F(PreferencesTest, AWriteThatDoesNotFitKeepsTheStoreAsItWas) {
    int failures = 0;
    prefs().setWriteFailedHandler([&failures] { ++failures; });
    // Four pages of 4096 bytes are 16 KiB, so the 64 KiB value below cannot fit.
    prefs().limitPages(4);
    {
        eng::UserDefault::Batch batch;
        prefs().setString("name", std::string(64 << 10, 'n'));
        prefs().setInt("gold", 99);
        EXPECT_FALSE(batch.commit());
    }
    // The batch has also gone out of scope by now, and that did not report the same failure a
    // second time.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(prefs().lastWriteFailed());
    EXPECT_FALSE(prefs().flush());
    EXPECT_EQ(prefs().getString("name"), "old") << "memory holds what the disk holds";
    // The number would have fitted by itself, but it belongs to the failed batch and is undone
    // with it.
    EXPECT_EQ(prefs().getInt("gold"), 12);
    prefs().setString("name", std::string(64 << 10, 'n'));
    EXPECT_EQ(failures, 2) << "a single set fails the same way";
    prefs().limitPages(0);
    // The handler refers to a local counter, and the store outlives this test.
    prefs().setWriteFailedHandler(nullptr);
    expectOldStore();
    prefs().setInt("gold", 13);
    // A write that succeeds clears the mark left by the failed one.
    EXPECT_FALSE(prefs().lastWriteFailed());
}

}  // namespace
