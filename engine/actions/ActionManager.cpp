/*
 * Keeps one entry per target node with its running actions in the order they were added, and steps
 * them from copies, because a step may add or remove actions or whole entries. Single removals go
 * through removeAt and then prune, which drops an entry left empty. Bulk removals first detach the
 * lists from entries_ and only then call stop, so code run by stop finds the map in a consistent
 * state.
 */
#include "actions/ActionManager.h"

#include <algorithm>

#include "scene/Node.h"

namespace eng {

// The paused argument counts only when the target gets a new entry. If the target is already
// paused with one action, adding a second with paused = false leaves both waiting.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = entries_.find(target);
    if (it == entries_.end()) {
        Entry& e = entries_[target];
        e.target = target;
        e.paused = paused;
        e.order = nextOrder_++;
        it = entries_.find(target);
    }
    Entry& e = it->second;
    for (auto& a : e.actions)
        if (a.get() == action) return;  // already running
    e.actions.emplace_back(action);
    // Comes last because starting may call back into the manager and invalidate e; the action is
    // already listed, so it can be found and removed.
    action->startWithTarget(target);
}

// The local Ptr keeps the action alive after the erase. Erasing before stop() means a nested
// removal can't find the action and stop it twice.
void ActionManager::removeAt(Entry& entry, size_t index) {
    Ptr<Action> action = entry.actions[index];
    entry.actions.erase(entry.actions.begin() + index);
    action->stop();
}

void ActionManager::prune(const Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end() && it->second.actions.empty()) {
        Ptr<Ref> keep = it->second.target;  // released after the map entry is gone
        entries_.erase(it);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& [target, e] : entries_) {
        for (size_t i = 0; i < e.actions.size(); ++i) {
            if (e.actions[i].get() == action) {
                // Copied because stop() may erase the entry that the name target refers to; prune
                // then looks it up afresh.
                const Node* t = target;
                removeAt(e, i);
                prune(t);
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    // Declared before actions, so it is destroyed after them and the node outlives their stop
    // calls.
    Ptr<Ref> keep = it->second.target;
    std::vector<Ptr<Action>> actions;
    actions.swap(it->second.actions);
    entries_.erase(it);
    for (auto& a : actions) a->stop();
}

// Removes only the first match in the order of adding; others with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    Entry& e = it->second;
    for (size_t i = 0; i < e.actions.size(); ++i) {
        if (e.actions[i]->getTag() == tag) {
            removeAt(e, i);
            prune(target);
            return;
        }
    }
}

void ActionManager::removeAllActions() {
    // Actions added by a stop() call land in the emptied entries_ and survive.
    std::map<const Node*, Entry> all;
    all.swap(entries_);
    for (auto& [t, e] : all)
        for (auto& a : e.actions) a->stop();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return nullptr;
    for (auto& a : it->second.actions)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    std::vector<std::pair<uint64_t, Ptr<Ref>>> ordered;
    ordered.reserve(entries_.size());
    // The map is sorted by address, which varies between runs, hence the sort by order. The Ptr
    // keeps each target alive for the pass.
    for (auto& [t, e] : entries_) ordered.emplace_back(e.order, e.target);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, targetRef] : ordered) {
        const Node* target = static_cast<const Node*>(targetRef.get());
        auto it = entries_.find(target);
        if (it == entries_.end() || it->second.paused) continue;
        // Actions added to this target during the loop wait for the next update.
        std::vector<Ptr<Action>> actions = it->second.actions;
        for (auto& action : actions) {
            // Looked up again each time, since the previous step may have erased the entry.
            it = entries_.find(target);
            if (it == entries_.end() || it->second.paused) break;
            auto& list = it->second.actions;
            if (std::find(list.begin(), list.end(), action) == list.end()) continue;  // stopped meanwhile
            action->step(dt);
            if (!action->isDone()) continue;
            it = entries_.find(target);
            if (it == entries_.end()) break;
            auto& after = it->second.actions;
            auto pos = std::find(after.begin(), after.end(), action);
            if (pos != after.end()) {
                removeAt(it->second, static_cast<size_t>(pos - after.begin()));
                prune(target);
            }
        }
    }
}

}  // namespace eng
