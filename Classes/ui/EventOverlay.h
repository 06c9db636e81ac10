#pragma once
// What a screen sees of a story event it raised: which event it is and whether it has played out. The
// event player (screens/story) is one; screens reach it through the router and onEventFin.
#include "ui/BOLayer.h"

class EventOverlay : public BOLayer {
  public:
    int eventId = 0;
    bool isFinished() const { return finished_; }

  protected:
    bool finished_ = false;
};
