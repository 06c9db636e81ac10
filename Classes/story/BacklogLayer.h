#pragma once
// The backlog of an event: a scrolling list of the lines said and narrated so far (speaker name and
// text), newest at the bottom. The close button, the back key or a tap outside the panel closes it; the
// event underneath waits meanwhile and goes on where it was.
#include <functional>
#include <string>
#include <vector>

#include "scene/Layer.h"
#include "story/EventLayer.h"

namespace eng {
class ScrollView;
class Sprite;
}  // namespace eng

class BacklogLayer : public eng::LayerColor {
  public:
    static constexpr int kBackKeyState = 26;
    static constexpr int kPriority = -140;

    static BacklogLayer* create(const std::vector<EventLayer::LogLine>& lines, std::function<void()> onClose);
    bool init(const std::vector<EventLayer::LogLine>& lines, std::function<void()> onClose);
    const char* className() const override { return "BacklogLayer"; }

    void close();
    eng::ScrollView* list() const { return list_; }

    bool touchBegan(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void keyBackClicked() override;
    void onExit() override;

  private:
    bool outsidePanel(eng::Touch* touch) const;

    eng::Sprite* panel_ = nullptr;
    eng::ScrollView* list_ = nullptr;
    std::function<void()> onClose_;
    int backKeyBefore_ = 0;
    bool pressedOutside_ = false;
    bool closed_ = false;
};
