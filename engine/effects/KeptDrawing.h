#pragma once
// A node whose children are drawn once into a picture of its rectangle and shown from that picture in
// later frames, for a still subtree costly to draw (a chart of hundreds of strokes). The picture is made
// again when the node moves, turns, is tinted or faded, when a descendant is added, removed, moved, turned,
// shown, hidden, tinted or faded, and when the output's scale changes: once things have stood still for
// a frame (while they keep changing the children are drawn as usual). A descendant's new picture or text
// goes unseen until redraw(). Children draw inside the node's rectangle (what falls outside is cut).
#include "base/Ref.h"
#include "render/Texture.h"
#include "scene/Node.h"

namespace eng {

class KeptDrawing : public Node {
  public:
    static KeptDrawing* create(const Size& size);
    const char* className() const override { return "KeptDrawing"; }

    // A descendant's picture or text changed: the picture is made again at the next frame.
    void redraw() {
        picture_.reset();
        hasLast_ = false;
    }
    // Whether the last frame showed the kept picture.
    bool shownFromPicture() const { return shownFromPicture_; }

    void visit(Renderer* renderer, const DrawState& parentState) override;

  private:
    static bool same(const DrawState& a, const DrawState& b);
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
