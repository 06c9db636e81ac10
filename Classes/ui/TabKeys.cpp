/*
 * Finds the neighbouring tab's index and has FocusNavigator tap it.
 */
#include "ui/TabKeys.h"

#include "menu/FocusNavigator.h"

namespace TabKeys {

bool step(const std::vector<eng::MenuItem*>& tabs, int current, int direction) {
    const int n = static_cast<int>(tabs.size());
    if (n == 0 || direction == 0 || (n == 1 && current == 0)) return false;
    // Adding n keeps the index from going negative: back from 0 among 4, (-1 % 4 + 4) % 4 = 3.
    int next = current < 0 ? (direction > 0 ? 0 : n - 1) : ((current + (direction > 0 ? 1 : -1)) % n + n) % n;
    return eng::FocusNavigator::tapIfReachable(tabs[static_cast<size_t>(next)]);
}

}  // namespace TabKeys
