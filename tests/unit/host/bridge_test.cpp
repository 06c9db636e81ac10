// The host bridge: what each operation logs and returns with a host that has the method and with one
// that lacks it, the share bookkeeping, the desktop host, the host's rating callback and the language
// option.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "DesktopBridge.h"
#include "HostOptions.h"
#include "foundation/BoPoint.h"
#include "foundation/PhotoFiles.h"
#include "host/DesktopHost.h"
#include "host/HostInterface.h"
#include "host/Quorin_android.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "screens/title/BeginScene.h"
#include "state/Player.h"
#include "story/StoryTestSupport.h"

namespace {

// A host offering the methods in `present`; records the calls it receives.
class FakeHost : public HostInterface {
  public:
    explicit FakeHost(std::set<std::string> present) : present_(std::move(present)) {}
    bool callVoid(const std::string& m) override { return record(m); }
    // The value is noted before the method is looked up, so ints also holds the values of calls
    // this host refuses, while calls does not.
    bool callVoidInt(const std::string& m, int value) override {
        ints.push_back(value);
        return record(m);
    }
    // A missing method returns false and leaves result as the caller set it, so a bridge has to go
    // by the return value.
    bool callInt(const std::string& m, int& result) override {
        if (!record(m)) return false;
        result = intResult;
        return true;
    }
    bool callString(const std::string& m, std::string& result) override {
        if (!record(m)) return false;
        // A method without a prepared text yields an empty string, since operator[] inserts one
        // for an unknown key.
        result = strings[m];
        return true;
    }
    std::vector<std::string> calls;
    std::vector<int> ints;
    std::map<std::string, std::string> strings;
    // One answer serves all int methods of this host; a test changes it before the call.
    int intResult = 1;

  private:
    // The shared gate of the four overrides. A name outside present_ is refused without a trace in
    // calls, so calls lists just what the host carried out.
    bool record(const std::string& m) {
        if (!present_.count(m)) return false;
        calls.push_back(m);
        return true;
    }
    std::set<std::string> present_;
};

// One bridge operation without arguments or result. onCall is logged whether or not the host has
// the method; onMissing follows it when the method is absent.
struct VoidCase {
    void (Quorin_android::*op)();
    const char* method;
    const char* onCall;
    const char* onMissing;
};

// The texts are written out because they follow no single pattern: c2d_moregames logs "try to
// moregames", c2d_exit_game logs its bare name, and showGBA calls a host method with a different
// name.
const VoidCase kVoidCases[] = {
    {&Quorin_android::c2d_hideAd, "c2d_hideAd", "try to c2d_hideAd", "c2d_hideAd not found"},
    {&Quorin_android::c2d_ShowInterstitialAd, "c2d_ShowInterstitialAd", "try to c2d_ShowInterstitialAd",
     "c2d_ShowInterstitialAd not found"},
    {&Quorin_android::c2d_showAd, "c2d_showAd", "try to c2d_showAd", "c2d_showAd not found"},
    {&Quorin_android::c2d_exit_game, "c2d_exit_game", "c2d_exit_game", "c2d_exit_game 此函数不存在"},
    {&Quorin_android::c2d_moregames, "c2d_moregames", "try to moregames", "c2d_moregames not found"},
    {&Quorin_android::c2d_goContact, "c2d_goContact", "try to goContact", "c2d_goContact not found"},
    {&Quorin_android::showGBA, "c2d_showGBA", "try to c2d_showGBA", "c2d_showGBA not found"},
    {&Quorin_android::facebookAttention, "c2d_facebookAttention", "try to c2d_facebookAttention",
     "c2d_facebookAttention not found"},
};

struct TextCase {
    // One operation that returns text. It needs no log columns: the bridge logs the method name
    // itself, and the line for a missing method is that name plus a fixed ending.
    std::string (Quorin_android::*op)();
    const char* method;
};

const TextCase kTextCases[] = {
    {&Quorin_android::c2d_get_umeng_channel, "c2d_get_umeng_channel"},
    {&Quorin_android::c2d_get_game_version, "c2d_get_game_version"},
    {&Quorin_android::c2d_get_game_code, "c2d_get_game_code"},
};

// Gives each test a fresh temporary world, a log capture and a player with nothing shared, so the
// expected coins and counts can be written as absolute numbers.
class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player.newWorld();
        // Set after newWorld(), so whatever a new world starts with does not enter the sums: one
        // paid share then reads as exactly 300.
        player.coins = 0;
        player.shareCount = 0;
        player.sharedPhotos.clear();
    }
    // The bookkeeping the game hangs on the bridge.
    Quorin_android::ShareListener sharesTo(Player& p) {
        // The listener holds the player by reference, so the player must outlive the bridge. Here
        // it is a fixture member, and the bridges are locals of the test bodies.
        return [&p](int photo) { p.notePhotoShared(photo); };
    }
    // Members are built in this order and destroyed in reverse, so the temporary world exists
    // before the player and is still there when the player goes.
    story_test::TempWorld world;
    story_test::LogCapture log;
    Player player;
};

