/*
 * Follows an interface picture from its manifest row to its pixels. Rows are parsed into entries,
 * an entry is stamped into SVG text using a theme of templates and symbols, and the SVG is
 * rendered to a PNG. The early tests use small inline manifests and themes to pin exact results
 * and error texts, while the last one loads the real art directory, so editing a template there
 * can fail it.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ContentTestSupport.h"
#include "assets/SvgRender.h"
#include "uigen/UiManifest.h"
#include "uigen/UiStamp.h"

// A bad row costs only itself: parsing goes on, and each rejected row adds one message in file
// order. Comment, header and blank lines yield neither an entry nor a problem.
TEST(UiManifest, RowsWithMistakesAreLeftOut) {
    const std::string text =
        "# interface pictures\n"
        "name,width,height,kind,label,scheme,symbol\n"
        "button_ok.png,200,80,button,好的,mint\n"
        "too_few.png,10,10,button\n"
        "wide.png,5000,10,button,,peach\n"
        "zero.png,0,10,button,,peach\n"
        "../escape.png,10,10,button,,peach\n"
        "noext,10,10,button,,peach\n"
        "nokind.png,10,10,,,peach\n"
        "button_ok.png,10,10,button,,peach\n"
        "\n"
        "icon.png,40,40,icon,,rose,coin\r\n";
    std::vector<std::string> problems;
    const auto entries = uigen::parseManifest(text, problems);
    ASSERT_EQ(2u, entries.size());
    // The first of two rows with the same name wins; the later 10 x 10 one is reported as listed
    // twice.
    EXPECT_EQ("button_ok.png", entries[0].name);
    EXPECT_EQ("好的", entries[0].label);
    // This last row ends in CR LF, so the carriage return must not stick to the symbol.
    EXPECT_EQ("coin", entries[1].symbol);
    EXPECT_EQ(3, entries[0].line);
    EXPECT_EQ((std::vector<std::string>{
                  "line 4: needs name,width,height,kind,label,scheme[,symbol]",
                  "line 5: wide.png: width and height must be whole numbers 1..4096",
                  "line 6: zero.png: width and height must be whole numbers 1..4096",
                  "line 7: bad picture name '../escape.png'",
                  "line 8: bad picture name 'noext'",
                  "line 9: nokind.png: no kind",
                  "line 10: button_ok.png: listed twice",
              }),
              problems);
}

TEST(UiStamp, TemplatesTakeVariablesAndArithmetic) {
    const std::map<std::string, std::string> vars = {{"W", "200"}, {"H", "80"}, {"C", "#fff"}};
    struct Case {
        const char* tpl;
        const char* out;
    } cases[] = {
        {"{{W}}x{{H}}", "200x80"}, {"{{W-H*0.75}}", "140"},     {"{{H/2+4}}", "44"},
        {"{{W/0}}", "0"},          {"fill={{C}}", "fill=#fff"}, {"{{", "{{"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> unknown;
        EXPECT_EQ(c.out, uigen::fillTemplate(c.tpl, vars, unknown)) << c.tpl;
        EXPECT_TRUE(unknown.empty()) << c.tpl;
    }
    std::vector<std::string> unknown;
    uigen::fillTemplate("{{W}} {{DEPTH}} {{W-Q}}", vars, unknown);
    // A hole with an unknown name is reported by its whole expression, so "W-Q" is listed although
    // W is known. The known {{W}} is not listed.
    EXPECT_EQ((std::vector<std::string>{"DEPTH", "W-Q"}), unknown);
}

TEST(UiStamp, TextWidthCountsChineseAsOneEm) {
    // The two characters take six bytes in UTF-8, so the width has to be counted by character and
    // not by byte. Latin letters are narrower: "OK" together comes to 1.16 em.
    EXPECT_DOUBLE_EQ(2.0, uigen::textWidthEm("确定"));
    EXPECT_NEAR(1.16, uigen::textWidthEm("OK"), 1e-9);
    EXPECT_DOUBLE_EQ(0.0, uigen::textWidthEm(""));
}

TEST(UiStamp, UnknownKindSchemeOrSymbolIsAnError) {
    uigen::UiTheme theme;
    theme.templates["button"] = "<svg width=\"{{W}}\" height=\"{{H}}\">{{SYMBOL}}{{LABEL}}</svg>";
    theme.symbols["coin"] = "<circle r=\"40\" fill=\"{{BASE}}\"/>";
    // Each entry holds a single mistake, so the expected message does not depend on the order in
    // which the checks run. A known scheme with an unknown suffix is refused under its full name.
    // The x after @ must be present, purely numeric and within the width: 120 fails because the
    // picture is 100 wide.
    struct Case {
        uigen::UiEntry entry;
        const char* error;
    } cases[] = {
        {{"a.png", 100, 40, "knob", "", "peach", "", 1}, "unknown kind 'knob'"},
        {{"a.png", 100, 40, "button", "", "tartan", "", 1}, "unknown colour scheme 'tartan'"},
        {{"a.png", 100, 40, "button", "", "peach-wobbly", "", 1}, "unknown colour scheme 'peach-wobbly'"},
        {{"a.png", 100, 40, "button", "", "peach", "moon", 1}, "unknown symbol 'moon'"},
        {{"a.png", 100, 40, "button", "", "peach", "coin@", 1},
         "symbol 'coin@': the x after @ must be a number inside the picture"},
        {{"a.png", 100, 40, "button", "", "peach", "coin@120", 1},
         "symbol 'coin@120': the x after @ must be a number inside the picture"},
        {{"a.png", 100, 40, "button", "", "peach", "coin@4px", 1},
         "symbol 'coin@4px': the x after @ must be a number inside the picture"},
    };
    for (const auto& c : cases) {
        std::string svg, error;
        EXPECT_FALSE(uigen::stampEntry(c.entry, theme, svg, error)) << c.error;
        EXPECT_EQ(c.error, error);
    }
    // A variable the stamper does not supply makes the whole entry fail, so a misspelt hole in a
    // template cannot slip into a picture as literal text.
    theme.templates["bad"] = "<svg>{{NOPE}}</svg>";
    std::string svg, error;
    EXPECT_FALSE(uigen::stampEntry({"b.png", 10, 10, "bad", "", "peach", "", 1}, theme, svg, error));
    EXPECT_EQ("template 'bad' uses unknown variable {{NOPE}}", error);
}

TEST(UiStamp, SymbolAtXMovesOnlyItsLeftEdge) {
    uigen::UiTheme theme;
    theme.templates["plate"] = "<svg width=\"{{W}}\" height=\"{{H}}\">{{SYMBOL}}{{LABEL}}</svg>";
    theme.symbols["leaf"] = "<circle r=\"40\"/>";
    // The two entries differ only in "@8", so any difference between their translations comes from
    // the placement.
    std::string centred, placed, error;
    ASSERT_TRUE(
        uigen::stampEntry({"p.png", 330, 80, "plate", "", "lemon", "leaf", 1}, theme, centred, error));
    ASSERT_TRUE(
        uigen::stampEntry({"p.png", 330, 80, "plate", "", "lemon", "leaf@8", 1}, theme, placed, error))
        << error;
    // Cuts out the first translate(...) including its closing bracket, or gives an empty string
    // when there is none.
    auto translateOf = [](const std::string& svg) {
        const size_t at = svg.find("translate(");
        return at == std::string::npos ? std::string() : svg.substr(at, svg.find(')', at) - at + 1);
    };
    const std::string a = translateOf(centred), b = translateOf(placed);
    ASSERT_FALSE(b.empty());
    // The twelve characters include the space after the 8, so an x such as 80 or 8.5 would not
    // match.
    EXPECT_EQ("translate(8 ", b.substr(0, 12));
    EXPECT_NE(a, b);
    // From the first space on, the text holds the y part, which must be the same in both.
    EXPECT_EQ(a.substr(a.find(' ')), b.substr(b.find(' '))) << "the height stays";
}

// Every template of the pack, stamped with a label that needs escaping, renders at the declared size.
TEST(UiStamp, ThePacksTemplatesRenderAtTheirSize) {
    content_test::TempDir dir;
    const std::filesystem::path ui = std::filesystem::path(SPROUT_TEST_FIXTURES) / "../../content/art/ui";
    uigen::UiTheme theme;
    for (const auto& f : std::filesystem::directory_iterator(ui / "templates")) {
        std::ifstream in(f.path());
        // The file name without its extension becomes the kind that entries refer to.
        theme.templates[f.path().stem().string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    {
        std::ifstream in(ui / "symbols.svg");
        theme.symbols = uigen::parseSymbols(
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    // An empty template map would let the loop below pass without testing anything. The coin is
    // needed too, because every kind except digits is stamped with it and would otherwise fail as
    // an unknown symbol.
    ASSERT_FALSE(theme.templates.empty());
    ASSERT_TRUE(theme.symbols.count("coin"));
    for (const auto& [kind, text] : theme.templates) {
        // A digit strip's symbol column is the glyph height.
        const uigen::UiEntry e{kind + ".png",
                               150,
                               70,
                               kind,
                               "A&B <一>|二@40/30",
                               "mint-down",
                               kind == "digits" ? "0.6" : "coin",
                               1};
        std::string svg, error;
        ASSERT_TRUE(uigen::stampEntry(e, theme, svg, error)) << kind << ": " << error;
        // A raw ampersand is not valid XML text; escaped, the label's start reads A&amp;B, which
        // this search does not match.
        EXPECT_EQ(std::string::npos, svg.find("A&B")) << kind << ": the label is escaped";
        dir.write(kind + ".svg", svg);
        ASSERT_TRUE(
            assets::renderSvgFile(dir.file(kind + ".svg").string(), dir.file(kind + ".png").string(), error))
            << kind << ": " << error;
        SDL_Surface* pic = IMG_Load(dir.file(kind + ".png").c_str());
        ASSERT_NE(nullptr, pic) << kind;
        // The expected size is the one given in the entry, so a template that ignores it fails
        // here.
        EXPECT_EQ(150, pic->w) << kind;
        EXPECT_EQ(70, pic->h) << kind;
        SDL_FreeSurface(pic);
    }
}
