#include "input/KeyDispatcher.h"

#include <algorithm>

namespace eng {

void KeyDispatcher::addDelegate(KeyDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    delegates_.push_back(delegate);
    removedDuring_.erase(std::remove(removedDuring_.begin(), removedDuring_.end(), delegate),
                         removedDuring_.end());
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
    if (dispatching_) removedDuring_.push_back(delegate);
}

bool KeyDispatcher::isRegistered(KeyDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void KeyDispatcher::dispatch(Key key) {
    std::vector<KeyDelegate*> batch = delegates_;
    ++dispatching_;
    for (KeyDelegate* d : batch) {
        // Skip delegates that left during this dispatch (they may be gone).
        if (std::find(removedDuring_.begin(), removedDuring_.end(), d) != removedDuring_.end()) continue;
        if (key == Key::Back)
            d->keyBackClicked();
        else
            d->keyMenuClicked();
    }
    if (--dispatching_ == 0) removedDuring_.clear();
}

}  // namespace eng
