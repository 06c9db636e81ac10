/*
 * Runs actions in frames of 1/60 s and checks when they end, what they leave behind and in which
 * order nodes are stepped. The fixture puts one node in a running scene and spends the frame in
 * which the scene enters, so the tests count frames from there. The timing table builds each
 * action around a call-back and compares the frame on which it fires with duration times 60. The
 * other tests run a set number of frames and then read the node, or what call-backs wrote into
 * local variables.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/Animation.h"
#include "scene/Scene.h"

namespace {

class ActionTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = eng::Scene::create();
        node = eng::Node::create();
        scene->addChild(node);
        eng::Director::instance().runWithScene(scene);
        // The change of scene waits for a frame, and actions wait until their node is on the
        // stage. Spending that frame here keeps it out of the tests' own counts.
        frames(1);  // the scene enters
    }
    // Frames run until `done` holds (at most `limit`); 0 when it never did.
    static int framesUntil(const std::function<bool()>& done, int limit = 600) {
        // Counts from 1, so the result includes the frame in which `done` turned true, and 0 is
        // free to mean that the limit was reached.
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (done()) return f;
        }
        return 0;
    }
    // Plain pointers that hold no reference: they are good only while the director keeps the scene
    // and the scene keeps the node.
    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
};

// `make` must put the call-back it is given last in a sequence. An instant step takes no frame of
// its own, so `frame` is simply the duration times 60: 0.5 s gives 30.
struct TimingCase {
    const char* title;
    std::function<eng::FiniteTimeAction*(std::function<void()> done)> make;
    int frame;  // the frame on which the call-back runs
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside TimingCase;
// without it a failing case would be shown as raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.title;
}

// ActionTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ActionTiming : public ActionTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, EndsOnTheExactFrame) {
    bool done = false;
    int f = 0;
    node->runAction(GetParam().make([&] { done = true; }));
    // A call-back that never runs gives 0, which matches no case in the table.
    f = framesUntil([&] { return done; });
    EXPECT_EQ(f, GetParam().frame) << GetParam().title;
}

eng::CallFunc* call(std::function<void()> f) {
    return eng::CallFunc::create(std::move(f));
}

// Test names may not hold spaces or points, so the generator at the end names the cases by index,
// case0 and so on; the title appears in the failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionTiming,
    ::testing::Values(
        TimingCase{"move 0.5 s",
                   [](auto d) {
                       return eng::Sequence::create(eng::MoveTo::create(0.5f, {100, 0}), call(d));
                   },
                   30},
        TimingCase{"three steps of 0.1 s",
                   [](auto d) {
                       // Each 0.1 s step is 6 frames. The sum of 18 holds only if a step hands
                       // over on its last frame; one frame lost at each of the two joins would
                       // give 20.
                       return eng::Sequence::create(eng::DelayTime::create(0.1f), eng::FadeOut::create(0.1f),
                                                    eng::ScaleTo::create(0.1f, 2), call(d));
                   },
                   18},
        TimingCase{"pop-in 0.2 + 0.1 + 0.1 s",
                   [](auto d) {
                       return eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f),
                                                    eng::ScaleTo::create(0.1f, 0.9f),
                                                    eng::ScaleTo::create(0.1f, 1.0f), call(d));
                   },
                   24},
        TimingCase{"repeat 3 x 0.25 s",
                   [](auto d) {
                       // Three rounds of 15 frames, with no frame between rounds.
                       return eng::Sequence::create(eng::Repeat::create(eng::RotateBy::create(0.25f, 90), 3),
                                                    call(d));
                   },
                   45},
        TimingCase{"spawn lasts its longest part",
                   [](auto d) {
                       // The fade is over on frame 12 and the move on frame 42; the sequence goes
                       // on only after the longer one.
                       return eng::Sequence::create(
                           eng::Spawn::create(eng::FadeIn::create(0.2f), eng::MoveBy::create(0.7f, {1, 1})),
                           call(d));
                   },
                   42},
        TimingCase{"eased 1.5 s",
                   [](auto d) {
                       // Easing bends the progress within the 1.5 s but must not change the
                       // length, so the end is still frame 90.
                       return eng::Sequence::create(
                           eng::EaseBounceOut::create(eng::MoveBy::create(1.5f, {0, 10})), call(d));
                   },
                   90}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(ActionTest, ActionsReachTheirEndValues) {
    node->setPosition(10, 10);
    node->setOpacity(0);
    node->setRotation(350);
    // The back ease overshoots its target on the way, so the exact position checks below also show
    // that it settles on the end value.
    node->runAction(eng::Spawn::create(eng::EaseBackOut::create(eng::MoveTo::create(0.5f, {110, -40})),
                                       eng::FadeTo::create(0.5f, 200), eng::RotateTo::create(0.5f, 20),
                                       eng::TintTo::create(0.5f, 10, 20, 30)));
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 110);
    EXPECT_FLOAT_EQ(node->getPositionY(), -40);
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(node->getColor(), eng::Color3B(10, 20, 30));
    // From 350 the shorter way to 20 is 30 degrees forward, which may leave 380 on the node; the
    // remainder makes 380 and 20 equal.
    EXPECT_NEAR(std::fmod(node->getRotation() + 360, 360), 20, 1e-3);
    // Finished actions are dropped within the frame in which they end, without a further one.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, BezierFollowsItsControlPointsToTheEnd) {
    node->setPosition(100, 100);
    // The end point comes first in the config, then the two control points. At halfway x is (100 +
    // 3*100 + 3*300 + 300) / 8 = 200, and y is (100 + 3*300 + 3*300 + 100) / 8 = 250.
    node->runAction(eng::BezierTo::create(1, eng::BezierConfig{{300, 100}, {100, 300}, {300, 300}}));
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200);  // halfway: (p0 + 3 c1 + 3 c2 + p3) / 8
    EXPECT_FLOAT_EQ(node->getPositionY(), 250);
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 300);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
}

TEST_F(ActionTest, RotateToTurnsTheShorterWay) {
    struct Case {
        float from, to, halfway;
    };
    // 350 to 10 goes 20 degrees forward through 360, 10 to 350 goes 20 back through 0, and -170 to
    // 170 goes 20 back through -180.
    for (Case c : {Case{350, 10, 360}, Case{10, 350, 0}, Case{0, 90, 45}, Case{-170, 170, -180}}) {
        node->setRotation(c.from);
        node->runAction(eng::RotateTo::create(1, c.to));
        frames(30);
        // Adding 720 makes negative angles positive before the remainder is taken, as fmod keeps
        // the sign: -180 becomes 540 and then 180.
        EXPECT_NEAR(std::fmod(node->getRotation() + 720, 360), std::fmod(c.halfway + 720, 360), 1e-3)
            << c.from << " -> " << c.to;
        // Lets the action finish; otherwise it would still be turning the node when the next case
        // sets its own start angle.
        frames(30);
    }
}

TEST_F(ActionTest, RepeatForeverRunsEveryRound) {
    int calls = 0;
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(0.1f), call([&] { ++calls; }))));
    // Each round is 6 frames, so 60 frames hold 10 rounds. Losing one frame per round would leave
    // only 8.
    frames(60);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionTest, StopByTagAndRunByTag) {
    eng::Action* a = eng::MoveBy::create(1, {100, 0});
    a->setTag(7);
    node->runAction(a);
    EXPECT_EQ(node->getActionByTag(7), a);
    frames(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // Read after the stop, about halfway along the move, so a change in the next 30 frames could
    // only come from an action still running.
    float x = node->getPositionX();
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);
}

// A call-back that starts an action on another node: that action's first step comes in the same frame
// when the other node got its first action later, in the next frame otherwise. Which one must follow
// from the order of the game's calls, never from where the nodes happen to sit in memory, or two runs of
// one seed part ways.
TEST_F(ActionTest, NodesAreSteppedInTheOrderTheyGotActionsWhateverTheirAddresses) {
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < 12; ++i) {
        nodes.push_back(eng::Node::create());
        scene->addChild(nodes.back());
    }
    // Both directions are tried because stepping by address would happen to agree with one of
    // them.
    for (bool highFirst : {true, false}) {
        std::sort(nodes.begin(), nodes.end(),
                  [&](eng::Node* a, eng::Node* b) { return highFirst ? a > b : a < b; });
        std::vector<eng::Node*> stepped;
        for (eng::Node* n : nodes) n->runAction(call([&stepped, n] { stepped.push_back(n); }));
        frames(1);
        EXPECT_EQ(stepped, nodes) << (highFirst ? "high addresses first" : "low addresses first");

        int sameFrame = 0;
        eng::Node* later = nodes.back();
        // The delay gives `later` its place in the order before the front node gets an action. It
        // is therefore stepped first, and an action handed to it by the front node's call-back has
        // to wait for the next frame.
        later->runAction(eng::DelayTime::create(10));
        nodes.front()->runAction(call([&] { later->runAction(call([&] { ++sameFrame; })); }));
        frames(1);
        EXPECT_EQ(sameFrame, 0) << "the node that got its action first is stepped first";
        frames(1);
        EXPECT_EQ(sameFrame, 1);
        // The sort turns round for the second pass, which makes this node the front one. With the
        // delay still running it would keep its early place, be stepped before the new `later`,
        // and the count would be 1 a frame too soon.
        later->stopAllActions();
    }
}

TEST_F(ActionTest, CallBacksGetTheSenderAndData) {
    eng::Node* seen = nullptr;
    void* data = nullptr;
    int value = 5;
    // Both steps are instant and run in the same frame, so one frame is enough. The address of
    // `value` is only passed through and compared.
    node->runAction(
        eng::Sequence::create(eng::CallFuncN::create([&](eng::Node* n) { seen = n; }),
                              eng::CallFuncND::create([&](eng::Node*, void* d) { data = d; }, &value)));
    frames(1);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(data, &value);
}

TEST_F(ActionTest, ANodeMayRemoveItselfFromItsOwnSequence) {
    int after = 0;
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::RemoveSelf::create(),
                                          call([&] { ++after; })));
    eng::Node* other = eng::Node::create();
    scene->addChild(other);
    // The harder form of the same thing: the call-back empties the scene, and so removes the very
    // node whose sequence is running it.
    other->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.1f), call([this] { scene->removeAllChildren(); })));
    // Twice the 0.1 s delay, so a step that wrongly outlived the removal would have had time to
    // run.
    frames(12);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);  // removal with clean-up stopped the rest of the sequence
}

TEST_F(ActionTest, ActionsOfANodeOffTheStageWaitUntilItEnters) {
    eng::Node* loose = eng::Node::create();
    loose->runAction(eng::MoveBy::create(0.5f, {60, 0}));
    // The move covers 2 units a frame, so x would be 20 by now if time counted off the stage.
    frames(10);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    frames(30);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 60);
}

// The least that an Animate needs of its target: a way to set a frame by name and to read the
// current one. `shown` records every change, including the one that puts the first picture back.
struct FrameSprite : eng::Node, eng::SpriteFrameTarget {
    std::string frame = "idle.png";
    std::vector<std::string> shown;
    void setDisplayFrameByName(const std::string& name) override {
        frame = name;
        shown.push_back(name);
    }
    std::string displayFrameName() const override { return frame; }
};

TEST_F(ActionTest, AnimationShowsEachFrameForItsDelayAndRestoresOrNot) {
    for (bool restore : {true, false}) {
        auto* sprite = new FrameSprite();
        sprite->autorelease();
        scene->addChild(sprite);
        // Two pictures of 6 frames each, shown in two loops, last 24 frames: a from frame 1, b
        // from 6, a from 12, b from 18. The checks below fall on frames 1, 6, 12 and 24.
        eng::Animation* anim = eng::Animation::create({"a.png", "b.png"}, 0.1f, 2);
        anim->setRestoreOriginalFrame(restore);
        sprite->runAction(eng::Animate::create(anim));
        frames(1);
        EXPECT_EQ(sprite->frame, "a.png");
        frames(5);  // 0.1 s
        EXPECT_EQ(sprite->frame, "b.png");
        frames(6);  // 0.2 s: the second loop
        EXPECT_EQ(sprite->frame, "a.png");
        frames(12);
        // Four pictures are shown in two loops; restoring sets "idle.png" as a fifth.
        EXPECT_EQ(sprite->shown.size(), restore ? 5u : 4u);
        EXPECT_EQ(sprite->frame, restore ? "idle.png" : "b.png");
    }
}

}  // namespace

// Nodes step in the order they got their actions, not in the order of their addresses: a frame must not
// depend on where the allocator put them (it decided which of two same-frame call-backs ran first).
TEST_F(ActionTest, TargetsStepInTheOrderTheyGotTheirActions) {
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < 12; ++i) {
        eng::Node* n = eng::Node::create();
        scene->addChild(n);
        nodes.push_back(n);
    }
    // Highest address first, so address order and the order of adding disagree.
    std::sort(nodes.begin(), nodes.end(), [](eng::Node* a, eng::Node* b) { return a > b; });
    std::vector<eng::Node*> ran;
    for (eng::Node* n : nodes) n->runAction(eng::CallFunc::create([&ran, n] { ran.push_back(n); }));
    // All twelve call-backs are instant and due in this one frame, so the comparison covers both
    // their order and that each ran once.
    frames(1);
    EXPECT_EQ(ran, nodes);
}
