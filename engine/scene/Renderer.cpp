/*
 * Builds the shape helpers on the virtual drawQuad and gives fallback answers for optional
 * offscreen features.
 */
#include "scene/Renderer.h"

namespace eng {

Renderer::~Renderer() = default;

void Renderer::fillQuad(const Vec2 corners[4], const Color4B& color) {
    if (color.a == 0) return;
    drawQuad(nullptr, corners, nullptr, color);
}

void Renderer::fillRect(const AffineTransform& t, const Rect& r, const Color4B& color) {
    // Each corner is transformed separately, so a rotated node yields a rotated quad.
    Vec2 c[4] = {t.apply(Vec2(r.minX(), r.minY())), t.apply(Vec2(r.maxX(), r.minY())),
                 t.apply(Vec2(r.maxX(), r.maxY())), t.apply(Vec2(r.minX(), r.maxY()))};
    fillQuad(c, color);
}

Rect Renderer::offscreenDrawnArea() const {
    // Spans -1e9 to 1e9 on both axes.
    return Rect(-1e9f, -1e9f, 2e9f, 2e9f);
}

Texture* Renderer::keepDrawing(Rect&, const std::function<void()>&) {
    return nullptr;
}

void Renderer::drawKept(Texture* picture, const Rect& area) {
    if (!picture) return;
    const Vec2 corners[4] = {Vec2(area.minX(), area.minY()), Vec2(area.maxX(), area.minY()),
                             Vec2(area.maxX(), area.maxY()), Vec2(area.minX(), area.maxY())};
    // Texture v runs down while design y runs up, so the bottom-left corner reads (0, 1).
    static const Vec2 kUVs[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    drawQuad(picture, corners, kUVs, Color4B(255, 255, 255, 255));
}

}  // namespace eng
