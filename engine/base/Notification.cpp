/*
 * Keeps observers in the order they were added and calls the matching ones directly inside post.
 */
#include "base/Notification.h"

#include <algorithm>

#include "base/Context.h"
namespace eng {

NotificationCenter& NotificationCenter::instance() {
    return ContextSlot<NotificationCenter>::get("the notification centre");
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Callback callback) {
    observers_.push_back(std::make_shared<Observer>(Observer{owner, name, std::move(callback)}));
}

void NotificationCenter::removeAllObservers(const void* owner) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const std::shared_ptr<Observer>& o) {
                                        if (o->owner != owner) return false;
                                        // A post under way holds the same Observer objects in its
                                        // batch, so the flag stops it from calling this one.
                                        o->removed = true;
                                        return true;
                                    }),
                     observers_.end());
}

void NotificationCenter::post(const std::string& name) {
    // Callbacks may add or remove observers, which would upset a loop over the live list.
    auto batch = observers_;
    for (auto& o : batch)
        if (!o->removed && o->name == name && o->callback) o->callback(name);
}

}  // namespace eng
