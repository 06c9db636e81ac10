#pragma once
// Grid effects draw a node's whole subtree offscreen, then draw that picture as a deformed mesh with a
// perspective view (a 60-degree field of view over the design area, as a 3D camera would show it).
#include <vector>

#include "scene/Renderer.h"

namespace eng {

class Texture;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

class MeshGrid : public GridEffect {
  public:
    void beforeDraw(Renderer* renderer, Node* node, const DrawState& state) override;
    void afterDraw(Renderer* renderer, Node* node, const DrawState& state) override;

    // A design-space point with height z, as the perspective camera shows it.
    static Vec2 project(const Vec3& p);

  protected:
    // Fills `positions` (design space, with height) and `sources` (the design points whose pixels they
    // show) for a (cols + 1) x (rows + 1) mesh, row by row from the bottom.
    virtual void buildMesh(Node* node, const DrawState& state, std::vector<Vec3>& positions,
                           std::vector<Vec2>& sources, int& cols, int& rows) = 0;

  private:
    Texture* capture_ = nullptr;
    bool capturing_ = false;
    std::vector<Vec3> positions_;
    std::vector<Vec2> sources_;
};

}  // namespace eng
