#pragma once
// A modal question in the game's pop-up panel: a message, "取消" and "确定". Either button closes it;
// "确定" then runs its call-back. The back key answers "取消" (through cancel()).
#include <functional>
#include <string>

#include "ui/MaskLayercolor.h"

class ConfirmPopup : public MaskLayercolor {
  public:
    // Adds the question to `parent` at `z`; its buttons sit just above `priority`.
    static ConfirmPopup* show(eng::Node* parent, int z, const std::string& message,
                              std::function<void()> onYes, int priority = -130);
    using eng::LayerColor::init;
    bool init(const std::string& message, std::function<void()> onYes, int priority);
    const char* className() const override { return "ConfirmPopup"; }

    void cancel();
    void confirm();

  private:
    std::function<void()> onYes_;
    bool answered_ = false;
};
