/*
 * Keeps timed callbacks in scheduling order and runs the due ones on each update. Entries are
 * shared pointers, so update can walk a copy of the list while callbacks add or remove entries,
 * and the dead flag tells that copy what was removed meanwhile. Pausing is held per target, apart
 * from the entries.
 */
#include "scene/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {
constexpr double kEpsilon = 1e-5;
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    unschedule(target, key);
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->key = key;
    e->callback = std::move(callback);
    e->interval = std::max(0.0f, interval);
    e->delay = std::max(0.0f, delay);
    e->repeat = repeat;
    // Without a delay the first call waits one interval: interval 2 and delay 0 call at 2 s, while
    // delay 1 calls at 1 s and then at 3 s.
    e->delayDone = e->delay <= 0;
    entries_.push_back(std::move(e));
    // Passing false does not resume a target that was paused earlier.
    if (paused) paused_.insert(target);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->target == target && (*it)->key == key) {
            (*it)->dead = true;
            entries_.erase(it);
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [target](const std::shared_ptr<Entry>& e) {
                                      if (e->target != target) return false;
                                      e->dead = true;
                                      return true;
                                  }),
                   entries_.end());
    paused_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->dead = true;
    entries_.clear();
    paused_.clear();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    for (auto& e : entries_)
        if (e->target == target && e->key == key) return true;
    return false;
}

void Scheduler::pauseTarget(const void* target) {
    paused_.insert(target);
}
void Scheduler::resumeTarget(const void* target) {
    paused_.erase(target);
}
void Scheduler::update(float dt) {
    // Entries scheduled during this update first run in the next one.
    std::vector<std::shared_ptr<Entry>> batch = entries_;
    for (auto& e : batch) {
        // An earlier callback of this batch may have removed or paused the entry. Paused entries
        // gather no time.
        if (e->dead || paused_.count(e->target)) continue;
        e->elapsed += dt;
        double due = e->delayDone ? e->interval : e->delay;
        if (e->elapsed + kEpsilon < due) continue;
        float passed = static_cast<float>(e->elapsed);
        // The surplus carries over: interval 0.5 reached at 0.6 leaves 0.1. The epsilon can fire a
        // call slightly early, so the rest is kept from going negative.
        e->elapsed = e->interval > 0 ? std::max(0.0, e->elapsed - due) : 0;
        e->delayDone = true;
        // A repeat of 2 is last when fired is 2, on the third call.
        bool last = e->repeat != kRepeatForever && e->fired >= e->repeat;
        ++e->fired;
        // Unschedule a finished entry before its last call, so the callback may schedule the key again.
        Callback cb = e->callback;
        if (last) unschedule(e->target, e->key);
        cb(passed);
    }
}

}  // namespace eng
