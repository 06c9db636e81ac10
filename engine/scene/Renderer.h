#pragma once
// What the scene tree draws with. Nodes traverse the tree and describe their drawing in design space
// through this interface; a renderer (the SDL one on screen and in screenshots, a recording one in tests)
// turns it into pixels.
//
// Design coordinates: origin bottom-left, y up. Texture coordinates: 0..1 over the whole texture, origin
// at the picture's top-left.
#include <cstdint>
#include <functional>

#include "base/Ref.h"
#include "base/Types.h"

namespace eng {

class Node;
class Texture;

// What a node is drawn with: its node space mapped to design space, and its displayed colour and opacity.
struct DrawState {
    AffineTransform transform;  // node space -> design space
    Color3B color = Color3B::white();
    uint8_t opacity = 255;
};

class Renderer {
  public:
    struct Vertex {
        Vec2 pos;  // design coordinates
        Vec2 uv;   // texture coordinates
        Color4B color;
    };
    // Premultiplied draws pictures drawn offscreen (their colour already carries their alpha).
    enum class Blend { Alpha, Additive, Premultiplied };

    virtual ~Renderer();
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Textured triangles (texture may be null for plain colour). `indices` may be null: then every three
    // vertices make a triangle.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, Blend blend = Blend::Alpha) = 0;
    // A quad: corners bottom-left, bottom-right, top-right, top-left with their texture coordinates
    // (`uvs` null for plain colour).
    virtual void drawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color4B& color,
                          Blend blend = Blend::Alpha) = 0;
    // A plain colour quad; nothing for a transparent colour.
    void fillQuad(const Vec2 corners[4], const Color4B& color);
    // A rectangle in a node's space, drawn through its transform.
    void fillRect(const AffineTransform& transform, const Rect& rect, const Color4B& color);

    // Clipping to an axis-aligned design rectangle, intersected with the enclosing clip. Every push is
    // matched by a pop.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;

    // Offscreen drawing: what is drawn between begin and end goes into a transparent picture of the whole
    // design area; the returned target (null when there is none: then drawing goes on where it was) is
    // drawn from afterwards with offscreenUV(). Nests.
    virtual Texture* beginOffscreen() = 0;
    virtual void endOffscreen() = 0;
    // Where a design point falls in the last offscreen target, as texture coordinates.
    virtual Vec2 offscreenUV(const Vec2& designPoint) const = 0;
    // A design rectangle outside which the last offscreen target that ended is transparent (what was
    // drawn into it, with the pixels filtering reads around it); empty when nothing was drawn. A renderer
    // that does not follow it answers a rectangle around everything.
    virtual Rect offscreenDrawnArea() const;

    // Drawing kept across frames: what `draw` draws goes into a new picture of the design rectangle `area`
    // (widened here to whole output pixels) instead of the frame, at the output's resolution. Null when
    // this renderer keeps no drawing; then `draw` was not called. The picture is autoreleased.
    virtual Texture* keepDrawing(Rect& area, const std::function<void()>& draw);
    // Changes whenever kept pictures stop matching the output (its scale or placement changed).
    virtual uint64_t keptStamp() const { return 0; }
    // A picture keepDrawing made, drawn back over the area it returned, pixel for pixel.
    void drawKept(Texture* picture, const Rect& area);
};

// An effect drawn around a node's whole subtree (ripple, page flip). Set with Node::setGrid.
class GridEffect : public Ref {
  public:
    virtual void beforeDraw(Renderer* renderer, Node* node, const DrawState& state) = 0;
    virtual void afterDraw(Renderer* renderer, Node* node, const DrawState& state) = 0;
};

}  // namespace eng
