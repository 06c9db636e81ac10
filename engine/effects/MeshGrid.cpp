#include "effects/MeshGrid.h"

#include <algorithm>
#include <cmath>

#include "scene/Director.h"
#include "scene/Node.h"

namespace eng {

// Points at height 0 stay where they are. With a design height of 640 the eye is about 554 away,
// so a point at z = 277 is drawn about twice as far from the centre.
Vec2 MeshGrid::project(const Vec3& p) {
    Size design = Director::instance().winSize();
    // Eye above the centre of the design area, at the distance that shows its height at 60 degrees.
    float eye = design.height / 2 / std::tan(30.0f * static_cast<float>(M_PI) / 180.0f);
    float denom = eye - p.z;
    // Points at or behind the eye would divide by zero or flip over; this caps the enlargement.
    if (denom < 1) denom = 1;
    float k = eye / denom;
    Vec2 c(design.width / 2, design.height / 2);
    return Vec2(c.x + (p.x - c.x) * k, c.y + (p.y - c.y) * k);
}

void MeshGrid::beforeDraw(Renderer* renderer, Node* node, const DrawState& state) {
    capturing_ = false;
    // A subtree faded out entirely (a logo about to fade in) draws nothing to deform.
    if (state.opacity == 0 && node && node->cascadesColorAndOpacity()) return;
    capture_ = renderer->beginOffscreen();
    capturing_ = capture_ != nullptr;  // without a target the subtree is drawn as it is
}

void MeshGrid::afterDraw(Renderer* renderer, Node* node, const DrawState& state) {
    if (!capturing_) return;
    renderer->endOffscreen();
    capturing_ = false;
    int cols = 0, rows = 0;
    positions_.clear();
    sources_.clear();
    buildMesh(node, state, positions_, sources_, cols, rows);
    size_t count = static_cast<size_t>((cols + 1) * (rows + 1));
    if (cols <= 0 || rows <= 0 || positions_.size() != count || sources_.size() != count) {
        // Nothing to deform: show the subtree as it was drawn.
        Size design = Director::instance().winSize();
        Vec2 corners[4] = {{0, 0}, {design.width, 0}, {design.width, design.height}, {0, design.height}};
        Vec2 uvs[4];
        for (int i = 0; i < 4; ++i) uvs[i] = renderer->offscreenUV(corners[i]);
        renderer->drawQuad(capture_, corners, uvs, Color4B(255, 255, 255, 255),
                           Renderer::Blend::Premultiplied);
        return;
    }
    std::vector<Renderer::Vertex> vertices(count);
    for (size_t i = 0; i < count; ++i)
        vertices[i] = Renderer::Vertex{project(positions_[i]), renderer->offscreenUV(sources_[i]),
                                       Color4B(255, 255, 255, 255)};
    // A cell that shows only the transparent part of the picture draws nothing: left out.
    const Rect drawn = renderer->offscreenDrawnArea();
    if (!(drawn.size.width > 0 && drawn.size.height > 0)) return;  // nothing was drawn
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(cols * rows * 6));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            int a = y * (cols + 1) + x, b = a + 1, d = a + cols + 1, c = d + 1;
            float x0 = sources_[a].x, x1 = x0, y0 = sources_[a].y, y1 = y0;
            for (int k : {b, c, d}) {
                x0 = std::min(x0, sources_[k].x), x1 = std::max(x1, sources_[k].x);
                y0 = std::min(y0, sources_[k].y), y1 = std::max(y1, sources_[k].y);
            }
            if (x1 < drawn.minX() || x0 > drawn.maxX() || y1 < drawn.minY() || y0 > drawn.maxY()) continue;
            for (int k : {a, b, c, a, c, d}) indices.push_back(k);
        }
    if (indices.empty()) return;
    renderer->drawTriangles(capture_, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()), Renderer::Blend::Premultiplied);
}

}  // namespace eng
