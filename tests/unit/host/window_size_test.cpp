// The size the window opens at: a first window fitting the screen at the game's aspect, a kept size
// shrunk only when the screen is smaller.
#include <gtest/gtest.h>

#include "window/WindowSize.h"

namespace {

struct SizeCase {
    const char* name;
    WindowSize wanted, usable, expected;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstWindow : public testing::TestWithParam<SizeCase> {};

TEST_P(FirstWindow, TakesNinetyPercentOfTheTighterSideAtTheDesignAspect) {
    const SizeCase& c = GetParam();
    const WindowSize got = firstWindowSize(c.wanted, c.usable);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
}

const WindowSize kDesign{640, 1136};

INSTANTIATE_TEST_SUITE_P(Cases, FirstWindow,
                         testing::Values(
                             // A 1080-pixel laptop with a panel: the height decides.
                             SizeCase{"laptop", kDesign, {1920, 1040}, {527, 936}},
                             // The Steam Deck's 1280x800.
                             SizeCase{"deck", kDesign, {1280, 800}, {406, 720}},
                             // A 4K screen: larger than the design size.
                             SizeCase{"uhd", kDesign, {3840, 2110}, {1070, 1899}},
                             // A narrow portrait screen: the width decides.
                             SizeCase{"narrow", kDesign, {500, 1900}, {450, 799}},
                             // No screen known: the design size.
                             SizeCase{"unknown", kDesign, {0, 0}, kDesign}),
                         [](const testing::TestParamInfo<SizeCase>& param) {
                             return std::string(param.param.name);
                         });

class KeptWindow : public testing::TestWithParam<SizeCase> {};

TEST_P(KeptWindow, ShrinksOnlyWhenTheScreenIsSmaller) {
    const SizeCase& c = GetParam();
    const WindowSize got = fitToScreen(c.wanted, c.usable);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptWindow,
                         testing::Values(SizeCase{"fits", {600, 900}, {1920, 1040}, {600, 900}},
                                         SizeCase{"tootall", {640, 1136}, {1920, 1040}, {557, 988}},
                                         SizeCase{"toowide", {3000, 500}, {1920, 1040}, {1824, 304}},
                                         SizeCase{"unknown", {640, 1136}, {0, 0}, {640, 1136}}),
                         [](const testing::TestParamInfo<SizeCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
