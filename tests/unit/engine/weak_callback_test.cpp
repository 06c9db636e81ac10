// A callback on another node's action that outlives the node it calls: through a weak handle it finds
// the node gone and does nothing (through a raw pointer it would call a freed node).
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Ref.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace {

class Owner : public eng::Node {
  public:
    static Owner* create() { return eng::createObject<Owner>(); }
    void ping() { ++pings; }
    int pings = 0;
};

class WeakCallbackTest : public EngineTest {};

TEST_F(WeakCallbackTest, AnActionOfAnotherNodeFindsItsOwnerGone) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    eng::Ptr<eng::Node> piece = eng::Node::create();  // outlives its owner
    int calls = 0;
    {
        eng::Ptr<Owner> owner = Owner::create();
        scene->addChild(owner.get());
        scene->addChild(piece.get());
        eng::WeakRef<Owner> weak(owner.get());
        piece->runAction(
            eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([weak, &calls] {
                                      ++calls;
                                      if (Owner* o = weak.get()) o->ping();
                                  })));
        frames(2);
        owner->removeFromParent();
    }
    frames(60);
    EXPECT_EQ(calls, 1);  // the action ran, and found no owner to call
}

}  // namespace
