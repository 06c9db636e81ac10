/*
 * Checks how a month's remark is picked from a plist array of conditions with their lines, and how
 * the figures those conditions test are drawn from a report's changes. The helpers build the plist
 * and the month by hand, so the picking tests need no player or data folder. They hand both to
 * pick with a number that selects among the lines of the entry that fits. The last test covers the
 * step before, from current values and changes to a month.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Plist.h"
#include "state/MonthComment.h"

namespace {

// The text goes into the XML unescaped, so a condition or line holding "<" or "&" would not parse
// as meant.
eng::PlistValue entries(const std::string& xml) {
    return eng::PlistValue::parse("<?xml version=\"1.0\"?><plist version=\"1.0\"><array>" + xml +
                                  "</array></plist>");
}

std::string entry(const char* when, std::vector<const char*> lines) {
    std::string xml =
        "<dict><key>when</key><string>" + std::string(when) + "</string><key>lines</key><array>";
    for (const char* line : lines) xml += "<string>" + std::string(line) + "</string>";
    return xml + "</array></dict>";
}

// Five ints stand in a row, so two swapped arguments still compile.
MonthComment::Month month(int coins, int stamina, int tired, int gained, int coinsBy, bool quiet = false) {
    MonthComment::Month m;
    m.coins = coins;
    m.stamina = stamina;
    m.tired = tired;
    m.gained = gained;
    m.coinsBy = coinsBy;
    m.quiet = quiet;
    return m;
}

}  // namespace

TEST(MonthComment, TheFirstEntryThatFitsTheMonthSpeaks) {
    const eng::PlistValue list =
        entries(entry("poor 200", {"poor"}) + entry("ill", {"ill"}) + entry("worn 30", {"worn"}) +
                entry("spent 1000", {"spent"}) + entry("gained 25", {"gained"}) +
                entry("earned 500", {"earned"}) + entry("quiet", {"quiet"}) + entry("always", {"always"}));
    struct Case {
        MonthComment::Month month;
        const char* said;
    };
    // The numbers sit on the limits: a gain of 25 fits "gained 25" and 24 does not, and -1000 fits
    // "spent 1000" while -999 does not. The ill month has a margin of -20, which would fit "worn
    // 30" too, but "ill" stands earlier.
    const Case cases[] = {
        {month(199, 100, 0, 40, 900), "poor"},     // money first, whatever else went well
        {month(500, 20, 40, 0, 0), "ill"},         // stamina below tiredness
        {month(500, 60, 31, 0, 0), "worn"},        // a margin of 29
        {month(500, 60, 30, 30, -1000), "spent"},  // a margin of 30 is not worn
        {month(500, 60, 0, 25, -999), "gained"},  {month(500, 60, 0, 24, 500), "earned"},
        {month(500, 60, 0, 0, 0, true), "quiet"}, {month(500, 60, 0, 3, -20), "always"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.said, MonthComment::pick(list, c.month, 0)) << c.said;
}

// With three lines the number wraps round: 24 % 3 is 0 and gives "a", 25 gives "b", 26 gives "c".
// "poor" without its number is skipped even at 0 coins, and an empty list gives an empty string.
TEST(MonthComment, LinesTakeTurnsAndUnknownConditionsArePassedOver) {
    const eng::PlistValue list = entries(entry("sunny 3", {"never"}) + entry("poor", {"no number"}) +
                                         entry("always", {"a", "b", "c"}));
    const MonthComment::Month m = month(0, 60, 0, 0, 0);
    EXPECT_EQ("a", MonthComment::pick(list, m, 24));
    EXPECT_EQ("b", MonthComment::pick(list, m, 25));
    EXPECT_EQ("c", MonthComment::pick(list, m, 26));
    EXPECT_EQ("", MonthComment::pick(entries(""), m, 0));
}

TEST(MonthComment, TheMonthIsReadFromTheReportsLines) {
    MonthOpening::Values now;
    now.coins = 150;
    now.attributes.assign(12, 0);
    now.attributes[0] = 70;  // physical_power
    now.attributes[8] = 20;  // tired
    // Only the 6 of iq counts as gained; the fall of 2 in feel is not taken off, or the sum would
    // be 4.
    const MonthComment::Month m =
        MonthComment::of(now, {{"iq", 6}, {"sin", 4}, {"feel", -2}, {"tired", 9}, {"coins", -210}});
    EXPECT_EQ(150, m.coins);
    EXPECT_EQ(70, m.stamina);
    EXPECT_EQ(20, m.tired);
    EXPECT_EQ(6, m.gained);  // naughtiness and tiredness rising are not her gains
    EXPECT_EQ(-210, m.coinsBy);
    EXPECT_FALSE(m.quiet);
    EXPECT_TRUE(MonthComment::of(now, {}).quiet);
}
