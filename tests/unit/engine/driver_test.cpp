/*
 * Runs small command scripts through a Driver against a live scene and checks its exit status, the
 * text it prints and the buttons that fire; the last two tests check the driver's word splitter
 * and the parsing of host options. The fixture builds the scene, and button callbacks append their
 * ids to `tapped`, so a script's effect can be told apart from what it reports in `out`. Scripts
 * pass through `run`, which makes a new Driver for each call while `out` keeps growing until a
 * test clears it. Event handling goes through a process-wide hook, which the test that installs it
 * also removes.
 */
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HostOptions.h"
#include "base/Log.h"
#include "driver/Driver.h"
#include "menu/Menu.h"
#include "platform/UserDefault.h"
#include "scene/Scene.h"

namespace {

// Answers the two virtuals with plain strings, so a script can look for pictures and texts without
// an image file being loaded. It does not override `className`, which is why the dump test expects
// "Node" for it.
struct Picture : eng::Node {
    std::string picture, text;
    std::string pictureName() const override { return picture; }
    std::string displayedText() const override { return text; }
};
// The node is autoreleased, so it must get a parent before the frame ends; SetUp adds each one to
// the tree before it runs a frame. The non-zero size gives the button around it an area that a tap
// can hit.
Picture* picture(const std::string& name, const std::string& text = "") {
    auto* p = new Picture();
    p->picture = name;
    p->text = text;
    p->setContentSize({100, 60});
    p->autorelease();
    return p;
}

// Two buttons showing "ok.png" (the second drawn above the first), one labelled "开始", a disabled one
// showing "locked.png" and one showing the second-language "next_ft.png"; window 640x960 maps 1:1 onto the
// design area (flipped in y).
class DriverTest : public EngineTest {
  protected:
    // The exit status test calls this again for each of its cases, so it must leave a complete new
    // scene behind. It does not empty `out` or `tapped`.
    void SetUp() override {
        EngineTest::SetUp();
        // `missing` counts from start-up; earlier tests of this process missed files of their own.
        eng::Log::resetCounters();
        // Set again here because the letter-box test changes it.
        eng::Director::instance().setFrameSize(640, 960);
        eng::Scene* scene = eng::Scene::create();
        eng::Menu* menu = eng::Menu::create();
        menu->setPosition(0, 0);
        // `id` is kept by the callback as a bare pointer, so pass string literals, which outlive
        // the menu.
        auto add = [&](eng::Node* image, float x, float y, const char* id) {
            auto* item =
                eng::MenuItemSprite::create(image, nullptr, [this, id](eng::Ref*) { tapped.push_back(id); });
            item->setPosition(x, y);
            menu->addChild(item);
            return item;
        };
        add(picture("ok.png"), 100, 100, "lower");
        // Same z as the first button but added later, so it is drawn above it; this is what makes
        // it match number 1 and "lower" match number 2.
        add(picture("ok.png"), 300, 100, "upper");
        eng::Node* labelled = picture("frame.png");
        // The text sits on a child of the button's image, so tap-text has to search below the
        // image to find the button.
        labelled->addChild(picture("", "开始"));
        add(labelled, 500, 500, "start");
        add(picture("locked.png"), 300, 700, "locked")->setEnabled(false);
        add(picture("next_ft.png"), 500, 300, "next in the second language");
        scene->addChild(menu);
        eng::Director::instance().runWithScene(scene);
        // This frame counts in what scripts report: "advance 0.5" adds 30 frames at 60 a second
        // and so ends at frame 31.
        frames(1);
    }
    // Returns the script's status: 0 when every command passed, 1 when a command failed, 2 when
    // the script itself is wrong.
    int run(const std::string& script) {
        std::istringstream in(script);
        Driver driver(out);
        return driver.run(in);
    }
    std::vector<std::string> tapped;
    std::ostringstream out;
};

TEST_F(DriverTest, TapsButtonsByPictureTopmostFirstOrByText) {
    // The first tap has no number and takes the topmost "ok.png"; the 2 picks the one beneath.
    // Asking for "next.png" must find the button that shows "next_ft.png".
    EXPECT_EQ(run("tap-picture ok.png\ntap-picture ok.png 2\ntap-text 开始\ntap-picture next.png\nquit\n"), 0)
        << out.str();
    EXPECT_EQ(tapped, (std::vector<std::string>{"upper", "lower", "start", "next in the second language"}));
}

TEST_F(DriverTest, TapMapsWindowPointsThroughTheLetterBox) {
    eng::Director::instance().setFrameSize(1280, 960);  // bars of 320 px left and right
    // The scale stays 1, so x is 420 - 320 = 100, and y is flipped: 960 - 860 = 100.
    EXPECT_EQ(run("tap 420 860\n"), 0) << out.str();    // design (100, 100)
    EXPECT_EQ(tapped, (std::vector<std::string>{"lower"}));
}

TEST_F(DriverTest, ExitStatusTellsFailuresFromScriptErrors) {
    struct Case {
        const char* script;
        int status;
        const char* lastLine;
    };
    for (const Case& c : {
             Case{"expect-picture ok.png\nexpect-text 开始\nadvance 0.5\n", 0, "ok advance 0.5 frame 31"},
             Case{"tap-picture locked.png\nquit\n", 1, "FAIL tap-picture locked.png: 0 matching button(s)"},
             Case{"tap-picture ok.png 3\n", 1, "FAIL tap-picture ok.png: 2 matching"},
             Case{"expect-text nothing\nquit\n", 1, "FAIL expect-text nothing: not shown"},
             Case{"wait-picture gone.png 0.5\n", 1, "FAIL wait-picture gone.png: not shown within 0.5 s"},
             Case{"# a comment\n\nfly away\n", 2, "ERROR line 3: unknown command: fly"},
             Case{"advance soon\n", 2, "ERROR line 1: usage: advance SECONDS"},
             Case{"advance 1e12\n", 2, "ERROR line 1: usage: advance SECONDS"},
             Case{"tap-text \"open\n", 2, "ERROR line 1: unclosed quote"},
             Case{"type hello\n", 1, "FAIL type: no text field has the focus"},
             Case{"finish-events 5\nmissing\n", 0, "missing pictures"},
             Case{"finish-events 5 until gone.png\n", 1,
                  "FAIL finish-events: the events ended before gone.png"},
         }) {
        // A new scene for each case keeps the frame count at 31 and stops one script from
        // affecting the next.
        SetUp();
        out.str("");
        EXPECT_EQ(run(c.script), c.status) << c.script << out.str();
        std::string text = out.str();
        // The search starts before the final newline, so it finds the end of the line before the
        // last. With a single line `rfind` gives npos, and npos + 1 wraps to 0, which takes the
        // whole text.
        std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
        EXPECT_EQ(last.compare(0, std::string(c.lastLine).size(), c.lastLine), 0) << last;
    }
}

TEST_F(DriverTest, FinishEventsFailsClearlyWithoutAnEventPlayer) {
    struct EventLayer : eng::Layer {
        const char* className() const override { return "EventLayer"; }
    };
    // No hook is installed here, so an event layer on the stage must make the command fail rather
    // than pass as if no event were left.
    auto* event = new EventLayer();
    event->init();
    event->autorelease();
    eng::Director::instance().runningScene()->addChild(event);
    EXPECT_EQ(run("finish-events 3\n"), 1);
    EXPECT_NE(out.str().find("no event player"), std::string::npos) << out.str();
}

// An event player stand-in: each answer closes one pending event (or none when stuck).
struct FakeEvents : EventDriverHook {
    int pending;
    bool stuck;
    std::vector<int> picks;
    FakeEvents(int n, bool s) : pending(n), stuck(s) {}
    bool eventOnStage(eng::Node*) override { return pending > 0; }
    bool answer(eng::Node*, Driver&, const std::function<int(int)>& pick) override {
        // Offers three choices and records the index that the driver picks.
        picks.push_back(pick(3));
        if (!stuck) --pending;
        return true;
    }
};

TEST_F(DriverTest, FinishEventsAnswersUntilNoneIsLeftOrTimeRunsOut) {
    struct Case {
        int pending;
        bool stuck;
        const char* script;
        int status;
        const char* line;
    };
    for (const Case& c : {Case{2, false, "finish-events 5\n", 0, "ok finish-events 2 answer(s)\n"},
                          Case{1, true, "finish-events 0.5\n", 1,
                               "FAIL finish-events: events still on stage after 0.5 s\n"}}) {
        out.str("");
        auto hook = std::make_unique<FakeEvents>(c.pending, c.stuck);
        // The hook owns the object from the next line on; this pointer is good only until
        // `install(nullptr)`, so `picks` is read before that.
        FakeEvents* events = hook.get();
        EventDriverHook::install(std::move(hook));
        EXPECT_EQ(run(c.script), c.status);
        EXPECT_EQ(out.str(), c.line);
        for (int p : events->picks) EXPECT_EQ(p, 0);  // "first" unless random is asked for
        EventDriverHook::install(nullptr);
    }
}

TEST_F(DriverTest, DumpPrintsOneJsonObjectPerNode) {
    EXPECT_EQ(run("dump\n"), 0);
    std::istringstream lines(out.str());
    std::string line, last;
    int objects = 0;
    while (std::getline(lines, line)) {
        if (line.front() == '{') {
            ++objects;
            EXPECT_EQ(line.back(), '}');
        }
        last = line;
    }
    // The sixth picture is the "开始" label inside "frame.png". In the path 0/0/2/0 below, the steps
    // are scene, menu, third item and its image, which puts the image at depth 3.
    EXPECT_EQ(objects, 1 + 1 + 5 + 6);  // scene, menu, five items, six pictures
    EXPECT_EQ(last, "ok dump 13 node(s)");
    EXPECT_NE(out.str().find("\"depth\":3,\"path\":\"0/0/2/0\",\"class\":\"Node\",\"picture\":\"frame.png\""),
              std::string::npos)
        << out.str();
}

TEST_F(DriverTest, PrefPrintsTheStoredValueOnOneLine) {
    // `mkdtemp` writes the chosen name over the X's, so this must be a writable array; afterwards
    // it holds the directory's path.
    char pattern[] = "/tmp/sprout-driver-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    auto& prefs = eng::UserDefault::instance();
    prefs.open(pattern);
    prefs.setBool("ismusic", true);
    prefs.setInt("gold", -3);
    // The newline must come out as a backslash and an n, or the value would take two lines of
    // output.
    prefs.setString("slot", "a\nb");
    EXPECT_EQ(run("pref ismusic\npref gold\npref slot\npref nothing\n"), 0);
    EXPECT_EQ(out.str(), "ismusic=true\ngold=-3\nslot=a\\nb\nnothing (unset)\n");
    std::filesystem::remove_all(pattern);
}

TEST(DriverWords, QuotesKeepSpacesAndEscapes) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(Driver::splitWords("tap-text \"a b \\\"c\\\"\" 2", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"tap-text", "a b \"c\"", "2"}));
}

