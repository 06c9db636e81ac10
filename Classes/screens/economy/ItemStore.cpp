/*
 * Runs a shop whose pictures, stock list and events come from one ItemStoreValues table, so
 * different shops share this code. init draws a random stock and lists it; a tap on a tile opens
 * the purchase dialog through functionBuy, and onGoldPay either takes the coins and applies the
 * bonuses or reports too little money. The chosen record stays in dialogRecord_ from opening to
 * paying, and each dialog is held by a mask pointer that is null while it is closed. Leaving plays
 * an event picked by whether the coins changed, and the end of that event leads to the town map.
 * The static builders take all they need as arguments and touch no shop object.
 */
#include "screens/economy/ItemStore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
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
#include "sprites/Sprite.h"
#include "state/Attributes.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/BoScrollview.h"
#include "ui/EventOverlay.h"
#include "ui/FrameSheets.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/MenuItemSpriteScaleScroll.h"
#include "ui/Popup.h"
#include "ui/ScreenWaves.h"
#include "ui/ScrollMenu.h"
#include "ui/TipsLayer.h"

// These tables are filled by position, so their order must follow the members of ItemStoreValues;
// a member inserted in the middle would shift everything after it.
const ItemStoreValues ItemStore::kGoods = {"Appliance.plist",
                                           "button_shop_res.png",
                                           "thing_%i.png",
                                           "thing_%d.png",
                                           1001,
                                           1002,
                                           1003,
                                           57,
                                           true,
                                           302,
                                           0,
                                           ""};
const ItemStoreValues ItemStore::kDessert = {"Candy.plist", "button_shop_dessert.png",
                                             "food_%i.png", "food_%d.png",
                                             9001,          9002,
                                             9003,          29,
                                             false,         304,
                                             132,           "bangbangtang"};

namespace {

// The pop-ups' warm title colour.
const eng::Color3B kTitleColour(196, 72, 0);

const char* const kUsualSheet = "pstoyUsual_default.plist";
const char* const kTextSheet = "pstoyText_default.plist";
const eng::Color3B kBrown(115, 67, 56);
const eng::Color3B kPriceColour(176, 96, 40);
// The height a tile's picture may take.
constexpr float kIconRoom = 88;

// The menu sits at its parent's origin, so item positions can be given in the parent's
// coordinates.
eng::Menu* menuAt(int priority) {
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(priority);
    return menu;
}

eng::Label* label(const std::string& text, const char* font, float size, const eng::Color3B& colour) {
    eng::Label* l = eng::Label::create(text, font, size);
    l->setColor(colour);
    return l;
}

}  // namespace

// --- shared helpers ---

StringArray ItemStore::drawStock(StringArray candidates) {
    StringArray stock;
    // Gives 6 to 9 items, and no more than there are candidates. With none, the loop does not run,
    // so the modulo by candidates.size() never divides by zero.
    size_t n = 6 + eng::Random::game().next() % 4;
    if (candidates.size() < n) n = candidates.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t i = eng::Random::game().next() % candidates.size();
        stock.push_back(candidates[i]);
        // A drawn candidate is taken out of the list, so the stock repeats an id only if the list
        // itself does. candidates is a copy, and the caller's list stays whole.
        candidates.erase(candidates.begin() + static_cast<long>(i));
    }
    return stock;
}

Dict ItemStore::readRecord(const std::string& id) {
    return Catalog::shared().reward(id);
}

StringArray ItemStore::bonusLines(const Dict& record) {
    const Dict names = Attributes::names();
    StringArray lines;
    // The sign is part of the format and the number is printed without its own: 3 ends in "+3",
    // and -2 ends in a true minus sign followed by 2. A line that would outgrow the buffer is cut
    // off, not overrun.
    for (const auto& [key, v] : Attributes::bonusesOf(record)) {
        char line[128];
        std::snprintf(line, sizeof line, v >= 1 ? "%s：+%i" : "%s：\u2212%i", names.value(key).c_str(),
                      std::abs(v));
        lines.push_back(line);
    }
    return lines;
}

