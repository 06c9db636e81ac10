#pragma once
// Ripples spreading from a centre over the whole design area, drawn on the target's subtree as a
// deformed mesh. The target shows its untouched picture again when the action ends.
#include "actions/Action.h"
#include "base/Types.h"
#include "scene/Renderer.h"

namespace eng {

class Ripple3D : public ActionInterval {
  public:
    // gridSize: mesh cells across and up; position and radius in design units; waves over the duration;
    // amplitude in design units of height.
    static Ripple3D* create(float duration, const Size& gridSize, const Vec2& position, float radius,
                            unsigned waves, float amplitude);
    bool init(float duration, const Size& gridSize, const Vec2& position, float radius, unsigned waves,
              float amplitude);
    Ripple3D* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    // Height of the surface at a design point at progress t.
    float heightAt(const Vec2& point, float t) const;

    Ripple3D() = default;
    ~Ripple3D() override;

  private:
    class Grid;
    Size gridSize_;
    Vec2 position_;
    float radius_ = 0;
    unsigned waves_ = 0;
    float amplitude_ = 0;
    float amplitudeRate_ = 1;
    float time_ = 0;
    Ptr<GridEffect> grid_;
};

}  // namespace eng
