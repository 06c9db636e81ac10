#pragma once
// The tab keys (the shoulder buttons, Ctrl+Page Up/Down) over a screen's row of tabs: the tab beside the
// current one is tapped as a finger would tap it, going round at either end.
#include <vector>

namespace eng {
class MenuItem;
}

namespace TabKeys {

// `tabs` in the order they stand on the screen; `current` the index of the tab shown (-1 for none: the
// next is then the first, the previous the last). False when there is no other tab, or a finger could
// not reach it now (a pop-up over the row), so the key may page a list instead.
bool step(const std::vector<eng::MenuItem*>& tabs, int current, int direction);

}  // namespace TabKeys
