// The stack checker on small trees written for each case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "layers/LayerCheck.h"

namespace fs = std::filesystem;

namespace {

// The layers run from bottom to top: base may include neither of the others, app may include both.
// The star makes the folders under screens siblings of one another. The "# siblings" part is
// inside the string, so the parser has to drop it.
const char* kRules =
    "layer base\n"
    "layer screens/*   # siblings\n"
    "layer app\n"
    "budget cycles 0\n";

// One source tree on disk for one test. The process id in the name keeps test processes running at
// once apart, and the constructor clears what an earlier run may have left under the same id.
struct Tree {
    fs::path root = fs::temp_directory_path() / ("layers_test_" + std::to_string(::getpid()));
    Tree() { fs::remove_all(root); }
    ~Tree() { fs::remove_all(root); }
    void file(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before check() scans the tree.
        std::ofstream(root / path) << text;
    }
    layers::Report check() {
        return layers::check(layers::parseRules(kRules), layers::scanIncludes(root.string()));
    }
};

TEST(LayerCheck, IncludesAreSortedIntoUpwardSiblingAndAllowed) {
    Tree tree;
    tree.file("base/Util.h", "#pragma once\n#include \"app/Router.h\"\n");  // runs up
    tree.file("screens/hub/Hub.cpp",
              "#include \"Hub.h\"\n#include \"base/Util.h\"\n#include \"screens/shop/Shop.h\"\n");
    tree.file("screens/hub/Hub.h",
              "#include <vector>\n#include \"engine/Node.h\"\n");  // outside the tree: ignored
    tree.file("screens/shop/Shop.h", "");
    tree.file("app/Router.h", "");
    tree.file("app/Router.cpp", "#include \"screens/hub/Hub.h\"\n#include \"screens/shop/Shop.h\"\n");
    const layers::Report report = tree.check();
    ASSERT_EQ(report.upward.size(), 1u);
    EXPECT_EQ(report.upward[0].from, "base/Util.h");
    EXPECT_EQ(report.upward[0].line, 2);
    EXPECT_EQ(report.upward[0].to, "app/Router.h");
    ASSERT_EQ(report.siblings.size(), 1u);
    EXPECT_EQ(report.siblings[0].from, "screens/hub/Hub.cpp");
    EXPECT_EQ(report.siblings[0].to, "screens/shop/Shop.h");
    // The upward include closes a circle through the router and the hub.
    ASSERT_EQ(report.cycles.size(), 1u);
    // Router.cpp includes Hub.h, Hub.cpp includes Util.h and Util.h includes Router.h. Header and
    // source count as one module, and the names come sorted. Shop.h includes nothing, so it stays
    // outside.
    EXPECT_EQ(report.cycles[0], (std::vector<std::string>{"app/Router", "base/Util", "screens/hub/Hub"}));
    EXPECT_TRUE(report.unplaced.empty());
}

TEST(LayerCheck, FileCirclesJoinHeaderAndSource) {
    Tree tree;
    // a.cpp -> b.h, b.cpp -> a.h: no header includes the other, yet the modules form a circle.
    tree.file("base/A.h", "");
    tree.file("base/A.cpp", "#include \"base/B.h\"\n");
    tree.file("base/B.h", "");
    tree.file("base/B.cpp", "#include \"A.h\"\n");
    // C points into the circle but nothing points back to it, so it must not appear in the result.
    tree.file("base/C.cpp", "#include \"base/A.h\"\n");
    const layers::Report report = tree.check();
    ASSERT_EQ(report.cycles.size(), 1u);
    EXPECT_EQ(report.cycles[0], (std::vector<std::string>{"base/A", "base/B"}));
}

TEST(LayerCheck, UnplacedFoldersAndBadRulesAreReported) {
    Tree tree;
    tree.file("misc/X.cpp", "#include \"base/Y.h\"\n");
    tree.file("base/Y.h", "");
    EXPECT_EQ(tree.check().unplaced, std::vector<std::string>{"misc"});

    // Four lines are wrong: a layer without a name, a negative budget, an unknown budget and an
    // unknown word. The good line after them must still be read, so an error does not stop the
    // parser.
    const layers::Rules rules =
        layers::parseRules("layer\nbudget upward -1\nbudget speed 3\nstack x\nbudget siblings 4\n");
    EXPECT_EQ(rules.errors.size(), 4u);
    EXPECT_EQ(rules.budgets.at("siblings"), 4);
}

}  // namespace
