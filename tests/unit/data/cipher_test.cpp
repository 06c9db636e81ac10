/*
 * Pins the data file format layer by layer: RC4 alone, Base64 alone, then both together as
 * encipher and decipher, and last the rule for keys. Published vectors and a stored fixture fix
 * the exact bytes, because a round trip alone would also pass if both directions changed in the
 * same way.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataCipher.h"
#include "platform/FileUtils.h"

namespace {

// The loop variable is unsigned so that bytes from 0x80 up shift to an index of 8..15 and not to a
// negative one.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string fixture(const std::string& name) {
    std::string text;
    // A failed read marks the test as failed but does not stop it; the caller still gets the
    // string.
    EXPECT_TRUE(eng::FileUtils::readFile(std::string(SPROUT_TEST_FIXTURES) + "/data/" + name, text)) << name;
    return text;
}

}  // namespace

TEST(DataCipher, Rc4MatchesPublishedVectors) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipherHex;
    } cases[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    };
    for (const Case& c : cases) {
        std::string enciphered = DataCipher::rc4(c.plain, c.key);
        EXPECT_EQ(hex(enciphered), c.cipherHex) << c.key;
        // RC4 combines the data with a key stream by exclusive or, so the same call with the same
        // key also deciphers.
        EXPECT_EQ(DataCipher::rc4(enciphered, c.key), c.plain) << c.key;
    }
}

TEST(DataCipher, Base64MatchesRfc4648Vectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        // A line length of 0 turns wrapping off.
        EXPECT_EQ(DataCipher::base64Encode(c.plain, 0), c.encoded);
        std::string decoded;
        ASSERT_TRUE(DataCipher::base64Decode(c.encoded, decoded)) << c.encoded;
        EXPECT_EQ(decoded, c.plain);
    }
}

TEST(DataCipher, WrappedBase64DecodesLikeUnbrokenText) {
    std::string bytes;
    // Since 7 is odd, the products run through all 256 byte values within the first 256 steps. The
    // 500 bytes encode to 668 characters, which wrap to eight lines of 76 and one of 60.
    for (int i = 0; i < 500; ++i) bytes += static_cast<char>(i * 7);
    std::string wrapped = DataCipher::base64Encode(bytes);
    std::string flat = DataCipher::base64Encode(bytes, 0);

    // Lines of 76, each ended by a line feed.
    size_t start = 0;
    while (start < wrapped.size()) {
        size_t end = wrapped.find('\n', start);
        // The last line needs its line feed as well; stopping here also keeps start from wrapping
        // round to 0 and looping for ever.
        ASSERT_NE(end, std::string::npos);
        if (end + 1 < wrapped.size()) {
            EXPECT_EQ(end - start, 76u);
        }
        start = end + 1;
    }

    std::string at72;
    for (size_t i = 0; i < flat.size(); i += 72) at72 += flat.substr(i, 72) + "\r\n";
    for (const std::string& text : {wrapped, flat, at72}) {
        std::string decoded;
        ASSERT_TRUE(DataCipher::base64Decode(text, decoded));
        EXPECT_EQ(decoded, bytes);
    }
}

TEST(DataCipher, Base64WithACountNotAMultipleOfFourFails) {
    // Line breaks are not counted: the second text has five characters. Its first four would
    // decode to "foo", yet a failure must leave the output empty, with neither partial nor earlier
    // content.
    for (const char* text : {"abc", "Zm9v\nZ", "Zm9vY===="}) {
        std::string decoded = "left over";
        EXPECT_FALSE(DataCipher::base64Decode(text, decoded)) << text;
        EXPECT_TRUE(decoded.empty());
    }
}

TEST(DataCipher, RoundTripsChineseTextWithCrLf) {
    std::string plain = fixture("sample_crlf.csv");
    ASSERT_NE(plain.find("钢琴课"), std::string::npos);
    std::string packed = DataCipher::encipher(plain, "SproutGarden2026");
    // The same file packed by openssl's RC4 and base64.
    EXPECT_EQ(packed, fixture("sample_crlf.dat"));
    std::string back;
    ASSERT_TRUE(DataCipher::decipher(packed, "SproutGarden2026", back));
    EXPECT_EQ(back, plain);
    // A wrong key still reports success, because RC4 carries no check of its own. A true result
    // says nothing about whether the text is right.
    ASSERT_TRUE(DataCipher::decipher(packed, "0123456789abcdef", back));
    EXPECT_NE(back, plain);
}

TEST(DataCipher, KeysAreSixteenPrintableAsciiCharacters) {
    EXPECT_TRUE(DataCipher::isValidKey(DataCipher::defaultKey()));
    EXPECT_TRUE(DataCipher::isValidKey("0123456789abcdef"));
    // The last key is exactly 16 bytes in UTF-8, five characters of three bytes plus one, so only
    // the ASCII rule can reject it.
    for (const char* key : {"", "short", "0123456789abcde", "0123456789abcdefg", "钢琴课钢琴x"})
        EXPECT_FALSE(DataCipher::isValidKey(key)) << key;
}
