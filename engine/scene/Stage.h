#pragma once
// What the nodes of one director's stage share: the scheduler, the actions and the design size. The
// director owns it; a node keeps the stage of the engine it was made in and reaches its schedules and
// actions through it, never through the director.
#include <cstddef>

#include "base/Types.h"

namespace eng {

class Action;
class Node;
class Scheduler;

// The part of the action manager a node asks for (actions/ActionManager implements it).
class ActionRunner {
  public:
    virtual ~ActionRunner() = default;
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual size_t numberOfRunningActionsInTarget(const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;
};

struct Stage {
    Scheduler* scheduler = nullptr;
    ActionRunner* actions = nullptr;
    Size design{640, 1136};
};

}  // namespace eng
