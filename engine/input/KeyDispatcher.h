#pragma once
// Back, menu and tab keys, delivered to the delegate registered last that is still registered: the layer
// on top (a pop-up registers after the screen under it, and the screen hears the keys again once it goes).
#include <cstddef>
#include <vector>

namespace eng {

class KeyDelegate {
  public:
    virtual ~KeyDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    // The next (+1) or previous (-1) tab of a screen that has tabs; false when it has none to switch.
    virtual bool keyTabClicked(int direction) {
        (void)direction;
        return false;
    }
};

class KeyDispatcher {
  public:
    enum class Key { Back, Menu, TabNext, TabPrevious };
    void addDelegate(KeyDelegate* delegate);
    void removeDelegate(KeyDelegate* delegate);
    bool isRegistered(KeyDelegate* delegate) const;
    // One press reaches one delegate, even when it closes itself and uncovers another. False when no
    // delegate is registered, or the top one had no tab to switch to.
    bool dispatch(Key key);

  private:
    std::vector<KeyDelegate*> delegates_;
};

}  // namespace eng