// A cost is stored as a negative change of coins, so "-300" is shown as 300. onGoldPay works with
// the signed value instead.
int ItemStore::priceOf(const Dict& record) {
    return std::abs(TueUtils::toInt(record.value("coins")));
}

std::vector<SheetSet::Sheet> ItemStore::storeSheets() {
    return {{kUsualSheet}, {BoPoint::LB(kTextSheet)}};
}

// Returns the bar so that the caller can hang its tabs on it, as init does.
eng::Sprite* ItemStore::addScenery(eng::Node* layer, bool withWave) {
    const eng::Size win = BoPoint::windowSize();
    eng::Sprite* bar =
        ScreenWaves::add(layer, 1,
                         (withWave ? ScreenWaves::kWave : 0) | ScreenWaves::kTips | ScreenWaves::kBar)
            .bar;
    eng::Sprite* bg = FrameSheets::frame("bg_general.png");
    bg->setPosition(win.width / 2, win.height / 2);
    layer->addChild(bg);
    layer->addChild(TipsLayer::create(), 10);
    return bar;
}

eng::Sprite* ItemStore::buildPanel(eng::Node* layer, int coins, eng::MenuCallback close,
                                   eng::LabelAtlas** money) {
    eng::Sprite* panel = FrameSheets::frame("bg_shop.png");
    panel->setPosition(BoPoint::spIOS1(320, 542));
    layer->addChild(panel);
    auto* closeButton = MenuItemSpriteScale::plainFromFrame("button_close.png", std::move(close));
    closeButton->setFocusRole(eng::FocusRole::Back);
    closeButton->setPosition(584, 776);
    eng::Menu* menu = menuAt(-128);
    menu->addChild(closeButton);
    panel->addChild(menu);
    eng::Sprite* plate = FrameSheets::frame("img_main_money.png");
    plate->setPosition(176, 764);
    panel->addChild(plate, 10);
    auto* digits = eng::LabelAtlas::create(std::to_string(coins), "number_moneyshop.png", 24, 32, '0');
    // Anchored at its right edge, so the amount grows to the left and its last digit stays in
    // place as the coins change.
    digits->setAnchorPoint(eng::Vec2(1, 0.5f));
    digits->setPosition(280, 28);
    plate->addChild(digits);
    // The counter is handed out for later updates; a caller that does not need it may pass null.
    if (money) *money = digits;
    return panel;
}

