#pragma once
// The month as it runs: a day every 0.4 s, each day paying or earning the money of its block's course;
// a block's first day sets up its background, sticker and animation and plays its opening event, its
// second day plays the animation, its last day applies and shows the course's attribute changes and
// plays the closing event. After the last day the month report leads to the next month.
#include <string>
#include <vector>

#include "base/Ref.h"
#include "data/OrderedDict.h"
#include "state/MonthOpening.h"
#include "ui/ScreenOf.h"

namespace eng {
class Label;
class LabelAtlas;
class LayerColor;
class Menu;
class MenuItem;
class Sprite;
}  // namespace eng
class CourseAnimation;
class Player;

class ExecuteLayer : public ScreenOf<ExecuteLayer> {
  public:
    bool init() override;

    void onEnter() override;
    void onEventFin(EventOverlay* layer) override;

    void update1(float dt);
    void passDate();
    static int getMonthDayCout(int year, int month);
    // True when the day's cost of `row` cannot be paid.
    bool checkMoneyEnough(int row);
    void changeMoney(int row);
    static int getLackOfMoneyEventNum(int row);
    // The holiday trip's price, as reward.csv row 53 gives it.
    static int tripPrice();
    // Raises the event the plist `name` names for the current course (under `row`, a course row, when the
    // plist has that key); false when none started.
    bool addEventWithPlist(const std::string& name, int row = 0);
    // Birthday (and, unless `birthdayOnly`, the course's conditional event) as a pushed scene.
    bool checkDynamicEvent(int course, bool birthdayOnly, bool promotion = false);
    void changeData(int row);
    void runAnimationWithNum(int n);
    void goToHolidays();
    void updateMoney();
    void updateDate();

    // Block end and month report.
    void addAttChangeInfo();
    void runAttNum(eng::MenuItem* item);
    void attDismiss();
    void monthState();
    void onCloseMonthState(eng::Ref* sender);
    // The back key closes the month report as its close button does; while the days run it waits.
    void keyBackClicked() override;

    const Dict& blockChanges() const { return blockChanges_; }
    bool lackOfMoney() const { return lackOfMoney_; }
    int row() const { return row_; }
    eng::Menu* changePanel() const { return changePanel_; }
    bool monthReportShown() const { return monthReport_ != nullptr; }
    // The lines the month report shows, in their order.
    const std::vector<MonthOpening::Change>& reportLines() const { return reportLines_; }
    // Her word on the month in the report (nullptr before the report).
    eng::Label* reportComment() const { return commentLabel_; }

  private:
    void startDays();
    void stopDays();
    bool overlayPlaying() const;
    // Raises an event overlay; false (after a log line) when none could start.
    bool raiseEvent(int eventId, int zOrder);
    void removeWhiteCover(bool fade);
    void addWhiteCover();
    void showCounter(eng::Sprite* upper, eng::Sprite* lower, eng::Sprite* flap, int digit);
    void flip(eng::Sprite* upper, eng::Sprite* lower, eng::Sprite* flap, int digit, float grow);
    void goldREmove();

    Player* player_ = nullptr;
    eng::Size winSize_;
    std::string courseText_;
    CourseAnimation* animationSprite_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* moneyPlate_ = nullptr;
    eng::LabelAtlas* moneyLabel_ = nullptr;
    eng::Sprite* sticker_ = nullptr;
    eng::Menu* changePanel_ = nullptr;
    float timer_ = 0.4f;
    bool lackOfMoney_ = false;
    Dict blockChanges_;
    int row_ = 0;
    eng::Sprite* unitsUpper_ = nullptr;
    eng::Sprite* unitsLower_ = nullptr;
    eng::Sprite* unitsFlap_ = nullptr;
    eng::Sprite* tensUpper_ = nullptr;
    eng::Sprite* tensLower_ = nullptr;
    eng::Sprite* tensFlap_ = nullptr;
    int coinCount_ = 0;
    bool coinsFlying_ = false;
    eng::LayerColor* whiteCover_ = nullptr;
    eng::Node* monthReport_ = nullptr;
    eng::Menu* reportMenu_ = nullptr;
    std::vector<MonthOpening::Change> reportLines_;
    eng::Label* commentLabel_ = nullptr;
};
extern template class ScreenOf<ExecuteLayer>;
