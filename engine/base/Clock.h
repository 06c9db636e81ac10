#pragma once
// The wall clock the game reads (and seeds its random draws with).
// Real by default; in virtual mode it starts at a base time and advances only with the frames' dt.
#include <ctime>

namespace eng {

class Clock {
  public:
    // Seconds since the epoch, with fraction.
    static double now();
    // Whole seconds, as time() would give.
    static std::time_t seconds() { return static_cast<std::time_t>(now()); }
    // Switches to virtual time starting at the current real time.
    static void useVirtualTime();
    // Pins the clock at t seconds; in virtual mode it goes on advancing from there.
    static void pin(double t);
    // Adds virtual time (called by the director each frame in virtual mode).
    static void advance(double dt);
    static bool isVirtual();
    // Back to the real clock (tests).
    static void reset();
};

}  // namespace eng
