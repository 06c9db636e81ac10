/*
 * Expresses plain-colour shapes through the virtual drawQuad(): each corner of a rectangle goes
 * through the transform separately, so a rotated or skewed rectangle keeps its shape.
 */
#include "scene/Renderer.h"

namespace eng {

Renderer::~Renderer() = default;

void Renderer::fillQuad(const Vec2 corners[4], const Color4B& color) {
    if (color.a == 0) return;
    drawQuad(nullptr, corners, nullptr, color);
}

void Renderer::fillRect(const AffineTransform& t, const Rect& r, const Color4B& color) {
    Vec2 c[4] = {t.apply(Vec2(r.minX(), r.minY())), t.apply(Vec2(r.maxX(), r.minY())),
                 t.apply(Vec2(r.maxX(), r.maxY())), t.apply(Vec2(r.minX(), r.maxY()))};
    fillQuad(c, color);
}

}  // namespace eng
