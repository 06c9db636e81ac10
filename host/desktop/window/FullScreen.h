#pragma once
// Full screen on and off for the game's window. With a window manager the window asks it for full
// screen; with none (a bare X server, a kiosk) nobody would move or resize the window, so it covers the
// display itself as a borderless window, and goes back to where it was.
#include <SDL.h>

class FullScreen {
  public:
    explicit FullScreen(SDL_Window* window) : window_(window) {}
    void toggle();
    bool on() const;

  private:
    bool hasManagerFrame() const;
    SDL_Window* window_;
    bool covering_ = false;  // full screen done by covering the display, without a window manager
    SDL_Rect windowed_{0, 0, 0, 0};
};
