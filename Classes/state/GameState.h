#pragma once
// The running game's state, one for the process and built on first use: the player record, the month
// plan and the values the screens hand to one another (outing, store, hub, title), and the course
// lists' draws. The tables are the Catalog's; the sound player is GameAudio's.
#include "state/CourseEvents.h"
#include "state/MonthPlan.h"
#include "state/Sessions.h"

class Player;

namespace GameState {

// The one player record: built (loading the world string) the first time it is asked for.
Player& player();
MonthPlan& plan();
OutingSession& outing();
StoreSession& store();
HubSession& hub();
TitleSession& title();
// The draws of the playthrough under way (started over when the player began another).
CourseEvents& courseEvents();

}  // namespace GameState
