#pragma once
// What a screen sees of a story event it raised: which event it is and whether it has played out. The
// event player (screens/story) is one; screens reach it through the router and onEventFin.
#include "ui/BOLayer.h"

namespace eng {
class Node;
}  // namespace eng
class PlayerSprite;

class EventOverlay : public BOLayer {
  public:
    // Starts event `eventId` over `layer` at `zOrder` (the figure, when given, acts in it) and records
    // it as seen. Without a layer, or when the event cannot be built, it logs and records nothing.
    static void start(eng::Node* layer, int eventId, int zOrder);
    static void start(eng::Node* layer, int eventId, PlayerSprite* figure, int zOrder);

    int eventId = 0;
    bool isFinished() const { return finished_; }

  protected:
    bool finished_ = false;
};
