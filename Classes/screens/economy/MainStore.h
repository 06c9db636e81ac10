#pragma once
// The main store: hair styles, head dresses and clothes bought with the playthrough's money. The
// month's stock of each kind is drawn once a month from what the world does not own yet; a bought item
// is kept for the wardrobe or worn at once (which moves the attributes by the bonus difference and
// closes the store).
#include <string>

#include "data/OrderedDict.h"
#include "state/Outfit.h"
#include "ui/ScreenOf.h"
#include "widgets/ScrollView.h"

namespace eng {
class LabelAtlas;
class Menu;
class Scene;
class Sprite;
}  // namespace eng
class BoScrollview;
class MaskLayercolor;
class Player;
class ScrollMenu;

class MainStore : public ScreenOf<MainStore>, public eng::ScrollViewDelegate {
  public:
    bool init() override;
    ~MainStore() override;
    void keyBackClicked() override;
    // The tab keys go round the store's tabs as they stand.
    bool keyTabClicked(int direction) override;

    void initScrollDate();
    void initBg();
    void initScrollview(int tab);
    void refreshTheMenu();
    void turntotheThing(eng::Ref* sender);
    void turntotheFood(eng::Ref* sender);
    void turntotheClose(eng::Ref* sender);
    void functionBuy(eng::Ref* sender);
    void onCloseBuyMenu(eng::Ref* sender);
    void onGoldPay(eng::Ref* sender);
    void nomoneyAlertd();
    void onCloseNoMoneyBg(eng::Ref* sender);
    void onClose2(eng::Ref* sender);
    void onClothesSuccess(eng::Ref* sender);
    void callfuncCanmove(eng::Ref* sender);
    void functionBack(eng::Ref* sender);
    void quitScene();

    // The stock list of a tab (1 hair, 2 head dress, 3 clothes) and its candidates for an age group.
    static StringArray& stockOf(Player& player, int tab);
    static StringArray candidatesOf(int tab, int ageGroup);
    // Candidates that are owned or "0" left out, in their order.
    static StringArray eligible(const StringArray& candidates, const StringArray& owned);
    // The slot a bought item of `tab` fills when the item lists do not name it.
    static Outfit::Slot slotOfTab(int tab, const std::string& id, const StringArray& topHairSet);

    bool tabsUnlocked() const { return tabsUnlocked_; }
    BoScrollview* listView() const { return listView_; }
    eng::Menu* tabMenu() const { return tabMenu_; }

  private:
    void switchTab(int tab);
    void removeDialog();
    void keepItem(int id);

    Player* player_ = nullptr;
    eng::Size winSize_;
    int moneyOnEntry_ = 0;
    StringArray topHairSet_;
    eng::Sprite* waveBar_ = nullptr;
    eng::Sprite* waveTips_ = nullptr;
    eng::Menu* tabMenu_ = nullptr;
    eng::LabelAtlas* moneyLabel_ = nullptr;
    Dict dialogRecord_;
    MaskLayercolor* dialogMask_ = nullptr;
    MaskLayercolor* resultMask_ = nullptr;  // success or no-money dialog
    int successItem_ = 0;                   // the item of the open success dialog
    int successTab_ = 0;                    // the tab the item of the success dialog was bought from
    BoScrollview* listView_ = nullptr;
    ScrollMenu* listMenu_ = nullptr;
    eng::Sprite* panel_ = nullptr;
    bool tabsUnlocked_ = true;
    bool leaving_ = false;
};
extern template class ScreenOf<MainStore>;
