#pragma once
// The first naming screen: the child's name, sex and birthday, written straight into the player record
// that the title screen's new game filled with defaults. Only a girl can be raised.
#include <string>

#include "base/Types.h"
#include "scene/Scene.h"
#include "ui/ScreenOf.h"
#include "widgets/TextField.h"

namespace eng {
class Label;
class Menu;
class Sprite;
}  // namespace eng
class MaskLayercolor;
class Player;

class set_nameLayer : public ScreenOf<set_nameLayer>, public eng::TextFieldDelegate {
  public:
    static constexpr int kTipsZ = 10;
    static constexpr int kNoticeZ = 100;
    static constexpr int kPickerZ = 10;
    // A picker shrunk to fit a short window keeps above the tips line (window pixels from the bottom)
    // and this far from the window's top and the line.
    static constexpr float kPickerBottom = 72;
    static constexpr float kPickerMargin = 8;
    static constexpr int kMaxNameLength = 7;

    bool init() override;

    void selectGirl(eng::Ref* sender);
    void selectBoy(eng::Ref* sender);
    void functionNotiing(eng::Ref* sender);  // closes the boy notice
    void onMonth(eng::Ref* sender);
    void chooseMonth(eng::Ref* sender);
    void onday(eng::Ref* sender);
    void chooseDay(eng::Ref* sender);
    void onSetName(eng::Ref* sender);  // next
    void quit(eng::Ref* sender);       // close
    // The back key ends the typing, else closes the boy notice or a date picker, else closes the screen.
    void keyBackClicked() override;

    // Text field.
    void editingDidBegin(eng::TextField* field) override;
    void textChanged(eng::TextField* field, const std::string& text) override;
    void editingDidEnd(eng::TextField* field) override;
    void returnPressed(eng::TextField* field) override;

    void onExit() override;

    // Days of a month (February always 28).
    static int daysInMonth(int month);
    // `day` pulled back to the last day of `month` when that month has no such day.
    static int clampDay(int month, int day);
    // The name to keep: without any punctuation, space or control character, without full-width spaces
    // at its ends; the default name when nothing is left.
    static std::string cleanName(const std::string& name);
    static constexpr const char* kDefaultName = "小养";

    eng::TextField* nameField() const { return nameField_; }
    eng::Node* picker() const { return picker_; }

  private:
    // A picker panel with `count` cells of which the first `enabled` are buttons.
    void openPicker(const std::string& panelName, const eng::Vec2& at, int count, int enabled, bool isMonth);
    void closePicker();

    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Sprite* panel_ = nullptr;
    eng::Label* monthLabel_ = nullptr;
    eng::Label* dayLabel_ = nullptr;
    eng::TextField* nameField_ = nullptr;
    eng::Menu* formMenu_ = nullptr;
    eng::Menu* fieldMenu_ = nullptr;  // the field's own button and the character picker's
    eng::Node* picker_ = nullptr;
    eng::Menu* pickerMenu_ = nullptr;
    eng::Menu* pickerCover_ = nullptr;
    MaskLayercolor* notice_ = nullptr;
};
extern template class ScreenOf<set_nameLayer>;
