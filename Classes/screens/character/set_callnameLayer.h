#pragma once
// The second naming screen: the player's sex and what the child calls the player. Done saves the new
// playthrough and plays the first event, which leads on to the main hub.
#include <string>

#include "base/Types.h"
#include "data/OrderedDict.h"
#include "scene/Scene.h"
#include "ui/ScreenOf.h"
#include "widgets/TextField.h"

namespace eng {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace eng
class Player;

class set_callnameLayer : public ScreenOf<set_callnameLayer>, public eng::TextFieldDelegate {
  public:
    static constexpr int kChoiceCount = 6;
    static constexpr int kMotherTexts = 44;  // interface texts of the mother's six choices
    static constexpr int kFatherTexts = 50;
    static constexpr int kButtonTag = 100;
    static constexpr int kLabelTag = 200;
    static constexpr int kFirstEvent = 2;

    bool init() override;

    void womenMenu(eng::Ref* sender);
    void manMenu(eng::Ref* sender);
    void onChooseCall(eng::Ref* sender);
    void complete(eng::Ref* sender);  // done
    void back(eng::Ref* sender);      // the name screen again
    void quite(eng::Ref* sender);     // close
    // The back key ends the typing, else goes back to the name screen.
    void keyBackClicked() override;

    void editingDidBegin(eng::TextField* field) override;
    void editingDidEnd(eng::TextField* field) override;
    void returnPressed(eng::TextField* field) override;

    void onExit() override;

    // The six call names offered for a parent's sex (-1 mother, 1 father).
    // The six choices of a parent: interface texts 44-49 (mother) or 50-55 (father).
    static StringArray choices(int parentSex);
    // The call name to save: the preset of the parent's sex ("妈妈" or "爸爸") for a text that is empty
    // or holds ">", else `text` without what breaks the save (the preset again if nothing is left).
    static std::string savedCallName(const std::string& text, int parentSex);

    int chosenIndex() const { return chosen_; }
    eng::TextField* callField() const { return field_; }

  private:
    void showChoices();
    void resetChoiceButtons();
    void setParent(int parentSex);

    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Sprite* panel_ = nullptr;
    eng::Sprite* title_ = nullptr;
    std::string texts_[kChoiceCount];
    int chosen_ = -1;
    eng::TextField* field_ = nullptr;
    eng::MenuItemSprite* mother_ = nullptr;
    eng::MenuItemSprite* father_ = nullptr;
    eng::Menu* choiceMenu_ = nullptr;
    int completed_ = 0;
    bool toNameScreen_ = false;
};
extern template class ScreenOf<set_callnameLayer>;
