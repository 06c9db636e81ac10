#pragma once
// The ending screen, after the sixth year (or from the title's continue on a finished game): two
// closing pictures, the ending chosen from the end table by the child's final state and played as an
// event, the accept/refuse choice of the ending that asks for it, the completion bonus once per
// playthrough, the maker's logo, and back to the title.
#include <vector>

#include "base/Types.h"
#include "data/OrderedDict.h"
#include "ui/ScreenOf.h"

namespace eng {
class LayerColor;
class Sprite;
}  // namespace eng
class Player;

class EndLayer : public ScreenOf<EndLayer> {
  public:
    static constexpr int kNoMatchEnding = 749;
    static constexpr int kAfterNoMatchEnding = 747;
    static constexpr int kChoiceEnding = 712;
    static constexpr int kAccepted = 7121;
    static constexpr int kRefused = 7122;
    static constexpr int kCompletionBonus = 1000;

    bool init() override;

    // The closing pictures, each step starting the next.
    void beforeAnimation();
    void callfun2(eng::Node* sender);
    void callfun3(eng::Node* sender);

    // The ending the child's state reaches: the first row of the (reloaded) end table that holds.
    int checkEnd();
    // The first row of `table` whose every tested cell holds for `player`, or 749. Besides bounds,
    // money, a course's blocks, an event seen and the parent, a row may read her history: `topCourse`,
    // `topPerson` and `topPlace` list ("|"-joined) the course she spent most blocks on, the person she
    // likes most and the place she went most on her outings; `placeTimes` asks that many visits there.
    static int checkEnd(const std::vector<Dict>& table, const Player& player);
    // The class or job (ids 1..kLastTrainingCourse; rest, outings and trips do not count) with the most
    // blocks, the earliest among equals; "" before any.
    static std::string topCourse(const Dict& classDays);
    static constexpr int kLastTrainingCourse = 47;
    // The ending played: the replayed one, or the chosen one with the 712 and 749 rules applied
    // (records `lastEnding` when not replaying).
    int chooseEnding();

    void onEventFin(EventOverlay* layer) override;
    void onEndChoose(eng::Ref* sender);
    void onEndAlert(eng::Ref* sender);
    void endCallF(eng::Node* sender);

    int endingId() const { return ending_; }
    eng::Node* completionPopup() const { return popup_; }

  private:
    void setBackground(const char* picture);

    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* closingPicture_ = nullptr;
    eng::Node* popup_ = nullptr;
    int ending_ = 0;
    bool closing_ = false;
};
extern template class ScreenOf<EndLayer>;
