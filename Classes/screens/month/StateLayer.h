#pragma once
// The status screen: the child's profile card with her name, portrait, age, birthday and sex, her twelve
// attributes as numbers with bars, and the hearts of the six people she knows (covered until met).
#include <string>
#include "base/Types.h"

#include "ui/ScreenOf.h"

namespace eng {
class Menu;
class Scene;
class Sprite;
}  // namespace eng
class Player;

class StateLayer : public ScreenOf<StateLayer> {
  public:
    bool init() override;

    void functionBackMainLayer(eng::Ref* sender);
    void keyBackClicked() override;
    // Covers person `tag` (1..6) with the picture of someone not met yet.
    void addUnlockCharaWithTag(int tag);
    void unLockConditon(eng::Ref* sender);
    // The growth chart of the playthrough so far.
    void showGrowthChart(eng::Ref* sender);

    // Attribute keys in display order, and the people (favour keys) in display order.
    static const char* const kAttributeRows[12];
    static const char* const kPeople[6];
    // Hearts of a favour: full hearts and whether a half heart follows (none for 0 or below).
    static void hearts(int favour, int& full, bool& half);

    eng::Sprite* panel() const { return panel_; }

  private:
    void addScenery();
    void addProfile();
    void addAttributes();
    void addPeople();
    // A card for a person she has met: portrait, name and hearts.
    void addPersonCard(int index, int favour);
    // Where the card of the index-th person stands on the panel.
    static eng::Vec2 cardPosition(int index);
    // The dialogue portrait of person `person` at her age group.
    static std::string portraitOf(int person, int ageGroup);

    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Sprite* panel_ = nullptr;
    eng::Menu* closeMenu_ = nullptr;
    bool leaving_ = false;
};
extern template class ScreenOf<StateLayer>;
