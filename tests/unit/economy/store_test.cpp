// The stores: stock draws, the list's rows, buying, wearing at once and the shops' instant bonuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "base/Random.h"
#include "economy/EconomyTestSupport.h"
#include "menu/Menu.h"
#include "scene/Scene.h"
#include "screens/economy/CandyStore.h"
#include "screens/economy/ItemStore.h"
#include "screens/economy/MainStore.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "ui/BoScrollview.h"
#include "ui/ScrollMenu.h"

namespace {

using economy_test::setRow;

// Consecutive ids as text: ids(60, 3) gives "60", "61", "62", and a count of 0 gives an empty
// list.
StringArray ids(int first, int count) {
    StringArray out;
    for (int i = 0; i < count; ++i) out.push_back(std::to_string(first + i));
    return out;
}

// The stores' handlers read the item id from the sender's tag, so a plain node can stand for a
// tile or a dialog button.
eng::Node* tagged(int tag) {
    eng::Node* node = eng::Node::create();
    node->setTag(tag);
    return node;
}

TEST(ItemStoreStock, DrawSizeFollowsTheCandidates) {
    struct Case {
        int candidates;
        size_t least, most;
    };
    // Up to six candidates are all stocked. Above that the draw takes at least 6 and at most 9,
    // limited by what there is: 7 candidates give 6 or 7, and 20 give 6 to 9.
    const Case cases[] = {{0, 0, 0}, {4, 4, 4}, {6, 6, 6}, {7, 6, 7}, {8, 6, 8}, {9, 6, 9}, {20, 6, 9}};
    for (const Case& c : cases) {
        const StringArray candidates = ids(100, c.candidates);
        std::set<size_t> sizes;
        for (long seed = 1; seed <= 200; ++seed) {
            // Fixed seeds make the 200 draws the same on every run, so a failure can be repeated.
            eng::Random::game().reseed(static_cast<uint32_t>(seed));
            const StringArray stock = ItemStore::drawStock(candidates);
            sizes.insert(stock.size());
            // A set drops repeats, so it is smaller than the stock when an item was drawn twice.
            const std::set<std::string> unique(stock.begin(), stock.end());
            EXPECT_EQ(stock.size(), unique.size()) << c.candidates << " candidates: an item drawn twice";
            for (const std::string& id : stock)
                EXPECT_NE(candidates.end(), std::find(candidates.begin(), candidates.end(), id));
        }
        // Both ends have to turn up among the 200 draws, so a draw that always took six would fail
        // too, not just one that leaves the range.
        EXPECT_EQ(c.least, *sizes.begin()) << c.candidates << " candidates";
        EXPECT_EQ(c.most, *sizes.rbegin()) << c.candidates << " candidates";
    }
}

TEST(MainStoreStock, OwnedAndEmptyCandidatesAreNeverStocked) {
    // 60 and 62 are owned and "0" stands for an empty entry. The rest keep their order, and an
    // owned item that is no candidate, 99, has no effect.
    EXPECT_EQ((StringArray{"61", "63"}),
              MainStore::eligible({"60", "61", "0", "62", "63", "0"}, {"60", "62", "99"}));
}

TEST(MainStoreWear, AnItemNoListNamesFillsTheSlotOfItsTab) {
    const StringArray tops{"183", "229"};
    using Slot = Outfit::Slot;
    struct Case {
        int tab;
        const char* id;
        Slot slot;
    };
    // On tab 1 the tops list decides: 229 is in it and fills the top, 238 is not and fills the
    // back. Tabs 2 and 3 have one slot each.
    for (const Case& c : {Case{1, "229", Slot::Top}, Case{1, "238", Slot::Back},
                          Case{2, "254", Slot::HeadDress}, Case{3, "78", Slot::Clothes}})
        EXPECT_EQ(c.slot, MainStore::slotOfTab(c.tab, c.id, tops)) << "tab " << c.tab << " item " << c.id;
}

TEST(StoreList, NineItemsStayStillTenScroll) {
    economy_test::World world;
    // Empty, exactly full and one too many: nine items fit without scrolling, the tenth needs it.
    for (int k : {0, 9, 10}) {
        eng::Ptr<eng::Node> layer(eng::Node::create());
        eng::Sprite* panel = ItemStore::buildPanel(layer.get(), 100, nullptr, nullptr);
        ScrollMenu* menu = nullptr;
        // The view is returned and the menu inside it comes back through the last argument; the
        // tiles are the menu's children, one per item.
        BoScrollview* view = ItemStore::buildList(layer.get(), nullptr, panel, ids(60, k), "clothicon_%i.png",
                                                  "button_soldout.png", nullptr, false, &menu);
        EXPECT_EQ(k > 9, view->isTouchEnabled()) << k << " items";
        EXPECT_EQ(static_cast<size_t>(k), menu->getChildrenCount()) << k << " items";
        // The sold-out picture belongs to the empty list alone.
        EXPECT_EQ(k == 0, economy_test::showsPicture(panel, "button_soldout.png")) << k << " items";
        if (k == 10) {
            // Four rows: the first shows at the top, the fourth cell starts the second row.
            EXPECT_EQ(90, menu->getChildren()[3]->getPositionX());
            // Ten items at three a row need four rows, which is the 4 here: 704 - 42 - 192 = 470.
            EXPECT_EQ(4 * 176 - 42 - 192, menu->getChildren()[3]->getPositionY());
        }
    }
}

TEST(StoreList, EachTileShowsThePriceItsRowAsks) {
    economy_test::World world;
    // Rows store a price as a negative change of coins, while the tile shows it without the sign.
    setRow("78", {{"name", "裙子"}, {"coins", "-100"}});
    setRow("82", {{"name", "礼服"}, {"coins", "-450"}});
    eng::Ptr<eng::Node> layer(eng::Node::create());
    eng::Sprite* panel = ItemStore::buildPanel(layer.get(), 100, nullptr, nullptr);
    ScrollMenu* menu = nullptr;
    ItemStore::buildList(layer.get(), nullptr, panel, {"78", "82"}, "clothicon_%i.png", "button_soldout.png",
                         nullptr, false, &menu);
    ASSERT_EQ(2u, menu->getChildrenCount());
    const char* const prices[] = {"100金币", "450金币"};
    for (size_t i = 0; i < 2; ++i) {
        std::vector<std::string> texts;
        // Gathers every text on the tile, so the check does not depend on which child holds the
        // price.
        for (eng::Node* child : menu->getChildren()[i]->getChildren())
            if (!child->displayedText().empty()) texts.push_back(child->displayedText());
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), prices[i])) << "tile " << i;
    }
}

