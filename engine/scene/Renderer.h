#pragma once
// Drawing hooks between the scene tree and a renderer. The tree only traverses; renderers draw.
#include <cstdint>

#include "base/Ref.h"
#include "base/Types.h"

namespace eng {

class Node;

// What a node is drawn with: its node space mapped to design space, and its displayed colour and opacity.
struct DrawState {
    AffineTransform transform;  // node space -> design space
    Color3B color = Color3B::white();
    uint8_t opacity = 255;
};

class Renderer {
  public:
    virtual ~Renderer();
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

// An effect drawn around a node's whole subtree (ripple, page flip). Set with Node::setGrid.
class GridEffect : public Ref {
  public:
    virtual void beforeDraw(Renderer* renderer, Node* node, const DrawState& state) = 0;
    virtual void afterDraw(Renderer* renderer, Node* node, const DrawState& state) = 0;
};

}  // namespace eng