BoScrollview* ItemStore::buildList(eng::Node* layer, eng::ScrollViewDelegate* delegate, eng::Sprite* panel,
                                   const StringArray& items, const std::string& iconFormat,
                                   const std::string& soldOutFrame, eng::MenuCallback buy, bool logIds,
                                   ScrollMenu** menuOut) {
    // The switch is static and so shared by all such items; setting it here makes the new tiles
    // respond whatever an earlier list left behind.
    MenuItemSpriteScaleScroll::itemsEnabled = true;
    const int k = static_cast<int>(items.size());
    // Rounds up to full rows of three: 7 items give (7 + 2) / 3 = 3 rows, so h is 528 and the
    // content is 570 high.
    const int rows = (k + 2) / 3;
    const float h = static_cast<float>(rows * 176);
    eng::Node* container = eng::Node::create();
    BoScrollview* view = BoScrollview::create(eng::Size(544, 663), container);
    view->setContentSize(eng::Size(544, h + 42));
    view->setDirection(eng::ScrollViewDirection::Vertical);
    view->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    view->setPosition(BoPoint::spIOS1(319, 521));
    view->setDelegate(delegate);
    layer->addChild(view);
    ScrollMenu* menu = ScrollMenu::create();
    menu->setPosition(0, 0);
    container->addChild(menu, 2);
    // Lines the top of the content up with the top of the view: 663 - (h + 42) is 621 - h. For
    // three rows that is 93; for a list taller than the view it turns negative.
    view->setContentOffset(eng::Vec2(0, 621 - h));
    // Up to three rows fit: such a list stays still.
    if (k <= 9) view->setTouchEnabled(false);
    // An empty stock shows the sold-out picture, provided there is a panel to put it on.
    if (k == 0 && panel) {
        eng::Sprite* soldOut = FrameSheets::frame(soldOutFrame);
        soldOut->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
        panel->addChild(soldOut, 5);
    }
    for (int i = 0; i < k; ++i) {
        const std::string& id = items[static_cast<size_t>(i)];
        if (logIds) eng::logDebug("rewardID = %s", id.c_str());
        const Dict record = readRecord(id);
        auto* cell = MenuItemSpriteScaleScroll::itemFromNormalSprite(
            FrameSheets::frame("button_shop1.png"), FrameSheets::frame("button_shop2.png"), buy);
        // The id travels as the tile's tag, and functionBuy turns it back into text to find the
        // record. Ids must therefore be plain whole numbers: "007" would come back as "7".
        cell->setTag(TueUtils::toInt(id));
        // Columns stand at x = 90, 274 and 458, and rows go down by 192 from h - 42. With three
        // rows (h = 528), item 4 is in column 1, row 1, at (274, 294).
        cell->setPosition(static_cast<float>((i % 3) * 184 + 90), h - 42 - static_cast<float>((i / 3) * 192));
        eng::Sprite* icon = eng::Sprite::create(TueUtils::pictureFor(iconFormat, id));
        // Between the name and the price: a tall picture is brought down to the room there.
        const float iconHeight = icon->getContentSize().height;
        // A picture 110 high is scaled to 0.8; one of 88 or less keeps its size, so small pictures
        // are not blown up.
        if (iconHeight > kIconRoom) icon->setScale(kIconRoom / iconHeight);
        icon->setPosition(90, 92);
        cell->addChild(icon);
        eng::Label* name = label(record.value("name"), "Helvetica", 26, kBrown);
        name->setPosition(90, 30);
        cell->addChild(name);
        // What it costs, from the table, in the tile's top corner.
        eng::Label* price = label(BoPoint::caption("price", "%s金币", {std::to_string(priceOf(record))}),
                                  "Helvetica-Bold", 20, kPriceColour);
        price->setAnchorPoint(eng::Vec2(1, 0.5f));
        price->setPosition(162, 154);
        cell->addChild(price);
        menu->addChild(cell);
    }
    if (menuOut) *menuOut = menu;
    return view;
}

MaskLayercolor* ItemStore::buildPurchaseDialog(eng::Node* layer, const Dict& record, int id,
                                               const std::string& icon, const DialogPlaces& places,
                                               eng::MenuCallback close, eng::MenuCallback buy) {
    auto* buyButton = MenuItemSpriteScale::plainFromFrame(BoPoint::LB("button_pop_shop.png"), std::move(buy));
    // The buy button carries the item's id as its tag, which is how onGoldPay learns what is being
    // bought.
    buyButton->setTag(id);
    Popup dialog = Popup::dim(layer, 100, -130).addPanel().popIn();
    dialog.addMenu(-130, 5)
        .addButton("button_close.png", places.close, std::move(close), 1)
        .wayBack()
        .addButton(buyButton, places.buy);
    eng::Sprite* popup = dialog.panel();
    eng::Sprite* title = FrameSheets::frame("pop_sb_title.png");
    title->setPosition(288, 412);
    popup->addChild(title);
    eng::Sprite* body = FrameSheets::frame("pop_sb_shop.png");
    body->setPosition(288, 272);
    popup->addChild(body);

    eng::Label* price =
        label(std::to_string(priceOf(record)), "Helvetica-Bold", 36, eng::Color3B(66, 66, 66));
    // Anchored at the left, so the price starts at the same spot on the button however many digits
    // it has.
    price->setAnchorPoint(eng::Vec2(0, 0.5f));
    price->setPosition(110, 42);
    buyButton->addChild(price);
    eng::Label* name = label(record.value("name"), "Helvetica-Bold", 36, kBrown);
    name->setPosition(288, 412);
    popup->addChild(name, 1);
    eng::Sprite* picture = eng::Sprite::create(icon);
    picture->setPosition(144, 272);
    popup->addChild(picture, 1);
    const StringArray lines = bonusLines(record);
    for (size_t j = 0; j < lines.size(); ++j) {
        eng::Label* line = label(lines[j], "Helvetica-Bold", 24, kBrown);
        line->setPosition(j % 2 == 0 ? 280 : 430, 330 - static_cast<float>(j / 2) * 40);
        popup->addChild(line, 1);
    }
    // The caller keeps the mask, since removing it is how the whole dialog is closed.
    return dialog.dimMask();
}

