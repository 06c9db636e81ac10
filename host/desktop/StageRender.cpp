/*
 * Draws the director's current scene into an offscreen renderer, by lending that renderer to the
 * director for one drawScene() and then putting the previous one back.
 */
#include "StageRender.h"

#include <cmath>
#include <memory>

#include "render/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace {

SDL_Surface* draw(int w, int h, const std::vector<eng::Node*>& hidden) {
    eng::Director& director = eng::Director::instance();
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createHeadless(w, h);
    // Checked before a node is hidden, so a failure leaves nothing to undo.
    if (!renderer) return nullptr;
    std::vector<bool> wasVisible;
    for (eng::Node* node : hidden) {
        wasVisible.push_back(node->isVisible());
        node->setVisible(false);
    }
    eng::Renderer* previous = director.renderer();
    director.setRenderer(renderer.get());
    director.drawScene();
    director.setRenderer(previous);
    // In reverse order, so a node listed twice, recorded as visible and then as hidden, ends up
    // visible again.
    for (size_t i = hidden.size(); i-- > 0;) hidden[i]->setVisible(wasVisible[i]);
    return renderer->readPixels();
}

}  // namespace

SDL_Surface* renderStage() {
    eng::Director& director = eng::Director::instance();
    eng::Size size = director.hasFrame() ? director.frameSize() : director.winSize();
    return draw(static_cast<int>(size.width), static_cast<int>(size.height), {});
}

SDL_Surface* renderDesignArea(const std::vector<eng::Node*>& hidden) {
    eng::Size size = eng::Director::instance().winSize();
    return draw(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)),
                hidden);
}
