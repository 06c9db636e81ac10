#include "driver/StageAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "driver/Driver.h"
#include "menu/MenuItem.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "sprites/Scale9Sprite.h"
#include "sprites/Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "text/TextLayout.h"
#include "ui/MaskLayer.h"
#include "ui/MaskLayercolor.h"
#include "ui/PlayerSprite.h"
#include "widgets/ScrollView.h"

namespace {

// Design units a rectangle may pass an edge by before it counts (anti-aliased outlines, rounding).
constexpr float kSlack = 2;
// Nodes fainter than this are not looked at (faded out, or about to fade in).
constexpr int kMinOpacity = 16;
// Pictures drawn to carry a name: one with no text on it is an empty plate.
const std::set<std::string> kNamePlates = {"bg_scenename.png", "bg_nameplate.png"};

eng::Rect worldRect(const eng::Node* node, const eng::Rect& local) {
    eng::AffineTransform t = node->nodeToWorldTransform();
    const eng::Vec2 corners[4] = {{local.minX(), local.minY()},
                                  {local.maxX(), local.minY()},
                                  {local.maxX(), local.maxY()},
                                  {local.minX(), local.maxY()}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::Vec2& c : corners) {
        eng::Vec2 p = t.apply(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

eng::Rect intersection(const eng::Rect& a, const eng::Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool empty(const eng::Rect& r) {
    return r.size.width < 0.5f || r.size.height < 0.5f;
}

// `inner` lies in `outer`, up to the slack.
bool inside(const eng::Rect& inner, const eng::Rect& outer, float slack = kSlack) {
    return inner.minX() >= outer.minX() - slack && inner.minY() >= outer.minY() - slack &&
           inner.maxX() <= outer.maxX() + slack && inner.maxY() <= outer.maxY() + slack;
}

std::string shortText(const std::string& text) {
    std::string one = text;
    for (char& c : one)
        if (c == '\n' || c == '\r') c = ' ';
    return eng::TextLayout::length(one) > 16 ? eng::TextLayout::prefix(one, 15) + "…" : one;
}

std::string rectText(const eng::Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "at %.0f,%.0f size %.0fx%.0f", r.minX(), r.minY(), r.size.width,
                  r.size.height);
    return buf;
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    if (empty(a)) return b;
    if (empty(b)) return a;
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// What a node draws, in node space: a label's laid-out lines, the visible pixels of a picture or of a
// digit label's glyphs, else the whole content.
eng::Rect drawnRect(const eng::Node* node) {
    if (auto* label = dynamic_cast<const eng::Label*>(node)) return label->textRect();
    if (auto* digits = dynamic_cast<const eng::LabelAtlas*>(node)) return digits->inkRect();
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(node)) return sprite->inkRect();
    return {0, 0, node->getContentSize().width, node->getContentSize().height};
}

// A figure's layers (body, hair, face, head dress) together, in the design area.
eng::Rect figureRect(const eng::Node* node) {
    eng::Rect r = node->isVisible() ? worldRect(node, drawnRect(node)) : eng::Rect();
    if (!node->isVisible()) return r;
    for (const eng::Node* child : node->getChildren()) r = unite(r, figureRect(child));
    return r;
}

bool inFigure(const eng::Node* node) {
    for (const eng::Node* p = node->getParent(); p; p = p->getParent())
        if (dynamic_cast<const PlayerSprite*>(p)) return true;
    return false;
}

bool isText(const eng::Node* node) {
    return (dynamic_cast<const eng::Label*>(node) || dynamic_cast<const eng::LabelAtlas*>(node)) &&
           !node->displayedText().empty();
}

bool isPicture(const eng::Node* node) {
    return (dynamic_cast<const eng::Sprite*>(node) || dynamic_cast<const eng::Scale9Sprite*>(node)) &&
           !dynamic_cast<const eng::Label*>(node) && !node->pictureName().empty();
}

// The rectangle scroll views above `node` let through (everywhere when there are none).
eng::Rect clipOf(const eng::Node* node) {
    eng::Rect clip(-1e6f, -1e6f, 2e6f, 2e6f);
    for (const eng::Node* p = node->getParent(); p; p = p->getParent())
        if (auto* view = dynamic_cast<const eng::ScrollView*>(p); view && view->isClippingToBounds()) {
            eng::Size s = view->getViewSize();
            clip = intersection(clip, worldRect(view, {0, 0, s.width, s.height}));
        }
    return clip;
}

// A node or its parent is moving (a drifting cloud, a card being dealt).
bool inMotion(const eng::Node* node) {
    return node->numberOfRunningActions() > 0 ||
           (node->getParent() && node->getParent()->numberOfRunningActions() > 0);
}

double luminance(const eng::Color3B& c) {
    auto channel = [](uint8_t v) {
        double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

int difference(const eng::Color3B& a, const eng::Color3B& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

StageAudit::StageAudit(std::vector<eng::Node*> roots, const eng::Size& design, Render render)
    : roots_(std::move(roots)), design_(0, 0, design.width, design.height), render_(std::move(render)) {}

double StageAudit::contrast(const eng::Color3B& a, const eng::Color3B& b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// `area` (pixels, from the top left) clipped to the frame: x0, y0 inclusive, x1, y1 exclusive.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PixelBox(const StageAudit::Pixels& p, const eng::Rect& area)
        : x0(std::max(0, static_cast<int>(std::floor(area.minX())))),
          y0(std::max(0, static_cast<int>(std::floor(area.minY())))),
          x1(std::min(p.width, static_cast<int>(std::ceil(area.maxX())))),
          y1(std::min(p.height, static_cast<int>(std::ceil(area.maxY())))) {}
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    size_t index(int x, int y) const { return static_cast<size_t>(y - y0) * width() + (x - x0); }
    size_t count() const { return empty() ? 0 : static_cast<size_t>(width()) * (y1 - y0); }
};

bool isAncestor(const eng::Node* ancestor, const eng::Node* node) {
    for (const eng::Node* p = node->getParent(); p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}

}  // namespace

std::vector<bool> StageAudit::textInk(const Pixels& with, const Pixels& without, const eng::Rect& area) {
    PixelBox box(with, area);
    if (box.empty() || without.width != with.width || without.height != with.height) return {};
    std::vector<bool> ink(box.count(), false);
    int most = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            most = std::max(most, difference(with.at(x, y), without.at(x, y)));
    // Nothing of the text shows: it is drawn in the colour of what is behind it.
    if (most < 8) return ink;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            ink[box.index(x, y)] = difference(with.at(x, y), without.at(x, y)) * 2 >= most;
    return ink;
}

double StageAudit::textContrast(const Pixels& with, const Pixels& without, const eng::Rect& area) {
    PixelBox box(with, area);
    std::vector<bool> ink = textInk(with, without, area);
    if (ink.empty()) return 21;
    // Each pixel the text changes much against what lies behind it there; an outlined glyph reads by
    // its outline, so the well-drawn three quarters of the pixels count.
    std::vector<double> ratios, lights;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (ink[box.index(x, y)]) {
                ratios.push_back(contrast(with.at(x, y), without.at(x, y)));
                lights.push_back(luminance(with.at(x, y)));
            }
    if (ratios.empty()) return 1;
    const size_t k = ratios.size() * 3 / 4;
    std::nth_element(ratios.begin(), ratios.begin() + k, ratios.end());
    // A glyph with a halo of its own (digit strips: a dark face in a light rim) reads against its halo.
    std::sort(lights.begin(), lights.end());
    const double own = (lights[lights.size() * 9 / 10] + 0.05) / (lights[lights.size() / 10] + 0.05);
    return std::max(ratios[k], own);
}

std::vector<std::string> StageAudit::findings() {
    findings_.clear();
    collect();
    measureTexts();
    checkOutside();
    checkTexts();
    checkOverlaps();
    checkContrast();
    checkOverdraw();
    checkNamePlates();
    checkFigures();
    return findings_;
}

void StageAudit::collect() {
    elements_.clear();
    std::vector<eng::Node*> order;
    for (eng::Node* root : roots_) Driver::drawingOrder(root, order);
    for (size_t i = 0; i < order.size(); ++i) {
        eng::Node* node = order[i];
        if (!node->isVisibleOnStage() || node->getDisplayedOpacity() < kMinOpacity) continue;
        Element e;
        e.node = node;
        e.order = i;
        if (isText(node)) {
            e.kind = Kind::Text;
            e.rect = worldRect(node, drawnRect(node));
        } else if (dynamic_cast<PlayerSprite*>(node)) {
            e.kind = Kind::Figure;
            e.rect = figureRect(node);
        } else if (auto* item = dynamic_cast<eng::MenuItem*>(node)) {
            e.kind = Kind::Button;
            auto* sprite = dynamic_cast<eng::MenuItemSprite*>(item);
            eng::Node* image = sprite ? sprite->getNormalImage() : nullptr;
            eng::Size size = node->getContentSize();
            e.rect = image && image->isVisible() && dynamic_cast<eng::Sprite*>(image)
                         ? worldRect(image, drawnRect(image))
                         : worldRect(node, {0, 0, size.width, size.height});
        } else if (isPicture(node) && !inFigure(node)) {
            e.rect = worldRect(node, drawnRect(node));
            // A turned round picture (a wheel) covers its circle, not the box round its turned corners.
            eng::Rect own = drawnRect(node);
            float turn = std::fmod(std::fabs(node->getRotation()), 90.0f);
            if (turn > 1 && turn < 89 &&
                std::fabs(own.size.width - own.size.height) < own.size.width * 0.05f) {
                eng::Rect upright = worldRect(node, own);
                float side = own.size.width * std::fabs(node->getScaleX());
                e.rect = {upright.midX() - side / 2, upright.midY() - side / 2, side, side};
            }
        } else {
            continue;
        }
        e.rect = intersection(e.rect, clipOf(node));
        if (empty(e.rect)) continue;
        elements_.push_back(e);
    }
}

std::string StageAudit::describe(const Element& e) const {
    switch (e.kind) {
        case Kind::Text:
            return "text \"" + shortText(e.node->displayedText()) + "\"";
        case Kind::Picture:
            return "picture " + e.node->pictureName();
        case Kind::Figure:
            return "figure of character " + std::to_string(static_cast<PlayerSprite*>(e.node)->characterId());
        case Kind::Button: {
            std::vector<eng::Node*> inner;
            Driver::drawingOrder(e.node, inner);
            std::string picture, text;
            for (eng::Node* n : inner) {
                if (!n->isVisible()) continue;
                if (text.empty() && isText(n)) text = n->displayedText();
                if (picture.empty() && n != e.node && !n->pictureName().empty()) picture = n->pictureName();
            }
            return "button " + (text.empty() ? picture : "\"" + shortText(text) + "\"");
        }
    }
    return {};
}

void StageAudit::checkOutside() {
    for (const Element& e : elements_) {
        if (e.covered || !e.rect.intersects(design_) || inside(e.rect, design_)) continue;
        if (inside(design_, e.rect, 0)) continue;  // a backdrop larger than the screen
        if (e.kind == Kind::Picture) {
            // The picture of a button is the button's own finding; drifting decoration goes past edges.
            if (dynamic_cast<eng::MenuItem*>(e.node->getParent()) || inMotion(e.node)) continue;
        }
        // A text clipped by a scroll view is already inside; one outside the screen is cut.
        report("outside: " + describe(e) + " " + rectText(e.rect) + " passes the screen's edge");
    }
}

void StageAudit::checkTexts() {
    for (const Element& e : elements_) {
        if (e.kind != Kind::Text || e.covered) continue;
        if (auto* label = dynamic_cast<eng::Label*>(e.node)) {
            eng::Size box = label->getDimensions();
            eng::Rect own(0, 0, label->getContentSize().width, label->getContentSize().height);
            if (box.width > 0 && !inside(label->textRect(), own, 1)) {
                char buf[96];
                std::snprintf(buf, sizeof buf, " needs %.0fx%.0f, its box is %.0fx%.0f",
                              label->textRect().size.width, label->textRect().size.height, own.size.width,
                              own.size.height);
                report("cut: " + describe(e) + buf);
            }
            const auto& lines = label->lines();
            for (size_t i = 0; i < lines.size(); ++i)
                if (eng::TextLayout::breaksLineRules(lines[i]))
                    report("line-break: " + describe(e) + " line " + std::to_string(i + 1) + " \"" +
                           shortText(lines[i]) + "\"");
            for (size_t i = 0; i + 1 < lines.size(); ++i) {
                const std::string word =
                    eng::TextLayout::wordSplitAt(lines[i] + lines[i + 1], lines[i].size());
                if (!word.empty())
                    report("split-word: " + describe(e) + " line " + std::to_string(i + 1) + " splits \"" +
                           word + "\"");
            }
        }
        // The plate: the picture drawn just before the text under its centre, the text's parent or one
        // beside it.
        eng::Vec2 centre(e.rect.midX(), e.rect.midY());
        const Element* plate = nullptr;
        for (const Element& p : elements_) {
            if (p.order >= e.order) break;
            if (p.kind != Kind::Picture || !p.rect.containsPoint(centre)) continue;
            eng::Node* parent = e.node->getParent();
            bool near = p.node == parent || p.node->getParent() == parent ||
                        (parent && p.node->getParent() == parent->getParent());
            if (!near || inside(design_, p.rect, 0)) continue;
            plate = &p;
        }
        if (plate && !inside(e.rect, plate->rect))
            report("overflow: " + describe(e) + " " + rectText(e.rect) + " runs out of its plate " +
                   plate->node->pictureName() + " " + rectText(plate->rect));
        else if (plate)
            checkCentring(e, *plate);
    }
}

void StageAudit::checkCentring(const Element& text, const Element& plate) {
    const eng::Rect ink = empty(text.ink) ? text.rect : text.ink;
    const eng::Rect& p = plate.rect;
    // A line on a plate cut to carry it; a text on a panel or a card is laid out by other rules.
    if (ink.size.height < p.size.height * 0.35f) return;
    if (auto* label = dynamic_cast<eng::Label*>(text.node); label && label->lines().size() > 1) return;
    const float dy = ink.midY() - p.midY();
    char buf[160];
    if (std::fabs(dy) > std::max(3.0f, p.size.height * 0.1f)) {
        std::snprintf(buf, sizeof buf, " sits %.0f %s the middle of its plate ", std::fabs(dy),
                      dy > 0 ? "above" : "below");
        report("off-centre: " + describe(text) + " " + rectText(ink) + buf + plate.node->pictureName() + " " +
               rectText(p));
    }
    // A text laid out about its middle (anchored there, or centred in its box) stands in the middle of
    // its plate; one laid out from an edge leaves room for what the plate shows beside it. Digits go
    // in the slots of a plate that carries its own words (a date's 年 and 月).
    const eng::Vec2 anchor = text.node->getAnchorPoint();
    auto* label = dynamic_cast<eng::Label*>(text.node);
    const bool centred =
        label && std::fabs(anchor.x - 0.5f) < 0.01f &&
        (label->getDimensions().width <= 0 || label->getHorizontalAlignment() == eng::TextHAlignment::Center);
    const float dx = ink.midX() - p.midX();
    if (centred && std::fabs(dx) > std::max(4.0f, p.size.width * 0.08f)) {
        std::snprintf(buf, sizeof buf, " sits %.0f %s of the middle of its plate ", std::fabs(dx),
                      dx > 0 ? "right" : "left");
        report("off-centre: " + describe(text) + " " + rectText(ink) + buf + plate.node->pictureName() + " " +
               rectText(p));
    }
}

void StageAudit::checkOverlaps() {
    for (size_t i = 0; i < elements_.size(); ++i) {
        const Element& a = elements_[i];
        if (a.kind != Kind::Text) continue;
        for (size_t j = i + 1; j < elements_.size(); ++j) {
            const Element& b = elements_[j];
            if (b.kind != Kind::Text || a.covered || b.covered) continue;
            // The same text drawn twice on one spot shows as one.
            if (a.node->displayedText() == b.node->displayedText() && inside(a.rect, b.rect) &&
                inside(b.rect, a.rect))
                continue;
            eng::Rect both = intersection(a.rect, b.rect);
            if (both.size.width <= kSlack * 2 || both.size.height <= kSlack * 2) continue;
            report("overlap: " + describe(a) + " " + rectText(a.rect) + " and " + describe(b) + " " +
                   rectText(b.rect));
        }
    }
}

void StageAudit::measureTexts() {
    if (!render_) return;
    bool any = std::any_of(elements_.begin(), elements_.end(),
                           [](const Element& e) { return e.kind == Kind::Text; });
    if (!any) return;
    Pixels with = render_({});
    // Modal masks and full-screen colour layers (a pop-up's dimming) drawn after a text put it behind a
    // veil: it belongs to the screen under the pop-up.
    std::vector<eng::Node*> order;
    for (eng::Node* root : roots_) Driver::drawingOrder(root, order);
    size_t lastVeil = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        eng::Node* n = order[i];
        const bool modal = dynamic_cast<MaskLayer*>(n) || dynamic_cast<MaskLayercolor*>(n);
        if (!n->isVisibleOnStage() ||
            (!modal && (!dynamic_cast<eng::LayerColor*>(n) || n->getDisplayedOpacity() < 64)))
            continue;
        eng::Size size = n->getContentSize();
        if (inside(design_, worldRect(n, {0, 0, size.width, size.height}), 0)) lastVeil = i;
    }
    for (Element& e : elements_) {
        if (e.kind != Kind::Text) continue;
        if (e.order < lastVeil) {
            e.covered = true;
            continue;
        }
        eng::Rect area = intersection(e.rect, design_);
        if (empty(area)) continue;
        Pixels without = render_({e.node});
        // Pixels count rows from the top.
        eng::Rect pixels(area.minX(), design_.maxY() - area.maxY(), area.size.width, area.size.height);
        e.contrast = textContrast(with, without, pixels);
        e.ink = inkRect(with, without, pixels);
        // Nothing of it shows, and something drawn later lies over it: a pop-up's panel, say.
        eng::Vec2 centre(e.rect.midX(), e.rect.midY());
        e.covered =
            e.contrast < 1.25 && std::any_of(elements_.begin(), elements_.end(), [&](const Element& o) {
                return o.order > e.order && o.kind != Kind::Text && o.rect.containsPoint(centre);
            });
    }
    for (Element& e : elements_)
        if (e.kind == Kind::Text && !e.covered) measureOverdraw(e, with);
}

eng::Rect StageAudit::inkRect(const Pixels& with, const Pixels& without, const eng::Rect& pixels) const {
    PixelBox box(with, pixels);
    std::vector<bool> ink = textInk(with, without, pixels);
    int x0 = box.x1, y0 = box.y1, x1 = box.x0 - 1, y1 = box.y0 - 1;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (!ink.empty() && ink[box.index(x, y)]) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < x0) return {};
    // Back to the design area, y up.
    return {static_cast<float>(x0), design_.maxY() - (y1 + 1), static_cast<float>(x1 + 1 - x0),
            static_cast<float>(y1 + 1 - y0)};
}

void StageAudit::measureOverdraw(Element& text, const Pixels& with) {
    // The pictures drawn after the text across its place, nothing inside the text itself.
    std::vector<const Element*> later;
    std::vector<eng::Node*> hidden;
    for (const Element& o : elements_) {
        if (o.order <= text.order || (o.kind != Kind::Picture && o.kind != Kind::Figure)) continue;
        if (isAncestor(text.node, o.node) || isAncestor(o.node, text.node)) continue;
        eng::Rect both = intersection(o.rect, text.rect);
        if (both.size.width <= kSlack || both.size.height <= kSlack) continue;
        later.push_back(&o);
        hidden.push_back(o.node);
    }
    if (later.empty()) return;
    eng::Rect area = intersection(text.rect, design_);
    if (empty(area)) return;
    eng::Rect pixels(area.minX(), design_.maxY() - area.maxY(), area.size.width, area.size.height);
    // The text as it would show with none of them, against the frame as drawn.
    Pixels textOnly = render_(hidden);
    hidden.push_back(text.node);
    Pixels neither = render_(hidden);
    std::vector<bool> ink = textInk(textOnly, neither, pixels);
    PixelBox box(with, pixels);
    std::vector<size_t> under(later.size(), 0);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            if (ink.empty() || !ink[box.index(x, y)]) continue;
            ++text.inkPixels;
            if (difference(with.at(x, y), textOnly.at(x, y)) <= 24) continue;
            ++text.overdrawn;
            eng::Vec2 point(static_cast<float>(x) + 0.5f, design_.maxY() - static_cast<float>(y) - 0.5f);
            for (size_t i = 0; i < later.size(); ++i)
                if (later[i]->rect.containsPoint(point)) ++under[i];
        }
    if (text.overdrawn < std::max<size_t>(6, text.inkPixels / 50)) return;
    text.overdrawnBy = later[std::max_element(under.begin(), under.end()) - under.begin()];
}

void StageAudit::checkOverdraw() {
    for (const Element& e : elements_) {
        if (e.kind != Kind::Text || !e.overdrawnBy) continue;
        report("overdrawn: " + describe(e) + " " + rectText(e.rect) + " is drawn over by " +
               describe(*e.overdrawnBy) + " " + rectText(e.overdrawnBy->rect) + " (" +
               std::to_string(e.overdrawn) + " of its " + std::to_string(e.inkPixels) + " pixels)");
    }
}

void StageAudit::checkContrast() {
    for (const Element& e : elements_) {
        if (e.kind != Kind::Text || e.covered || e.contrast >= kMinContrast) continue;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", e.contrast);
        report("contrast " + std::string(buf) + ": " + describe(e) + " " + rectText(e.rect));
    }
}

void StageAudit::checkNamePlates() {
    for (const Element& p : elements_) {
        if (p.kind != Kind::Picture || !kNamePlates.count(p.node->pictureName())) continue;
        bool named = std::any_of(elements_.begin(), elements_.end(), [&](const Element& t) {
            return t.kind == Kind::Text && t.order > p.order &&
                   p.rect.containsPoint({t.rect.midX(), t.rect.midY()});
        });
        if (!named) report("empty plate: " + describe(p) + " " + rectText(p.rect) + " carries no name");
    }
}

void StageAudit::checkFigures() {
    std::map<int, int> seen;
    for (const Element& e : elements_) {
        auto* figure = dynamic_cast<PlayerSprite*>(e.node);
        if (!figure || !e.rect.intersects(design_)) continue;
        if (++seen[figure->characterId()] == 2)
            report("twice: character " + std::to_string(figure->characterId()) + " stands on stage twice");
    }
}
