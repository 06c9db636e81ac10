#pragma once
// The month planner: a calendar of the month's days cut into three blocks (1-10, 11-20, 21-end); the
// player picks a block, a category and a course for it, and starts the month once all three are planned.
// The plan lives in the month plan (GameState::plan().schedule).
#include <string>
#include <vector>

#include "base/Ref.h"
#include "ui/ScreenOf.h"

namespace eng {
class MenuItem;
class Sprite;
}  // namespace eng
class ClassSprite;
class Player;
class ScheduleUnitSprite;

class ScheduleLayer : public ScreenOf<ScheduleLayer> {
  public:
    bool init() override;

    void keyBackClicked() override;

    void functionselectDay(eng::Ref* cell);
    void showSelectMenu();
    void hideSelectMenu(eng::Ref* sender);
    void selectClass(eng::Ref* button);
    void onCloseSelectClass(eng::Ref* sender);
    void selectSubject(eng::Ref* card);
    void onCloseClassAlert(eng::Ref* sender);
    // Opens a locked course whose story event was seen (kept in the player record).
    bool canOpenClass(int courseId);
    // The story event that opens a course that starts locked; empty for every other course.
    static const char* openingEvent(int courseId);
    // The reward row a course card shows: the level she attends, for a locked card the level it opens.
    std::string cardRowOf(int courseId, bool locked);
    // Whether the month's money still pays every block once the selected block takes `courseId`
    // (blocks run in order; what a job before it earns counts). A free block always can.
    bool canPay(int courseId) const;
    static int getDayCount(int year, int month);
    void onNext(eng::Ref* sender);
    void functiononBack(eng::Ref* sender);

    int selectedBlock() const { return selectedBlock_; }
    int panelState() const { return panelState_; }
    const std::vector<eng::Ptr<ScheduleUnitSprite>>& dayCells() const { return dayCells_; }

  private:
    void addCalendar();
    // The units of the cards' numbers, beside the panel's title.
    void addCardUnits(eng::Node* panel);
    void addCourseCards(int category, eng::Node* board);
    void pulseBlock(int block, bool on);
    std::vector<ScheduleUnitSprite*> cellsOfBlock(int block) const;
    // The reward row a block of the course takes at her level (rest, outings and trips: their own).
    int rowOfCourse(int courseId) const;
    // A notice over the course panel with a "got it" button (a locked course, too little money).
    void showNotice(const std::string& text);

    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Sprite* wave_ = nullptr;
    eng::Sprite* waveTips_ = nullptr;
    eng::Sprite* planBoard_ = nullptr;
    std::vector<eng::Ptr<ScheduleUnitSprite>> dayCells_;
    std::vector<eng::Ptr<ScheduleUnitSprite>> selectedCells_;
    int selectedBlock_ = 0;
    eng::Node* categoryPanel_ = nullptr;
    eng::Node* coursePanel_ = nullptr;
    int panelState_ = 0;
    eng::MenuItem* confirmItem_ = nullptr;
    eng::Node* cancelMenu_ = nullptr;
    eng::Node* startMenu_ = nullptr;
};
extern template class ScreenOf<ScheduleLayer>;
