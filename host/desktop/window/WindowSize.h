#pragma once
// The size the window opens at, from what was asked and the screen's usable area.

struct WindowSize {
    int width = 0, height = 0;
};

// A first window with no size kept or given: 90 % of the usable height (or of the usable width, when
// that is the tighter side) at the design's aspect. Zero usable bounds (no screen known) give `design`.
WindowSize firstWindowSize(WindowSize design, WindowSize usable);

// A size kept or given that is larger than the usable area shrinks to 95 % of it, keeping its aspect;
// one that fits is kept.
WindowSize fitToScreen(WindowSize wanted, WindowSize usable);