TEST(StoreBonusLines, SignedLinesInAttributeOrderWithoutMoney) {
    economy_test::World world;
    Dict record{{"name", "x"},    {"coins", "-300"}, {"sin", "-4"},
                {"glamour", "5"}, {"iq", "0"},       {"tired", ""}};
    // Glamour comes first although the record names sin before it. Coins, the "0" of iq and the
    // empty tired give no line, and the minus is the character U+2212, not a hyphen.
    EXPECT_EQ((StringArray{"魅力：+5", "淘气：\u22124"}), ItemStore::bonusLines(record));
    EXPECT_EQ(300, ItemStore::priceOf(record));
}

// Opens the main store on its clothes tab with two outfits in stock, 78 for 100 and 82 for 400.
// Tests change the player afterwards and drive the store through its button handlers.
class MainStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setRow("78", {{"name", "裙子"}, {"coins", "-100"}, {"glamour", "2"}});
        setRow("82", {{"name", "礼服"}, {"coins", "-400"}, {"glamour", "5"}, {"iq", "1"}});
        p->age = 16;
        p->coins = 1000;
        // Marks this month's stock as already drawn, so the store keeps the shopClothes set below
        // instead of drawing its own.
        p->monthFlags = {"mainstore"};
        p->shopClothes = {"78", "82"};
        p->ownedItems = {};
        // Set before create(), so that the store opens on the clothes tab.
        GameState::store().storeTab = 3;
        store = MainStore::create();
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(store);
        eng::Director::instance().runWithScene(scene);
        story_test::advance(0.5f);
    }
    // Opens the dialog of `id` and pays.
    void buy(int id) {
        store->functionBuy(tagged(id));
        // With enough coins this takes the money and leaves the success dialog open, where
        // onClothesSuccess wears the item and onClose2 only keeps it. With too few it leads to the
        // no-money dialog.
        store->onGoldPay(tagged(id));
    }
    // Must stay declared before p, whose initializer reads w.player; members are initialized in
    // the order of declaration.
    economy_test::World w;
    Player* p = w.player;
    MainStore* store = nullptr;
};

TEST_F(MainStoreTest, WearingOverABetterItemStopsAtZero) {
    p->dress.set("nowDressing", "82");
    p->attributes.set("glamour", "2");
    p->attributes.set("iq", "0");
    buy(78);
    EXPECT_EQ(900, p->coins);
    // The item leaves the stock on payment, before the player chooses whether to wear it.
    EXPECT_EQ((StringArray{"82"}), p->shopClothes);
    store->onClothesSuccess(tagged(78));
    // Taking off 82 and putting on 78 gives 2 - 5 + 2 = -1, which becomes 0. The limit applies to
    // the sum: stopping at 0 after the subtraction would have left 2.
    EXPECT_EQ("0.000000", p->attributes.value("glamour"));
    EXPECT_EQ("0.000000", p->attributes.value("iq"));
    EXPECT_EQ("78", p->dress.value("nowDressing"));
    EXPECT_EQ((StringArray{"78"}), p->ownedItems);
}

