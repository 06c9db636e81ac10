/*
 * Records the draws between beginFrame and endFrame as commands, compares them with those last
 * replayed, and replays them to screen_ only when something differs. An offscreen drawing ends the
 * recording: what the frame holds so far is replayed at once and later calls go directly to
 * screen_. endFrame adds one bit to history_, from which the pace of the coming frames is worked
 * out. A frame has to start with beginFrame, which empties the record and turns recording back on.
 */
#include "render/RestingRenderer.h"

#include <algorithm>
#include <bitset>
#include <cmath>

namespace eng {

namespace {

// Frames looked back on to tell a picture that changes now and then from one that moves.
constexpr uint32_t kRecent = 0xfffu;
// Frames at the full rate after wake().
constexpr int kWakeFrames = 30;

bool near(const Vec2& a, const Vec2& b, float distance) {
    return std::fabs(a.x - b.x) <= distance && std::fabs(a.y - b.y) <= distance;
}

bool nearRect(const Rect& a, const Rect& b) {
    return near(a.origin, b.origin, RestingRenderer::kStillDistance) &&
           near(Vec2(a.size.width, a.size.height), Vec2(b.size.width, b.size.height),
                RestingRenderer::kStillDistance);
}

}  // namespace

void RestingRenderer::beginFrame() {
    framed_ = 0;
    passingThrough_ = false;
    offscreenDepth_ = 0;
}

void RestingRenderer::endFrame() {
    if (passingThrough_) {
        screen_.endFrame();
        passingThrough_ = false;
        shownValid_ = false;  // what went offscreen cannot be compared: the next frame is passed on too
        noteFrame(true);
        return;
    }
    // shown_ stays as it is here, so slow drift adds up against the picture on screen: at 0.2
    // units a frame, 0.2 and 0.4 pass as still and the third frame, at 0.6, is drawn.
    if (sameAsShown()) {
        noteFrame(false);
        return;
    }
    screen_.beginFrame();
    passOnRecorded();
    screen_.endFrame();
    // Swapping lets the next frame refill the older commands and their buffers. Either vector may
    // be longer than its frame, hence the separate counts.
    std::swap(frame_, shown_);
    shownCount_ = framed_;
    shownValid_ = true;
    noteFrame(true);
}

// The reference holds only until the next call, since growing frame_ may move the commands.
RestingRenderer::Command& RestingRenderer::next(Op op) {
    if (framed_ == frame_.size()) frame_.emplace_back();
    Command& c = frame_[framed_++];
    c.op = op;
    c.blend = Blend::Alpha;
    c.textured = false;
    c.texture.reset();
    c.vertices.clear();
    c.indices.clear();
    c.clip = Rect();
    return c;
}

void RestingRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount, Blend blend) {
    if (passingThrough_) {
        screen_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    Command& c = next(Op::Triangles);
    c.texture = texture;
    c.blend = blend;
    if (vertices && vertexCount > 0) c.vertices.assign(vertices, vertices + vertexCount);
    if (indices && indexCount > 0) c.indices.assign(indices, indices + indexCount);
}

void RestingRenderer::drawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4],
                               const Color4B& color, Blend blend) {
    if (passingThrough_) {
        screen_.drawQuad(texture, corners, uvs, color, blend);
        return;
    }
    Command& c = next(Op::Quad);
    c.texture = texture;
    c.blend = blend;
    // Missing uvs are stored as default ones; this flag lets replay pass null again.
    c.textured = uvs != nullptr;
    for (int i = 0; i < 4; ++i) c.vertices.push_back(Vertex{corners[i], uvs ? uvs[i] : Vec2(), color});
}

void RestingRenderer::pushClip(const Rect& designRect) {
    if (passingThrough_) {
        screen_.pushClip(designRect);
        return;
    }
    next(Op::PushClip).clip = designRect;
}

void RestingRenderer::popClip() {
    if (passingThrough_) {
        screen_.popClip();
        return;
    }
    next(Op::PopClip);
}

Texture* RestingRenderer::beginOffscreen() {
    if (!passingThrough_) {
        // The target lives in the screen's renderer: from here on this frame goes straight there.
        screen_.beginFrame();
        // Draws made before the offscreen one have to reach the screen first, or the order of the
        // picture would change.
        passOnRecorded();
        passingThrough_ = true;
    }
    ++offscreenDepth_;
    return screen_.beginOffscreen();
}

