#pragma once
// The root of a stage tree; the director runs one scene at a time. Its size is the design size.
#include "scene/Node.h"

namespace eng {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }
};

}  // namespace eng
