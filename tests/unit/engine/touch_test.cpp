/*
 * Feeds a touch dispatcher with down, move and up calls and checks which handlers hear them, in
 * what order and for how long. Probe handlers append "name:event" to a log owned by the test, so
 * comparing one list covers both the choice of handlers and their order. The probe tests use a
 * dispatcher of their own. The layer tests go through the director's shared dispatcher and check
 * that a layer is no longer served once it has been freed.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "input/TouchDispatcher.h"
#include "scene/Layer.h"

namespace {

struct Probe : eng::TouchDelegate {
    std::string name;
    // The answer touchBegan gives. After a false answer the probe is expected to hear nothing more
    // of that touch.
    bool claims = true;
    // Not owned. Every handler writes through it unchecked, so it must be set before the first
    // touch.
    std::vector<std::string>* log = nullptr;
    // Runs after the began entry is logged and before the claim is returned, so it can change the
    // dispatcher in the middle of serving a touch.
    std::function<void()> onBegan;
    Probe(std::string n, std::vector<std::string>* l, bool c = true)
        : name(std::move(n)), claims(c), log(l) {}
    bool touchBegan(eng::Touch*) override {
        log->push_back(name + ":began");
        if (onBegan) onBegan();
        return claims;
    }
    void touchMoved(eng::Touch*) override { log->push_back(name + ":moved"); }
    void touchEnded(eng::Touch*) override { log->push_back(name + ":ended"); }
};

struct Registration {
    const char* name;
    // Lower numbers are served earlier: -130 comes before 0.
    int priority;
    // Takes effect only together with a claim: a swallowing handler that answers false still lets
    // the touch go on.
    bool swallows;
    bool claims;
};

struct OrderCase {
    const char* title;
    std::vector<Registration> registrations;  // in order of registration
    std::vector<std::string> expected;        // began, then ended
};

// GoogleTest finds this overload by argument-dependent lookup and prints the title for a parameter
// instead of its raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.title;
}

class TouchOrder : public EngineTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TouchOrder, ServesByPriorityThenLaterRegistrationFirst) {
    const OrderCase& c = GetParam();
    std::vector<std::string> log;
    // The dispatcher gets raw pointers, so each probe has its own allocation and stays put when
    // the vector grows. Being declared before the dispatcher, the probes are also destroyed after
    // it.
    std::vector<std::unique_ptr<Probe>> probes;
    eng::TouchDispatcher dispatcher;
    for (const Registration& r : c.registrations) {
        probes.push_back(std::make_unique<Probe>(r.name, &log, r.claims));
        dispatcher.addTargetedDelegate(probes.back().get(), r.priority, r.swallows);
    }
    dispatcher.touchDown({10, 10});
    dispatcher.touchUp({10, 10});
    EXPECT_EQ(log, c.expected) << c.title;
}

// In the second case scroll (-130) claims without swallowing, so menu (-128) is asked too. Menu
// claims and swallows, so layer (0) hears nothing, and the end reaches both claimers in the order
// of the beginning. Tests are named by index because the titles hold spaces and commas, which
// GoogleTest does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchOrder,
    ::testing::Values(
        OrderCase{"lower number first, swallowing stops the rest",
                  {{"late", 0, true, true}, {"first", -130, true, true}},
                  {"first:began", "first:ended"}},
        OrderCase{"a non-swallowing claim lets the touch go on",
                  {{"scroll", -130, false, true}, {"menu", -128, true, true}, {"layer", 0, true, true}},
                  {"scroll:began", "menu:began", "scroll:ended", "menu:ended"}},
        OrderCase{"equal priority: later registration first",
                  {{"a", -128, true, true}, {"b", -128, true, true}},
                  {"b:began", "b:ended"}},
        OrderCase{"a handler that does not claim passes the touch on and hears no end",
                  {{"a", 0, true, true}, {"b", 0, true, false}},
                  {"b:began", "a:began", "a:ended"}},
        OrderCase{"nobody claims", {{"a", 0, true, false}}, {"a:began"}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// Neither handler swallows, so both are asked at the touch down, c first because 0 is below 1.
// Only c claimed, so the move and the end go to it alone.
TEST_F(EngineTest, TouchMovesGoOnlyToClaimers) {
    std::vector<std::string> log;
    Probe claimer("c", &log, true), other("o", &log, false);
    eng::TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&claimer, 0, false);
    dispatcher.addTargetedDelegate(&other, 1, false);
    dispatcher.touchDown({1, 1});
    dispatcher.touchMove({2, 2});
    dispatcher.touchUp({2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"c:began", "o:began", "c:moved", "c:ended"}));
}

// Since first does not claim, the touch would go on to removed (10) if it were still served. The
// log shows that a removal already counts within the running dispatch, while an added handler
// waits for the next touch.
TEST_F(EngineTest, TouchChangesDuringADispatchTakeEffectAfterIt) {
    std::vector<std::string> log;
    eng::TouchDispatcher dispatcher;
    Probe first("first", &log, false), removed("removed", &log, true), added("added", &log, true);
    // `first` adds a handler ahead of itself and removes one behind it while the touch is being served.
    first.onBegan = [&] {
        dispatcher.addTargetedDelegate(&added, -200, true);
        dispatcher.removeDelegate(&removed);
    };
    dispatcher.addTargetedDelegate(&first, 0, true);
    dispatcher.addTargetedDelegate(&removed, 10, true);
    dispatcher.touchDown({0, 0});
    dispatcher.touchUp({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"first:began"}));
    EXPECT_TRUE(dispatcher.isRegistered(&added));
    EXPECT_FALSE(dispatcher.isRegistered(&removed));
    log.clear();
    first.onBegan = nullptr;
    // The added handler now comes first at -200, claims and swallows, so first is not asked at
    // all.
    dispatcher.touchDown({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"added:began"}));
}

// A touch-enabled layer that counts the touches it gets; `exitsAsLayer` false stands for an onExit
// override that forgets the layer's own.
struct Tappable : eng::Layer {
    // Points to a counter in the test, which can still be read after the layer is freed. It must
    // be set before the first touch.
    int* began = nullptr;
    bool exitsAsLayer = true;
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    bool touchBegan(eng::Touch*) override {
        ++*began;
        return true;
    }
    // Calling Node::onExit steps over Layer::onExit, so in that case the dispatcher has to lose
    // the layer in some other way by the time it is freed.
    void onExit() override {
        if (exitsAsLayer)
            Layer::onExit();
        else
            Node::onExit();
    }
};

struct GoneCase {
    const char* title;
    bool exitsAsLayer;
    // Takes the layer off `stage` (entered and held by the test) or drops the stage itself.
    void (*leave)(eng::Node*& stage, eng::Layer* layer);
};

void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.title;
}

class GoneLayer : public EngineTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneLayer, IsNoLongerServedOnceFreed) {
    const GoneCase& c = GetParam();
    auto& dispatcher = eng::Director::instance().touchDispatcher();
    int began = 0;
    eng::Node* stage = eng::Node::create();
    // The test's own reference keeps the stage alive through the pool drain. It is given back at
    // the end, or by the case that drops the whole tree.
    stage->retain();
    stage->onEnter();
    auto* layer = eng::createObject<Tappable>();
    layer->began = &began;
    layer->exitsAsLayer = c.exitsAsLayer;
    stage->addChild(layer);
    dispatcher.touchDown({5, 5});
    dispatcher.touchUp({5, 5});
    // Shows that the layer was really being served; without this, a count that stays at 1 later
    // would prove nothing.
    ASSERT_EQ(began, 1);
    c.leave(stage, layer);
    eng::AutoreleasePool::drain();  // the layer is freed here
    EXPECT_FALSE(dispatcher.isRegistered(layer)) << c.title;
    dispatcher.touchDown({5, 5});  // served a freed layer before
    dispatcher.touchUp({5, 5});
    EXPECT_EQ(began, 1) << c.title;
    if (stage) {
        stage->onExit();
        stage->release();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoneLayer,
    ::testing::Values(GoneCase{"removed from the stage", true,
                               [](eng::Node*& stage, eng::Layer* layer) { stage->removeChild(layer); }},
                      GoneCase{"removed by an exit that skips the layer's own", false,
                               [](eng::Node*& stage, eng::Layer* layer) { stage->removeChild(layer); }},
                      GoneCase{"its whole tree dropped while on stage", true,
                               [](eng::Node*& stage, eng::Layer*) {
                                   // Gives up the test's reference with no onExit call before it.
                                   // The null then tells the test that it has no stage left to
                                   // exit or release.
                                   stage->release();
                                   stage = nullptr;
                               }}));

}  // namespace