TEST_F(BridgeTest, VoidCallsReachThePresentMethodOrLogThatItIsMissing) {
    for (const VoidCase& c : kVoidCases) {
        FakeHost present({c.method}), absent({});
        Quorin_android withIt(&present, sharesTo(player)), without(&absent, sharesTo(player));
        // Cleared after both bridges are built and again between the two calls, because the checks
        // compare the whole log and not just a part of it.
        log.lines.clear();
        (withIt.*c.op)();
        EXPECT_EQ(present.calls, std::vector<std::string>{c.method});
        EXPECT_EQ(log.lines, std::vector<std::string>{c.onCall}) << c.method;
        log.lines.clear();
        (without.*c.op)();
        // The attempt is logged first and the missing method second; the comparison fixes the
        // order as well as the wording.
        EXPECT_EQ(log.lines, (std::vector<std::string>{c.onCall, c.onMissing})) << c.method;
    }
}

TEST_F(BridgeTest, TextCallsReturnTheHostsTextOrEmpty) {
    for (const TextCase& c : kTextCases) {
        FakeHost present({c.method}), absent({});
        // Text with non-ASCII characters and a space shows that the host's string comes back
        // unchanged.
        present.strings[c.method] = "渠道 1.0";
        Quorin_android withIt(&present, sharesTo(player)), without(&absent, sharesTo(player));
        log.lines.clear();
        EXPECT_EQ((withIt.*c.op)(), "渠道 1.0");
        EXPECT_EQ(log.lines, std::vector<std::string>{c.method});
        log.lines.clear();
        EXPECT_EQ((without.*c.op)(), "");
        EXPECT_EQ(log.lines, (std::vector<std::string>{c.method, std::string(c.method) + " 此函数不存在"}));
    }
}

TEST_F(BridgeTest, TheGuideIsOfferedOnlyWhenTheHostAnswersOne) {
    struct Case {
        bool present;
        int answer;
        // Only an answer of exactly 1 offers the guide. 2 counts as no, and the 1 prepared in the
        // last case is never delivered because the host lacks the method.
        bool expected;
    } cases[] = {{true, 1, true}, {true, 0, false}, {true, 2, false}, {false, 1, false}};
    for (const Case& c : cases) {
        // Both branches name the set type, since a bare braced list has no type that the
        // conditional operator could work with.
        FakeHost host(c.present ? std::set<std::string>{"c2d_canShowGBA"} : std::set<std::string>{});
        host.intResult = c.answer;
        Quorin_android bridge(&host, sharesTo(player));
        log.lines.clear();
        EXPECT_EQ(bridge.canShowGBA(), c.expected) << c.present << " " << c.answer;
        EXPECT_TRUE(log.has("get c2d_canShowGBA"));
        // Checked in both directions: the line must appear when the method is missing and must not
        // appear when it is there, even if the answer was no.
        EXPECT_EQ(log.has("c2d_canShowGBA not found"), !c.present);
    }
}

TEST_F(BridgeTest, TheFirstShareOfAPhotoPaysAndEveryShareCounts) {
    FakeHost host({"c2d_goShare"});
    Quorin_android bridge(&host, sharesTo(player));
    // Photo 7 pays 300 and counts 1. Sharing it again leaves the coins at 300 and counts 2. Photo
    // 8 is new, so the coins reach 600 and the count 3.
    bridge.c2d_goShare(7);
    EXPECT_EQ(player.coins, 300);
    EXPECT_EQ(player.shareCount, 1);
    bridge.c2d_goShare(7);
    EXPECT_EQ(player.coins, 300);
    EXPECT_EQ(player.shareCount, 2);
    bridge.c2d_goShare(8);
    EXPECT_EQ(player.coins, 600);
    EXPECT_EQ(player.shareCount, 3);
    // The host is asked on a repeated share too; it is only the payment that depends on
    // sharedPhotos.
    EXPECT_EQ(host.ints, (std::vector<int>{7, 7, 8}));
    EXPECT_EQ(player.sharedPhotos, (StringArray{"7", "8"}));
    // Saved with the world.
    Player reloaded;
    // The test never saves by itself, so what a second player loads here was written by the
    // sharing.
    reloaded.loadPhotoFile();
    EXPECT_EQ(reloaded.shareCount, 3);
    EXPECT_EQ(reloaded.coins, 600);
}

