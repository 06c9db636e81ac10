#pragma once
// The shops whose goods act at once (the goods shop and the dessert shop): one design, configured by a
// table of values. A fresh stock is drawn from one flat list on every visit; a bought item stays in the
// stock, its bonuses go straight into the attributes (0..999), and leaving plays the shopkeeper's event
// before the town map comes back.
//
// The static helpers (stock draw, bonus lines, the panel, the list and the pop-up) are shared with the
// main store.
#include <string>
#include <vector>

#include "data/OrderedDict.h"
#include "menu/MenuItem.h"
#include "ui/BOLayer.h"
#include "widgets/ScrollView.h"

namespace eng {
class LabelAtlas;
class Menu;
class Sprite;
}  // namespace eng
class BoScrollview;
class MaskLayercolor;
class Player;
class ScrollMenu;

// What tells one shop from the other.
struct ItemStoreValues {
    const char* candidateFile;  // plist array of item ids
    const char* tabButton;      // localised frame
    const char* listIcon;       // "%s" of the item id
    const char* dialogIcon;     // "%s" of the item id
    int openingEvent;
    int leavingAfterPurchase;    // money changed
    int leavingWithoutPurchase;  // money unchanged
    int noMoneyText;             // interface text of the no-money body
    bool noMoneyScaled;          // no-money pop-up at a scaled point
    float oddBonusX;             // x of the odd bonus lines in the success dialog
    int specialItem;             // 0: none
    const char* specialFlag;     // `buyFlags` key set to "1" when the special item is bought
};

class ItemStore : public BOLayer, public eng::ScrollViewDelegate {
  public:
    static constexpr int kTab = 5;
    static const ItemStoreValues kGoods;
    static const ItemStoreValues kDessert;

    using BOLayer::init;
    bool init(const ItemStoreValues& values);
    const char* className() const override { return "ItemStore"; }
    void keyBackClicked() override;

    void initScrollDate();
    void initBg();
    void initScrollview(int tab);
    void refreshTheMenu();
    void turntotheThing(eng::Ref* sender);
    void functionBuy(eng::Ref* sender);
    void onCloseBuyMenu(eng::Ref* sender);
    void onGoldPay(eng::Ref* sender);
    void changeAtt();
    void nomoneyAlertd();
    void onCloseNoMoneyBg(eng::Ref* sender);
    void onConfirm(eng::Ref* sender);
    void callfuncCanmove(eng::Ref* sender);
    void functionBack(eng::Ref* sender);
    void onEventFin(EventOverlay* layer) override;

    const ItemStoreValues& values() const { return values_; }
    const StringArray& stock() const { return stock_; }
    bool tabsUnlocked() const { return tabsUnlocked_; }
    BoScrollview* listView() const { return listView_; }

    // --- shared with the main store ---

    // n = 6 + (r mod 4) draws (at most all candidates), each taking a random remaining candidate, from
    // the game's generator as it stands (eng::Random::game(), not reseeded here).
    static StringArray drawStock(StringArray candidates);
    // The record of an item id resolved from the reward table (empty for an unknown id).
    static Dict readRecord(const std::string& id);
    // "NAME: +V" / "NAME: -V" for each bonus.
    static StringArray bonusLines(const Dict& record);
    // |"coins"| of a record.
    static int priceOf(const Dict& record);
    // The "bg_shop.png" panel with its close button and money plate, on `layer`.
    static eng::Sprite* buildPanel(eng::Node* layer, int coins, eng::MenuCallback close,
                                   eng::LabelAtlas** money);
    // The list of rows of three item cells; a list of up to nine does not scroll; an empty one shows the
    // sold-out frame on the panel.
    static BoScrollview* buildList(eng::Node* layer, eng::ScrollViewDelegate* delegate, eng::Sprite* panel,
                                   const StringArray& items, const std::string& iconFormat,
                                   const std::string& soldOutFrame, eng::MenuCallback buy, bool logIds,
                                   ScrollMenu** menu);
    // The purchase dialog (mask at `priority`, z 100) for the item; returns the mask.
    struct DialogPlaces {
        eng::Vec2 close, buy;
    };
    static MaskLayercolor* buildPurchaseDialog(eng::Node* layer, const Dict& record, int id,
                                               const std::string& icon, const DialogPlaces& places,
                                               eng::MenuCallback close, eng::MenuCallback buy);
    // The no-money dialog with body text `bodyText`, at `at`.
    static MaskLayercolor* buildNoMoneyDialog(eng::Node* layer, int bodyText, const eng::Vec2& at,
                                              eng::MenuCallback gotIt);
    // A success dialog with text 26 as its title; returns the pop-up to fill.
    static eng::Sprite* buildSuccessDialog(eng::Node* layer, MaskLayercolor** mask);
    // The decoration of a store screen: waves, wave bar (returned), background and tips.
    static eng::Sprite* addScenery(eng::Node* layer, bool withWave);
    // The stores' frame sheets (the main store draws from them too).
    static std::vector<SheetSet::Sheet> storeSheets();

  private:
    void toTownMap();

    ItemStoreValues values_{};
    Player* player_ = nullptr;
    eng::Size winSize_;
    int currentTab_ = 0;
    StringArray stock_;
    int moneyOnEntry_ = 0;
    Dict dialogRecord_;
    eng::Sprite* waveBar_ = nullptr;
    eng::Menu* tabMenu_ = nullptr;
    eng::LabelAtlas* moneyLabel_ = nullptr;
    MaskLayercolor* dialogMask_ = nullptr;
    MaskLayercolor* successMask_ = nullptr;
    MaskLayercolor* noMoneyMask_ = nullptr;
    BoScrollview* listView_ = nullptr;
    ScrollMenu* listMenu_ = nullptr;
    eng::Sprite* panel_ = nullptr;
    bool tabsUnlocked_ = true;
    bool leaving_ = false;
};
