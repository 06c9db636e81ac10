/*
 * Runs a shop with three tabs (hair, ornaments, clothes) whose stock lives in the player's own
 * lists and is redrawn when the "mainstore" month flag is absent. The open tab is kept in
 * `GameState::store().storeTab`, which picks the stock, the icons and the raised button. A
 * purchase goes from `functionBuy` to `onGoldPay`, which takes the money and the stock entry; the
 * item joins `ownedItems` when it is kept or worn from the success dialog. `dialogMask_` and
 * `resultMask_` record which dialog is up, and the tab switch, tab keys and back key check them
 * first.
 */
#include "screens/economy/MainStore.h"

#include <cstdio>
#include <cstdlib>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/Plists.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "menu/Menu.h"
#include "platform/Plist.h"
#include "scene/Scene.h"
#include "screens/economy/ItemStore.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/Outfit.h"
#include "state/Player.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/BoScrollview.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/MenuItemSpriteScaleScroll.h"
#include "ui/ScreenWaves.h"
#include "ui/ScrollMenu.h"
#include "ui/TabKeys.h"
#include "ui/TipsLayer.h"

namespace {

// One row per tab. `tab` doubles as the tag of the menu item, by which `refreshTheMenu` and
// `keyTabClicked` find the button again.
struct Tab {
    int tab;
    const char* button;
    float x;
    void (MainStore::*handler)(eng::Ref*);
    const char* listIcon;
    const char* dialogIcon;
};
const Tab kTabs[] = {
    {1, "button_shop_hair.png", 144, &MainStore::turntotheThing, "toufaicon_%i.png", "toufaicon_%d.png"},
    {2, "button_shop_ornament.png", 304, &MainStore::turntotheFood, "headdress_%i.png", "headdress_%d.png"},
    {3, "button_shop_clothes.png", 464, &MainStore::turntotheClose, "clothicon_%i.png", "clothicon_%d.png"},
};

// An unknown number falls back to the hair row, in step with `stockOf`, which also answers hair
// for anything but 2 and 3.
const Tab& tabInfo(int tab) {
    for (const Tab& t : kTabs)
        if (t.tab == tab) return t;
    return kTabs[0];
}

StringArray strings(const eng::PlistValue& array) {
    StringArray out;
    for (const eng::PlistValue& v : array.asArray()) out.push_back(v.asString());
    return out;
}

// Any group other than 1 or 2 gets the "hair_l" set.
const char* hairKey(int ageGroup) {
    return ageGroup == 1 ? "hair_s" : ageGroup == 2 ? "hair_m" : "hair_l";
}

}  // namespace

template class ScreenOf<MainStore>;

MainStore::~MainStore() = default;

// Returns a reference into the player, so assigning to it or erasing from it changes the stock
// that `saveProfile` is then called for.
StringArray& MainStore::stockOf(Player& player, int tab) {
    if (tab == 2) return player.shopAccessories;
    if (tab == 3) return player.shopClothes;
    return player.shopHair;
}

StringArray MainStore::candidatesOf(int tab, int ageGroup) {
    char key[32];
    if (tab == 2) {
        std::snprintf(key, sizeof key, "accessorie_%d", ageGroup);
        return strings(Plists::get("accessories.plist").get(key));
    }
    if (tab == 3) {
        std::snprintf(key, sizeof key, "clothes_%i", ageGroup);
        return strings(Plists::get("Clothes.plist").get(key));
    }
    // Hair is stored as two arrays, top and back, joined here into one list. The id alone no
    // longer says which part it is; `slotOfTab` finds that out from the top set.
    const eng::PlistValue& hair = Plists::get("toufa.plist");
    StringArray out = strings(hair.get(hairKey(ageGroup)).get("top"));
    for (const std::string& id : strings(hair.get(hairKey(ageGroup)).get("back"))) out.push_back(id);
    return out;
}

// Keeps the order of the candidates. With candidates 0, 12, 15 and 12 already owned, only 15 is
// left. Id 0 must stay out because `successItem_` uses 0 for "no item waiting".
StringArray MainStore::eligible(const StringArray& candidates, const StringArray& owned) {
    StringArray out;
    for (const std::string& id : candidates)
        if (!TueUtils::containsString(owned, id) && TueUtils::toInt(id) != 0) out.push_back(id);
    return out;
}

Outfit::Slot MainStore::slotOfTab(int tab, const std::string& id, const StringArray& topHairSet) {
    if (tab == 2) return Outfit::Slot::HeadDress;
    if (tab == 3) return Outfit::Slot::Clothes;
    return TueUtils::containsString(topHairSet, id) ? Outfit::Slot::Top : Outfit::Slot::Back;
}

