// Damaged content says what is wrong, once, naming the file: a table cut inside a row (that row is not
// read, so no half number is taken for a whole one), a table without its header line, a plist whose root
// is of the wrong kind (read as an empty one of the right kind).
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "foundation/Plists.h"
#include "state/Catalog.h"

namespace {

class ContentFaultsTest : public DataDirTest {};

TEST_F(ContentFaultsTest, ADamagedTableSaysWhatIsWrongOnce) {
    const std::string whole = "rewards\r\nid,name,coins\r\n1,a,-10\r\n2,b,-250\r\n";
    struct Case {
        const char* name;
        std::string plain;
        size_t rows;
        const char* logged;  // "" for none
    };
    const Case cases[] = {
        {"whole", whole, 2, ""},
        {"cut inside its last row", whole.substr(0, whole.size() - 4), 1,
         "reward.csv: the file ends inside line 4 (cut short?); that row is not read"},
        {"no header line", "rewards\r\n", 0, "reward.csv: no header line; the table reads as empty"},
    };
    for (const Case& c : cases) {
        logLines.clear();
        writeDataFile("reward.csv", c.plain);
        Catalog catalog;  // reads the reward table
        EXPECT_EQ(catalog.rewardTable.size(), c.rows) << c.name;
        if (*c.logged)
            EXPECT_EQ(logCount(c.logged), 1) << c.name;
        else
            EXPECT_EQ(logCount("reward.csv"), 0) << c.name;
    }
}

TEST_F(ContentFaultsTest, APlistWithARootOfTheWrongKindReadsAsAnEmptyOne) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    writeFile("RBS.plist", head + "<dict><key>a</key><string>b</string></dict></plist>\n");
    writeFile("Clothes.plist", head + "<array><string>b</string></array></plist>\n");
    writeFile("snow.plist", head + "<dict/></plist>\n");
    EXPECT_TRUE(Plists::get("RBS.plist").isArray());
    EXPECT_EQ(Plists::get("RBS.plist").size(), 0u);
    EXPECT_TRUE(Plists::get("Clothes.plist").isDict());
    EXPECT_TRUE(Plists::get("snow.plist").isDict());
    EXPECT_EQ(logCount("RBS.plist: the root is a dictionary, not an array; read as an empty one"), 1);
    EXPECT_EQ(logCount("Clothes.plist: the root is an array, not a dictionary"), 1);
    EXPECT_EQ(logCount("snow.plist"), 0);
}

}  // namespace