TEST_F(MainStoreTest, TheFirstHairOfANewGameNeverTakesGlamourBelowZero) {
    // The starting hair carries a bonus the new game never granted.
    setRow("183", {{"glamour", "2"}});
    setRow("184", {{"name", "发夹"}, {"coins", "-50"}, {"glamour", "1"}});
    // Comes before the stock is set, since it starts the player afresh.
    p->newGameFile();
    p->shopHair = {"184"};
    buy(184);
    store->onClothesSuccess(tagged(184));
    EXPECT_EQ("184", p->dress.value("hairtop"));
    EXPECT_EQ("195", p->dress.value("hairback"));
    // 0 - 2 for the old top + 1 for the new one would be -1.
    EXPECT_EQ(0.0, std::stod(p->attributes.value("glamour")));
}

TEST_F(MainStoreTest, ASuitWornAtOnceTakesTheBackAndItsBonusOff) {
    setRow("229", {{"iq", "1"}});
    setRow("238", {{"glamour", "2"}});
    setRow("231", {{"name", "盘发"}, {"coins", "-300"}, {"glamour", "3"}});
    // The outfit stays on, so its glamour of 2 must not be taken off; the 11 expected below would
    // otherwise be 9.
    p->dress.set("nowDressing", "78");
    p->dress.set("hairtop", "229");
    p->dress.set("hairback", "238");
    p->attributes.set("glamour", "10");
    p->attributes.set("iq", "5");
    p->shopHair = {"231"};
    buy(231);
    // The suit goes to the hair slots although SetUp opened the clothes tab: the item decides, not
    // the tab.
    store->onClothesSuccess(tagged(231));
    EXPECT_EQ("231", p->dress.value("hairtop"));
    // "0" marks an empty slot, here because the suit covers the back as well.
    EXPECT_EQ("0", p->dress.value("hairback"));
    EXPECT_EQ(11.0, std::stod(p->attributes.value("glamour")));  // +3 of the suit, -2 of the back
    EXPECT_EQ(4.0, std::stod(p->attributes.value("iq")));        // the plain top is off too
}

TEST_F(MainStoreTest, WearingOverNothingAddsTheWholeBonus) {
    // Nothing is worn, so there is no old bonus to subtract and 10 + 5 gives 15.
    p->dress.set("nowDressing", "0");
    p->attributes.set("glamour", "10");
    buy(82);
    store->onClothesSuccess(tagged(82));
    EXPECT_EQ("15.000000", p->attributes.value("glamour"));
    EXPECT_EQ("1.000000", p->attributes.value("iq"));
}

TEST_F(MainStoreTest, NotEnoughMoneyChangesNothingAndTheExactPriceIsAccepted) {
    p->coins = 399;
    buy(82);
    EXPECT_EQ(399, p->coins);
    EXPECT_EQ((StringArray{"78", "82"}), p->shopClothes);
    // Closes the no-money dialog, so the second purchase starts from the plain store.
    store->onCloseNoMoneyBg(nullptr);
    p->coins = 400;
    buy(82);
    EXPECT_EQ(0, p->coins);
    // Mission 4 waits for this same flag with the value "1".
    EXPECT_EQ("1", p->buyFlags.value("buycloth"));
}

TEST_F(MainStoreTest, KeepingRebuildsTheListWithoutTheItem) {
    buy(78);
    // Keeps the item without wearing it; the list is built again, so the view is fetched after
    // this call.
    store->onClose2(tagged(78));
    EXPECT_EQ((StringArray{"78"}), p->ownedItems);
    ASSERT_NE(nullptr, store->listView());
    EXPECT_FALSE(economy_test::showsPicture(store->listView(), "clothicon_78.png"));
    EXPECT_TRUE(economy_test::showsPicture(store->listView(), "clothicon_82.png"));
}

TEST_F(MainStoreTest, TheBackKeyClosesTheDialogOnTopThenLeavesForTheHub) {
    auto back = [] {
        eng::Director::instance().keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
        story_test::advance(1.0f / 60);
    };
    eng::Scene* storeScene = eng::Director::instance().runningScene();
    // 82 costs 400, so paying with 399 coins brings up the no-money dialog, while the first case
    // stops at the purchase dialog. Neither buys anything, so 82 is still in stock for the second
    // pass.
    const struct {
        const char* what;
        int coins;
        bool pay;
    } dialogs[] = {{"purchase dialog", 1000, false}, {"no-money dialog", 399, true}};
    for (const auto& d : dialogs) {
        p->coins = d.coins;
        store->functionBuy(tagged(82));
        if (d.pay) store->onGoldPay(tagged(82));
        // Both dialogs use this picture. Seeing it first gives its absence after the key a
        // meaning.
        ASSERT_TRUE(economy_test::showsPicture(store, "bg_pop_1.png")) << d.what;
        back();
        EXPECT_FALSE(economy_test::showsPicture(store, "bg_pop_1.png")) << d.what;
        EXPECT_EQ(d.coins, p->coins) << d.what;
        EXPECT_EQ(storeScene, eng::Director::instance().runningScene()) << d.what << ": the store stays";
    }
    // No dialog is left, so this press leaves the store.
    back();
    eng::Scene* running = eng::Director::instance().runningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_STREQ("MainLayer", running->getChildren().front()->className());
}

