#pragma once
// Runs the actions of every node. A running action retains its target; actions may stop themselves,
// other actions, or remove their target while they run. Targets are stepped in the order they got their
// first running action (never in the order of their addresses), so a run repeats frame for frame.
#include <cstdint>
#include <map>
#include <vector>

#include "actions/Action.h"
#include "scene/Stage.h"

namespace eng {

class ActionManager : public ActionRunner {
  public:
    void addAction(Action* action, Node* target, bool paused) override;
    // Stops the action (no-op when it is not running).
    void removeAction(Action* action) override;
    void removeAllActionsFromTarget(Node* target) override;
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const override;
    size_t numberOfRunningActionsInTarget(const Node* target) const override;

    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;

    void update(float dt);

  private:
    struct Entry {
        Ptr<Ref> target;  // the node, retained while it has actions
        std::vector<Ptr<Action>> actions;
        bool paused = false;
        uint64_t order = 0;  // when the target got its first running action
    };
    void removeAt(Entry& entry, size_t index);
    void prune(const Node* target);
    std::map<const Node*, Entry> entries_;
    uint64_t nextOrder_ = 0;
};

}  // namespace eng
