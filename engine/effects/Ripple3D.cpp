/*
 * Turns action progress into a wavy mesh. The action only stores the progress in update; the grid
 * it hands to the target reads that value and the ripple settings back whenever a mesh is built.
 * Since the grid points at the action, both stop and the destructor cut that link before the
 * action lets go.
 */
#include "effects/Ripple3D.h"

#include <cmath>

#include "effects/MeshGrid.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace eng {

class Ripple3D::Grid : public MeshGrid {
  public:
    explicit Grid(Ripple3D* action) : action_(action) {}
    void detach() { action_ = nullptr; }

  protected:
    void buildMesh(Node*, const DrawState&, std::vector<Vec3>& positions, std::vector<Vec2>& sources,
                   int& cols, int& rows) override {
        if (!action_) return;
        Size design = Director::instance().winSize();
        // At least one cell each way, which keeps the divisions below from dividing by zero.
        cols = std::max(1, static_cast<int>(action_->gridSize_.width));
        rows = std::max(1, static_cast<int>(action_->gridSize_.height));
        for (int y = 0; y <= rows; ++y)
            for (int x = 0; x <= cols; ++x) {
                Vec2 p(design.width * x / cols, design.height * y / rows);
                sources.push_back(p);
                positions.push_back(Vec3{p.x, p.y, action_->heightAt(p, action_->time_)});
            }
    }

  private:
    Ripple3D* action_;
};

Ripple3D* Ripple3D::create(float duration, const Size& gridSize, const Vec2& position, float radius,
                           unsigned waves, float amplitude) {
    return createObject<Ripple3D>(duration, gridSize, position, radius, waves, amplitude);
}

bool Ripple3D::init(float duration, const Size& gridSize, const Vec2& position, float radius, unsigned waves,
                    float amplitude) {
    if (!initWithDuration(duration)) return false;
    gridSize_ = gridSize;
    position_ = position;
    radius_ = radius;
    waves_ = waves;
    amplitude_ = amplitude;
    return true;
}

Ripple3D* Ripple3D::clone() const {
    Ripple3D* copy = create(duration_, gridSize_, position_, radius_, waves_, amplitude_);
    if (copy) copy->amplitudeRate_ = amplitudeRate_;
    return copy;
}

float Ripple3D::heightAt(const Vec2& point, float t) const {
    float r = point.distance(position_);
    if (radius_ <= 0 || r >= radius_) return 0;
    float d = radius_ - r;
    // The height fades with the square of the distance from the rim: with radius 200, a point 100
    // from the centre gets a quarter of the full height.
    float rate = (d / radius_) * (d / radius_);
    // As t grows, a given phase moves to a smaller d, so crests travel outward.
    return std::sin(t * static_cast<float>(M_PI) * waves_ * 2 + d * 0.1f) * amplitude_ * amplitudeRate_ *
           rate;
}

Ripple3D::~Ripple3D() {
    if (grid_) static_cast<Grid*>(grid_.get())->detach();
}

void Ripple3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    time_ = 0;
    auto* grid = new Grid(this);
    grid_ = grid;
    // The Ptr holds its own reference, so the one from new is given up.
    grid->release();
    if (target) target->setGrid(grid_.get());
}

void Ripple3D::update(float t) {
    time_ = t;
}

void Ripple3D::stop() {
    if (grid_) {
        static_cast<Grid*>(grid_.get())->detach();
        // A different grid set on the target in the meantime is left in place.
        if (target_ && target_->grid() == grid_.get()) target_->setGrid(nullptr);
        grid_.reset();
    }
    ActionInterval::stop();
}

}  // namespace eng
