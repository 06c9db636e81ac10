#pragma once
// Turns the target as a camera orbiting it would show it: angle Z turns the target about the axis in its
// plane set by angle X (angle X 0: the vertical axis through its anchor point), with perspective. At
// 90 and 270 degrees the target is edge-on. The final view stays, unless it is the untouched one (a
// whole turn), in which case the target is drawn as it is again.
#include "actions/Action.h"
#include "scene/Renderer.h"

namespace eng {

class OrbitCamera : public ActionInterval {
  public:
    // Angles in degrees; radius scales the eye distance (1: the usual camera).
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);
    OrbitCamera* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    OrbitCamera() = default;

  private:
    class Grid;
    float radius_ = 1, deltaRadius_ = 0, startZ_ = 0, deltaZ_ = 0, startX_ = 0, deltaX_ = 0;
    Ptr<GridEffect> grid_;
    float angleZ_ = 0;
};

}  // namespace eng
