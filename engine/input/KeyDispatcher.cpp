/*
 * Keeps a list of delegates in registration order and hands a key press to the last one, so
 * removing it uncovers the one before.
 */
#include "input/KeyDispatcher.h"

#include <algorithm>

namespace eng {

void KeyDispatcher::addDelegate(KeyDelegate* delegate) {
    // A second registration is ignored: the delegate keeps its old place and does not move to the
    // top.
    if (!delegate || isRegistered(delegate)) return;
    delegates_.push_back(delegate);
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

bool KeyDispatcher::isRegistered(KeyDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

bool KeyDispatcher::dispatch(Key key) {
    if (delegates_.empty()) return false;
    KeyDelegate* top = delegates_.back();
    switch (key) {
        case Key::Back:
            top->keyBackClicked();
            return true;
        case Key::Menu:
            top->keyMenuClicked();
            return true;
        case Key::TabNext:
            // Only tab keys pass on the delegate's answer; Back and Menu count as handled.
            return top->keyTabClicked(1);
        case Key::TabPrevious:
            return top->keyTabClicked(-1);
    }
    return false;
}

}  // namespace eng