bool MainStore::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    tabsUnlocked_ = true;
    // Compared with the coins on leaving, to choose the shopkeeper's event.
    moneyOnEntry_ = player_->coins;
    // The top ids of all three age sets are gathered, so the top/back test does not depend on the
    // player's present age group.
    const eng::PlistValue& hair = Plists::get("toufa.plist");
    for (const char* key : {"hair_s", "hair_m", "hair_l"})
        for (const std::string& id : strings(hair.get(key).get("top"))) topHairSet_.push_back(id);
    setKeypadEnabled(true);
    // A stored tab outside 1..3 has no button to raise, so it is reset before the list and menu
    // read it.
    if (GameState::store().storeTab < 1 || GameState::store().storeTab > 3) GameState::store().storeTab = 1;

    // The stocks must be drawn before `initScrollview` lists one of them.
    initScrollDate();

    useSheets(ItemStore::storeSheets());
    const ScreenWaves::Parts waves =
        ScreenWaves::add(this, 1, ScreenWaves::kWave | ScreenWaves::kTips | ScreenWaves::kBar);
    waveTips_ = waves.tips;
    waveBar_ = waves.bar;
    eng::Sprite* bg = eng::Sprite::createWithSpriteFrameName("bg_general.png");
    bg->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(bg);
    addChild(TipsLayer::create(), 10);

    tabMenu_ = eng::Menu::create();
    tabMenu_->setPosition(0, 0);
    tabMenu_->setTouchPriority(-129);
    for (const Tab& t : kTabs) {
        auto* item =
            MenuItemSpriteScale::plainFromFrame(BoPoint::LB(t.button), eng::menuSelector(this, t.handler));
        item->setTag(t.tab);
        item->setPosition(t.x, 80);
        tabMenu_->addChild(item);
    }
    // The buttons hang from the wave bar, so their positions, including the heights 80 and 112,
    // are relative to it.
    waveBar_->addChild(tabMenu_);
    setTouchEnabled(true);

    initBg();
    initScrollview(GameState::store().storeTab);
    refreshTheMenu();

    if (!TueUtils::containsString(player_->worldFlags, "gift1")) {
        player_->worldFlags.push_back("gift1");
        player_->saveProfile();
    }
    return true;
}

// While the month flag stands the lists are left alone, so bought items stay gone and a new visit
// shows the same goods.
void MainStore::initScrollDate() {
    if (TueUtils::containsString(player_->monthFlags, "mainstore")) return;
    player_->shopAccessories.clear();
    player_->shopHair.clear();
    player_->shopClothes.clear();
    // One seeding serves all three draws, since `drawStock` does not reseed. The tabs share one
    // random sequence, so changing their order below changes what each gets from a given seed.
    eng::Random::gameSeededNow();
    const int group = player_->getAgeGroup();
    for (int tab : {2, 1, 3})
        stockOf(*player_, tab) =
            ItemStore::drawStock(eligible(candidatesOf(tab, group), player_->ownedItems));
    player_->monthFlags.push_back("mainstore");
    player_->saveProfile();
}

// Also renews `moneyLabel_`, which belongs to the panel; after a panel is removed, this must run
// before the label is written again.
void MainStore::initBg() {
    panel_ = ItemStore::buildPanel(this, player_->coins, eng::menuSelector(this, &MainStore::functionBack),
                                   &moneyLabel_);
}

// Needs a current `panel_`, so it follows `initBg`. A caller that has already removed the old list
// must null `listView_` first, or it would be removed twice here.
void MainStore::initScrollview(int tab) {
    if (listView_) listView_->removeFromParent();
    const StringArray items = stockOf(*player_, tab);
    listView_ = ItemStore::buildList(this, this, panel_, items, tabInfo(tab).listIcon,
                                     BoPoint::LB("button_soldout.png"),
                                     eng::menuSelector(this, &MainStore::functionBuy), true, &listMenu_);
}

// Raises the open tab from 80 to 112 and lowers the one that was up. Going from tab 1 to tab 3,
// button 3 climbs to 112 while button 1, found above 80, returns to 80. Switching is locked until
// the climb ends.
void MainStore::refreshTheMenu() {
    tabsUnlocked_ = false;
    bool raising = false;
    if (eng::Node* current = tabMenu_->getChildByTag(GameState::store().storeTab)) {
        if (current->getPositionY() <= 80) {
            raising = true;
            current->runAction(
                eng::Sequence::create(eng::MoveTo::create(0.2f, eng::Vec2(current->getPositionX(), 112)),
                                      eng::CallFunc::create([this] { callfuncCanmove(nullptr); })));
        }
    }
    for (const Tab& t : kTabs) {
        if (t.tab == GameState::store().storeTab) continue;
        eng::Node* other = tabMenu_->getChildByTag(t.tab);
        if (other && other->getPositionY() > 80) {
            other->runAction(eng::MoveTo::create(0.2f, eng::Vec2(other->getPositionX(), 80)));
            break;
        }
    }
    // Nothing to raise (the tab is already up): the tabs stay usable.
    if (!raising) tabsUnlocked_ = true;
}

