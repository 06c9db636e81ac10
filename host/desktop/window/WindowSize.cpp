/*
 * Scales both sides by one factor, the smaller of the width and height ratios, so the aspect holds
 * up to rounding.
 */
#include "window/WindowSize.h"

#include <algorithm>
#include <cmath>

namespace {

bool known(WindowSize s) {
    return s.width > 0 && s.height > 0;
}

WindowSize scaled(WindowSize s, double k) {
    return {std::max(1, static_cast<int>(std::lround(s.width * k))),
            std::max(1, static_cast<int>(std::lround(s.height * k)))};
}

}  // namespace

WindowSize firstWindowSize(WindowSize design, WindowSize usable) {
    if (!known(design) || !known(usable)) return design;
    return scaled(design, std::min(usable.width * 0.9 / design.width, usable.height * 0.9 / design.height));
}

WindowSize fitToScreen(WindowSize wanted, WindowSize usable) {
    if (!known(wanted) || !known(usable)) return wanted;
    if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
    // 2000 by 1000 wanted on 1000 by 800 usable: min(0.475, 0.76) gives 950 by 475.
    return scaled(wanted, std::min(usable.width * 0.95 / wanted.width, usable.height * 0.95 / wanted.height));
}