MaskLayercolor* ItemStore::buildNoMoneyDialog(eng::Node* layer, int bodyText, const eng::Vec2& at,
                                              eng::MenuCallback gotIt) {
    Popup dialog = Popup::dim(layer, 100, -128).addPanel(Popup::kPanel, at).popIn().addPlate();
    eng::Sprite* popup = dialog.panel();
    eng::Label* title = label(BoPoint::RB(28), "Helvetica-Bold", 40, eng::Color3B(204, 153, 0));
    title->setPosition(288, 389);
    popup->addChild(title);
    eng::Label* body = eng::Label::create(BoPoint::RB(bodyText), "Helvetica-Bold", 30, eng::Size(320, 150),
                                          eng::TextHAlignment::Left);
    body->setColor(kBrown);
    // Anchored at its top edge, so the text box hangs down from a fixed line under the title.
    body->setAnchorPoint(eng::Vec2(0.5f, 1));
    body->setPosition(288, 332);
    popup->addChild(body);
    dialog.addMenu(-128).addButton(BoPoint::LB("button_gotit.png"),
                                   eng::Vec2(popup->getContentSize().width / 2, 104), std::move(gotIt));
    return dialog.dimMask();
}

// Returns the panel and not the mask, because the caller still has to add the bonus lines and a
// button. Without a button from the caller the dialog has none to close it; the mask comes out
// through maskOut, which may be null.
eng::Sprite* ItemStore::buildSuccessDialog(eng::Node* layer, MaskLayercolor** maskOut) {
    Popup dialog =
        Popup::dim(layer, 100, -128).addPanel().popIn().addPlate(Popup::kPlate, eng::Vec2(289, 309));
    eng::Sprite* popup = dialog.panel();
    eng::Label* title = label(BoPoint::RB(26), "Helvetica-Bold", 40, kTitleColour);
    title->setPosition(288, 389);
    popup->addChild(title);
    if (maskOut) *maskOut = dialog.dimMask();
    return popup;
}

// --- the shop ---

bool ItemStore::init(const ItemStoreValues& values) {
    if (!BOLayer::init()) return false;
    setKeypadEnabled(true);
    // The table must be in place before initScrollDate, which reads the name of the stock file
    // from it.
    values_ = values;
    winSize_ = BoPoint::windowSize();
    tabsUnlocked_ = true;
    player_ = &GameState::player();
    // Remembered so that functionBack can tell whether anything was bought.
    moneyOnEntry_ = player_->coins;
    initScrollDate();

    useSheets(storeSheets());
    waveBar_ = addScenery(this, false);
    auto* tab = MenuItemSpriteScale::plainFromFrame(BoPoint::LB(values_.tabButton),
                                                    eng::menuSelector(this, &ItemStore::turntotheThing));
    tab->setTag(kTab);
    tab->setPosition(144, 80);
    tabMenu_ = menuAt(-129);
    tabMenu_->addChild(tab);
    waveBar_->addChild(tabMenu_);
    setTouchEnabled(true);
    currentTab_ = kTab;

    initBg();
    // Comes after initBg, because an empty stock puts its sold-out picture on the panel built
    // there.
    initScrollview(kTab);
    refreshTheMenu();
    EventOverlay::start(this, values_.openingEvent, 10);
    return true;
}

void ItemStore::initScrollDate() {
    stock_.clear();
    StringArray candidates;
    const eng::PlistValue& file = Plists::get(values_.candidateFile);
    for (const eng::PlistValue& v : file.asArray()) candidates.push_back(v.asString());
    // The stock is drawn anew when the shop is built. A purchase does not touch it, so an item can
    // be bought more than once in one visit.
    stock_ = drawStock(candidates);
}

void ItemStore::initBg() {
    panel_ =
        buildPanel(this, player_->coins, eng::menuSelector(this, &ItemStore::functionBack), &moneyLabel_);
}

