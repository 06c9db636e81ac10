#pragma once
// The backlog of an event: a scrolling list of the lines said and narrated so far (speaker name and
// text), newest at the bottom. The close button, the back key or a tap outside the panel closes it; the
// event underneath waits meanwhile and goes on where it was.
#include <functional>
#include <string>
#include <vector>

#include "ui/ModalPanel.h"

namespace eng {
class ScrollView;
}  // namespace eng

// One line of the backlog.
struct BacklogLine {
    std::string speaker;  // empty for narration
    std::string text;
};

class BacklogLayer : public ModalPanel {
  public:
    static constexpr int kPriority = -140;

    static BacklogLayer* create(const std::vector<BacklogLine>& lines, std::function<void()> onClose);
    using eng::LayerColor::init;
    bool init(const std::vector<BacklogLine>& lines, std::function<void()> onClose);
    const char* className() const override { return "BacklogLayer"; }

    eng::ScrollView* list() const { return list_; }
    void onExit() override;

  private:
    eng::ScrollView* list_ = nullptr;
    std::function<void()> onClose_;
};