void RestingRenderer::endOffscreen() {
    if (offscreenDepth_ > 0) --offscreenDepth_;
    screen_.endOffscreen();
}

Texture* RestingRenderer::keepDrawing(Rect& area, const std::function<void()>& draw) {
    // What is drawn for the picture goes straight to the screen's renderer, not into this frame.
    const bool wasPassingThrough = passingThrough_;
    passingThrough_ = true;
    Texture* picture = screen_.keepDrawing(area, draw);
    // Restored rather than cleared: a frame already passing through has to go on doing so.
    passingThrough_ = wasPassingThrough;
    return picture;
}

void RestingRenderer::replay(const Command& c) {
    switch (c.op) {
        case Op::Triangles:
            screen_.drawTriangles(c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                  c.indices.empty() ? nullptr : c.indices.data(),
                                  static_cast<int>(c.indices.size()), c.blend);
            break;
        case Op::Quad: {
            Vec2 corners[4], uvs[4];
            for (int i = 0; i < 4; ++i) {
                corners[i] = c.vertices[i].pos;
                uvs[i] = c.vertices[i].uv;
            }
            screen_.drawQuad(c.texture, corners, c.textured ? uvs : nullptr, c.vertices[0].color, c.blend);
            break;
        }
        case Op::PushClip:
            screen_.pushClip(c.clip);
            break;
        case Op::PopClip:
            screen_.popClip();
            break;
    }
}

void RestingRenderer::passOnRecorded() {
    for (size_t i = 0; i < framed_; ++i) replay(frame_[i]);
}

// Any doubt counts as a change. A NaN coordinate fails every near() test, so its frame is passed
// on.
bool RestingRenderer::sameAsShown() const {
    if (!shownValid_ || framed_ != shownCount_) return false;
    // In picture widths, not design units: about a fifth of a texel on a 2048-texel picture.
    constexpr float kUvSlack = 1e-4f;
    for (size_t i = 0; i < framed_; ++i) {
        const Command& a = frame_[i];
        const Command& b = shown_[i];
        if (a.op != b.op || a.blend != b.blend || a.textured != b.textured ||
            a.texture.get() != b.texture.get() || a.vertices.size() != b.vertices.size() ||
            a.indices != b.indices)
            return false;
        if ((a.op == Op::PushClip) && !nearRect(a.clip, b.clip)) return false;
        for (size_t k = 0; k < a.vertices.size(); ++k) {
            const Vertex& va = a.vertices[k];
            const Vertex& vb = b.vertices[k];
            if (!(va.color == vb.color) || !near(va.uv, vb.uv, kUvSlack) ||
                !near(va.pos, vb.pos, kStillDistance))
                return false;
        }
    }
    return true;
}

void RestingRenderer::wake() {
    shownValid_ = false;
    wakeFrames_ = kWakeFrames;
    // Set at once, so nextInterval answers with the full rate before another frame has ended.
    fast_ = true;
}

// Between the two thresholds fast_ keeps its value, so the rate does not flicker. After steady
// motion all 12 recent bits are set; ten unchanged frames leave two, and only then does the rate
// drop. A single change while slow does not raise it.
void RestingRenderer::noteFrame(bool shown) {
    history_ = (history_ << 1) | (shown ? 1u : 0u);
    if (wakeFrames_ > 0) {
        --wakeFrames_;
        fast_ = true;
    } else if ((history_ & 3u) == 3u) {
        fast_ = true;  // two frames running changed: something moves
    } else if (std::bitset<32>(history_ & kRecent).count() <= 2) {
        fast_ = false;
    }
}

double RestingRenderer::nextInterval(double fullInterval) const {
    if (fast_) return fullInterval;
    const double rate = (history_ & kRecent) == 0 ? kStillRate : kSlowRate;
    // The longer interval wins, so slowing down never asks for frames faster than the full rate.
    // With 1/60 s given, the answer is 0.05 s after a recent change and 0.1 s after none.
    return std::max(fullInterval, 1.0 / rate);
}

}  // namespace eng