TEST_F(BridgeTest, ASharingWithoutTheHostMethodStillCounts) {
    FakeHost host({});
    Quorin_android bridge(&host, sharesTo(player));
    // The listener runs although the host refused the call, so the reward does not depend on the
    // host being able to share.
    bridge.c2d_goShare(3);
    EXPECT_TRUE(log.has("c2d_goShare 此函数不存在"));
    EXPECT_EQ(player.shareCount, 1);
    EXPECT_EQ(player.coins, 300);
}

// Both calls go through the same shared bridge. That each host receives one of them shows that the
// default host is looked up at the call and not kept from first use.
TEST_F(BridgeTest, TheGamesBridgeTalksToTheDefaultHostOfTheMoment) {
    // The Android glue sets its host at library load, which may come after the bridge was first used.
    HostInterface* before = Quorin_android::defaultHost();
    FakeHost first({"c2d_showAd"}), second({"c2d_showAd"});
    Quorin_android::setDefaultHost(&first);
    Quorin_android::shared().c2d_showAd();
    Quorin_android::setDefaultHost(&second);
    Quorin_android::shared().c2d_showAd();
    // first and second are locals, so the earlier host must be back before they go out of scope;
    // otherwise the default would point at destroyed objects.
    Quorin_android::setDefaultHost(before);
    EXPECT_EQ(first.calls, std::vector<std::string>{"c2d_showAd"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"c2d_showAd"});
}

TEST_F(BridgeTest, TheDesktopHostOnlyKnowsExitWhichEndsTheGame) {
    eng::Director& director = eng::Director::instance();
    director.reset();
    DesktopHost desktop;
    Quorin_android bridge(&desktop, sharesTo(player));
    bridge.c2d_showAd();
    EXPECT_TRUE(log.has("c2d_showAd not found"));
    EXPECT_FALSE(bridge.canShowGBA());
    EXPECT_EQ(bridge.c2d_get_game_version(), "");
    log.lines.clear();
    bridge.c2d_exit_game();
    // The single line means that the method was found; a missing one would have added a second
    // line.
    EXPECT_EQ(log.lines, std::vector<std::string>{"c2d_exit_game"});
    // The end is checked after a turn of the main loop, which is where the director acts on the
    // exit request.
    director.mainLoop(1.0f / 60);
    EXPECT_TRUE(director.isEnded());
    // The director is shared, so its ended state is cleared before another test uses it.
    director.reset();
}

TEST_F(BridgeTest, TheDesktopExecutableAnswersWithItsBuild) {
    std::vector<std::string> opened;
    // Stands in for opening a page on the desktop: it records the address and reports success, so
    // nothing is launched.
    auto opener = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    // The three values are the version, the build name and the page address, empty here. The first
    // two return in the title line as "v 1.2.0" and the part in brackets.
    DesktopBridge desktop({"1.2.0", "v1.2.0-3-gabc1234", ""}, opener);
    Quorin_android bridge(&desktop, sharesTo(player));
    EXPECT_EQ(BeginScene::versionLine(bridge.c2d_get_umeng_channel(), bridge.c2d_get_game_version(),
                                      bridge.c2d_get_game_code()),
              "desktop v 1.2.0 (v1.2.0-3-gabc1234)");

    // Without a page there is nothing to open, and the title hides the button.
    EXPECT_FALSE(bridge.canShowMoreGames());
    bridge.c2d_moregames();
    bridge.c2d_goContact();
    EXPECT_TRUE(opened.empty());
    DesktopBridge withPage({"1.2.0", "v1.2.0", "https://example.org/sprout"}, opener);
    Quorin_android pageBridge(&withPage, sharesTo(player));
    EXPECT_TRUE(pageBridge.canShowMoreGames());
    log.lines.clear();
    pageBridge.c2d_moregames();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/sprout"});
    EXPECT_FALSE(log.has("c2d_moregames not found"));
    // "Contact us" leads to the same page.
    pageBridge.c2d_goContact();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/sprout", "https://example.org/sprout"}));
    EXPECT_FALSE(log.has("c2d_goContact not found"));
}

