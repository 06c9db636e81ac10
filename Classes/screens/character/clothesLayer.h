#pragma once
// The wardrobe: the child in the family home and a panel at the right edge from which the player puts
// on the clothes, hair and head dresses the world owns. Three stages: tabs (clothes, hair, head dress),
// size buttons (the three age groups), the item list. Wearing (through `Outfit`) changes the figure, records
// the item in `dress` and moves the attributes by the bonus difference of the whole outfit; leaving saves and
// returns to the hub.
#include <string>

#include "data/OrderedDict.h"
#include "ui/ScreenOf.h"
#include "widgets/ScrollView.h"

namespace eng {
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace eng
class BoScrollview;
class MaskLayer;
class Player;
class PlayerSprite;
class ScrollMenu;

class clothesLayer : public ScreenOf<clothesLayer>, public eng::ScrollViewDelegate {
  public:
    static constexpr int kWornMark = 100;      // the worn outfit, head dress or hair top
    static constexpr int kWornBackMark = 101;  // the worn hair back

    bool init() override;
    void keyBackClicked() override;
    // Hair, clothes, head dress in turn (as their buttons stand, top down); with a list open, the list of
    // the same size of the next kind.
    bool keyTabClicked(int direction) override;
    bool touchBegan(eng::Touch* touch) override;

    void showsizeMenu(eng::Ref* sender);
    void initTheScrollview(eng::Ref* sender);
    void functionWear(eng::Ref* sender);
    void alertButton(eng::Ref* sender);
    void allUp(eng::Ref* sender);
    void allDown();
    void functionWearAndQuit();
    void addAttChangeInfo();
    void runAttNum(eng::Node* overlay);
    void onEventFin(EventOverlay* layer) override;

    int stage() const { return stage_; }
    int tab() const { return tab_; }
    const Dict& changes() const { return changes_; }
    ScrollMenu* listMenu() const { return listMenu_; }
    BoScrollview* listView() const { return listView_; }
    eng::Sprite* panel() const { return panel_; }
    PlayerSprite* figure() const { return figure_; }
    const StringArray& clothes(int group) const { return clothes_[group - 1]; }
    const StringArray& headDresses(int group) const { return heads_[group - 1]; }
    const StringArray& tops(int group) const { return tops_[group - 1]; }
    const StringArray& backs(int group) const { return backs_[group - 1]; }
    const StringArray& suits() const { return suits_; }

  private:
    void buildOwnedLists();
    void addScenery();
    eng::Menu* addMenu(eng::MenuItem* a, eng::MenuItem* b = nullptr, eng::MenuItem* c = nullptr);
    // The attributes wearing `id` moves, written on its tile.
    void addBonusLine(eng::Node* tile, const std::string& id);
    void setMark(eng::Node* item, int tag, bool on);
    // `tab` becomes the one shown; the head dresses' first visit plays their event.
    void chooseTab(int tab);
    void clearMarks(int tag);
    bool isBack(const std::string& id) const;
    // The wardrobe tab whose slot an owned item fills (1 outfit, 2 hair, 3 head dress), 0 if none.
    int kindOf(const std::string& id) const;

    Player* player_ = nullptr;
    eng::Size winSize_;
    PlayerSprite* figure_ = nullptr;
    std::string currentOutfit_;
    std::string currentHeadDress_;
    StringArray clothes_[3];
    StringArray heads_[3];
    StringArray tops_[3];
    StringArray backs_[3];
    StringArray suits_;
    int tab_ = 1;
    int listGroup_ = 0;  // the size (1..3) of the list shown
    eng::Sprite* panel_ = nullptr;
    ScrollMenu* listMenu_ = nullptr;
    BoScrollview* listView_ = nullptr;
    int stage_ = 1;
    eng::Menu* tabMenu_ = nullptr;
    eng::Menu* sizeMenu_ = nullptr;
    eng::Menu* backMenu_ = nullptr;
    Dict changes_;
    MaskLayer* noticeMask_ = nullptr;
    bool leaving_ = false;
};
extern template class ScreenOf<clothesLayer>;
