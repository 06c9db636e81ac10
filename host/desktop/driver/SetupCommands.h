#pragma once
// Driver commands that set up a game state without playing to it:
//   new-game                 a fresh playthrough and world, saved
//   set-player KEY VALUE     one value of the player record, saved
//   expect-player KEY VALUE  fail unless the record holds VALUE
//   expect-event ID|none     fail unless event ID is playing on stage (none: no event plays)
//   expect-no-picture NAME   fail when a visible node shows picture NAME
//   next-month               close the month as the month report does, then one frame
//   goto SCREEN              replace the running scene with a screen and run one frame
//
// KEY is a member of the record ("year", "coins", "kidName"), an entry of one of its dictionaries
// ("attributes.tired", "favour.man5", "classLevels.29", "dress.nowDressing", "talkDates.talkMonth"; an
// attribute or person key alone also works: "tired", "man5"), or one of its lists ("seenEvents",
// "monthFlags", "ownedItems"...). A list takes "a,b,c" (replaces it), "+ID" (adds ID when absent),
// "-ID" (removes it) or "" (empties it); expect-player on a list takes "a,b,c" (the whole list),
// "+ID" (holds ID) or "-ID" (lacks ID).
//
// Screens add goto targets from their own files in host/desktop/:
//   static const bool added = SetupCommands::addGotoTarget("planner", "the schedule planner",
//                                                          SetupCommands::routed(screen::kPlanner));
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "driver/DriverHooks.h"

namespace eng {
class Scene;
}
class Player;

class SetupCommands {
  public:
    using SceneFactory = std::function<eng::Scene*()>;
    struct GotoTarget {
        std::string help;
        SceneFactory make;
    };
    static bool addGotoTarget(const std::string& name, const std::string& help, SceneFactory make);
    static const std::map<std::string, GotoTarget>& gotoTargets();
    // A factory of the screen the game's router builds under `name` (ScreenNames.h).
    static SceneFactory routed(const std::string& name);

    // The record's value under KEY as text (lists comma-joined); false for an unknown key.
    static bool readValue(const Player& player, const std::string& key, std::string& value);
    // Sets KEY to VALUE; false with `error` set for an unknown key or a value it cannot hold.
    static bool writeValue(Player& player, const std::string& key, const std::string& value,
                           std::string& error);
};

// The command handlers (named, so that a test that calls them links their registration in).
CommandResult newGameCommand(Driver& driver, const std::vector<std::string>& args);
CommandResult setPlayerCommand(Driver& driver, const std::vector<std::string>& args);
CommandResult expectPlayerCommand(Driver& driver, const std::vector<std::string>& args);
CommandResult expectEventCommand(Driver& driver, const std::vector<std::string>& args);
CommandResult expectNoPictureCommand(Driver& driver, const std::vector<std::string>& args);
CommandResult nextMonthCommand(Driver& driver, const std::vector<std::string>& args);
CommandResult gotoCommand(Driver& driver, const std::vector<std::string>& args);

// With --seed, the lucky wheel's slow-down is drawn from that seed from here on (a new draw sequence
// at each call), so a seeded run spins as it did before; without it the wheel stays unpredictable.
void seedWheel();
