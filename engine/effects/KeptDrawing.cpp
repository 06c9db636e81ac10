/*
 * Every visible visit weighs the node's draw state and a digest of its subtree against two
 * records: the last visit and the visit that made the picture. A match with the second shows the
 * picture, a match with only the first makes a new one, and no match draws the children directly.
 * So an unchanged node draws its children on visit 1, records and shows the picture on visit 2,
 * and from visit 3 only shows it.
 */
#include "effects/KeptDrawing.h"

#include <algorithm>
#include <vector>

namespace eng {

KeptDrawing* KeptDrawing::create(const Size& size) {
    KeptDrawing* node = createObject<KeptDrawing>();
    if (node) node->setContentSize(size);
    return node;
}

// The floats are compared exactly, so even a tiny drift counts as a change. A NaN equals nothing,
// so a state holding one is never kept.
bool KeptDrawing::same(const DrawState& a, const DrawState& b) {
    const AffineTransform &s = a.transform, &t = b.transform;
    return s.a == t.a && s.b == t.b && s.c == t.c && s.d == t.d && s.tx == t.tx && s.ty == t.ty &&
           a.color == b.color && a.opacity == b.opacity;
}

// Walks the subtree with an explicit stack. The order of siblings enters the digest too, since it
// sets the order in which nodes are mixed in.
uint64_t KeptDrawing::descendantsDigest() const {
    uint64_t digest = 1469598103934665603ull;  // FNV-1a
    auto mix = [&digest](const void* bytes, size_t size) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < size; ++i) digest = (digest ^ b[i]) * 1099511628211ull;
    };
    std::vector<const Node*> pending(getChildren().begin(), getChildren().end());
    while (!pending.empty()) {
        const Node* n = pending.back();
        pending.pop_back();
        const AffineTransform& t = n->nodeToParentTransform();
        // Copied into plain arrays so that only the values themselves are hashed, with no padding
        // bytes between them.
        const float place[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
        const Color3B colour = n->getColor();
        const uint8_t look[5] = {colour.r, colour.g, colour.b, n->getOpacity(), n->isVisible()};
        const int z = n->getZOrder();
        const size_t children = n->getChildrenCount();
        mix(&n, sizeof n);
        mix(place, sizeof place);
        mix(look, sizeof look);
        mix(&z, sizeof z);
        mix(&children, sizeof children);
        // Below a hidden node nothing is drawn, so changes there leave the digest alone. The
        // hidden node itself is still mixed in, which makes showing it again count as a change.
        if (n->isVisible()) pending.insert(pending.end(), n->getChildren().begin(), n->getChildren().end());
    }
    return digest;
}

Rect KeptDrawing::descendantsBox() const {
    // Inverted limits: if no descendant has an area they stay inverted, and the last line returns
    // an empty Rect.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    struct Pending {
        const Node* node;
        AffineTransform toHere;  // the node's space to this node's
    };
    std::vector<Pending> pending;
    for (const Node* child : getChildren()) pending.push_back({child, child->nodeToParentTransform()});
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        if (!p.node->isVisible()) continue;
        const Size size = p.node->getContentSize();
        // A node without an area adds nothing to the box, but its children are still followed
        // below.
        if (size.width > 0 && size.height > 0) {
            for (const Vec2& corner :
                 {Vec2(0, 0), Vec2(size.width, 0), Vec2(size.width, size.height), Vec2(0, size.height)}) {
                const Vec2 at = p.toHere.apply(corner);
                x0 = std::min(x0, at.x), x1 = std::max(x1, at.x);
                y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
            }
        }
        for (const Node* child : p.node->getChildren())
            pending.push_back({child, child->nodeToParentTransform().concat(p.toHere)});
    }
    // A little more for soft edges, and never past this node's own rectangle.
    const Size own = getContentSize();
    // Example: descendants from x 10 to 50 in a node 51 wide give 8 to 51. A node of zero size
    // always ends up with an empty box, so it is never kept.
    x0 = std::max(x0 - 2, 0.0f), y0 = std::max(y0 - 2, 0.0f);
    x1 = std::min(x1 + 2, own.width), y1 = std::min(y1 + 2, own.height);
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

void KeptDrawing::visit(Renderer* renderer, const DrawState& parentState) {
    shownFromPicture_ = false;
    if (!isVisible() || !renderer) {
        Node::visit(renderer, parentState);
        return;
    }
    const DrawState state = stateUnder(parentState);
    const uint64_t digest = descendantsDigest();
    // Must be worked out before the three lines below overwrite the last visit's record.
    const bool steady = hasLast_ && same(state, lastState_) && digest == lastDigest_;
    lastState_ = state;
    lastDigest_ = digest;
    hasLast_ = true;
    const bool current = picture_ && keptBy_ == renderer && keptStamp_ == renderer->keptStamp() &&
                         same(state, keptState_) && digest == keptDigest_;
    if (!current) {
        // While things change they are drawn as they are; the old picture stays, as they may come back.
        if (!steady) {
            Node::visit(renderer, parentState);
            return;
        }
        const Rect inside = descendantsBox();
        if (!(inside.size.width > 0 && inside.size.height > 0)) {
            Node::visit(renderer, parentState);
            return;
        }
        // All four corners are needed because the node may be turned: a square turned by 45
        // degrees has two opposite corners straight above each other, which alone would give a
        // width of 0.
        const Vec2 corners[4] = {state.transform.apply(Vec2(inside.minX(), inside.minY())),
                                 state.transform.apply(Vec2(inside.maxX(), inside.minY())),
                                 state.transform.apply(Vec2(inside.maxX(), inside.maxY())),
                                 state.transform.apply(Vec2(inside.minX(), inside.maxY()))};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& p : corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        Rect area(x0, y0, x1 - x0, y1 - y0);
        Ptr<Texture> picture(renderer->keepDrawing(area, [&] { Node::visit(renderer, parentState); }));
        // Without a picture the children are drawn directly, and the old one is dropped because it
        // no longer matches.
        if (!picture) {
            picture_.reset();
            Node::visit(renderer, parentState);
            return;
        }
        picture_ = picture;
        area_ = area;
        keptState_ = state;
        keptDigest_ = digest;
        keptBy_ = renderer;
        keptStamp_ = renderer->keptStamp();
    }
    renderer->drawKept(picture_.get(), area_);
    shownFromPicture_ = true;
}

}  // namespace eng
