// The photo album: its pages of thumbnails and placeholders, the big photo and its save, and what a
// locked ending's pop-up lists.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/DesktopHost.h"
#include "host/Quorin_android.h"
#include "platform/FileUtils.h"
#include "screens/endings/PhotoAlbumLayer.h"
#include "screens/festival_fixture.h"
#include "screens/title/BeginScene.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/BoScrollview.h"
#include "ui/MaskLayercolor.h"
#include "ui/ScrollMenu.h"

namespace {

using festival_test::ScreenFixture;
using story_test::advance;

// The order here is the order of the thumbnails, and the tests index by it: 0 is 701, 1 is 702, 2
// is 749.
const char* const kEndingOrder = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array>
<string>701</string><string>702</string><string>749</string><string>7121</string></array></plist>)";

// Cells are matched to these names by position, so a column added or moved here shifts the meaning
// of the row that SetUp writes under it.
const char* const kEndHeader =
    "endID,npc,goodfeeling,coins,className,classTimes,necessary,event,sex,physical_power,iq,force,magic,"
    "temperament,glamour,thoughtfulness,morality,feel,sin,popularity,cloth";

TEST(AlbumConditions, LinesOfALockedEnding) {
    const Dict names{{"glamour", "魅力"}, {"sin", "淘气"}, {"iq", "智力"}, {"coins", "金币"}};
    const StringArray people{"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"};
    // Course ids count from 1, so className 5 picks the last entry. The four before it share
    // another name, which makes a lookup one place too low visible in the text.
    const StringArray courses{"诗文课", "诗文课", "诗文课", "诗文课", "算学课"};
    const Dict places{{"3", "广场"}, {"4", "长街"}, {"7", "城门"}};
    struct Case {
        const char* name;
        Dict row;
        StringArray attributeLines;
        StringArray otherLines;
    };
    // A positive bound becomes a ">" line and a negative one a "<" line without its sign, so -50
    // reads as below 50; an empty cell or a 0 gives no line. Two points of favour make a heart: 9
    // / 2 = 4.5 goes up to 5, and 10 / 2 is 5 as well. Ids the lists lack are dropped: "3|99"
    // names one place, and man12 or course 9 yields no line at all.
    const Case cases[] = {
        {"a lower and an upper bound",
         {{"endID", "704"}, {"glamour", "300"}, {"sin", "-50"}, {"iq", ""}, {"magic", "0"}},
         {"魅力>300", "淘气<50"},
         {}},
        {"money is listed like an attribute", {{"endID", "713"}, {"coins", "30000"}}, {"金币>30000"}, {}},
        {"a course by its id, counted from 1",
         {{"endID", "705"}, {"className", "5"}, {"classTimes", "40"}, {"iq", "550"}},
         {"智力>550"},
         {"安排算学课次数大于40次"}},
        {"a person by favour key, hearts rounded up",
         {{"endID", "712"}, {"npc", "man8"}, {"goodfeeling", "9"}},
         {},
         {"p8的友好度大于5心"}},
        {"a person by place", {{"npc", "2"}, {"goodfeeling", "10"}}, {}, {"p2的友好度大于5心"}},
        {"the place she went most, with its visits",
         {{"endID", "744"}, {"topPlace", "4|7"}, {"placeTimes", "20"}},
         {},
         {"最常去长街、城门（20次以上）"}},
        {"a place without its visits and one the list lacks", {{"topPlace", "3|99"}}, {}, {"最常去的是广场"}},
        {"people and courses the lists lack",
         {{"npc", "man12"}, {"className", "9"}, {"classTimes", "1"}},
         {},
         {}},
    };
    for (const Case& c : cases) {
        const PhotoAlbumLayer::Conditions lines =
            PhotoAlbumLayer::conditionsFor(c.row, names, people, courses, places);
        EXPECT_EQ(c.attributeLines, lines.attributeLines) << c.name;
        EXPECT_EQ(c.otherLines, lines.otherLines) << c.name;
    }
}

class AlbumTest : public ScreenFixture {
  protected:
    // The files are written before a test opens the album, so the screen finds the short ending
    // list and the one table row when it is built.
    void SetUp() override {
        ScreenFixture::SetUp();
        world.write("photoEndArray.plist", kEndingOrder);
        // A title line and the header come before the data. In the row, 300 falls under glamour
        // and -50 under sin, which the pop-up of ending 702 is later expected to list.
        world.writeData("end.csv", {"endings", kEndHeader, "702,,,,,,,,,,,,,,300,,,,-50,,"});
        world.write("AttributeName.plist",
                    R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>
<key>glamour</key><string>魅力</string><key>sin</key><string>淘气</string></dict></plist>)");
    }

    Player& p() { return *gm->player; }

    PhotoAlbumLayer* open() {
        show(PhotoAlbumLayer::scene());
        return static_cast<PhotoAlbumLayer*>(screen("PhotoAlbumLayer"));
    }

