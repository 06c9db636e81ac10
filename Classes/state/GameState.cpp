#include "state/GameState.h"

#include "base/Ref.h"
#include "state/Player.h"

namespace {

struct State {
    eng::Ptr<Player> player;
    MonthPlan plan;
    OutingSession outing;
    StoreSession store;
    HubSession hub;
    TitleSession title;
    CourseEvents courseEvents;
};

// Never destroyed, like the nodes that may still refer to the player at exit.
State& state() {
    static State* all = new State();
    return *all;
}

}  // namespace

Player& GameState::player() {
    State& s = state();
    if (!s.player) {
        s.player = eng::Ptr<Player>(new Player());
        s.player->release();  // the Ptr holds the one reference
    }
    return *s.player;
}

MonthPlan& GameState::plan() {
    return state().plan;
}

OutingSession& GameState::outing() {
    return state().outing;
}

StoreSession& GameState::store() {
    return state().store;
}

HubSession& GameState::hub() {
    return state().hub;
}

TitleSession& GameState::title() {
    return state().title;
}

CourseEvents& GameState::courseEvents() {
    State& s = state();
    s.courseEvents.belongTo(player().playthroughStamp);
    return s.courseEvents;
}