TEST_F(BridgeTest, TheDesktopShareSavesThePhotoOpensItsFolderAndCounts) {
    world.writePicture("cg_30.jpg", 8, 6);
    // The pictures folder lies inside the temporary world, so the saved photo stays out of the
    // user's own folder.
    const std::string pictures = world.data + "/pictures";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    std::vector<std::string> opened;
    DesktopBridge desktop({"1.0.0", "v1.0.0", ""}, [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Quorin_android bridge(&desktop, sharesTo(player));
    bridge.c2d_goShare(30);
    // The source is a .jpg, and the saved copy is a .png in a Sprout folder below the pictures
    // folder.
    EXPECT_TRUE(eng::FileUtils::exists(pictures + "/Sprout/cg_30.png"));
    EXPECT_EQ(opened, std::vector<std::string>{"file://" + pictures + "/Sprout"});
    EXPECT_FALSE(log.has("c2d_goShare 此函数不存在"));
    EXPECT_EQ(player.shareCount, 1);
    EXPECT_EQ(player.coins, 300);
    // A picture that cannot be read is not opened, but the share still counts.
    bridge.c2d_goShare(31);
    // Still the one opening from photo 30.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(player.shareCount, 2);
    // The environment belongs to the whole process, so later tests must not find this folder in
    // it.
    unsetenv("XDG_PICTURES_DIR");
}

TEST(PicturesFolder, TheUserDirsLineWithHomeExpanded) {
    struct Case {
        const char* userDirs;
        const char* folder;
    };
    // The first case has a comment and another folder's line before the wanted one, and $HOME
    // becomes /home/a. An absolute path is taken as it is. A relative path, a missing entry and an
    // empty text all give an empty result.
    const Case cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/a/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"relative/x\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhotoFiles::picturesDirOf(c.userDirs, "/home/a"), c.folder) << c.userDirs;
}

TEST_F(BridgeTest, TheRatingCallbackClearsCanTalk) {
    eng::UserDefault::instance().setBool("cantalk_y", true);
    Quorin_android::commentCallback();
    EXPECT_FALSE(eng::UserDefault::instance().getBool("cantalk_y"));
    // The key is stored as false and not removed. getBool alone could not show this, since a
    // missing key may read as false too.
    EXPECT_TRUE(eng::UserDefault::instance().has("cantalk_y"));
}

TEST(LanguageSetting, OptionAndFileNames) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Compared only when parsing succeeds, so the 1 in the refused cases is a filler.
        int language;
    } cases[] = {
        {{}, true, 1},
        {{"--language", "2"}, true, 2},
        {{"--language", "1"}, true, 1},
        {{"--language", "3"}, false, 1},
        {{"--language", "zh"}, false, 1},
        {{"--language"}, false, 1},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so the empty argument list shows the default language 1 and
        // not the value of the case before.
        HostOptions options;
        std::string error;
        EXPECT_EQ(options.parse(c.args, error), c.ok) << error;
        // A refused argument must produce a message that names the option, so the user can tell
        // which one was wrong.
        if (c.ok)
            EXPECT_EQ(options.language, c.language);
        else
            EXPECT_NE(error.find("--language"), std::string::npos);
    }
    story_test::LogCapture log;
    // Language 2 puts _ft before the extension, so reward.csv becomes reward_ft.csv; language 1
    // leaves names alone.
    BoPoint::setLanguage(2);
    EXPECT_EQ(BoPoint::LB("reward.csv"), "reward_ft.csv");
    EXPECT_EQ(BoPoint::LB("PcommentText_default.plist"), "PcommentText_default_ft.plist");
    // A number that is not a known language is logged and the current one, 2, stays in force.
    BoPoint::setLanguage(7);
    EXPECT_EQ(BoPoint::Language(), 2);
    EXPECT_TRUE(log.has("language 7 refused"));
    // The language is static state, so the test ends with 1 for those that follow.
    BoPoint::setLanguage(1);
    EXPECT_EQ(BoPoint::LB("reward.csv"), "reward.csv");
}

}  // namespace
