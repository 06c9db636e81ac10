/*
 * Checks the key order Dict keeps when values change and when one dictionary is assigned over
 * another.
 */
#include <gtest/gtest.h>

#include "data/OrderedDict.h"

TEST(OrderedDict, SetMovesAKeyToTheEndAndSetInPlaceKeepsIt) {
    Dict d;
    d.set("a", "1");
    d.set("b", "2");
    d.set("c", "3");
    d.set("a", "4");
    d.setInPlace("b", "5");
    EXPECT_EQ(d.keys(), (StringArray{"b", "c", "a"}));
    EXPECT_EQ(d.value("b"), "5");
}

TEST(OrderedDict, AssignedCopyKeepsOrderAndIsIndependent) {
    Dict source{{"x", "1"}, {"y", "2"}};
    Dict target{{"old", "0"}};
    target = source;
    EXPECT_EQ(target.keys(), (StringArray{"x", "y"}));
    EXPECT_FALSE(target.contains("old"));
    target.set("x", "9");  // the copy's own index must point into its own entries
    EXPECT_EQ(target.keys(), (StringArray{"y", "x"}));
    EXPECT_EQ(source.keys(), (StringArray{"x", "y"}));
    EXPECT_EQ(source.value("x"), "1");
    // Assigning a Dict to itself must leave entries and order alone; clearing the target before
    // copying would lose them here.
    Dict& self = target;
    target = self;
    EXPECT_EQ(target.keys(), (StringArray{"y", "x"}));
}