    // The thumbnails of the page shown, in order.
    static std::vector<eng::MenuItem*> thumbnails(PhotoAlbumLayer* album) {
        // The items sit two levels down, inside the menus of the scrolled container, and are
        // gathered menu by menu. The tests fetch them again after changing the tab, since the list
        // then shows other pictures.
        std::vector<eng::MenuItem*> items;
        for (eng::Node* menu : album->listView()->getContainer()->getChildren())
            for (eng::Node* child : menu->getChildren())
                if (auto* item = dynamic_cast<eng::MenuItem*>(child)) items.push_back(item);
        return items;
    }

    // Without a pop-up the walk gets a null node and the list stays empty.
    static std::vector<std::string> alertTexts(PhotoAlbumLayer* album) {
        std::vector<std::string> texts;
        collectTexts(album->alert(), texts);
        return texts;
    }
    // Goes depth first, a node before its children, so the texts come in the order of the tree and
    // can be compared as a list.
    static void collectTexts(eng::Node* node, std::vector<std::string>& texts) {
        if (!node) return;
        if (auto* label = dynamic_cast<eng::Label*>(node)) texts.push_back(label->getString());
        for (eng::Node* child : node->getChildren()) collectTexts(child, texts);
    }
};

TEST_F(AlbumTest, NothingUnlockedShowsPlaceholdersOnEveryPage) {
    PhotoAlbumLayer* album = open();
    ASSERT_NE(nullptr, album);
    EXPECT_EQ(3, album->page()) << "opens on the endings";

    struct Case {
        int tab;
        size_t count;
        const char* placeholder;
        float height;  // rows of three, 192 each
    };
    // The height counts whole rows: 31 / 3 gives 10, so 10 x 192 = 1920, and 24 / 3 gives 8, so 8
    // x 192 = 1536.
    const Case cases[] = {{1, 31, "button_album_c.png", 1920}, {2, 24, "button_album_h.png", 1536}};
    for (const Case& c : cases) {
        // at(0) throws when the button is missing, which fails the test here rather than reading
        // past an empty list.
        itemsShowing(album, c.tab == 1 ? "button_album_event.png" : "button_album_vacation.png")
            .at(0)
            ->activate();
        std::vector<eng::MenuItem*> items = thumbnails(album);
        ASSERT_EQ(c.count, items.size()) << "tab " << c.tab;
        for (eng::MenuItem* item : items) {
            // Locked pictures carry tag 0 on these two pages, unlike locked endings, which keep
            // their id in the tag.
            EXPECT_EQ(0, item->getTag());
            EXPECT_EQ(c.placeholder,
                      static_cast<eng::MenuItemSprite*>(item)->getNormalImage()->pictureName());
        }
        EXPECT_FLOAT_EQ(c.height + 160, album->listView()->getContentSize().height);
        // The taller the content, the further down it must start for its top to be in view: 528 -
        // 1920 = -1392 on the first tab, 528 - 1536 = -1008 on the second.
        EXPECT_FLOAT_EQ(528 - c.height, album->listView()->getContentOffset().y) << "the first row shows";
        // For 1920 the content is 2080 high and the first thumbnail lies at 2000, which is 80
        // below the top.
        EXPECT_FLOAT_EQ(c.height + 80, items.front()->getPositionY());
        // A locked picture does not react.
        items.front()->activate();
        EXPECT_EQ(nullptr, album->bigPhoto());
        EXPECT_EQ(nullptr, album->alert());
    }
}

TEST_F(AlbumTest, SeenPicturesOpenAndLockedEndingsExplain) {
    p().albumCg2 = {"30"};
    p().albumEndings = {"701"};
    PhotoAlbumLayer* album = open();
    // pageIds puts "0" in the place of a locked ending, so the list keeps its length and its
    // positions match the thumbnails.
    EXPECT_EQ((StringArray{"701", "0", "0", "0"}), album->pageIds(3));
    std::vector<eng::MenuItem*> endings = thumbnails(album);
    ASSERT_EQ(4u, endings.size());
    EXPECT_EQ(702, endings[1]->getTag()) << "ending thumbnails carry their id, locked or not";

    // An unlocked ending opens its picture.
    endings[0]->activate();
    ASSERT_NE(nullptr, album->bigPhoto());
    // Lets the opening movement finish, since the scale is checked to be exactly 1 afterwards.
    // Closing needs the same wait before the photo is gone.
    advance(0.6f);
    // The cast relies on the picture being the first child of the big photo; an item added before
    // it would break this.
    auto* photo = static_cast<eng::MenuItemSprite*>(album->bigPhoto()->getChildren().at(0));
    EXPECT_EQ("cg_701.jpg", photo->getNormalImage()->pictureName());
    EXPECT_FLOAT_EQ(1, photo->getScale());
    photo->activate();
    advance(0.6f);
    EXPECT_EQ(nullptr, album->bigPhoto());

    // A locked ending lists its conditions; a locked hidden one only says it is hidden.
    endings[1]->activate();
    ASSERT_NE(nullptr, album->alert());
    std::vector<std::string> texts = alertTexts(album);
    // Both lines come from the row for 702 in end.csv, worded with the names in
    // AttributeName.plist.
    EXPECT_EQ((std::vector<std::string>{"魅力>300", "淘气<50"}), texts);
    itemsShowing(album->alert(), "button_gotit.png").at(0)->activate();
    EXPECT_EQ(nullptr, album->alert());
    endings[2]->activate();  // 749
    ASSERT_NE(nullptr, album->alert());
    texts = alertTexts(album);
    // Ending 749 has no row in the table, so its pop-up has nothing to list; its first text must
    // not look like a bound.
    EXPECT_EQ(2u, texts.size());
    EXPECT_EQ(std::string::npos, texts[0].find('>'));
    itemsShowing(album->alert(), "button_gotit.png").at(0)->activate();

    // The story pictures: 30 is the sixth of 25..55.
    itemsShowing(album, "button_album_event.png").at(0)->activate();
    std::vector<eng::MenuItem*> cgs = thumbnails(album);
    EXPECT_EQ(30, cgs.at(5)->getTag());
    // The thumbnail uses the small picture with an "s" after the number, while the big photo takes
    // the plain name, as with cg_701.jpg above.
    EXPECT_EQ("cg_30s.png", static_cast<eng::MenuItemSprite*>(cgs[5])->getNormalImage()->pictureName());
    cgs[5]->activate();
    EXPECT_NE(nullptr, album->bigPhoto());
}

