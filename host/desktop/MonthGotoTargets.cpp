// Driver goto targets of the month screens: the planner and the month as planned in
// GameManager::schedule (set-player and plan first).
#include "SetupCommands.h"
#include "month/ExecuteLayer.h"
#include "month/ScheduleLayer.h"

namespace {

const bool added = [] {
    SetupCommands::addGotoTarget("planner", "the schedule planner", [] { return ScheduleLayer::scene(); });
    SetupCommands::addGotoTarget("month", "the month execution of the current plan",
                                 [] { return ExecuteLayer::scene(); });
    return true;
}();

}  // namespace
