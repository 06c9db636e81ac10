#pragma once
// The director: the scene stack, the frame loop, the design resolution.
// Scene changes asked for during a frame take effect at the start of the next frame.
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "scene/Renderer.h"
#include "scene/Stage.h"

namespace eng {

class ActionManager;
class Scene;
class Scheduler;
class TouchDispatcher;
class KeyDispatcher;
class TextInputDispatcher;

class Director {
  public:
    // The current engine context's director.
    static Director& instance();
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Scene stack.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Pops the running scene; popping the last scene ends the director.
    void popScene();
    Scene* runningScene() const;
    size_t sceneCount() const { return stack_.size(); }
    bool isTransitionRunning() const;

    // One frame: apply a pending scene change, step actions then schedules with dt, draw (when a
    // renderer is set), drain the autorelease pool. Does nothing while the animation is stopped.
    void mainLoop(float dt);
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the game: the scenes leave the stage at the next frame, then isEnded() is true.
    void end() { endRequested_ = true; }
    bool isEnded() const { return ended_; }
    uint64_t totalFrames() const { return frames_; }

    // Drawing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // Draws the running scene once (also used for screenshots).
    void drawScene();
    // Called when the graphics context was re-created: run the registered restore hooks.
    // Returns an id for removeGraphicsRestoreHook.
    int addGraphicsRestoreHook(std::function<void()> hook) {
        restoreHooks_.emplace_back(++lastHookId_, std::move(hook));
        return lastHookId_;
    }
    void removeGraphicsRestoreHook(int id) {
        for (auto it = restoreHooks_.begin(); it != restoreHooks_.end(); ++it)
            if (it->first == id) {
                restoreHooks_.erase(it);
                return;
            }
    }
    void restoreGraphics();

    // Resolution: the design area is 640 x H, shown whole and letter-boxed in the window.
    void setFrameSize(float width, float height);
    Size frameSize() const { return frame_; }
    bool hasFrame() const { return hasFrame_; }
    void setDesignResolution(float width, float height);
    Size winSize() const { return design_; }
    // Where the design area is shown in the window, in window pixels (origin top-left).
    Rect viewport() const;
    // Window point (origin top-left, y down) to design point (origin bottom-left, y up).
    Vec2 convertToDesign(const Vec2& windowPoint) const;
    Vec2 convertToWindow(const Vec2& designPoint) const;

    Scheduler& scheduler() { return *scheduler_; }
    TouchDispatcher& touchDispatcher() { return *touch_; }
    KeyDispatcher& keyDispatcher() { return *keys_; }
    TextInputDispatcher& textInput() { return *text_; }

    // What the nodes made while this director is current share (scheduler, actions, design size).
    Stage& stage() { return stage_; }
    // Called after a frame that changed the running scene, once what only the old scene held is freed.
    void addSceneChangeListener(std::function<void()> listener) {
        sceneChangeListeners_.push_back(std::move(listener));
    }

    // Tears everything down to a fresh director (tests).
    void reset();

  private:
    void applyPendingScene();
    void dropUnstarted(Scene* scene);
    void purge();

    std::vector<Ptr<Scene>> stack_;
    Ptr<Scene> running_;
    Ptr<Scene> next_;

    Scheduler* scheduler_;
    ActionManager* actions_;
    TouchDispatcher* touch_;
    KeyDispatcher* keys_;
    TextInputDispatcher* text_;

    Stage stage_;
    std::vector<std::function<void()>> sceneChangeListeners_;
    Renderer* renderer_ = nullptr;
    std::vector<std::pair<int, std::function<void()>>> restoreHooks_;
    int lastHookId_ = 0;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    bool sceneChanged_ = false;
    uint64_t frames_ = 0;
    double time_ = 0;
    Size frame_{640, 1136};
    bool hasFrame_ = false;
    Size design_{640, 1136};
};

}  // namespace eng