TEST_F(MainStoreTest, TheBackKeyOnTheSuccessDialogKeepsThePaidItem) {
    buy(78);
    // The coins were taken before this dialog appeared, so backing out has to count as keeping the
    // item.
    store->keyBackClicked();
    EXPECT_EQ((StringArray{"78"}), p->ownedItems);
    EXPECT_EQ(900, p->coins);
}

TEST_F(MainStoreTest, ABoughtOutfitIsWornAsAnOutfitWhateverTabIsTapped) {
    p->dress.set("hairtop", "229");
    p->dress.set("hairback", "238");
    buy(78);
    store->turntotheThing(nullptr);  // the hair tab, tapped under the success dialog
    // The tap is ignored while the dialog is open, so the tab stays on clothes.
    EXPECT_EQ(3, GameState::store().storeTab);
    store->onClothesSuccess(tagged(78));
    EXPECT_EQ("78", p->dress.value("nowDressing"));
    EXPECT_EQ("229", p->dress.value("hairtop"));
    EXPECT_EQ("238", p->dress.value("hairback"));
}

TEST_F(MainStoreTest, TabsWaitForTheRaise) {
    store->turntotheThing(nullptr);
    // The tab number changes at once, but further taps are refused until the raise has ended.
    EXPECT_EQ(1, GameState::store().storeTab);
    store->turntotheFood(nullptr);  // the hair tab is still rising
    EXPECT_EQ(1, GameState::store().storeTab);
    story_test::advance(0.3f);
    store->turntotheFood(nullptr);
    EXPECT_EQ(2, GameState::store().storeTab);
}

TEST_F(MainStoreTest, RestockOncePerMonthFromWhatIsNotOwned) {
    // Without the month's flag the next call draws a new stock.
    p->monthFlags.clear();
    p->ownedItems = {"78"};
    store->initScrollDate();
    // Owning 78 leaves one candidate, and fewer than seven are all taken, so the result does not
    // depend on chance.
    EXPECT_EQ((StringArray{"82"}), p->shopClothes);  // the figure fixture's group 3: 78, 82
    p->shopClothes.clear();
    // The first call set the month's flag, so the emptied stock stays empty.
    store->initScrollDate();
    EXPECT_TRUE(p->shopClothes.empty()) << "drawn again within the month";
}

TEST(DessertShop, EveryPurchaseAppliesAtOnceWithin0To999) {
    economy_test::World w;
    setRow("132", {{"name", "棒棒糖"}, {"coins", "-30"}, {"glamour", "5"}, {"iq", "600"}, {"sin", "-50"}});
    Player* p = w.player;
    p->coins = 100;
    p->attributes.set("glamour", "10");
    p->attributes.set("iq", "500");
    p->attributes.set("sin", "20");
    CandyStore* shop = CandyStore::create();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(shop);
    eng::Director::instance().runWithScene(scene);
    story_test::advance(0.1f);
    // Two purchases show that effects add up and that the limits hold again: glamour goes 10, 15,
    // 20; iq goes 500, 999, 999; sin goes 20, 0, 0.
    for (int i = 0; i < 2; ++i) {
        shop->functionBuy(tagged(132));
        shop->onGoldPay(tagged(132));
        // Closes the result dialog before the next purchase. There is no choice to wear or keep
        // here, as the bonus applies on buying.
        shop->onConfirm(nullptr);
    }
    EXPECT_EQ(40, p->coins);
    EXPECT_EQ(20, std::atof(p->attributes.value("glamour").c_str()));
    EXPECT_EQ(999, std::atof(p->attributes.value("iq").c_str()));
    EXPECT_EQ(0, std::atof(p->attributes.value("sin").c_str()));
    EXPECT_EQ("1", p->buyFlags.value("bangbangtang"));

    // Short of money: nothing changes, not even the flag.
    p->buyFlags.clear();
    // One coin short of the price of 30.
    p->coins = 29;
    shop->functionBuy(tagged(132));
    shop->onGoldPay(tagged(132));
    EXPECT_EQ(29, p->coins);
    EXPECT_EQ(20, std::atof(p->attributes.value("glamour").c_str()));
    EXPECT_FALSE(p->buyFlags.contains("bangbangtang"));
}

}  // namespace
