#pragma once
// Timed callbacks keyed by (target, key). Ticked once a frame by the director.
// Targets are not retained: a node unschedules everything it owns when it is destroyed or cleaned up.
// Callbacks may schedule, unschedule or destroy targets freely while the scheduler runs.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Calls `callback` every `interval` seconds (0: every frame), the first time after `delay`,
    // repeat+1 times in all. Rescheduling the same (target, key) replaces the old entry.
    void schedule(const void* target, const std::string& key, Callback callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const void* target, const std::string& key) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(float dt);

  private:
    struct Entry {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned repeat;
        unsigned fired = 0;
        double elapsed = 0;
        bool delayDone = false;
        bool dead = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::set<const void*> paused_;
};

}  // namespace eng
