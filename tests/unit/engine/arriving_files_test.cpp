// The list of content files still on their way: what is pending, for which screen, and families.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ArrivingFiles.h"
#include "story/StoryTestSupport.h"

namespace {

// Several parts can go from one name: cg_12s_ft.png loses the extension, the _ft mark and the
// number with its letter, and toufaicon3_2.png loses both numbers. A name that is nothing but a
// number has an empty family.
TEST(ArrivingFiles, FamilyDropsExtensionLanguageMarkAndNumber) {
    const struct {
        const char* name;
        const char* family;
    } cases[] = {
        {"cg_12s_ft.png", "cg"},
        {"cg_7.jpg", "cg"},
        {"button_main_setup1.png", "button_main_setup"},
        {"PPhotoUsual_default_ft.png", "PPhotoUsual_default"},
        {"music_3.mp3", "music"},
        {"12.csv", ""},
        {"sprout-font.ttf", "sprout-font"},
        {"toufaicon3_2.png", "toufaicon"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.family, eng::ArrivingFiles::family(c.name)) << c.name;
}

TEST(ArrivingFiles, ScreensWaitForTheirFamiliesOrForEverything) {
    story_test::LogCapture log;
    eng::ArrivingFiles files;
    // A screen's needs may mix families and whole file names. The line with the misspelt first
    // word adds no file and accounts for the single log line expected below.
    files.load(
        "# later pieces\n"
        "file cg_7.jpg\nfile cg_8_ft.jpg   # traditional\nfile music_3.mp3\n"
        "needs story cg\nneeds hub bg toufa\nneeds title\nneeds album music_3.mp3 bg\n"
        "flie typo.png\n");
    EXPECT_EQ(files.pendingCount(), 3u);
    EXPECT_TRUE(files.isPending("cg_8_ft.jpg"));
    EXPECT_FALSE(files.isPending("typo.png"));
    EXPECT_EQ(files.pendingFor("story"), 2u);
    // The hub is listed, but no pending file belongs to its families, so it waits for nothing,
    // unlike a screen that is not listed.
    EXPECT_EQ(files.pendingFor("hub"), 0u);
    EXPECT_EQ(files.pendingFor("title"), 0u);
    EXPECT_EQ(files.pendingFor("album"), 1u) << "a file it names";
    EXPECT_EQ(files.pendingFor("unlisted"), 3u) << "a screen the list does not know waits for all";
    EXPECT_EQ(log.lines.size(), 1u);

    const std::set<std::string> there = {"cg_7.jpg", "music_3.mp3"};
    // Files reported as present leave the list, so only cg_8_ft.jpg remains.
    files.refresh([&](const std::string& name) { return there.count(name) != 0; });
    EXPECT_EQ(files.pendingCount(), 1u);
    EXPECT_EQ(files.pendingFor("story"), 1u);
    EXPECT_EQ(files.pendingFor("unlisted"), 1u);

    // Loading replaces the old list instead of adding to it.
    files.load("");
    EXPECT_EQ(files.pendingCount(), 0u);
    EXPECT_EQ(files.pendingFor("unlisted"), 0u);
}

}  // namespace
