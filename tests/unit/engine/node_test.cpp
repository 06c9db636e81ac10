/*
 * Checks the scene graph: how opacity, colour and transforms pass from parent to child, the order
 * of drawing, the lifetime of nodes and the timing of schedules. Drawing is observed through nodes
 * that append their name and draw state to one shared list, which each drawing test clears before
 * use. Cached transforms are compared with those of a newly built copy of the same chain. The
 * lifetime and schedule tests put a scene on the stage and step it frame by frame, since
 * autoreleased nodes are freed and timers move on as frames run.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

namespace {

// Records what a visit draws: node name and the state it was drawn with.
struct Drawn {
    std::string name;
    eng::DrawState state;
};
// Shared by the tests of this file, so a test must clear it before its first visit.
std::vector<Drawn> drawn;

struct Marked : eng::Node {
    void draw(eng::Renderer*, const eng::DrawState& s) override { drawn.push_back({getName(), s}); }
};
Marked* marked(const std::string& name) {
    auto* n = new Marked();
    n->setName(name);
    n->autorelease();
    return n;
}

TEST_F(EngineTest, OpacityAndColourCascadeToChildren) {
    drawn.clear();
    Marked* parent = marked("parent");
    Marked* child = marked("child");
    Marked* grandchild = marked("grandchild");
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    grandchild->setOpacity(128);
    child->setColor({255, 0, 128});
    grandchild->setColor({128, 255, 255});

    // Each level multiplies by 128/255: 128, then 64, then 32. Colours multiply by channel in the
    // same way: (255, 0, 128) times (128, 255, 255) gives (128, 0, 128).
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 32);
    EXPECT_EQ(grandchild->getDisplayedColor(), eng::Color3B(128, 0, 128));
    RecordingRenderer r;
    parent->visit(&r, eng::DrawState());
    ASSERT_EQ(drawn.size(), 3u);
    // The visit goes parent, child, grandchild, so the indexes follow the depth. The state handed
    // to `draw` must agree with the displayed values asked for above.
    EXPECT_EQ(drawn[0].state.opacity, 128);
    EXPECT_EQ(drawn[1].state.opacity, 64);
    EXPECT_EQ(drawn[2].state.opacity, 32);
    EXPECT_EQ(drawn[2].state.color, eng::Color3B(128, 0, 128));

    // An invisible node hides its subtree.
    drawn.clear();
    child->setVisible(false);
    parent->visit(&r, eng::DrawState());
    // Only the parent is drawn: hiding the child also drops the grandchild, whose own visible flag
    // is still set.
    EXPECT_EQ(drawn.size(), 1u);
}

TEST_F(EngineTest, DrawingFollowsZOrderThenOrderOfAddition) {
    drawn.clear();
    Marked* root = marked("root");
    root->addChild(marked("b"), 1);
    root->addChild(marked("a"), -1);
    root->addChild(marked("c"), 1);
    root->addChild(marked("d"), 0);
    Marked* e = marked("e");
    root->addChild(e, 5);
    e->setZOrder(0);  // reordering counts as a new arrival among its z
    RecordingRenderer r;
    root->visit(&r, eng::DrawState());
    std::vector<std::string> order;
    for (auto& d : drawn) order.push_back(d.name);
    // Children with a negative z come before their parent's own drawing, the others after it. "e"
    // moves from z 5 to z 0 and lands behind "d", which was there first.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "root", "d", "e", "b", "c"}));
}

TEST_F(EngineTest, TransformsMapBetweenNodeAndWorldSpace) {
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    eng::Node* child = eng::Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    parent->addChild(child);

    // The child's anchor lands at its position; its local right (x) points down after a clockwise turn.
    eng::Vec2 anchorWorld = child->convertToWorldSpace({20, 10});
    EXPECT_NEAR(anchorWorld.x, 120, 1e-4);
    EXPECT_NEAR(anchorWorld.y, 120, 1e-4);
    // This point is 10 to the right of the anchor. The clockwise quarter turn makes that 10 down
    // and the parent's scale doubles it, so y is 120 - 20 = 100.
    eng::Vec2 right = child->convertToWorldSpace({30, 10});
    EXPECT_NEAR(right.x, 120, 1e-4);
    EXPECT_NEAR(right.y, 100, 1e-4);
    eng::Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 30, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);

    // The box is in the parent's space, so the parent's scale plays no part. The turn swaps the
    // sides to 20x40 around (10, 10), giving x from 0 to 20 and y from -10 to 30.
    eng::Rect box = child->boundingBox();
    EXPECT_NEAR(box.minX(), 0, 1e-4);
    EXPECT_NEAR(box.minY(), -10, 1e-4);
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);

    // Layers are placed by their bottom-left corner whatever their anchor.
    eng::Layer* layer = eng::Layer::create();
    layer->setPosition(5, 7);
    eng::Vec2 origin = layer->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(origin.x, 5);
    EXPECT_FLOAT_EQ(origin.y, 7);
}

// The world transform of `node` worked out on fresh copies of it and its ancestors, which hold no cache.
eng::AffineTransform freshWorld(const eng::Node* node) {
    std::vector<const eng::Node*> chain;
    for (const eng::Node* n = node; n; n = n->getParent()) chain.push_back(n);
    eng::Node* parent = nullptr;
    eng::Node* copy = nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const eng::Node* n = *it;
        copy = eng::Node::create();
        copy->setContentSize(n->getContentSize());
        copy->setAnchorPoint(n->getAnchorPoint());
        copy->setPosition(n->getPosition());
        copy->setScale(n->getScaleX(), n->getScaleY());
        copy->setRotation(n->getRotation());
        if (parent) parent->addChild(copy);
        parent = copy;
    }
    // The copies are autoreleased and go at the end of the frame; the transform is returned by
    // value and outlives them.
    return copy->nodeToWorldTransform();
}

TEST_F(EngineTest, CachedTransformsFollowEveryChangeOfTheNodeOrItsAncestors) {
    struct Case {
        const char* change;
        // Receives the whole small tree, so that a case can change the leaf, one of its ancestors
        // or the parent it hangs from.
        std::function<void(eng::Node* top, eng::Node* middle, eng::Node* leaf, eng::Node* elsewhere)> apply;
    };
    const Case cases[] = {
        {"leaf moved", [](auto*, auto*, auto* leaf, auto*) { leaf->setPosition(3, 4); }},
        {"leaf moved along x", [](auto*, auto*, auto* leaf, auto*) { leaf->setPositionX(-7); }},
        {"leaf scaled", [](auto*, auto*, auto* leaf, auto*) { leaf->setScale(0.5f); }},
        {"leaf scaled along y", [](auto*, auto*, auto* leaf, auto*) { leaf->setScaleY(3); }},
        {"leaf turned", [](auto*, auto*, auto* leaf, auto*) { leaf->setRotation(33); }},
        {"leaf anchor",
         [](auto*, auto*, auto* leaf, auto*) {
             leaf->setAnchorPoint({1, 0});
         }},
        {"leaf size (anchor in points)",
         [](auto*, auto*, auto* leaf, auto*) {
             leaf->setContentSize({90, 10});
         }},
        {"middle moved", [](auto*, auto* middle, auto*, auto*) { middle->setPosition(-50, 8); }},
        {"middle turned", [](auto*, auto* middle, auto*, auto*) { middle->setRotation(-120); }},
        {"top scaled", [](auto* top, auto*, auto*, auto*) { top->setScale(1.5f, 0.25f); }},
        {"top moved", [](auto* top, auto*, auto*, auto*) { top->setPosition(400, 20); }},
        {"leaf moved to another parent",
         [](auto*, auto*, auto* leaf, auto* elsewhere) {
             // The parent may hold the only reference, so the leaf is retained while it has no
             // parent and released once the new one has it.
             leaf->retain();
             leaf->removeFromParentAndCleanup(false);
             elsewhere->addChild(leaf);
             leaf->release();
         }},
        {"middle taken off its parent",
         [](auto*, auto* middle, auto*, auto*) { middle->removeFromParentAndCleanup(false); }},
    };
    for (const Case& c : cases) {
        // These three are held by pointers of their own, because the last case takes `middle` off
        // `top` and would otherwise free it together with the leaf. The leaf needs none, as
        // `middle` holds it.
        eng::Ptr<eng::Node> top(eng::Node::create()), elsewhere(eng::Node::create());
        eng::Ptr<eng::Node> middle(eng::Node::create());
        eng::Node* leaf = eng::Node::create();
        top->setPosition(100, 200);
        top->setRotation(30);
        middle->setContentSize({40, 40});
        middle->setAnchorPoint({0.5f, 0.5f});
        middle->setPosition(10, 20);
        middle->setScale(2);
        leaf->setContentSize({20, 10});
        leaf->setAnchorPoint({0.5f, 0.5f});
        leaf->setPosition(5, 5);
        elsewhere->setPosition(-30, 60);
        elsewhere->setRotation(90);
        top->addChild(middle);
        middle->addChild(leaf);
        // Fill every cache first, through both ways of asking.
        leaf->convertToWorldSpace({1, 1});
        elsewhere->convertToWorldSpace({1, 1});
        top->visit(nullptr, eng::DrawState());

        c.apply(top.get(), middle.get(), leaf, elsewhere.get());
        // `want` comes from nodes with no history, `got` from the nodes whose caches were filled
        // before the change.
        const eng::AffineTransform want = freshWorld(leaf), got = leaf->nodeToWorldTransform();
        const float values[2][6] = {{want.a, want.b, want.c, want.d, want.tx, want.ty},
                                    {got.a, got.b, got.c, got.d, got.tx, got.ty}};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(values[0][i], values[1][i], 1e-3) << c.change << " value " << i;
        // Going there and back also uses the inverse transform, so an inverse left over from
        // before the change shows up here.
        eng::Vec2 point = leaf->convertToWorldSpace({2, 3}), back = leaf->convertToNodeSpace(point);
        EXPECT_NEAR(back.x, 2, 1e-3) << c.change;
        EXPECT_NEAR(back.y, 3, 1e-3) << c.change;
    }
}

// Counts the objects alive at the moment, so a test can tell when a node is really destroyed.
struct Counted : eng::Node {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

TEST_F(EngineTest, FrameEndFreesWhatNobodyRetained) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    frames(1);
    Counted::alive = 0;
    // Both nodes hand their first reference to the autorelease pool. The scene retains `kept`,
    // while nothing retains `loose`, so the frame's end brings the count from 2 to 1.
    auto* loose = new Counted();
    loose->autorelease();
    auto* kept = new Counted();
    kept->autorelease();
    scene->addChild(kept);
    frames(1);
    EXPECT_EQ(Counted::alive, 1);
    kept->removeFromParent();
    // The scene held the last reference, so removal destroys the node at once, without waiting for
    // another frame. `kept` must not be used after this.
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(EngineTest, SchedulesFireOnTimeAndPauseOffTheStage) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    frames(1);
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    int onceAt = 0, ticks = 0, updates = 0, frame = 0;
    node->scheduleOnce(
        "once", [&](float) { onceAt = frame; }, 1.5f);
    node->schedule(
        "tick", [&](float) { ++ticks; }, 0.5f);
    // An interval of 0 fires on each frame, and the 2 counts repeats after the first call, hence
    // three calls.
    node->schedule(
        "limited", [&](float) { ++updates; }, 0, 2);  // three calls in all
    // Stepping one frame at a time lets the callback record the frame it fired in. At 60 frames a
    // second, 1.5 s is frame 90, and 120 frames hold four ticks of 0.5 s.
    for (frame = 1; frame <= 120; ++frame) frames(1);
    EXPECT_EQ(onceAt, 90);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(node->isScheduled("once"));

    // Off the stage the schedule waits; back on, it goes on where it was.
    node->retain();
    node->removeFromParentAndCleanup(false);
    frames(60);
    EXPECT_EQ(ticks, 4);
    scene->addChild(node);
    node->release();
    frames(30);
    // The 60 frames off the stage would have been worth two ticks; only the 30 frames since the
    // return count, which make one.
    EXPECT_EQ(ticks, 5);

    // Clean-up removes schedules for good.
    eng::Ptr<eng::Node> hold(node);
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
}

}  // namespace