void ItemStore::initScrollview(int /*tab*/) {
    // An earlier list is taken away first, so calling this again replaces the tiles and does not
    // pile them up.
    if (listView_) listView_->removeFromParent();
    listView_ = buildList(this, this, panel_, stock_, values_.listIcon, BoPoint::LB("button_soldout.png"),
                          eng::menuSelector(this, &ItemStore::functionBuy), false, &listMenu_);
}

void ItemStore::refreshTheMenu() {
    tabsUnlocked_ = false;
    if (!tabMenu_) return;
    eng::Node* current = tabMenu_->getChildByTag(currentTab_);
    // A tab at its resting height of 80 slides up to 112 in 0.2 seconds, and tabs stay locked
    // until the slide ends. One already above 80 counts as raised and is unlocked at once.
    if (current && current->getPositionY() <= 80) {
        current->runAction(
            eng::Sequence::create(eng::MoveTo::create(0.2f, eng::Vec2(current->getPositionX(), 112)),
                                  eng::CallFunc::create([this] { callfuncCanmove(nullptr); })));
    } else {
        tabsUnlocked_ = true;
    }
}

void ItemStore::callfuncCanmove(eng::Ref*) {
    tabsUnlocked_ = true;
}

void ItemStore::turntotheThing(eng::Ref*) {
    // The only tab: it is always the current one.
    if (currentTab_ == kTab || !tabsUnlocked_) return;
}

void ItemStore::functionBuy(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    const int id = static_cast<eng::Node*>(sender)->getTag();
    // Kept as a member because onGoldPay and changeAtt read the price and bonuses from it after
    // the dialog has closed.
    dialogRecord_ = readRecord(std::to_string(id));
    // Should a dialog still be open, it goes first; otherwise its mask would stay on the screen
    // with no pointer left to remove it.
    if (dialogMask_) dialogMask_->removeFromParent();
    dialogMask_ = buildPurchaseDialog(
        this, dialogRecord_, id, TueUtils::pictureFor(values_.dialogIcon, std::to_string(id)),
        {eng::Vec2(548, 484), eng::Vec2(288, 94)}, eng::menuSelector(this, &ItemStore::onCloseBuyMenu),
        eng::menuSelector(this, &ItemStore::onGoldPay));
}

void ItemStore::onCloseBuyMenu(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (dialogMask_) dialogMask_->removeFromParent();
    dialogMask_ = nullptr;
}

void ItemStore::onGoldPay(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    // Read before the mask is removed, as the button that sent this is part of the dialog.
    const int id = static_cast<eng::Node*>(sender)->getTag();
    const int price = TueUtils::toInt(dialogRecord_.value("coins"));
    if (dialogMask_) dialogMask_->removeFromParent();
    dialogMask_ = nullptr;
    // price is negative for a cost, so it is added: 500 coins and -300 leave 200, while 200 coins
    // would end at -100 and bring up the alert. Having exactly the price is enough and leaves 0.
    // Nothing has been changed yet when this returns.
    if (player_->coins + price < 0) {
        nomoneyAlertd();
        return;
    }
    // A specialItem of 0 means that the shop has none; otherwise buying that item also sets its
    // flag on the player.
    if (values_.specialItem != 0 && id == values_.specialItem)
        player_->buyFlags.set(values_.specialFlag, "1");
    player_->coins += price;
    if (moneyLabel_) moneyLabel_->setString(std::to_string(player_->coins));

    eng::Sprite* popup = buildSuccessDialog(this, &successMask_);
    changeAtt();
    const StringArray lines = bonusLines(dialogRecord_);
    for (size_t j = 0; j < lines.size(); ++j) {
        eng::Label* line = label(lines[j], "Helvetica", 30, eng::Color3B(108, 66, 66));
        line->setAnchorPoint(eng::Vec2(0, 1));
        // The same two-column order as in the purchase dialog, but the right column's place comes
        // from the shop's table and rows are 46 apart.
        line->setPosition(j % 2 == 0 ? 112 : values_.oddBonusX, 336 - static_cast<float>(j / 2) * 46);
        popup->addChild(line);
    }
    auto* ok = MenuItemSpriteScale::plainFromFrame(BoPoint::LB("button_ok.png"),
                                                   eng::menuSelector(this, &ItemStore::onConfirm));
    ok->setPosition(288, 105);
    eng::Menu* menu = menuAt(-128);
    menu->addChild(ok);
    popup->addChild(menu);
    // Saved last, so that the coins, the purchase flag and the new attributes go into the profile
    // together.
    player_->saveProfile();
}

