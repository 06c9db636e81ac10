// What the game finds at start-up after its store was damaged, lost, cut off from the disk or left
// behind: the month that comes back and the notice that says so. Each case starts from the same play:
// one session that saves months 2 to 5 of year 2, each with its month's end (the last good copy), then
// a save in month 6 that no month's end followed, and a power cut (the files as they were, journal
// and all).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "data/DataTestSupport.h"
#include "platform/StoreFiles.h"
#include "state/Player.h"
#include "ui/StoreNotice.h"

namespace {

namespace fs = std::filesystem;

std::string interfaceTexts() {
    std::string texts = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>";
    for (int i = 0; i < 76; ++i) {
        const char* t = i == 58   ? "restored {year}/{month}"
                        : i == 59 ? "emptied"
                        : i == 60 ? "not saved"
                        : i == 72 ? "disk full"
                        : i == 73 ? "read-only"
                        : i == 74 ? "busy"
                        : i == 75 ? "cannot save"
                                  : "t";
        texts += std::string("<string>") + t + "</string>";
    }
    return texts + "</array></plist>\n";
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
// Changes one byte of every copy of `text` in the file (old versions of a cell may linger).
void changeByteOf(const std::string& path, const std::string& text, size_t at) {
    std::string bytes = readBytes(path);
    size_t found = 0;
    for (size_t pos = bytes.find(text); pos != std::string::npos; pos = bytes.find(text, pos + 1), ++found)
        bytes[pos + at] ^= 0x01;
    ASSERT_GT(found, 0u) << text << " not in " << path;
    writeBytes(path, bytes);
}

class StoreStartupTest : public DataDirTest {
  public:
    void SetUp() override {
        DataDirTest::SetUp();
        writeFile("RBS.plist", interfaceTexts());
        store = dir + "/prefs";
        image = dir + "/image";
        fs::create_directories(image);
    }
    void TearDown() override {
        fs::permissions(store, fs::perms::owner_all);
        eng::StoreFiles::setStepListener(nullptr);
        DataDirTest::TearDown();
    }
    static eng::UserDefault& prefs() { return eng::UserDefault::instance(); }
    void save(int month, bool monthEnd) {
        Player* p = new Player();
        p->newGameFile();
        p->newWorld();
        p->kidName = "MARKNAME";
        p->year = 2;
        p->month = month;
        p->saveProfile();
        p->release();
        if (monthEnd) {
            ASSERT_TRUE(prefs().keepLastGoodCopy());
        }
    }
    // The files of the store as they stand now, while it is open (what a power cut leaves).
    void takeImage(const std::string& to) {
        fs::create_directories(to);
        for (const char* name : {"prefs.db", "prefs.db-wal"})
            if (fs::exists(store + "/" + name))
                fs::copy_file(store + "/" + name, to + "/" + name, fs::copy_options::overwrite_existing);
    }
    void putImage(const std::string& from) {
        prefs().openInMemory();
        for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::remove(store + "/" + name);
        for (const char* name : {"prefs.db", "prefs.db-wal"})
            if (fs::exists(from + "/" + name)) fs::copy_file(from + "/" + name, store + "/" + name);
    }
    void play() {
        for (int month = 2; month <= 5; ++month) {
            save(month, true);
            if (month == 4) takeImage(image + "/month4");
        }
        save(6, false);
        takeImage(image + "/month6");
        putImage(image + "/month6");
    }
    int monthOnOpen() {
        prefs().open(store);
        StringArray items = Player::split(prefs().getString(Player::slotKey(0)), ">");
        return items.size() > 6 ? std::atoi(items[6].c_str()) : 0;
    }
    std::string store, image;
};

TEST_F(StoreStartupTest, EachDamageGivesBackTheNewestWholeMonthWithItsNotice) {
    struct Case {
        const char* name;
        void (*damage)(StoreStartupTest&);
        int month;
        const char* notice;
    };
    const Case cases[] = {
        {"nothing wrong", [](StoreStartupTest&) {}, 6, ""},
        {"main store missing",
         [](StoreStartupTest& t) {
             fs::remove(t.store + "/prefs.db");
             fs::remove(t.store + "/prefs.db-wal");
         },
         5, "restored 2/5"},
        {"main store empty",
         [](StoreStartupTest& t) {
             fs::resize_file(t.store + "/prefs.db", 0);
             fs::remove(t.store + "/prefs.db-wal");
         },
         5, "restored 2/5"},
        {"main store older than the copy", [](StoreStartupTest& t) { t.putImage(t.image + "/month4"); }, 5,
         "restored 2/5"},
        {"one byte of a value changed",
         [](StoreStartupTest& t) {
             t.prefs().open(t.store);  // a clean close folds the journal into the file
             t.prefs().openInMemory();
             changeByteOf(t.store + "/prefs.db", "MARKNAME", 3);
         },
         5, "restored 2/5"},
        {"one byte of a key changed",
         [](StoreStartupTest& t) {
             t.prefs().open(t.store);
             t.prefs().openInMemory();
             changeByteOf(t.store + "/prefs.db", "clothesString", 5);
         },
         5, "restored 2/5"},
        // The journal held only what followed the last month's end: the file itself holds that month.
        {"journal deleted", [](StoreStartupTest& t) { fs::remove(t.store + "/prefs.db-wal"); }, 5, ""},
        {"journal header changed",
         [](StoreStartupTest& t) {
             std::string wal = readBytes(t.store + "/prefs.db-wal");
             ASSERT_GT(wal.size(), 32u);
             wal[17] ^= 0x40;  // the salt that every frame repeats
             writeBytes(t.store + "/prefs.db-wal", wal);
         },
         5, ""},
        {"store and copy damaged, whole set-aside copies",
         [](StoreStartupTest& t) {
             fs::copy_file(t.image + "/month4/prefs.db", t.store + "/prefs.db.broken-1");
             fs::copy_file(t.image + "/month4/prefs.db-wal", t.store + "/prefs.db.broken-1-wal");
             writeBytes(t.store + "/prefs.db.broken-2", std::string(5000, 'x'));
             writeBytes(t.store + "/prefs.db", std::string(5000, 'x'));
             fs::remove(t.store + "/prefs.db-wal");
             writeBytes(t.store + "/prefs.db.good", std::string(5000, 'x'));
         },
         4, "restored 2/4"},
        {"store and copy damaged, nothing whole",
         [](StoreStartupTest& t) {
             writeBytes(t.store + "/prefs.db", std::string(5000, 'x'));
             fs::remove(t.store + "/prefs.db-wal");
             fs::resize_file(t.store + "/prefs.db.good", 3000);
         },
         0, "emptied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(store);
        fs::create_directories(image);
        prefs().open(store);
        play();
        c.damage(*this);
        EXPECT_EQ(monthOnOpen(), c.month);
        EXPECT_EQ(StoreNotice::openText(), c.notice);
        // It saves again, and what it saved is what the next start finds.
        save(7, true);
        prefs().openInMemory();
        EXPECT_EQ(monthOnOpen(), 7);
        EXPECT_EQ(prefs().opened(), eng::UserDefault::Opened::Fresh);
        fs::remove_all(image);
    }
}

// A folder the store cannot be written in: nothing is moved, play goes on from the store as it stands,
// and the first save after the cause is gone writes the game as it is then.
TEST_F(StoreStartupTest, AStoreThatCannotBeOpenedNowIsLeftAsItIs) {
    struct Case {
        const char* name;
        void (*cutOff)(StoreStartupTest&);
        void (*restore)(StoreStartupTest&);
        const char* notice;
    };
    const Case cases[] = {
        {"full disk",
         [](StoreStartupTest&) {
             signal(SIGXFSZ, SIG_IGN);
             rlimit limit{1, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [](StoreStartupTest&) {
             rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         "disk full"},
        {"read-only folder",
         [](StoreStartupTest& t) { fs::permissions(t.store, fs::perms::owner_read | fs::perms::owner_exec); },
         [](StoreStartupTest& t) { fs::permissions(t.store, fs::perms::owner_all); }, "read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "read-only folder" && geteuid() == 0) {
            std::cout << "read-only folder: skipped, permissions do not hold for root\n";
            continue;
        }
        fs::remove_all(store);
        prefs().open(store);
        play();
        prefs().open(store);  // a clean close: no journal, so opening needs to write one
        prefs().openInMemory();
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(store))
            files[entry.path().filename()] = readBytes(entry.path());
        c.cutOff(*this);
        EXPECT_EQ(monthOnOpen(), 6) << "the store as it stands";
        EXPECT_EQ(prefs().opened(), eng::UserDefault::Opened::Unavailable);
        EXPECT_EQ(StoreNotice::openText(), c.notice);
        save(7, false);
        EXPECT_TRUE(prefs().lastWriteFailed());
        EXPECT_FALSE(prefs().keepLastGoodCopy());
        c.restore(*this);
        for (const auto& [name, bytes] : files) EXPECT_EQ(readBytes(store + "/" + name), bytes) << name;
        for (const auto& entry : fs::directory_iterator(store))
            EXPECT_EQ(std::string(entry.path().filename()).find("broken"), std::string::npos) << entry.path();
        prefs().setBool("musicOn", true);  // the next write opens it again and writes memory whole
        EXPECT_FALSE(prefs().lastWriteFailed());
        prefs().openInMemory();
        EXPECT_EQ(monthOnOpen(), 7);
        EXPECT_TRUE(prefs().getBool("musicOn"));
        EXPECT_EQ(prefs().opened(), eng::UserDefault::Opened::Fresh);
    }
}

// A recovery killed after any of its durable steps leaves the old files or the restored ones: the next
// start still finds month 5, and the copy it came from is untouched.
TEST_F(StoreStartupTest, ARecoveryKilledAtAnyStepLosesNothing) {
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        fs::remove_all(store);
        prefs().open(store);
        play();
        prefs().open(store);
        prefs().openInMemory();
        changeByteOf(store + "/prefs.db", "MARKNAME", 2);
        const std::string good = readBytes(store + "/prefs.db.good");
        ASSERT_FALSE(good.empty());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int steps = 0;
            eng::StoreFiles::setStepListener([&steps, step] {
                if (++steps == step) raise(SIGKILL);
            });
            eng::UserDefault::instance().open(store);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_EQ(readBytes(store + "/prefs.db.good"), good);
        EXPECT_EQ(monthOnOpen(), 5);
        // Killed after the rename, the restored store is in place and sound.
        EXPECT_TRUE(prefs().opened() == eng::UserDefault::Opened::Restored ||
                    prefs().opened() == eng::UserDefault::Opened::Fresh);
        prefs().openInMemory();
        if (!WIFSIGNALED(status)) {
            EXPECT_GT(step, 3) << "a recovery has steps";
            break;
        }
    }
}

}  // namespace
