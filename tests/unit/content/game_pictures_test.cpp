// The game's table of the pictures it asks for: every picture name in the game's sources is in it, it
// spells out, and the start-up check finds what a pack lacks.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/Log.h"
#include "foundation/GamePictures.h"
#include "platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

struct Token {
    bool literal;  // a string literal (its text without the quotes) or any other token
    std::string text;
    int line;
};

// C++ source as tokens, comments left out.
std::vector<Token> tokenize(const std::string& src) {
    std::vector<Token> out;
    int line = 1;
    size_t i = 0;
    auto skipTo = [&](size_t end) {
        for (; i < end && i < src.size(); ++i) line += src[i] == '\n';
    };
    while (i < src.size()) {
        const char c = src[i];
        if (src.compare(i, 2, "//") == 0) {
            skipTo(src.find('\n', i));
        } else if (src.compare(i, 2, "/*") == 0) {
            skipTo(src.find("*/", i) + 2);
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < src.size() && src[j] != c) j += src[j] == '\\' ? 2 : 1;
            out.push_back({c == '"', src.substr(i + 1, j - i - 1), line});
            skipTo(j + 1);
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            skipTo(i + 1);
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < src.size() && (std::isalnum(static_cast<unsigned char>(src[j])) || src[j] == '_')) ++j;
            out.push_back({false, src.substr(i, j - i), line});
            i = j;
        } else {
            const size_t n = src.compare(i, 2, "::") == 0 || src.compare(i, 2, "->") == 0 ? 2 : 1;
            out.push_back({false, src.substr(i, n), line});
            i += n;
        }
    }
    return out;
}

bool is(const Token& t, const char* text) {
    return !t.literal && t.text == text;
}

// The operand that ends at token `end` of a "a + b + ..." chain: the index of its first token.
size_t operandStart(const std::vector<Token>& t, size_t end) {
    int depth = 0;
    size_t j = end + 1;
    while (j > 0) {
        const Token& k = t[j - 1];
        if (is(k, ")") || is(k, "]")) {
            ++depth;
        } else if (is(k, "(") || is(k, "[")) {
            if (depth == 0) break;
            --depth;
        } else if (depth == 0 && (is(k, ",") || is(k, ";") || is(k, "{") || is(k, "}") || is(k, "+") ||
                                  is(k, "=") || is(k, "?") || is(k, ":") || is(k, "<") || is(k, "return"))) {
            break;
        }
        --j;
    }
    return j;
}

// The name a picture literal at token k builds, literal parts kept and every other operand of its
// "+" chain a '*'; printf conversions are '*' too.
std::string builtName(const std::vector<Token>& t, size_t k) {
    size_t start = k;
    // A branch of a conditional stands for the whole parenthesised operand it is in.
    if (k > 0 && (is(t[k - 1], "?") || is(t[k - 1], ":"))) {
        int depth = 0;
        while (start > 0) {
            --start;
            if (is(t[start], ")")) ++depth;
            if (is(t[start], "(") && depth-- == 0) break;
        }
    }
    std::string name = t[k].text;
    while (start > 1 && is(t[start - 1], "+")) {
        const size_t end = start - 2;
        start = operandStart(t, end);
        const size_t length = end - start + 1;
        // "x" or std::string("x")
        if (length == 1 && t[start].literal)
            name = t[start].text + name;
        else if (length == 6 && is(t[start + 2], "string") && t[start + 4].literal)
            name = t[start + 4].text + name;
        else
            name = "*" + name;
    }
    name = std::regex_replace(name, std::regex("%[-+0-9]*[dius]"), "*");
    return std::regex_replace(name, std::regex("\\*+"), "*");
}

// Whether `name` is an instance of `pattern`: %d stands for digits, %s for any text, and a '*' of the
// name (a part the scan cannot read) may be either.
bool fits(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (pattern[0] == '%' && (pattern[1] == 'd' || pattern[1] == 's')) {
        for (const char* n = name; *n; ++n) {
            if (pattern[1] == 'd' && *n != '*' && !std::isdigit(static_cast<unsigned char>(*n))) return false;
            if (fits(pattern + 2, n + 1)) return true;
        }
        return false;
    }
    return *pattern == *name && fits(pattern + 1, name + 1);
}

// What a name built in the sources may be: a table entry fits it, or it fits a listed name or a
// pattern's shape (its unknown parts standing for anything).
class Coverage {
  public:
    Coverage() {
        for (const GamePicture& p : GamePictures::table()) {
            patterns_.push_back(p.name);
            shapes_.push_back(std::regex_replace(p.name, std::regex("%[ds]"), "*"));
        }
        for (const auto& [name, shownBy] : GamePictures::names()) shapes_.push_back(name);
    }
    bool covers(const std::string& built) const {
        for (const std::string& p : patterns_)
            if (fits(p.c_str(), built.c_str())) return true;
        if (built.find('*') == std::string::npos) return false;
        for (const std::string& s : shapes_)
            if (fnmatch(built.c_str(), s.c_str(), 0) == 0) return true;
        return false;
    }

  private:
    std::vector<std::string> patterns_, shapes_;
};

bool isPicture(const std::string& text) {
    auto endsWith = [&](const char* suffix) {
        const size_t n = std::strlen(suffix);
        return text.size() > n && text.compare(text.size() - n, n, suffix) == 0;
    };
    return endsWith(".png") || endsWith(".jpg");
}