void ItemStore::changeAtt() {
    for (const std::string& key : Attributes::displayOrder()) {
        // Coins are listed among the attributes, but onGoldPay has already taken the price; adding
        // them here would charge twice.
        if (key == "coins") continue;
        const std::string* value = dialogRecord_.get(key);
        // An attribute the item does not name, or names with an empty value, is left as it is.
        if (!value || value->empty()) continue;
        // The sum is held between 0 and 999: 995 plus 10 is stored as 999, and 3 minus 5 as 0. An
        // attribute the player does not have yet counts as 0. The result is written as text with
        // six decimals, such as "999.000000".
        double v = std::strtod(player_->attributes.value(key, "0").c_str(), nullptr) +
                   std::strtod(value->c_str(), nullptr);
        if (v < 0) v = 0;
        if (v > 999) v = 999;
        char text[32];
        std::snprintf(text, sizeof text, "%f", v);
        player_->attributes.set(key, text);
    }
}

void ItemStore::nomoneyAlertd() {
    // The table decides whether the position is passed through spIOS1 or used as it stands.
    const eng::Vec2 at = values_.noMoneyScaled ? BoPoint::spIOS1(320, 490) : eng::Vec2(320, 490);
    noMoneyMask_ = buildNoMoneyDialog(this, values_.noMoneyText, at,
                                      eng::menuSelector(this, &ItemStore::onCloseNoMoneyBg));
}

void ItemStore::onCloseNoMoneyBg(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    // Switches the menu off before the dialog goes. The back key passes nullptr, for which the
    // cast yields null, so this step is then skipped.
    if (auto* item = dynamic_cast<eng::Node*>(sender))
        if (auto* menu = dynamic_cast<eng::Menu*>(item->getParent())) menu->setEnabled(false);
    if (noMoneyMask_) noMoneyMask_->removeFromParent();
    noMoneyMask_ = nullptr;
}

void ItemStore::onConfirm(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (successMask_) successMask_->removeFromParent();
    successMask_ = nullptr;
}

// The back key closes the open dialog first, then leaves the shop as its close button does.
void ItemStore::keyBackClicked() {
    if (dialogMask_) {
        onCloseBuyMenu(nullptr);
    } else if (successMask_) {
        onConfirm(nullptr);
    } else if (noMoneyMask_) {
        onCloseNoMoneyBg(nullptr);
    } else {
        functionBack(nullptr);
    }
}

void ItemStore::functionBack(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // One leaving event: a second tap while it plays is swallowed by the event.
    if (leaving_) return;
    // Set before the event starts and kept while it plays, so the shop cannot begin leaving twice;
    // toTownMap clears it if the map cannot be shown.
    leaving_ = true;
    // The coins tell whether something was bought, so an item that cost nothing would count as no
    // purchase.
    const int id =
        player_->coins != moneyOnEntry_ ? values_.leavingAfterPurchase : values_.leavingWithoutPurchase;
    // The event shows up as a new child of this layer, so an unchanged count after start means
    // that none was opened and onEventFin will not be called for it.
    const size_t before = getChildrenCount();
    EventOverlay::start(this, id, 10);
    // Without its script the event cannot play: go on as if it had ended.
    if (getChildrenCount() == before) toTownMap();
}

void ItemStore::toTownMap() {
    if (!ScreenRouter::instance().show(screen::kTownMap))
        leaving_ = false;  // still here when the town map cannot be shown
}

void ItemStore::onEventFin(EventOverlay* layer) {
    if (!layer) return;
    // The opening event ends here too and must be passed over, or the shop would close as soon as
    // its greeting was finished.
    if (layer->eventId != values_.leavingAfterPurchase && layer->eventId != values_.leavingWithoutPurchase)
        return;
    toTownMap();
}
