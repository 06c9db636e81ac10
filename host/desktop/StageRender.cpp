/*
 * Draws the current scene into a throwaway headless renderer and returns its pixels. The two entry
 * points differ in the size they ask for and share one helper. It swaps the director's renderer
 * and hides the given node for a single draw, then restores both.
 */
#include "StageRender.h"

#include <cmath>
#include <memory>

#include "render/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace {

SDL_Surface* draw(int w, int h, eng::Node* hidden) {
    eng::Director& director = eng::Director::instance();
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createHeadless(w, h);
    // Leaves before the director or the node is touched, so there is nothing to put back.
    if (!renderer) return nullptr;
    bool wasVisible = hidden && hidden->isVisible();
    if (hidden) hidden->setVisible(false);
    eng::Renderer* previous = director.renderer();
    director.setRenderer(renderer.get());
    director.drawScene();
    director.setRenderer(previous);
    // Puts back the remembered state, so a node that was already invisible is not switched on.
    if (hidden) hidden->setVisible(wasVisible);
    return renderer->readPixels();
}

}  // namespace

SDL_Surface* renderStage() {
    eng::Director& director = eng::Director::instance();
    eng::Size size = director.hasFrame() ? director.frameSize() : director.winSize();
    return draw(static_cast<int>(size.width), static_cast<int>(size.height), nullptr);
}

SDL_Surface* renderDesignArea(eng::Node* hidden) {
    eng::Size size = eng::Director::instance().winSize();
    return draw(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)),
                hidden);
}