void MainStore::callfuncCanmove(eng::Ref*) {
    tabsUnlocked_ = true;
}

void MainStore::switchTab(int tab) {
    // The tabs sit above the dialogs' masks: while one is up they stay put.
    if (tab == GameState::store().storeTab || !tabsUnlocked_ || dialogMask_ || resultMask_) return;
    GameAudio::shared().playEffect(31);
    // Set before the rebuild, because `refreshTheMenu` reads the new tab from here.
    GameState::store().storeTab = tab;
    if (listView_) listView_->removeFromParent();
    listView_ = nullptr;
    listMenu_ = nullptr;
    if (panel_) panel_->removeFromParent();
    panel_ = nullptr;
    initBg();
    initScrollview(tab);
    refreshTheMenu();
}

void MainStore::turntotheThing(eng::Ref*) {
    switchTab(1);
}

void MainStore::turntotheFood(eng::Ref*) {
    switchTab(2);
}

void MainStore::turntotheClose(eng::Ref*) {
    switchTab(3);
}

// The tag of the tapped cell is the item id. The record is kept in `dialogRecord_`, from which
// `onGoldPay` takes the price.
void MainStore::functionBuy(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    const int id = static_cast<eng::Node*>(sender)->getTag();
    dialogRecord_ = ItemStore::readRecord(std::to_string(id));
    if (dialogMask_) dialogMask_->removeFromParent();
    dialogMask_ = ItemStore::buildPurchaseDialog(
        this, dialogRecord_, id,
        TueUtils::pictureFor(tabInfo(GameState::store().storeTab).dialogIcon, std::to_string(id)),
        {eng::Vec2(545, 480), eng::Vec2(288, 108)}, eng::menuSelector(this, &MainStore::onCloseBuyMenu),
        eng::menuSelector(this, &MainStore::onGoldPay));
}

void MainStore::onCloseBuyMenu(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (dialogMask_) dialogMask_->removeFromParent();
    dialogMask_ = nullptr;
}

void MainStore::onGoldPay(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    // Read before the dialog goes, since the sender is a button inside it.
    const int id = static_cast<eng::Node*>(sender)->getTag();
    if (dialogMask_) dialogMask_->removeFromParent();
    dialogMask_ = nullptr;
    // Prices are stored as negative numbers and added. With 100 coins, "-120" gives -20 and is
    // refused, while "-100" gives 0 and goes through.
    const int price = TueUtils::toInt(dialogRecord_.value("coins"));
    if (player_->coins + price < 0) {
        nomoneyAlertd();
        return;
    }
    player_->coins += price;
    if (moneyLabel_) moneyLabel_->setString(std::to_string(player_->coins));

    eng::Sprite* popup = ItemStore::buildSuccessDialog(this, &resultMask_);
    // A non-zero `successItem_` marks an item paid for but not yet in `ownedItems`; the back key
    // relies on it.
    successItem_ = id;
    successTab_ = GameState::store().storeTab;
    const std::string idText = std::to_string(id);
    // Takes out one match only and returns at once, as the iterator is no longer valid after the
    // erase.
    auto removeFirst = [&idText](StringArray& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == idText) {
                list.erase(it);
                return;
            }
    };
    const int tab = GameState::store().storeTab;
    if (tab == 2) player_->buyFlags.set("buyhead", "1");
    if (tab == 3) player_->buyFlags.set("buycloth", "1");
    removeFirst(stockOf(*player_, tab));
    // Money and stock are saved now: a store left by the back key keeps the purchase paid for.
    player_->saveProfile();

    eng::Label* body = eng::Label::create(BoPoint::RB(27), "Helvetica-Bold", 30, eng::Size(303, 108),
                                          eng::TextHAlignment::Left);
    body->setColor(eng::Color3B(115, 67, 56));
    body->setAnchorPoint(eng::Vec2(0.5f, 1));
    body->setPosition(288, 332);
    popup->addChild(body);
    auto* keep = MenuItemSpriteScale::plainFromFrame(BoPoint::LB("button_wardrobe.png"),
                                                     eng::menuSelector(this, &MainStore::onClose2));
    keep->setTag(id);
    keep->setPosition(170, 105);
    auto* wear = MenuItemSpriteScale::plainFromFrame(BoPoint::LB("button_now.png"),
                                                     eng::menuSelector(this, &MainStore::onClothesSuccess));
    wear->setTag(id);
    wear->setPosition(410, 105);
    eng::Menu* menu = eng::Menu::create(keep, wear);
    menu->setPosition(0, 0);
    popup->addChild(menu);
}

