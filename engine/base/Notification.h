#pragma once
// Named notifications: observers register a callback under a name; post calls every one of them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class NotificationCenter {
  public:
    // The current engine context's.
    static NotificationCenter& instance();
    using Callback = std::function<void(const std::string& name)>;
    // `owner` identifies the observer for removal.
    void addObserver(const void* owner, const std::string& name, Callback callback);
    void removeAllObservers(const void* owner);
    // Observers added by a callback hear from the next post on; removed ones are not called again.
    void post(const std::string& name);

  private:
    struct Observer {
        const void* owner;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace eng
