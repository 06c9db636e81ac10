#pragma once
// A renderer in front of the window's: it keeps each frame's draws and passes a frame on only when it
// differs from the one on screen, so a window whose picture stands still draws nothing. Pictures that
// move less than a fraction of a design unit since the frame on screen count as standing still; a
// frame drawn offscreen (ripples, page turns) is always passed on. It also says how soon the next
// frame is wanted: at the full rate while the picture changes from frame to frame, slower while it
// changes only now and then (drifting clouds, a blink), and slower still while nothing changes.
#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "render/Texture.h"
#include "scene/Renderer.h"

namespace eng {

class RestingRenderer : public Renderer {
  public:
    // How far a corner may move from where the frame on screen has it and still count as unmoved.
    static constexpr float kStillDistance = 0.5f;
    // Frames a second while the picture changes now and then, and while nothing has changed lately.
    static constexpr double kSlowRate = 20;
    static constexpr double kStillRate = 10;

    explicit RestingRenderer(Renderer& screen) : screen_(screen) {}

    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, Blend blend = Blend::Alpha) override;
    void drawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color4B& color,
                  Blend blend = Blend::Alpha) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    Texture* beginOffscreen() override;
    void endOffscreen() override;
    Vec2 offscreenUV(const Vec2& designPoint) const override { return screen_.offscreenUV(designPoint); }
    Rect offscreenDrawnArea() const override { return screen_.offscreenDrawnArea(); }
    // Kept drawings are made at once by the screen's renderer (they are no part of the frame's picture).
    Texture* keepDrawing(Rect& area, const std::function<void()>& draw) override;
    uint64_t keptStamp() const override { return screen_.keptStamp(); }

    // The next frame is passed on whatever it holds (the window was exposed, resized, its renderer
    // reset), and the rate is full for a while (input may start something moving).
    void wake();
    // Whether the last frame reached the screen.
    bool lastFrameShown() const { return (history_ & 1u) != 0; }
    // Seconds until the next frame is wanted, given the full rate's interval.
    double nextInterval(double fullInterval) const;

  private:
    enum class Op : uint8_t { Triangles, Quad, PushClip, PopClip };
    struct Command {
        Op op = Op::Triangles;
        Blend blend = Blend::Alpha;
        bool textured = false;
        Ptr<Texture> texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        Rect clip;
    };

    Command& next(Op op);
    void replay(const Command& command);
    void passOnRecorded();
    bool sameAsShown() const;
    void noteFrame(bool shown);

    Renderer& screen_;
    std::vector<Command> frame_;  // this frame's draws, only the first framed_ in use
    size_t framed_ = 0;
    std::vector<Command> shown_;  // the draws of the frame on screen, only the first shownCount_
    size_t shownCount_ = 0;
    bool shownValid_ = false;
    bool passingThrough_ = false;  // this frame goes straight to the screen
    int offscreenDepth_ = 0;
    uint32_t history_ = 0;  // bit 0 the last frame, 1 if it was shown
    bool fast_ = true;
    int wakeFrames_ = 0;
};

}  // namespace eng
