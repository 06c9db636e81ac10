#pragma once
// The opening: six story pictures with eight captions, a white ending and a skip button. It leads
// to the naming screen and saves nothing.
#include "base/Types.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "ui/ScreenOf.h"

namespace eng {
class Sprite;
}  // namespace eng
class Player;

class BeginCGLayer : public ScreenOf<BeginCGLayer, eng::Layer> {
  public:
    static constexpr int kLastCaption = 8;

    bool init() override;

    void callfunc();        // shows the next caption
    void callfuncchange();  // changes the picture
    void callfuncBg();      // loads the picture of the current number
    void callfuncend();     // waits for a tap
    void goon(eng::Ref* sender);

    int pictureNumber() const { return pictureNumber_; }
    int captionNumber() const { return captionNumber_; }
    bool hasLeft() const { return leaving_; }

    // The picture file of number n ("pic_6.png" for the last one).
    static std::string pictureFile(int n);
    // Whether the picture changes after caption n.
    static bool changesAfter(int caption);

  private:
    Player* player_ = nullptr;
    eng::Size winSize_;
    eng::Sprite* picture_ = nullptr;
    eng::Sprite* caption_ = nullptr;
    int pictureNumber_ = 1;
    int captionNumber_ = 1;
    bool leaving_ = false;  // goon ran: the opening's call-backs do nothing more
};
extern template class ScreenOf<BeginCGLayer, eng::Layer>;
