#pragma once
// The root of a stage tree; the director runs one scene at a time. Its size is the design size.
#include "scene/Node.h"

namespace eng {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }

    // A transition scene runs in place of the incoming one and takes over the outgoing scene, whose exit
    // it runs when it finishes (cleaned up too when `cleanupOut`).
    virtual bool isTransition() const { return false; }
    virtual void takeOutgoing(Scene* out, bool cleanupOut) {
        (void)out;
        (void)cleanupOut;
    }
};

}  // namespace eng
