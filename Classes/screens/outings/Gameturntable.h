#pragma once
// The lucky wheel of the festivals. The player starts the wheel and stops it; it slows down by a random
// amount each frame, and the angle it rests at picks a sector of "rolling_raffle.plist". The wheel snaps
// to that sector with a bounce, the sector blinks, and a pop-up shows the prize: money, or another spin
// on a fresh wheel (without the introduction). After a money prize a closing event leads to the hub.
#include <functional>
#include <vector>

#include "base/Types.h"
#include "ui/ScreenOf.h"

namespace eng {
class Menu;
class MenuItemToggle;
class Sprite;
}  // namespace eng
class MaskLayercolor;
class Player;

class Gameturntable : public ScreenOf<Gameturntable> {
  public:
    bool init() override;
    ~Gameturntable() override;

    void onEventFin(EventOverlay* layer) override;
    // Before she plays: back to the hub, the price given back.
    void leaveUnplayed(eng::Ref* sender);
    void keyBackClicked() override;
    bool offersWayBack() const { return wayBack_ != nullptr; }

    // The start/stop toggle (its index has already moved when this runs).
    void began(eng::Ref* sender);
    // One frame of the spin.
    void update(float dt) override;
    // Picks the prize from the rest angle and snaps the wheel to its sector.
    void canRolling();
    // The blink of the chosen sector, then the prize pop-up.
    void DialyplayFxs(eng::Node* sender);
    void playFxs(eng::Node* sender, void* data);
    void callRemove(eng::Node* node);
    void nothing(eng::Node* sender, void* data);
    void alertinit(eng::Node* sender);
    void alertButton(eng::Ref* sender);

    // A sector of the wheel: its upper bound in degrees and its prize id.
    struct Sector {
        int range = 0;
        int prizeId = 0;
    };
    struct Landing {
        bool found = false;
        int prizeId = 0;
        int target = 0;  // the angle the wheel snaps to
    };
    // The sector the wheel rests in at `rotation`: the first whose range reaches the rest angle plus
    // half a sector (whole degrees).
    static Landing landingFor(float rotation, const std::vector<Sector>& sectors);
    // The sectors of "rolling_raffle.plist" ("0", "1", ... in order).
    static std::vector<Sector> loadSectors();
    // The frame picture, caption and money of a prize (empty texts and 0 for an unknown id).
    struct Prize {
        const char* picture;
        std::string caption;  // in the language shown
        int money;
    };
    static Prize prizeFor(int prizeId);

    // The slow-down draw (uniform 32-bit numbers); tests put a fixed sequence here.
    static void setRandomSource(std::function<unsigned()> source);

    bool isHolding() const { return holding_; }
    float speed() const { return speed_; }
    int prizeId() const { return prizeId_; }
    eng::Sprite* wheel() const { return wheel_; }
    eng::MenuItemToggle* toggle() const { return toggle_; }

  private:
    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Sprite* panel_ = nullptr;
    eng::Sprite* wheel_ = nullptr;
    eng::Sprite* hand_ = nullptr;
    eng::MenuItemToggle* toggle_ = nullptr;
    MaskLayercolor* popup_ = nullptr;
    bool holding_ = false;
    bool spinning_ = false;
    bool leaving_ = false;
    eng::Menu* wayBack_ = nullptr;
    void showWayBack();
    void hideWayBack();
    int prizeId_ = 0;
    float speed_ = 0;
    int lastTick_ = 0;
};
extern template class ScreenOf<Gameturntable>;
