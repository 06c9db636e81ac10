#pragma once
// The town map of an outing. The player visits up to three places (each visit opens the place screen,
// which comes back here), can travel abroad, or goes home. The entry rule runs every time the map is
// built: the first outing ever plays its introduction, a later outing's first visit a greeting, and
// after the third visit the closing event, whose end steps the day on and resumes the month.
#include <string>

#include "base/Types.h"
#include "ui/ScreenOf.h"

namespace eng {
class Menu;
class Sprite;
}  // namespace eng
class Player;

class MapLayer : public ScreenOf<MapLayer> {
  public:
    static constexpr int kIntroEvent = 8;      // the first outing ever
    static constexpr int kGreetingEvent = 40;  // a later outing's first visit
    static constexpr int kClosingEvent = 9;    // after the third visit
    static constexpr int kHomeEvent = 41;      // going home early
    static constexpr int kVisitsPerOuting = 3;

    bool init() override;
    void onEventFin(EventOverlay* layer) override;

    // A place button: visits the place of the button's tag.
    void onNext(eng::Ref* sender);
    // The abroad button.
    void goOutCity(eng::Ref* sender);
    // The home button: ends the outing through the home event.
    void gohome(eng::Ref* sender);

    // The visit rule of every outing map: with visits left, `place` becomes the place visited, the
    // visit is counted and the place screen replaces the running scene. False when none are left.
    static bool visitPlace(int place);

    eng::Menu* mapMenu() const { return menu_; }

  private:
    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Sprite* map_ = nullptr;
    eng::Menu* menu_ = nullptr;
    int greeting_ = 0;  // the greeting and closing variants raised on this map
    int closing_ = 0;
};
extern template class ScreenOf<MapLayer>;
