#pragma once
// A node whose children are drawn into a picture and shown from that picture while nothing changes, for
// a still subtree costly to draw (a chart of hundreds of strokes). The picture covers the children's
// rectangles inside the node's own (what falls outside is cut) and is made once things have stood still
// for a frame: the node has not moved, turned, been tinted or faded, and no descendant has been added,
// removed, moved, turned, shown, hidden, tinted or faded. While they change the children are drawn as
// usual; a new output scale makes the picture again. A descendant's new picture or text goes unseen
// until redraw().
#include "base/Ref.h"
#include "render/Texture.h"
#include "scene/Node.h"

namespace eng {

class KeptDrawing : public Node {
  public:
    static KeptDrawing* create(const Size& size);
    const char* className() const override { return "KeptDrawing"; }

    // A descendant's picture or text changed: drawn as it is at the next frame, kept again after it.
    void redraw() {
        picture_.reset();
        hasLast_ = false;
    }
    // Whether the last frame showed the kept picture.
    bool shownFromPicture() const { return shownFromPicture_; }

    void visit(Renderer* renderer, const DrawState& parentState) override;

  private:
    static bool same(const DrawState& a, const DrawState& b);
    // The part of this node's rectangle the descendants' rectangles cover.
    Rect descendantsBox() const;
    // A digest of what the descendants are and where and how they draw.
    uint64_t descendantsDigest() const;

    Ptr<Texture> picture_;
    Rect area_;
    DrawState keptState_;
    uint64_t keptDigest_ = 0;
    const Renderer* keptBy_ = nullptr;
    uint64_t keptStamp_ = 0;
    DrawState lastState_;
    uint64_t lastDigest_ = 0;
    bool hasLast_ = false;
    bool shownFromPicture_ = false;
};

}  // namespace eng
