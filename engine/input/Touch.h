#pragma once
// One finger (or the mouse). Locations are in design space (origin bottom-left, y up).
#include "base/Ref.h"
#include "base/Types.h"

namespace eng {

class Touch : public Ref {
  public:
    Touch() = default;
    explicit Touch(int id) : id_(id) {}
    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }

    // Set by the host: the first point starts the touch, later points move it.
    void setTouchInfo(int id, const Vec2& location, bool start) {
        id_ = id;
        previous_ = start ? location : location_;
        location_ = location;
        if (start) start_ = location;
    }

  private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

}  // namespace eng
