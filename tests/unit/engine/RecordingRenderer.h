#pragma once
// A renderer that draws nothing and keeps, in order, every call the scene tree made to it. Draws are also
// read as pieces: each quad, or each group of six indices (two triangles over four corners), is one.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/Texture.h"
#include "scene/Renderer.h"

class RecordingRenderer : public eng::Renderer {
  public:
    enum class Op { Draw, PushClip, PopClip, BeginOffscreen, EndOffscreen };

    // Four corners (or three for a lone triangle) of one drawn rectangle, as the renderer received them.
    struct Piece {
        std::vector<Vertex> corners;
        eng::Rect at() const {  // bounds in design space
            return bounds([](const Vertex& v) { return v.pos; });
        }
        eng::Rect uv() const {
            return bounds([](const Vertex& v) { return v.uv; });
        }
        // The texture coordinates of the corner nearest `pos`.
        eng::Vec2 uvAt(const eng::Vec2& pos) const {
            const Vertex* best = &corners.front();
            for (const Vertex& v : corners)
                if ((v.pos - pos).length() < (best->pos - pos).length()) best = &v;
            return best->uv;
        }
        template <class Get>
        eng::Rect bounds(Get get) const {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const Vertex& v : corners) {
                eng::Vec2 p = get(v);
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
                y1 = std::max(y1, p.y);
            }
            return eng::Rect(x0, y0, x1 - x0, y1 - y0);
        }
    };

    struct Call {
        Op op = Op::Draw;
        eng::Texture* texture = nullptr;  // Draw: the picture (null for plain colour)
        Blend blend = Blend::Alpha;
        std::vector<Piece> pieces;  // Draw
        eng::Rect clip;             // PushClip
    };

    std::vector<Call> calls;
    // Off: beginOffscreen() has no target to give, as a renderer without render targets.
    bool offscreenTargets = true;

    void beginFrame() override { calls.clear(); }
    void endFrame() override {}

    void drawTriangles(eng::Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, Blend blend = Blend::Alpha) override {
        Call call = draw(texture, blend);
        const int count = indices ? indexCount : vertexCount;
        const int group = count % 6 == 0 ? 6 : 3;
        for (int at = 0; at + group <= count; at += group) {
            Piece piece;
            for (int k = 0; k < group; ++k) {
                const Vertex& v = vertices[indices ? indices[at + k] : at + k];
                if (!contains(piece, v)) piece.corners.push_back(v);
            }
            call.pieces.push_back(piece);
        }
        calls.push_back(call);
    }
    void drawQuad(eng::Texture* texture, const eng::Vec2 corners[4], const eng::Vec2 uvs[4],
                  const eng::Color4B& color, Blend blend = Blend::Alpha) override {
        Call call = draw(texture, blend);
        Piece piece;
        for (int i = 0; i < 4; ++i)
            piece.corners.push_back(Vertex{corners[i], uvs ? uvs[i] : eng::Vec2(), color});
        call.pieces.push_back(piece);
        calls.push_back(call);
    }
    void pushClip(const eng::Rect& designRect) override {
        Call call = make(Op::PushClip);
        call.clip = designRect;
        ++clipDepth_;
        calls.push_back(call);
    }
    void popClip() override {
        calls.push_back(make(Op::PopClip));
        --clipDepth_;
    }
    eng::Texture* beginOffscreen() override {
        if (!offscreenTargets) return nullptr;
        targets_.emplace_back(new eng::Texture());
        targets_.back()->release();  // the Ptr holds the one reference
        calls.push_back(make(Op::BeginOffscreen, targets_.back().get()));
        ++offscreenDepth_;
        return targets_.back().get();
    }
    void endOffscreen() override {
        calls.push_back(make(Op::EndOffscreen));
        --offscreenDepth_;
    }
    // The whole design area of 640 x 960 over the target.
    eng::Vec2 offscreenUV(const eng::Vec2& p) const override { return eng::Vec2(p.x / 640, 1 - p.y / 960); }

    // Every draw call, in order.
    std::vector<const Call*> draws() const {
        std::vector<const Call*> out;
        for (const Call& c : calls)
            if (c.op == Op::Draw) out.push_back(&c);
        return out;
    }
    // Every piece drawn, in order.
    std::vector<Piece> pieces() const {
        std::vector<Piece> out;
        for (const Call* c : draws()) out.insert(out.end(), c->pieces.begin(), c->pieces.end());
        return out;
    }
    // The calls as a line of letters: D draw, [ ] clip pushed and popped, < > offscreen begun and ended.
    std::string sequence() const {
        std::string s;
        for (const Call& c : calls) s += "D[]<>"[static_cast<int>(c.op)];
        return s;
    }
    // Clips pushed and not popped, over every frame drawn.
    int clipDepth() const { return clipDepth_; }
    int offscreenDepth() const { return offscreenDepth_; }

  private:
    Call make(Op op, eng::Texture* texture = nullptr) const {
        Call call;
        call.op = op;
        call.texture = texture;
        return call;
    }
    Call draw(eng::Texture* texture, Blend blend) const {
        Call call = make(Op::Draw, texture);
        call.blend = blend;
        return call;
    }
    static bool contains(const Piece& piece, const Vertex& v) {
        for (const Vertex& c : piece.corners)
            if (c.pos == v.pos && c.uv == v.uv) return true;
        return false;
    }

    int clipDepth_ = 0;
    int offscreenDepth_ = 0;
    std::vector<eng::Ptr<eng::Texture>> targets_;
};