TEST(GamePictures, EveryPictureNameInTheGameSourcesIsInTheTable) {
    const Coverage table;
    const fs::path classes = fs::path(SPROUT_TEST_FIXTURES) / ".." / ".." / "Classes";
    ASSERT_TRUE(fs::is_directory(classes)) << classes;
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(classes)) {
        const std::string ext = entry.path().extension().string();
        if ((ext != ".cpp" && ext != ".h") || entry.path().stem() == "GamePictures") continue;
        std::string src;
        ASSERT_TRUE(eng::FileUtils::readFile(entry.path().string(), src));
        const std::vector<Token> tokens = tokenize(src);
        for (size_t k = 0; k < tokens.size(); ++k) {
            if (!tokens[k].literal || !isPicture(tokens[k].text)) continue;
            ++seen;
            const std::string built = builtName(tokens, k);
            EXPECT_TRUE(table.covers(built))
                << fs::relative(entry.path(), classes).string() << ":" << tokens[k].line << ": \"" << built
                << "\" is not in GamePictures (Classes/foundation/GamePictures.cpp)";
        }
    }
    EXPECT_GT(seen, 100);  // the scan found the sources' pictures at all
}

TEST(GamePictures, TheScanReadsHowTheSourcesBuildNames) {
    const struct {
        const char* code;
        const char* built;
    } cases[] = {
        {R"(Sprite::create("bg_shop.png");)", "bg_shop.png"},
        {R"(format("att%i_1.png", i);)", "att*_1.png"},
        {R"(f("plant_" + std::to_string(year) + ".png");)", "plant_*.png"},
        {R"(f(std::string("chart_key_") + key + ".png");)", "chart_key_*.png"},
        {R"(return "pace_" + std::to_string(n) + (on ? "_on.png" : ".png");)", "pace_*_on.png"},
        {R"(f(std::string(b.picture) + "1.png", x);)", "*1.png"},
        {R"(format(("dh_" + number + "_%i.png").c_str(), k);)", "dh_*_*.png"},
        {"// \"comment.png\"\nf(\"code.png\");", "code.png"},
    };
    for (const auto& c : cases) {
        const std::vector<Token> tokens = tokenize(c.code);
        size_t k = 0;
        while (k < tokens.size() && !(tokens[k].literal && tokens[k].text.find(".png") != std::string::npos))
            ++k;
        ASSERT_LT(k, tokens.size()) << c.code;
        EXPECT_EQ(c.built, builtName(tokens, k)) << c.code;
    }
}

TEST(GamePictures, EveryNumberedEntrySpellsOut) {
    std::set<std::string> names;
    for (const GamePicture& p : GamePictures::table()) {
        const std::string name = p.name;
        EXPECT_TRUE(std::regex_match(name, std::regex("[A-Za-z0-9_ %-]+\\.(png|jpg)"))) << name;
        EXPECT_TRUE(p.shownBy && *p.shownBy) << name;
        if (!*p.numbers) continue;
        // The numbers go into the pattern's one %d.
        std::vector<int> numbers;
        EXPECT_TRUE(GamePictures::parseNumbers(p.numbers, numbers)) << name << " " << p.numbers;
        const size_t at = name.find("%d");
        EXPECT_TRUE(at != std::string::npos && name.find('%', at + 1) == std::string::npos &&
                    name.find('%') == at)
            << name;
    }
    for (const auto& [name, shownBy] : GamePictures::names())
        EXPECT_TRUE(names.insert(name).second) << name << " is listed twice";
}

TEST(GamePictures, NumberListsReadOrFail) {
    const struct {
        const char* text;
        bool ok;
        std::vector<int> numbers;
    } cases[] = {
        {"1-3,7", true, {1, 2, 3, 7}},
        {"0", true, {0}},
        {"10,50", true, {10, 50}},
        {"", false, {}},
        {"3-1", false, {}},
        {"1,", false, {}},
        {"a", false, {}},
        {"1-", false, {}},
        {"1-2x", false, {}},
        {"2 ", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> numbers;
        EXPECT_EQ(c.ok, GamePictures::parseNumbers(c.text, numbers)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.numbers, numbers) << c.text;
        }
    }
}

// A pack with every listed picture but two: one of them is a frame of a sheet, so one line is logged.
TEST(GamePictures, TheStartUpCheckLogsEachPictureThePackLacks) {
    char pattern[] = "/tmp/sprout-pictures-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::vector<std::pair<std::string, std::string>> names = GamePictures::names();
    ASSERT_GT(names.size(), 2u);
    const std::string asFrame = names[0].first, lacking = names.back().first;
    for (const auto& [name, shownBy] : names)
        if (name != asFrame && name != lacking) std::ofstream(dir + "/" + name) << "x";
    std::ofstream(dir + "/sheet.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key>"
           "<dict><key>"
        << asFrame << "</key><dict/></dict></dict></plist>";

    eng::FileUtils& files = eng::FileUtils::instance();
    const std::vector<std::string> saved = files.searchPaths();
    files.setSearchPaths({dir});
    std::vector<std::string> lines;
    eng::Log::setSink([&](const std::string& line) { lines.push_back(line); });
    const int missing = GamePictures::checkPack();
    eng::Log::setSink(nullptr);
    files.setSearchPaths(saved);
    fs::remove_all(dir);

    EXPECT_EQ(1, missing);
    EXPECT_EQ(std::vector<std::string>{"missing picture " + lacking}, lines);
}

}  // namespace
