#include "base/Notification.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Callback callback) {
    observers_.push_back({owner, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.owner == owner && o.name == name; }),
                     observers_.end());
}

void NotificationCenter::removeAllObservers(const void* owner) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.owner == owner; }),
                     observers_.end());
}

void NotificationCenter::post(const std::string& name) {
    std::vector<Observer> batch = observers_;
    for (auto& o : batch)
        if (o.name == name && o.callback) o.callback(name);
}

}  // namespace eng
