/*
 * Moves the window between windowed and full screen by one of two routes. A framed window goes
 * through SDL's desktop full screen; a frameless one is stretched over its display, which
 * covering_ records. toggle() looks for either kind of full screen first, so leaving undoes the
 * route that was taken.
 */
#include "window/FullScreen.h"

#include "base/Log.h"

bool FullScreen::on() const {
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool FullScreen::hasManagerFrame() const {
    int top = 0, left = 0, bottom = 0, right = 0;
    // A failed query counts as no frame, so toggle() then covers the display itself.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return false;
    return top + left + bottom + right > 0;
}

void FullScreen::toggle() {
    if (covering_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        covering_ = false;
        return;
    }
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        if (SDL_SetWindowFullscreen(window_, 0) != 0) eng::log("full screen: %s", SDL_GetError());
        return;
    }
    if (hasManagerFrame()) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            eng::log("full screen: %s", SDL_GetError());
        return;
    }
    SDL_Rect display;
    int index = SDL_GetWindowDisplayIndex(window_);
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
        eng::log("full screen: no display bounds: %s", SDL_GetError());
        return;
    }
    // Read before the border goes and the window moves: the way back has only windowed_ to restore
    // from.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    covering_ = true;
}
