#include "effects/KeptDrawing.h"

#include <algorithm>
#include <vector>

namespace eng {

KeptDrawing* KeptDrawing::create(const Size& size) {
    KeptDrawing* node = createObject<KeptDrawing>();
    if (node) node->setContentSize(size);
    return node;
}

bool KeptDrawing::same(const DrawState& a, const DrawState& b) {
    const AffineTransform &s = a.transform, &t = b.transform;
    return s.a == t.a && s.b == t.b && s.c == t.c && s.d == t.d && s.tx == t.tx && s.ty == t.ty &&
           a.color == b.color && a.opacity == b.opacity;
}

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
        if (n->isVisible()) pending.insert(pending.end(), n->getChildren().begin(), n->getChildren().end());
    }
    return digest;
}

void KeptDrawing::visit(Renderer* renderer, const DrawState& parentState) {
    shownFromPicture_ = false;
    if (!isVisible() || !renderer) {
        Node::visit(renderer, parentState);
        return;
    }
    const DrawState state = stateUnder(parentState);
    const uint64_t digest = descendantsDigest();
    const bool steady = !hasLast_ || (same(state, lastState_) && digest == lastDigest_);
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
        const Size size = getContentSize();
        const Vec2 corners[4] = {state.transform.apply(Vec2(0, 0)),
                                 state.transform.apply(Vec2(size.width, 0)),
                                 state.transform.apply(Vec2(size.width, size.height)),
                                 state.transform.apply(Vec2(0, size.height))};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& p : corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        Rect area(x0, y0, x1 - x0, y1 - y0);
        Ptr<Texture> picture(renderer->keepDrawing(area, [&] { Node::visit(renderer, parentState); }));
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
