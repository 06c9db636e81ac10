#pragma once
// Back and menu keys, delivered to every registered delegate in order of registration.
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
    // Delegates added or removed by a key callback take effect after the dispatch.
    void dispatch(Key key);
    size_t delegateCount() const { return delegates_.size(); }

  private:
    std::vector<KeyDelegate*> delegates_;
    std::vector<KeyDelegate*> removedDuring_;
    int dispatching_ = 0;
};

}  // namespace eng
