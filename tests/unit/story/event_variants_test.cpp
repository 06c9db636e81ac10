// Variants told in turns: the draw, and a list's memory of what it gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "state/EventVariants.h"

TEST(EventVariants, DrawTakesTheLeastPlayedButNeverTheLastOne) {
    struct Case {
        const char* entry;
        int last;
        std::map<int, int> plays;
        long r;
        int id;
    };
    const Case cases[] = {
        {"41", 0, {}, 3, 41},                                  // one event stays itself
        {"41", 41, {{41, 9}}, 3, 41},                          // ...and repeats, having no other
        {"41|51|52", 0, {}, 4, 51},                            // nothing played: r picks among all
        {"41|51|52", 0, {{41, 2}, {51, 1}}, 0, 52},            // the one never played
        {"41|51|52", 0, {{41, 2}, {51, 1}, {52, 1}}, 1, 52},   // r among the two played least
        {"41|51|52", 52, {{41, 2}, {51, 2}, {52, 0}}, 0, 41},  // the last one even when played least
        {"41|51|52", 52, {{41, 3}, {51, 2}, {52, 0}}, 5, 51},
        {"41||x|-3|52", 41, {}, 0, 52},  // empty, broken and negative parts are skipped
        {"", 0, {}, 1, 0},
        {"0", 0, {}, 1, 0},
        {"41|51", 0, {}, -1, 41},  // a negative draw lands on a variant
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, EventVariants::draw(c.entry, c.last, c.plays, c.r)) << c.entry << " last " << c.last;
}

TEST(EventVariants, ListsSharingAPoolComeRoundEvenly) {
    // Two courses with two scripts of their own and three shared, drawn in turns; the draw's r is
    // always 0, the worst luck for a draw that only avoids the last one.
    EventVariants v;
    const char* const lists[] = {"1|2|10|11|12", "3|4|10|11|12"};
    for (int n = 0; n < 140; ++n) {
        const int id = v.drawFor(n % 2 ? "b" : "a", lists[n % 2], 0);
        v.played(id);
    }
    int most = 0, fewest = 1000;
    for (int id : {1, 2, 3, 4, 10, 11, 12}) {
        most = std::max(most, v.plays(id));
        fewest = std::min(fewest, v.plays(id));
    }
    EXPECT_LE(most, 140 / 7 + 1);
    EXPECT_GE(fewest, 140 / 7 - 1);
}

TEST(EventVariants, EachListRemembersItsOwnLastUntilCleared) {
    EventVariants v;
    EXPECT_EQ(1, v.drawFor("a", "1|2", 0));
    EXPECT_EQ(1, v.drawFor("b", "1|2", 0)) << "another list does not know what \"a\" gave";
    EXPECT_EQ(2, v.drawFor("a", "1|2", 0));
    v.played(2);
    EXPECT_EQ(1, v.plays(2));
    v.clear();
    EXPECT_EQ(0, v.plays(2));
    EXPECT_EQ(1, v.drawFor("a", "1|2", 0)) << "a cleared list may give its first one again";
}
