#pragma once
// Back and menu keys, delivered to the delegate registered last that is still registered: the layer on
// top (a pop-up registers after the screen under it, and the screen hears the keys again once it goes).
#include <cstddef>
#include <vector>

namespace eng {

class KeyDelegate {
  public:
    virtual ~KeyDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeyDispatcher {
  public:
    enum class Key { Back, Menu };
    void addDelegate(KeyDelegate* delegate);
    void removeDelegate(KeyDelegate* delegate);
    bool isRegistered(KeyDelegate* delegate) const;
    // One press reaches one delegate, even when it closes itself and uncovers another.
    void dispatch(Key key);

  private:
    std::vector<KeyDelegate*> delegates_;
};

}  // namespace eng
