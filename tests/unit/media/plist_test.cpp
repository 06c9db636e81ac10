/*
 * Checks how PlistValue reads property lists from files and from memory, and what it answers for
 * absent, broken or too deeply nested input. Failures show up in two places, a none value and a
 * logged line, so the tests pair the parsed value with a LogCapture made before the read. The
 * helpers in the middle build nested XML, bracket and binary input of a chosen depth for the limit
 * tests.
 */
#include <gtest/gtest.h>

#include <plist/plist.h>

#include <cstdlib>

#include "MediaTestSupport.h"
#include "platform/Plist.h"

using eng::PlistValue;

TEST(Plist, ReadsEveryKindFromFixture) {
    media_test::LogCapture log;
    PlistValue root = PlistValue::load(SPROUT_TEST_FIXTURES "/media/sample.plist");
    ASSERT_TRUE(root.isDict());
    // Keys come back in the order of the file, not sorted.
    EXPECT_EQ((std::vector<std::string>{"zeta", "alpha", "ratio", "on", "blob", "when", "list"}),
              root.keys());
    EXPECT_EQ("你好，世界", root["zeta"].asString());
    EXPECT_EQ(-42, root["alpha"].asInt());
    // A number can also be read as text.
    EXPECT_EQ("-42", root["alpha"].asString());
    EXPECT_DOUBLE_EQ(0.75, root["ratio"].asReal());
    EXPECT_TRUE(root["on"].asBool());
    // The length is given because the data starts with a zero byte, where a plain literal would
    // end.
    EXPECT_EQ(std::string("\x00\x01\x02\xff", 4), root["blob"].asData());
    EXPECT_DOUBLE_EQ(86400.0, root["when"].asDate());
    ASSERT_EQ(2u, root["list"].size());
    EXPECT_EQ(12, root["list"][0].asInt());
    EXPECT_EQ("deep", root["list"][1]["inner"].asString());
    EXPECT_TRUE(log.lines.empty());
}

TEST(Plist, AbsentValuesReadAsEmpty) {
    PlistValue root = PlistValue::parse("<plist><dict><key>a</key><string>x</string></dict></plist>");
    // A failed lookup yields a none value that can itself be looked into, by key or by index, so a
    // chain needs no check at each step.
    const PlistValue& missing = root["nope"]["deeper"][3];
    EXPECT_TRUE(missing.isNone());
    EXPECT_EQ("", missing.asString());
    EXPECT_EQ(0, missing.asInt());
    EXPECT_TRUE(missing.asDict().empty());
    EXPECT_TRUE(root["a"].asArray().empty());  // a string is no array
}

TEST(Plist, BrokenInputLogsOneLineAndYieldsNone) {
    media_test::TempContent content;
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"truncated.plist", "<?xml version=\"1.0\"?><plist><dict><key>a</key><string>x"},
        {"garbage.plist", "this is not a property list"},
        {"empty.plist", ""},
        {"mismatched.plist", "<plist><dict><key>a</key><array></dict></plist>"},
    };
    for (const Case& c : cases) {
        content.write(c.name, c.text);
        // A new capture for each case, so the count of one line covers this file alone.
        media_test::LogCapture log;
        PlistValue v = PlistValue::load(c.name);
        EXPECT_TRUE(v.isNone()) << c.name;
        EXPECT_EQ(1u, log.lines.size()) << c.name;
        EXPECT_EQ(1, log.count(std::string("broken plist ") + c.name)) << c.name;
    }
    media_test::LogCapture log;
    EXPECT_TRUE(PlistValue::load("absent.plist").isNone());
    EXPECT_EQ((std::vector<std::string>{"missing file absent.plist"}), log.lines);
}

namespace {

// Reserves the full length first, since the deepest case repeats its text 200000 times.
std::string repeat(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The depth counts arrays alone: the string inside 64 of them is still accepted.
std::string nestedXml(int depth) {
    return "<?xml version=\"1.0\"?><plist>" + repeat("<array>", depth) + "<string>x</string>" +
           repeat("</array>", depth) + "</plist>";
}

// Brackets pass for a plist once a string in them looks like one.
std::string nestedBrackets(int depth) {
    return repeat("[", depth) + "\"<array>\"" + repeat("]", depth);
}

// The root is the first level, so the loop adds depth - 1 arrays. Appending gives each array to
// its parent, and freeing the root frees the whole chain.
std::string nestedBinary(int depth) {
    plist_t root = plist_new_array();
    plist_t inner = root;
    for (int i = 1; i < depth; ++i) {
        plist_t next = plist_new_array();
        plist_array_append_item(inner, next);
        inner = next;
    }
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // Binary plists contain zero bytes, so the copy goes by length.
    std::string out(bytes, length);
    std::free(bytes);
    plist_free(root);
    return out;
}

}  // namespace

TEST(Plist, NestingDeeperThanSixtyFourIsRefusedBeforeItIsRead) {
    struct Case {
        const char* name;
        std::string text;
        bool refused;
    };
    // 64 and 65 pin the limit from both sides. 200000 levels would run a reader that recurses per
    // level out of stack, so the refusal has to come first.
    const Case cases[] = {
        {"xml 64", nestedXml(64), false},        {"xml 65", nestedXml(65), true},
        {"xml 200000", nestedXml(200000), true}, {"brackets 200000", nestedBrackets(200000), true},
        {"binary 10", nestedBinary(10), false},  {"binary 65", nestedBinary(65), true},
    };
    for (const Case& c : cases) {
        media_test::LogCapture log;
        PlistValue v = PlistValue::parse(c.text, c.name);
        EXPECT_EQ(c.refused, v.isNone()) << c.name;
        EXPECT_EQ(c.refused ? 1 : 0,
                  log.count(std::string("broken plist ") + c.name + ": nested deeper than 64 levels"))
            << c.name;
    }
}

// A binary trailer whose offset table would start inside the trailer itself is refused without
// reading past the end (the depth check once read there).
TEST(Plist, BinaryOffsetTableInsideTheTrailerIsRefused) {
    std::string bytes = nestedBinary(10);
    // The last 8 bytes of a binary plist hold the offset of its offset table. This value makes the
    // table start at that very field.
    const uint64_t table = bytes.size() - 8;
    // The field is big-endian: the first byte takes the top 8 bits (shift 56), the last the lowest
    // (shift 0).
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + static_cast<size_t>(i)] = static_cast<char>(table >> (56 - 8 * i));
    media_test::LogCapture log;
    EXPECT_TRUE(PlistValue::parse(bytes, "trailer.plist").isNone());
    EXPECT_EQ(1, log.count("broken plist trailer.plist"));
}

// A default value becomes a dictionary on the first set, and set returns the dictionary for
// chaining. Setting "b" again keeps its first place, and its new text "3" still reads as the
// number 3.
TEST(Plist, SetReplacesInPlaceAndKeepsOrder) {
    PlistValue d;
    d.set("b", PlistValue::makeInteger(1))
        .set("a", PlistValue::makeInteger(2))
        .set("b", PlistValue::makeString("3"));
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), d.keys());
    EXPECT_EQ(3, d["b"].asInt());
}
