/*
 * Keeps raw delegate pointers in registration order and hands each key press to the last one,
 * doing nothing when the list is empty.
 */
#include "input/KeyDispatcher.h"

#include <algorithm>

namespace eng {

void KeyDispatcher::addDelegate(KeyDelegate* delegate) {
    // A repeated registration keeps the delegate's old place and does not move it to the top.
    if (!delegate || isRegistered(delegate)) return;
    delegates_.push_back(delegate);
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

bool KeyDispatcher::isRegistered(KeyDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void KeyDispatcher::dispatch(Key key) {
    if (delegates_.empty()) return;
    KeyDelegate* top = delegates_.back();
    if (key == Key::Back)
        top->keyBackClicked();
    else
        top->keyMenuClicked();
}

}  // namespace eng
