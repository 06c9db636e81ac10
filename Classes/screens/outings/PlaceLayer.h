#pragma once
// One visit of an outing: the place of the outing session's outingPlace. Most places play one event (a
// conditional event of the outing table, else a random one of the place's list); the castle grants an
// audience by popularity, the fortune-telling lane has its hut with the paid fortune, and the long
// street leads to the two shops. Every visit ends on the town map.
#include <string>
#include <vector>

#include "base/Types.h"
#include "data/OrderedDict.h"
#include "menu/MenuItem.h"
#include "ui/ScreenOf.h"

namespace eng {
class Menu;
class Sprite;
}  // namespace eng
class Player;

class PlaceLayer : public ScreenOf<PlaceLayer> {
  public:
    static constexpr int kSlidingMenuTag = 999;
    static constexpr int kFortunePrice = 100;

    bool init() override;
    void onEnter() override;
    void onEventFin(EventOverlay* layer) override;
    // While the place's choices wait: back to the town map, the visit not counted.
    void keyBackClicked() override;
    void leaveUnvisited(eng::Ref* sender);
    bool offersWayBack() const { return wayBack_ != nullptr; }

    // The name plate (replaces the one shown).
    void addPlaceName(const std::string& text);
    // Plays a random event of `list` (ids as text).
    void chooseEventFromArray(const StringArray& list);
    // Plays the outing table's conditional event of `place`, if one fits now; true when one started.
    bool checkDynamicEvent(int place);

    // Long street.
    void functionCandy(eng::Ref* sender);
    void functionZahuo(eng::Ref* sender);
    void functionMarket(eng::Ref* sender);
    // Fortune-telling lane: the hut, or a stroll.
    void zhanpu(eng::Ref* sender);
    void guangguang(eng::Ref* sender);
    // In the hut: have the fortune told (100 coins), or decline.
    void godivination(eng::Ref* sender);
    void nodivination(eng::Ref* sender);
    // Castle: an audience button.
    void onCastle(eng::Ref* button);

    void chosesdivination();
    void runCastleChoose();
    void castellanAnimation();
    void caterllanrun(eng::Node* sender);

    // Rules of the places.
    // The RBS text number of a place's name (0 for an unknown place).
    static int placeNameText(int place);
    // A place's own events, one of which plays when no conditional event fits (empty for the castle,
    // the street and the lane, whose menus decide).
    static StringArray placeEvents(int place);
    // The audience buttons the castle offers at `popularity`: 1 below 50 (a negative value too), 2 below
    // 100, 3 below 150, else 4.
    static int audienceButtonCount(int popularity);
    // The audience events of button `tag` (1..4) in `year`.
    static StringArray audienceEvents(int tag, int year);
    // The fortunes told in `year`.
    static StringArray fortuneEvents(int year);

    // Inspection (tests, driver).
    int place() const { return place_; }
    eng::Sprite* background() const { return background_; }
    eng::Sprite* lordPicture() const { return lord_; }
    const std::vector<eng::Menu*>& castleMenus() const { return castleMenus_; }
    eng::Menu* fortuneMenu() const { return fortuneMenu_; }
    const StringArray& castleEvents() const { return castleEvents_; }

  private:
    // The place's buttons sliding in from the right; the menu is added at z 0.
    eng::Menu* slidingMenu(const std::vector<std::pair<std::string, eng::MenuCallback>>& buttons,
                           const std::vector<int>& ys);
    void removeSlidingMenu();
    void showWayBack();
    void hideWayBack();
    void playEvent(int eventId);
    void backToMap();

    Player* player_ = nullptr;
    eng::Size winSize_;
    int place_ = 0;
    bool unknownPlace_ = false;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* lord_ = nullptr;
    eng::Sprite* namePlate_ = nullptr;
    eng::Menu* fortuneMenu_ = nullptr;
    eng::Menu* wayBack_ = nullptr;
    std::vector<eng::Menu*> castleMenus_;
    StringArray castleEvents_;
};
extern template class ScreenOf<PlaceLayer>;
