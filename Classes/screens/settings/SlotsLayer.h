#pragma once
// The save slots pop-up, opened from the title and from the hub's settings: one row per slot (row N from
// the top is slot N) with the slot's date, name and age or "空", a save button (not on the title) and a
// load button (disabled on an empty slot). Saving over a slot and loading over a running game ask
// first.
#include <vector>

#include "ui/ModalPanel.h"

namespace eng {
class Label;
class MenuItem;
class Sprite;
}  // namespace eng

class SlotsLayer : public ModalPanel {
  public:
    // `canSave`: a game is running (the hub); the title only loads.
    static SlotsLayer* create(bool canSave);
    using eng::LayerColor::init;
    bool init(bool canSave);
    const char* className() const override { return "SlotsLayer"; }

    void saveSlot(int slot);
    void loadSlot(int slot);

    // The back key answers an open question first.
    void keyBackClicked() override;

  private:
    struct Row {
        eng::Label* date = nullptr;
        eng::Label* name = nullptr;
        eng::MenuItem* load = nullptr;
    };
    void addRow(int slot, float y);
    void showRow(int slot);
    void writeSlot(int slot);
    void readSlot(int slot);
    void notice(const std::string& text);

    bool canSave_ = false;
    bool leaving_ = false;
    std::vector<Row> rows_;
};
