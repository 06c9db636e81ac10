// The engine context: a second one stands in for the first while it lives, each keeps its own state,
// and nothing in one touches the disk until the host names a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Ref.h"
#include "context/Engine.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scheduler.h"

namespace {

namespace fs = std::filesystem;

// Points HOME and XDG_DATA_HOME at an empty folder for the test, and back after it.
class FakeHome {
  public:
    FakeHome() {
        char pattern[] = "/tmp/sprout-home-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "";
        keep("HOME", oldHome_);
        keep("XDG_DATA_HOME", oldXdg_);
        setenv("HOME", dir_.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
    }
    ~FakeHome() {
        restore("HOME", oldHome_);
        restore("XDG_DATA_HOME", oldXdg_);
        fs::remove_all(dir_);
    }
    const std::string& dir() const { return dir_; }
    bool empty() const { return fs::is_empty(dir_); }

  private:
    struct Saved {
        bool set = false;
        std::string value;
    };
    static void keep(const char* name, Saved& saved) {
        const char* v = std::getenv(name);
        saved.set = v != nullptr;
        if (v) saved.value = v;
    }
    static void restore(const char* name, const Saved& saved) {
        if (saved.set)
            setenv(name, saved.value.c_str(), 1);
        else
            unsetenv(name);
    }
    std::string dir_;
    Saved oldHome_, oldXdg_;
};

TEST(EngineContext, AnInnerContextStandsInAndTheOuterComesBackWithItsOwnState) {
    eng::Engine* outer = eng::Engine::current();
    ASSERT_NE(outer, nullptr);
    eng::UserDefault::instance().openInMemory();
    eng::UserDefault::instance().setString("who", "outer");
    eng::Director::instance().setDesignResolution(640, 960);
    {
        eng::Engine inner;
        EXPECT_EQ(eng::Engine::current(), &inner);
        EXPECT_EQ(&eng::Director::instance(), &inner.director());
        EXPECT_EQ(&eng::UserDefault::instance(), &inner.preferences());
        EXPECT_EQ(eng::UserDefault::instance().getString("who"), "");
        eng::UserDefault::instance().setString("who", "inner");

        // A node made now schedules on the inner director, and what it left there goes with it.
        eng::Ptr<eng::Node> node = eng::Node::create();
        node->schedule("tick", [](float) {});
        EXPECT_TRUE(inner.director().scheduler().isScheduled(node.get(), "tick"));
        EXPECT_FALSE(outer->director().scheduler().isScheduled(node.get(), "tick"));
        node->unscheduleAllSelectors();
        EXPECT_EQ(node->stage().design.height, 1136);  // the inner director's own design size
    }
    EXPECT_EQ(eng::Engine::current(), outer);
    EXPECT_EQ(&eng::Director::instance(), &outer->director());
    EXPECT_EQ(eng::UserDefault::instance().getString("who"), "outer");
    EXPECT_EQ(eng::Director::instance().winSize().height, 960);
}

TEST(EngineContext, NothingIsWrittenUnderHomeUntilTheHostNamesAFolder) {
    FakeHome home;
    {
        eng::Engine engine;
        EXPECT_EQ(engine.files().writablePath(), "");
        // A store used before it was opened keeps what it is given, in memory.
        engine.preferences().setString("name", "kept");
        EXPECT_EQ(engine.preferences().getString("name"), "kept");
        EXPECT_EQ(engine.preferences().path(), ":memory:");
        EXPECT_TRUE(engine.preferences().flush());
    }
    EXPECT_TRUE(home.empty());
    EXPECT_EQ(eng::FileUtils::defaultWritablePath(), home.dir() + "/data/sprout");
    EXPECT_TRUE(home.empty());  // naming the default is not creating it
}

}  // namespace
