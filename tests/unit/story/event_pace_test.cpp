#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "state/EventPace.h"

TEST(EventPace, AutoWaitsLongerForLongerLinesAndSlowerSettings) {
    const std::string shortLine = "嗯。";
    const std::string longLine = "今天的课上到很晚，回家的路上下起了小雨，我们在屋檐下等了好久。";
    for (int speed : {1, 2, 3}) {
        EXPECT_LT(EventPace::autoDelay(shortLine, speed), EventPace::autoDelay(longLine, speed)) << speed;
        EXPECT_GT(EventPace::autoDelay("", speed), 0.3f) << speed;  // even an empty line is seen
    }
    EXPECT_GT(EventPace::autoDelay(longLine, 1), EventPace::autoDelay(longLine, 2));
    EXPECT_GT(EventPace::autoDelay(longLine, 2), EventPace::autoDelay(longLine, 3));
    // Characters, not bytes: a Chinese line waits as long as a Latin one of as many characters.
    EXPECT_FLOAT_EQ(EventPace::autoDelay("你好吗", 2), EventPace::autoDelay("abc", 2));
    // A stored speed that is not one reads as normal.
    for (int bad : {0, 4, -1, 99})
        EXPECT_FLOAT_EQ(EventPace::autoDelay(longLine, bad), EventPace::autoDelay(longLine, 2));
}

TEST(EventPace, ReadRowsAreKeptPerEventAndRow) {
    Dict seen;
    const std::pair<int, int> marked[] = {{101, 1}, {101, 4}, {101, 5}, {101, 64}, {7, 2}};
    for (auto [event, row] : marked) EXPECT_FALSE(EventPace::isRead(seen, event, row));
    for (auto [event, row] : marked) EventPace::markRead(seen, event, row);
    for (auto [event, row] : marked) EXPECT_TRUE(EventPace::isRead(seen, event, row)) << event << " " << row;

    const std::pair<int, int> unread[] = {{101, 2}, {101, 3},  {101, 6}, {101, 63}, {101, 65},
                                          {101, 0}, {101, -3}, {7, 1},   {8, 2},    {1011, 1}};
    for (auto [event, row] : unread) EXPECT_FALSE(EventPace::isRead(seen, event, row)) << event << " " << row;
    EXPECT_EQ(seen.value("101").substr(0, 2), "91");  // rows 1 and 4, then row 5
    EXPECT_EQ(seen.value("7"), "2");

    // Marking again changes nothing, and an event keeps its place in the saved order.
    const StringArray order = seen.keys();
    EventPace::markRead(seen, 101, 1);
    EventPace::markRead(seen, 101, 2);
    EXPECT_EQ(seen.keys(), order);

    // A damaged bit string reads its stray digits as unread, and is mended by the next mark.
    seen.set("9", "z1");
    EXPECT_FALSE(EventPace::isRead(seen, 9, 1));
    EXPECT_TRUE(EventPace::isRead(seen, 9, 5));
    EventPace::markRead(seen, 9, 1);
    EXPECT_EQ(seen.value("9"), "11");
}

class EventPaceSettingsTest : public DataDirTest {};

TEST_F(EventPaceSettingsTest, SpeedsDefaultToNormalAndRefuseWhatIsNotOne) {
    EXPECT_EQ(EventPace::autoSpeed(), EventPace::kNormal);
    EXPECT_EQ(EventPace::textSpeed(), EventPace::kNormal);
    EventPace::setAutoSpeed(3);
    EventPace::setTextSpeed(1);
    EXPECT_EQ(EventPace::autoSpeed(), 3);
    EXPECT_EQ(EventPace::textSpeed(), 1);
    eng::UserDefault::instance().setInt("textSpeed", 7);
    EXPECT_EQ(EventPace::textSpeed(), EventPace::kNormal);
    // Narration rises faster and its lines come sooner as the text speeds up; normal is the old pace.
    EXPECT_EQ(EventPace::narrationStep(2), 2);
    EXPECT_EQ(EventPace::narrationInterval(2), 30);
    EXPECT_LT(EventPace::narrationStep(1), EventPace::narrationStep(3));
    EXPECT_GT(EventPace::narrationInterval(1), EventPace::narrationInterval(3));
}
