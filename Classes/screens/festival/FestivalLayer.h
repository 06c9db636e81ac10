#pragma once
// The festival screen: the festival of the hub session's `holidayId` (1 new year, 2 spring festival, 3
// autumn) opens with its story event, then offers a choice: how to spend the holiday, a paid game (the lucky
// wheel or the card game) or a competition. A competition is scored against "gameresult.plist" by year
// and ends with a podium and a money prize. Every branch ends back at the hub.
#include <string>

#include "base/Types.h"
#include "data/OrderedDict.h"
#include "ui/ScreenOf.h"

namespace eng {
class Menu;
class Sprite;
}  // namespace eng
class CourseAnimation;
class Player;

class FestivalLayer : public ScreenOf<FestivalLayer> {
  public:
    bool init() override;

    void onEventFin(EventOverlay* layer) override;

    // Choice buttons; the sender's tag picks the branch.
    void nationalHoliday(eng::Ref* sender);
    void gameChoiced(eng::Ref* sender);
    void competitionChoiced(eng::Ref* sender);

    // The competition of `kind` (17, 18, 19): its animation, then completeEnd scores it.
    void runAnimationWithNum(int kind);
    void completeEnd(eng::Node* sender);
    // Saves and returns to the hub.
    void backHome();

    // A competition: the two attributes that are scored, its table in "gameresult.plist", and the
    // interface texts of its rivals and of the two fixed podium finishers.
    struct Competition {
        int kind = 0;
        const char* attributeA = "";
        const char* attributeB = "";
        int table = 0;
        int rivalTexts[4] = {0, 0, 0, 0};
        int fixedTexts[2] = {0, 0};
    };
    // nullptr for a kind that is not a competition.
    static const Competition* competitionFor(int kind);
    // The place (1..3, 0 for none) that values a and b earn against a row of six thresholds: the least
    // a and b for first, second and third place. First and second need both values; third place goes
    // to a girl whose better one of the two reaches its first threshold, so a rounded girl places too.
    static int placeFor(const StringArray& row, int a, int b);
    // The podium: the two fixed finishers and the rival, with the child inserted at her place (1..3).
    // The first three names are the podium; with no place the rival is third.
    static StringArray podiumFor(int place, const std::string& kidName, const std::string& fixed1,
                                 const std::string& fixed2, const std::string& rival);
    static int prizeFor(int place);

    int competitionKind() const { return competitionKind_; }
    eng::Node* resultBoard() const { return resultBoard_; }
    int lastPlace() const { return lastPlace_; }

  private:
    // The choice buttons slide in from the right; `callbacks` run with the button as sender.
    struct Choice {
        const char* picture;
        int tag;
        void (FestivalLayer::*callback)(eng::Ref*);
    };
    void showChoices(const Choice* choices, int count);
    bool takeChoice();  // removes the choice menu; false when a choice was already taken

    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Sprite* background_ = nullptr;
    CourseAnimation* animation_ = nullptr;
    eng::Node* resultBoard_ = nullptr;
    int competitionKind_ = 0;
    int lastPlace_ = 0;
    bool leaving_ = false;
};
extern template class ScreenOf<FestivalLayer>;