// Shares `resultMask_` with the success dialog, so tabs and keys are held back in the same way;
// `successItem_` tells the two apart.
void MainStore::nomoneyAlertd() {
    resultMask_ = ItemStore::buildNoMoneyDialog(this, 57, BoPoint::spIOS1(320, 490),
                                                eng::menuSelector(this, &MainStore::onCloseNoMoneyBg));
}

void MainStore::onCloseNoMoneyBg(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    // The menu is disabled first, so its button takes no further tap while the dialog is being
    // removed.
    if (auto* item = dynamic_cast<eng::Node*>(sender))
        if (auto* menu = dynamic_cast<eng::Menu*>(item->getParent())) menu->setEnabled(false);
    removeDialog();
}

// Clears the waiting item together with the mask, so callers take the id beforehand.
void MainStore::removeDialog() {
    if (resultMask_) resultMask_->removeFromParent();
    resultMask_ = nullptr;
    successItem_ = 0;
}

void MainStore::onClose2(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    keepItem(static_cast<eng::Node*>(sender)->getTag());
}

// Reached from the keep button and from the back key. The list and panel are rebuilt to show the
// stock without the item.
void MainStore::keepItem(int id) {
    player_->ownedItems.push_back(std::to_string(id));
    removeDialog();
    player_->saveProfile();
    initScrollDate();
    if (listView_) listView_->removeFromParent();
    listView_ = nullptr;
    if (panel_) panel_->removeFromParent();
    panel_ = nullptr;
    initBg();
    initScrollview(GameState::store().storeTab);
}

void MainStore::onClothesSuccess(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    const int id = static_cast<eng::Node*>(sender)->getTag();
    const std::string idText = std::to_string(id);
    removeDialog();
    player_->ownedItems.push_back(idText);
    // Worn as the wardrobe wears it: the slot is the item's own (the tab tapped last may be another),
    // and the attributes follow the whole outfit, within 0..999.
    const Outfit outfit = Outfit::load();
    Outfit::Slot slot = outfit.slotOf(idText);
    // When the outfit knows no slot for the id, the tab it was bought on decides.
    if (slot == Outfit::Slot::None)
        slot = slotOfTab(successTab_ ? successTab_ : GameState::store().storeTab, idText, topHairSet_);
    GameState::plan().clothesDelta = outfit.wear(*player_, idText, slot);

    if (listView_) listView_->removeFromParent();
    listView_ = nullptr;
    listMenu_ = nullptr;
    if (panel_) panel_->removeFromParent();
    panel_ = nullptr;
    player_->saveProfile();
    // A static flag that outlives this screen, so it is switched back on before leaving.
    MenuItemSpriteScaleScroll::itemsEnabled = true;
    quitScene();
}

void MainStore::functionBack(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    MenuItemSpriteScaleScroll::itemsEnabled = true;
    quitScene();
}

void MainStore::quitScene() {
    // One scene change: a second tap in the same frame would build the next screen twice.
    if (leaving_) return;
    leaving_ = true;
    ScreenRouter& router = ScreenRouter::instance();
    // The flag is cleared before the event is shown, so the next departure leads to the hub.
    // Entering with 500 coins and leaving with 500 plays event 28; leaving with 380 plays 29.
    if (GameState::store().storeFromEvent == 1) {
        GameState::store().storeFromEvent = 0;
        // The event replaces the store over the month, and goes back to it when it ends.
        router.show(screen::kEventScene, {player_->coins == moneyOnEntry_ ? 28 : 29});
        return;
    }
    router.show(screen::kHub);
}

bool MainStore::keyTabClicked(int direction) {
    std::vector<eng::MenuItem*> tabs;
    int current = -1;
    for (const Tab& t : kTabs) {
        // The size before the push is the index of this tab: with tab 2 open, `current` becomes 1.
        if (t.tab == GameState::store().storeTab) current = static_cast<int>(tabs.size());
        tabs.push_back(static_cast<eng::MenuItem*>(tabMenu_->getChildByTag(t.tab)));
    }
    if (dialogMask_ || resultMask_) return false;
    return TabKeys::step(tabs, current, direction);
}

// Closes one layer per press: the purchase dialog, then a result dialog, then the store itself.
// The null senders are fine because those handlers ignore the argument.
void MainStore::keyBackClicked() {
    if (dialogMask_) {
        onCloseBuyMenu(nullptr);
        return;
    }
    // The back key closes the success and no-money dialogs first; an item just paid for is kept for the
    // wardrobe rather than lost with the dialog.
    if (resultMask_) {
        if (successItem_ != 0) {
            keepItem(successItem_);
        } else {
            removeDialog();
        }
        return;
    }
    functionBack(nullptr);
}