TEST(HostOptionsParse, AcceptsTheDocumentedOptionsAndRejectsTheRest) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* error;
    };
    // Errors are compared as prefixes. "10x10" has the right form but is still refused, and "96MB"
    // shows that trailing text after a number is not ignored. A bot run needs no script, though
    // --headless alone does.
    for (const Case& c : {
             Case{{"--headless", "--script", "-", "--size", "750x1334", "--seed", "7", "--event", "12",
                   "--texture-budget", "48"},
                  true,
                  ""},
             Case{{"--help"}, true, ""},
             Case{{"--headless"}, false, "--headless needs --script"},
             Case{{"--script", "a.scn"}, false, "--script needs --headless"},
             Case{{"--size", "640"}, false, "--size wants WxH"},
             Case{{"--size", "10x10"}, false, "--size wants WxH"},
             Case{{"--seed", "-1"}, false, "--seed wants a whole number"},
             Case{{"--data-dir"}, false, "--data-dir needs a value"},
             Case{{"--texture-budget", "-5"}, false, "--texture-budget wants megabytes"},
             Case{{"--texture-budget", "96MB"}, false, "--texture-budget wants megabytes"},
             Case{{"--fly"}, false, "unknown option --fly"},
             Case{{"--headless", "--bot", "--max-plays", "12"}, true, ""},
             Case{{"--headless", "--bot", "--max-plays", "0"}, false, "--max-plays wants a whole number"},
             Case{{"--headless", "--bot", "--max-plays", "x"}, false, "--max-plays wants a whole number"},
             Case{{"--max-plays", "12"},
                  false,
                  "--strategy, --playthroughs, --parallel, --expect-ending, --max-plays"},
         }) {
        HostOptions options;
        std::string error;
        EXPECT_EQ(options.parse(c.args, error), c.ok) << c.args[0];
        EXPECT_EQ(error.compare(0, std::string(c.error).size(), c.error), 0) << error;
        if (c.ok && options.bot) {
            EXPECT_EQ(options.maxPlays, 12);
        }
        // Picks out the first case alone: --help is not headless, and the accepted bot case sets
        // none of these values.
        if (c.ok && options.headless && !options.bot) {
            EXPECT_EQ(options.width, 750);
            EXPECT_EQ(options.height, 1334);
            EXPECT_EQ(options.seed, 7u);
            EXPECT_EQ(options.eventId, "12");
            EXPECT_EQ(options.textureBudgetMb, 48);
        }
    }
}

}  // namespace
