#pragma once
// Missions: the first ten missions of "Mission.plist" not yet rewarded, each checked against the
// player; fulfilled ones are listed first. The hub holds one layer and opens its window; collecting a
// mission pays its gold and records its tag, so it never comes back.
#include <string>
#include <vector>

#include "base/Types.h"
#include "platform/Plist.h"
#include "ui/MissionsPanel.h"
#include "ui/ScreenOf.h"
#include "widgets/ScrollView.h"

namespace eng {
class Sprite;
}  // namespace eng
class BoScrollview;
class MaskLayercolor;
class Player;

class gametask : public ScreenOf<gametask>, public eng::ScrollViewDelegate, public MissionsPanel {
  public:
    static constexpr int kMaxListed = 10;

    bool init() override;

    void initData();
    // Checks every listed mission, puts the fulfilled ones first; true when any is fulfilled.
    bool DetectionMisson();
    bool detectionmissons(int tag) const;
    void show();
    void inittheMenu(eng::Node* row, const eng::PlistValue& mission);
    void MissionDone(eng::Ref* button);
    void alertkuangwithGold(int gold);
    void alertQiut(eng::Ref* sender);
    void quite(eng::Ref* sender);
    void weixinattation(eng::Ref* sender);
    void facebookattation(eng::Ref* sender);

    void keyBackClicked() override;

    // The listed missions, in list order (each with its "success" after a check).
    const std::vector<eng::PlistValue>& missions() const { return missions_; }
    bool isOpen() const { return windowMask_ != nullptr; }

    bool hasMissions() const override { return !missions_.empty(); }
    bool detectMissions() override { return DetectionMisson(); }
    bool rewardWaiting() const override;
    void showWindow() override { show(); }

  private:
    // Closes the window and asks the hub for the follow pop-up.
    void askForFollow();

    Player* player_ = nullptr;
    eng::Size winSize_;
    BoScrollview* listView_ = nullptr;
    eng::Sprite* background_ = nullptr;
    std::vector<eng::PlistValue> missions_;
    MaskLayercolor* windowMask_ = nullptr;
};
extern template class ScreenOf<gametask>;
