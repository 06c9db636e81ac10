/*
 * Serves time either from the system clock or from one stored number. The functions share a single
 * state: once virtual mode or a pin is on, now() returns the stored base instead of real time.
 */
#include "base/Clock.h"

#include <chrono>

namespace eng {

namespace {
struct ClockState {
    bool isVirtual = false;
    bool pinned = false;
    double base = 0;
};
ClockState& state() {
    static ClockState s;
    return s;
}
double realNow() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

double Clock::now() {
    const ClockState& s = state();
    return (s.isVirtual || s.pinned) ? s.base : realNow();
}

void Clock::useVirtualTime() {
    ClockState& s = state();
    // A pinned base is kept, so pinning first and then going virtual starts at the pinned time.
    if (!s.isVirtual && !s.pinned) s.base = realNow();
    s.isVirtual = true;
}

void Clock::pin(double t) {
    ClockState& s = state();
    s.pinned = true;
    s.base = t;
}

void Clock::advance(double dt) {
    ClockState& s = state();
    // A clock that is pinned but not virtual stands still.
    if (s.isVirtual) s.base += dt;
}

bool Clock::isVirtual() {
    return state().isVirtual;
}

void Clock::reset() {
    state() = ClockState{};
}

}  // namespace eng