TEST_F(AlbumTest, SavePutsThePictureInThePicturesFolder) {
    world.writePicture("cg_30.jpg", 8, 6);  // a PNG under the picture's name reads all the same
    const std::string pictures = world.data + "/pictures";
    // Has to be set before the save button is pressed. The environment belongs to the whole
    // process, so it is unset at the end to keep it from later tests.
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    p().albumCg2 = {"30"};
    PhotoAlbumLayer* album = open();
    itemsShowing(album, "button_album_event.png").at(0)->activate();
    thumbnails(album).at(5)->activate();
    auto saves = itemsShowing(album->bigPhoto(), "button_save.png");
    ASSERT_EQ(1u, saves.size());
    saves[0]->activate();
    // The copy goes into a subfolder of the pictures folder and ends in .png although the source
    // is named .jpg.
    EXPECT_TRUE(eng::FileUtils::exists(pictures + "/Sprout/cg_30.png"));
    EXPECT_TRUE(log.has("photo: saved"));
    unsetenv("XDG_PICTURES_DIR");
}

TEST_F(AlbumTest, TheShareButtonSharesThroughTheHostAndItsBadgeGoesWithTheFirstShare) {
    // A host that records the share; the game's bridge keeps the bookkeeping.
    struct ShareHost : DesktopHost {
        // Returning true reports the call as handled. The method and its number are joined into
        // one string, so a single comparison covers both.
        bool callVoidInt(const std::string& method, int value) override {
            shared.push_back(method + " " + std::to_string(value));
            return true;
        }
        std::vector<std::string> shared;
    } host;
    // The recording host lives on this function's stack, so the earlier one is kept and put back
    // before the function returns; otherwise the bridge would hold a dangling pointer.
    HostInterface* before = Quorin_android::defaultHost();
    Quorin_android::setDefaultHost(&host);
    world.writePicture("cg_30.jpg", 8, 6);
    p().albumCg2 = {"30"};
    p().coins = 0;
    p().shareCount = 0;
    // The bonus depends on whether this photo was shared before, so the list starts empty together
    // with the coins and the count.
    p().sharedPhotos.clear();
    PhotoAlbumLayer* album = open();
    itemsShowing(album, "button_album_event.png").at(0)->activate();
    thumbnails(album).at(5)->activate();
    auto shares = itemsShowing(album->bigPhoto(), "button_wechat.png");
    ASSERT_EQ(1u, shares.size());
    EXPECT_NE(nullptr, shares[0]->getChildByTag(PhotoAlbumLayer::kShareBadgeTag));
    shares[0]->activate();
    EXPECT_EQ(host.shared, std::vector<std::string>{"c2d_goShare 30"});
    EXPECT_EQ(300, p().coins);
    EXPECT_EQ(1, p().shareCount);
    EXPECT_EQ(nullptr, shares[0]->getChildByTag(PhotoAlbumLayer::kShareBadgeTag));
    // The same button again: the count goes on to 2 while the coins stay at 300 and the badge is
    // already gone.
    shares[0]->activate();
    EXPECT_EQ(300, p().coins) << "the first share of a photo pays once";
    EXPECT_EQ(2, p().shareCount);
    Quorin_android::setDefaultHost(before);
}

TEST_F(AlbumTest, BackKeyReturnsToTheTitle) {
    open();
    eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
    // A second press before the title is up changes nothing: one title is built.
    eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
    advance(2.0f / 60);
    // dynamic_cast gives null for a screen of another class, so the check below also covers the
    // type.
    auto* title = dynamic_cast<BeginScene*>(screen("BeginScene"));
    ASSERT_NE(nullptr, title);
    // Back on the title, the key is the title's: it asks whether to quit.
    EXPECT_EQ(nullptr, title->popup());
    eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
    advance(1.0f / 60);
    EXPECT_NE(nullptr, title->popup());
}

}  // namespace
