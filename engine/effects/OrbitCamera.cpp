/*
 * Animates a turn in depth by feeding angles to a mesh grid attached to the target.
 * startWithTarget() attaches or reuses the grid, update() interpolates the two angles and the
 * radius and stores them in it, and the grid builds its turned mesh from them when the target is
 * drawn. stop() lets go of the grid, and takes it off the target only when a finished orbit ends
 * where the picture looks unturned.
 */
#include "effects/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "effects/MeshGrid.h"
#include "scene/Node.h"

namespace eng {

namespace {
constexpr float kDegrees = static_cast<float>(M_PI) / 180.0f;
}

// Keeps the view it was last given, so it can outlive the action.
class OrbitCamera::Grid : public MeshGrid {
  public:
    void set(float angleZ, float angleX, float radius) {
        angleZ_ = angleZ;
        angleX_ = angleX;
        // The radius is a divisor in buildMesh(), so zero or less falls back to 1.
        radius_ = radius > 0 ? radius : 1;
    }

  protected:
    void buildMesh(Node* node, const DrawState& state, std::vector<Vec3>& positions,
                   std::vector<Vec2>& sources, int& cols, int& rows) override {
        Size size = node->getContentSize();
        if (size.width <= 0 || size.height <= 0) {
            // A plain node holding the pictures: turn the area its children cover.
            float w = 0, h = 0;
            for (Node* child : node->getChildren()) {
                Rect box = child->boundingBox();
                w = std::max(w, box.maxX());
                h = std::max(h, box.maxY());
            }
            size = Size(w, h);
        }
        // cols and rows are still 0 here, so afterDraw() shows the captured picture undeformed.
        if (size.width <= 0 || size.height <= 0) return;
        cols = rows = 8;  // fine enough to hide the affine texture mapping of each triangle
        Vec2 anchor = node->getAnchorPointInPoints();
        float za = angleZ_ * kDegrees, xa = angleX_ * kDegrees;
        // Rotation by za about the in-plane axis (-sin xa, cos xa, 0).
        float ux = -std::sin(xa), uy = std::cos(xa);
        float c = std::cos(za), s = std::sin(za), t = 1 - c;
        // The node's own scale turns its local heights into design units.
        float unit = std::sqrt(
            std::fabs(state.transform.a * state.transform.d - state.transform.b * state.transform.c));
        for (int y = 0; y <= rows; ++y)
            for (int x = 0; x <= cols; ++x) {
                Vec2 local(size.width * x / cols, size.height * y / rows);
                sources.push_back(state.transform.apply(local));
                float px = local.x - anchor.x, py = local.y - anchor.y;
                // Axis-angle rotation of a flat point, whose own z is 0. With xa = 0 the axis is
                // (0, 1), so rx = c * px, ry = py and rz = -s * px: at 90 degrees the width
                // shrinks to nothing, and on the way there the right side moves away from the eye.
                float rx = (t * ux * ux + c) * px + (t * ux * uy) * py;
                float ry = (t * ux * uy) * px + (t * uy * uy + c) * py;
                float rz = (-s * uy) * px + (s * ux) * py;
                Vec2 turned = state.transform.apply(Vec2(rx + anchor.x, ry + anchor.y));
                // Dividing the height by the radius gives the same picture as an eye that many
                // times farther away and zoomed to match.
                positions.push_back(Vec3{turned.x, turned.y, rz * unit / radius_});
            }
    }

  private:
    float angleZ_ = 0, angleX_ = 0, radius_ = 1;
};

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    return createObject<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                       float angleX, float deltaAngleX) {
    if (!initWithDuration(duration)) return false;
    radius_ = radius;
    deltaRadius_ = deltaRadius;
    startZ_ = angleZ;
    deltaZ_ = deltaAngleZ;
    startX_ = angleX;
    deltaX_ = deltaAngleX;
    angleZ_ = angleZ;
    return true;
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, startZ_, deltaZ_, startX_, deltaX_);
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // A target already turned by an earlier orbit keeps that grid.
    auto* existing = dynamic_cast<Grid*>(target->grid());
    if (existing) {
        grid_ = existing;
    } else {
        auto* grid = new Grid();
        grid_ = grid;
        // new starts at one reference and grid_ adds a second; releasing the first leaves grid_ as
        // the owner.
        grid->release();
        target->setGrid(grid_.get());
    }
    // Sets the starting view at once, so a reused grid does not show the previous orbit's last
    // one.
    update(0);
}

void OrbitCamera::update(float t) {
    angleZ_ = startZ_ + deltaZ_ * t;
    if (grid_)
        static_cast<Grid*>(grid_.get())->set(angleZ_, startX_ + deltaX_ * t, radius_ + deltaRadius_ * t);
}

void OrbitCamera::stop() {
    if (grid_ && target_ && target_->grid() == grid_.get()) {
        float endZ = std::fmod(std::fabs(startZ_ + deltaZ_), 360.0f);
        float endX = std::fmod(std::fabs(startX_ + deltaX_), 360.0f);
        // Both ends of the range count, as rounding can leave a whole turn at 359.995 or 0.005.
        bool untouched = (endZ < 0.01f || endZ > 359.99f) && (endX < 0.01f || endX > 359.99f);
        // An orbit cut short keeps its grid, because its current view is not the end view.
        if (untouched && isDone()) target_->setGrid(nullptr);
    }
    grid_.reset();
    ActionInterval::stop();
}

}  // namespace eng
