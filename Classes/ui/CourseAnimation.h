#pragma once
// A course or competition animation: the frames of `animation_N_default.plist` (the backdrop and the
// course's prop) with the girl's own figure standing in them, as she is dressed now. Where she stands,
// how large, and her face and lift on each frame come from `CourseFigure.plist`.
#include <functional>
#include <string>
#include <vector>

#include "sprites/Sprite.h"

class PlayerSprite;

class CourseAnimation : public eng::Sprite {
  public:
    // Frame 1 with her standing in it.
    static CourseAnimation* create(int n);
    const char* className() const override { return "CourseAnimation"; }

    // Plays the frames `order` (frame numbers), `frameSeconds` each, then a pause, `repeats` times, and
    // then calls `done` when given. Returns the seconds it lasts.
    float play(const std::vector<int>& order, float frameSeconds, float pauseSeconds, int repeats,
               std::function<void()> done = nullptr);

    int animation() const { return n_; }
    PlayerSprite* figure() const { return figure_; }
    // Shows frame k with her face and lift of that frame.
    void showFrame(int k);

  private:
    bool initWith(int n);
    std::string frameName(int k) const;

    int n_ = 0;
    PlayerSprite* figure_ = nullptr;
    eng::Point stand_;
    std::vector<std::string> faces_;
    std::vector<float> lifts_;
};
